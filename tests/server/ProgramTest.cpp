/*
 * Starts and stops the real server, both as an object inside the test process and as a separate
 * program, and talks to it over loopback HTTP. The in-process tests ask the server object for its
 * port, while the program test reads it from the child's first output line. Files go into scratch
 * directories that are emptied before use, so a database left by an earlier run cannot change a
 * result.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <thread>

#include "server/AdminApi.h"
#include "server/StandInServer.h"

namespace fs = std::filesystem;

namespace {

// Whatever stood under this name is deleted, so two tests that may run at the same time need
// different names.
fs::path scratchDir(const std::string& name) {
    const fs::path dir = fs::path(ZEL_BINARY_DIR) / "test_scratch" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A failed connection gives a text that atoi reads as 0, so a test expecting a user number fails
// on its check instead of using an empty reply.
std::string postTo(int port, const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    const auto reply = client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    return reply ? reply->body : std::string("<no reply>");
}

}  // namespace

TEST(ServerStateTest, DatabaseFileKeepsPlayersAcrossRestarts) {
    const fs::path db = scratchDir("state") / "server.db";
    standin::StandInServer::Options options;
    options.dbPath = db.string();
    int first = 0;
    {
        // The inner block destroys this server before the second one opens the same database file.
        standin::StandInServer server(options);
        ASSERT_TRUE(server.start());
        first =
            std::atoi(postTo(server.port(), "/api/create_user.php", "uuid=d&name=taro").c_str());
        ASSERT_GT(first, 0);
    }
    standin::StandInServer server(options);
    ASSERT_TRUE(server.start());
    EXPECT_EQ(server.store().userName(first), "taro");
    // A higher number shows that counting went on from the stored players instead of starting over
    // and giving a number out twice.
    EXPECT_GT(std::atoi(postTo(server.port(), "/api/create_user.php", "uuid=e&name=jiro").c_str()),
              first);
}

TEST(ServerStateTest, AdminEndpointsExistOnlyWhenAsked) {
    for (bool admin : {false, true}) {
        standin::StandInServer::Options options;
        options.admin = admin;
        standin::StandInServer server(options);
        ASSERT_TRUE(server.start());
        httplib::Client client("127.0.0.1", server.port());
        for (const char* path : {"/admin/reset", "/admin/requests", "/admin/maintenance?on=1"}) {
            const auto reply = client.Get(path);
            ASSERT_TRUE(reply) << path;
            EXPECT_EQ(reply->status, admin ? 200 : 404) << path;
        }
        // The last path of the loop switched maintenance on if it was reachable, so -999 is
        // expected exactly when admin is true.
        EXPECT_EQ(postTo(server.port(), "/api/getowabi.php", "uno=1") == "-999", admin)
            << "the maintenance switch was reachable";
    }
}

TEST(ServerStateTest, UnopenableDatabaseFailsToStart) {
    standin::StandInServer::Options options;
    // The directory "missing" is not created, so the database file cannot be created inside it.
    options.dbPath = (scratchDir("nodb") / "missing" / "server.db").string();
    standin::StandInServer server(options);
    std::string error;
    EXPECT_FALSE(server.start(&error));
    EXPECT_NE(error.find("database"), std::string::npos);
}

TEST(ServerProgramTest, PrintsItsAddressFirstAndStopsOnSigterm) {
    const fs::path dir = scratchDir("program");
    const fs::path settings = dir / "settings.ini";
    FILE* file = std::fopen(settings.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("uploadSalt = abcdefghijklmnop\npromoAccessKey = 87654321xyz\n", file);
    std::fclose(file);

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const std::string program = std::string(ZEL_BINARY_DIR) + "/server/zelvorin-server";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program.c_str(), program.c_str(), "--settings", settings.c_str(), nullptr);
        // Reached only when execl fails. _exit leaves out the exit handlers and buffered output
        // that the child copied from the test process.
        _exit(127);
    }
    // The parent must close its own write end, or fgets would wait forever if the child ended
    // without printing a line.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char line[256] = {};
    // The outcome is kept and asserted only after waitpid, because a fatal assertion here would
    // leave the test with the child still running.
    const bool gotLine = std::fgets(line, sizeof line, lines) != nullptr;
    std::smatch match;
    const std::string first = line;
    const bool matches =
        std::regex_match(first, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+)/\n)"));
    if (gotLine && matches) {
        const int port = std::stoi(match[1].str());
        // Accepting the key from the settings file shows that the program read the file.
        EXPECT_EQ(postTo(port, "/promo/getlist.php", "&k=87654321xyz").front(), '[');
        EXPECT_EQ(postTo(port, "/promo/getlist.php", "&k=00000000dev"), "-1");
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    std::fclose(lines);
    ASSERT_TRUE(gotLine);
    EXPECT_TRUE(matches) << first;
    // A process killed by the signal does not count as exited, so this requires the program to
    // handle SIGTERM and leave by itself.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ServerProgramTest, RefusesABadPortAndAMissingSettingsFile) {
    const std::string program = std::string(ZEL_BINARY_DIR) + "/server/zelvorin-server";
    // Ports end at 65535. std::system returns a wait status, from which the exit code 2 has to be
    // extracted.
    EXPECT_EQ(WEXITSTATUS(std::system((program + " --port 70000 2>/dev/null").c_str())), 2);
    EXPECT_EQ(
        WEXITSTATUS(std::system((program + " --settings /nonexistent.ini 2>/dev/null").c_str())),
        2);
}

TEST(ServerStateTest, StopEndsAtOnceEvenRightAfterStartOrDuringADelay) {
    for (int i = 0; i < 20; ++i) {
        standin::StandInServer server({});
        ASSERT_TRUE(server.start());
        server.stop();
        EXPECT_FALSE(server.isRunning());
    }
    standin::StandInServer server({});
    ASSERT_TRUE(server.start());
    server.setScript("api/gettime.php", {"late", 200, standin::AdminApi::kMaxDelayMs, 0});
    const int port = server.port();
    // The delayed reply would block the test, so the request gets its own thread. The loop below
    // waits until the server has logged it, so stop is not called before it arrives.
    std::thread waiting([port] { postTo(port, "/api/gettime.php", ""); });
    while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto started = std::chrono::steady_clock::now();
    server.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // The checks above do not return on failure, so join is reached; destroying a joinable thread
    // would end the whole process.
    waiting.join();
}
