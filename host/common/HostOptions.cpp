/*
 * Turns the command line of either host into a HostOptions and builds the usage text that goes
 * with it. The headless flag picks the accepted option set, so an option of the other host is
 * reported as unknown. Parsing walks the words once, writes straight into the result and stops at
 * the first bad word with a message. What a headless run requires is checked only after the whole
 * line has been read.
 */
#include "host/common/HostOptions.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/common/ScriptCommand.h"

namespace host {
namespace {

constexpr int kMaxDeviceSide = 8192;  // pixels

// The fourth conversion is there to catch trailing text: "640x960" converts three items and
// passes, "640x960a" converts four and is refused. w and h are written only once both sides are in
// range, so a refused size leaves their earlier values alone.
bool parseDevice(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (a <= 0 || b <= 0 || a > kMaxDeviceSide || b > kMaxDeviceSide) return false;
    w = a;
    h = b;
    return true;
}

}  // namespace

std::string hostUsage(bool headless) {
    if (headless)
        return std::string(
                   "usage: zelvorin-headless --script FILE --out DIR [--device WxH] [--assets DIR] "
                   "[--writable DIR] [--strict] [--demo]\n"
                   "  --writable DIR keeps the save there (default: DIR/writable of --out)\n"
                   "  --strict fails the run on a missing picture, frame, sound or text key, or\n"
                   "    on a layout report at a shot (see expect-layout)\n") +
               scriptCommandHelp();
    return "usage: zelvorin [--device WxH] [--scale S] [--assets DIR] [--writable DIR] [--demo]\n"
           "  --device 640x1136 (default), 640x960 or 320x480; --scale 0.5 (default)";
}

bool parseHostOptions(int argc, char** argv, bool headless, HostOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves i on to the word it takes, so the loop does not read the value again as an option.
        // The word is taken as it is, even when it starts with dashes.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--device") {
            if (!value(v)) return false;
            if (!parseDevice(v, out.deviceWidth, out.deviceHeight)) {
                error = "bad --device '" + v + "' (expected WxH, e.g. 640x960)";
                return false;
            }
        } else if (arg == "--assets") {
            if (!value(out.assetRoot)) return false;
        } else if (arg == "--writable") {
            if (!value(out.writableDir)) return false;
        } else if (arg == "--demo") {
            out.demo = true;
        } else if (arg == "-h" || arg == "--help") {
            out.help = true;
        } else if (!headless && arg == "--scale") {
            if (!value(v)) return false;
            char* end = nullptr;
            const float s = std::strtof(v.c_str(), &end);
            // An end that has not moved means no number at all, and text left at end means
            // something like "0.5x". The negated range test also refuses NaN, for which both
            // comparisons are false.
            if (end == v.c_str() || *end || !(s > 0.05f && s <= 4.0f)) {
                error = "bad --scale '" + v + "' (expected a number from 0.05 to 4)";
                return false;
            }
            out.windowScale = s;
        } else if (headless && arg == "--script") {
            if (!value(out.script)) return false;
        } else if (headless && arg == "--out") {
            if (!value(out.outDir)) return false;
        } else if (headless && arg == "--strict") {
            out.strict = true;
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    // An option given with an empty string counts as missing here.
    if (headless && !out.help && (out.script.empty() || out.outDir.empty())) {
        error = "--script and --out are required";
        return false;
    }
    return true;
}

}  // namespace host
