// zelvorin-server [--port N] [--db FILE] [--settings FILE] [--admin]: the stand-in game API
// and cross-promotion servers on 127.0.0.1; "/admin/..." (reset, scripted replies, the
// request log) only with --admin. Prints "listening on http://127.0.0.1:PORT/" first
// and serves until SIGINT or SIGTERM. Salt and access key come from the settings file.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "server/StandInServer.h"

namespace {

// Exit status for bad arguments or an unreadable settings file named by the user; a failed start
// gives 1 and a normal stop 0.
constexpr int kUsageError = 2;
constexpr int kMaxPort = 65535;

void printUsage() {
    std::fprintf(stderr,
                 "usage: zelvorin-server [--port N] [--db FILE] [--settings FILE] [--admin]\n");
}

// Accepts only a whole decimal number from 0 to 65535: "80x" stops at the x, and an empty text
// leaves end at its start. A number too large for long is clamped by strtol and then fails the
// range test. On failure *port keeps its value.
bool parsePort(const char* text, int* port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || end == text || value < 0 || value > kMaxPort) return false;
    *port = int(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    standin::StandInServer::Options options;
    std::string settingsPath = std::string(ZEL_ASSET_ROOT) + "/settings.ini";
    // Tells a file the user named, whose absence is fatal, from the default one, whose absence is
    // only logged.
    bool settingsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails its test and falls through to the
        // usage error. The ++i in each branch steps over the value.
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            if (!parsePort(argv[++i], &options.port)) {
                std::fprintf(stderr, "zelvorin-server: bad port '%s'\n", argv[i]);
                return kUsageError;
            }
        } else if (arg == "--db" && hasValue) {
            options.dbPath = argv[++i];
        } else if (arg == "--settings" && hasValue) {
            settingsPath = argv[++i];
            settingsGiven = true;
        } else if (arg == "--admin") {
            options.admin = true;
        } else if (arg == "--help" || arg == "-h") {
            printUsage();
            return 0;
        } else {
            printUsage();
            return kUsageError;
        }
    }

    engine::Settings& settings = engine::Settings::getInstance();
    if (!settings.load(settingsPath)) {
        if (settingsGiven) {
            std::fprintf(stderr, "zelvorin-server: cannot read settings %s\n",
                         settingsPath.c_str());
            return kUsageError;
        }
        engine::log("server: no settings at %s; using the environment only", settingsPath.c_str());
    }
    options.uploadSalt = settings.getString("uploadSalt");
    options.promoAccessKey = settings.getString("promoAccessKey");
    if (options.uploadSalt.empty()) engine::log("server: uploadSalt is empty");
    if (options.promoAccessKey.empty())
        engine::log("server: promoAccessKey is empty; promotion calls will be refused");

    // Signals go to the main thread's sigwait only; the server threads inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before server.start, which creates the threads that inherit the mask. A signal
    // that arrives during start-up stays pending until sigwait takes it, so the server still stops
    // in order.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    standin::StandInServer server(options);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "zelvorin-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("listening on %s\n", server.baseUrl().c_str());
    // Output to a pipe is buffered in full, so without the flush a program waiting for this line
    // would not see it while the server runs.
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    engine::log("server: stopping (%s)", received == SIGINT ? "SIGINT" : "SIGTERM");
    server.stop();
    return 0;
}
