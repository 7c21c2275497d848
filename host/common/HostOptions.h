// Command-line options shared by the desktop window and the headless runner.
#pragma once

#include <string>

namespace host {

struct HostOptions {
    int deviceWidth = 640;    // pixels
    int deviceHeight = 1136;  // pixels
    float windowScale = 0.5f;  // window pixels per device pixel (desktop)
    std::string script;       // headless: script file
    std::string outDir;       // headless: screenshot directory
    std::string assetRoot;    // empty: ZEL_ASSET_ROOT or the build's asset tree
    std::string writableDir;  // empty: a default per host
    bool demo = false;        // run the engine demo instead of the game
    bool strict = false;      // headless: a missing asset or a shot's layout report fails
    bool help = false;        // print the usage and stop
};

// Parses argv; false with a message on a bad or unknown option. headless selects which
// options are accepted (--script/--out/--strict versus --scale). With --help nothing else
// is required.
bool parseHostOptions(int argc, char** argv, bool headless, HostOptions& out, std::string& error);
std::string hostUsage(bool headless);

}  // namespace host
