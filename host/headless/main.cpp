// zelvorin-headless --script FILE --out DIR [--device WxH] [--strict]: runs the game (or the
// engine demo) with no display on the offscreen renderer, driven by a script on the
// virtual clock, and writes the screenshots the script asks for. Exit 0 when every
// expectation held, 1 when one failed (or, with --strict, when the game missed an asset or
// a shot's layout check reported a label), 2 for a bad command line or script.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/MissingAsset.h"
#include "host/common/Host.h"
#include "host/common/ScriptRunner.h"

int main(int argc, char** argv) {
    host::HostOptions options;
    std::string error;
    if (!host::parseHostOptions(argc, argv, true, options, error)) {
        std::fprintf(stderr, "zelvorin-headless: %s\n%s\n", error.c_str(),
                     host::hostUsage(true).c_str());
        return host::ScriptRunner::kExitBadScript;
    }
    if (options.help) {
        std::printf("%s\n", host::hostUsage(true).c_str());
        return host::ScriptRunner::kExitOk;
    }
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zelvorin-headless: cannot read script %s\n", options.script.c_str());
        return host::ScriptRunner::kExitBadScript;
    }
    std::stringstream text;
    text << in.rdbuf();

    host::Host app;
    host::ScriptRunner runner(
        [&app] { app.frame(host::ScriptRunner::kFrameSeconds); },
        [&app](const std::string& path) { return app.renderer()->saveFrame(path); });
    runner.setLayoutStrict(options.strict);
    if (!runner.parse(text.str())) {
        for (const std::string& e : runner.errors())
            std::fprintf(stderr, "zelvorin-headless: %s: %s\n", options.script.c_str(), e.c_str());
        return host::ScriptRunner::kExitBadScript;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
        std::fprintf(stderr, "zelvorin-headless: cannot create %s: %s\n", options.outDir.c_str(),
                     ec.message().c_str());
        return host::ScriptRunner::kExitBadScript;
    }
    int missing = 0;  // assets the game asked for and did not find
    if (options.strict) {
        engine::setMissingAssetObserver([&](engine::AssetKind kind, const std::string& name) {
            ++missing;
            engine::log("strict: line %d: missing %s %s", runner.currentLine(),
                        engine::assetKindName(kind), name.c_str());
        });
    }
    if (!app.start(options, true) || !app.launch(nullptr)) {
        std::fprintf(stderr, "zelvorin-headless: start-up failed\n");
        return host::ScriptRunner::kExitFailed;
    }
    app.frame(host::ScriptRunner::kFrameSeconds);  // the first scene's first frame
    int code = runner.run(options.outDir);
    app.shutdown();
    engine::setMissingAssetObserver(nullptr);
    if (missing > 0) {
        engine::log("strict: the game missed %d asset(s)", missing);
        code = host::ScriptRunner::kExitFailed;
    }
    engine::log("headless: finished with code %d", code);
    return code;
}
