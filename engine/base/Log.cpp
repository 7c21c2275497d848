/*
 * Formats log lines into a fixed buffer and writes them to stderr; debug lines first pass a
 * process-wide flag.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool debugFromEnvironment() {
    const char* v = std::getenv("ZEL_LOG_DEBUG");
    // Unset, empty and "0" all mean off; any other text turns debug lines on.
    return v && std::strcmp(v, "0") != 0 && *v;
}

// The environment is read once, at first use; later the setter alone changes the flag.
bool& debugFlag() {
    static bool enabled = debugFromEnvironment();
    return enabled;
}

void writeLine(const char* prefix, const char* format, va_list args) {
    char buffer[4096];
    // A message longer than 4095 characters is cut, not overrun.
    vsnprintf(buffer, sizeof buffer, format, args);
    std::fprintf(stderr, "%s%s\n", prefix, buffer);
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    writeLine("", format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    if (!debugFlag()) return;
    va_list args;
    va_start(args, format);
    writeLine("[debug] ", format, args);
    va_end(args);
}

void setDebugLogEnabled(bool enabled) { debugFlag() = enabled; }
bool isDebugLogEnabled() { return debugFlag(); }

}  // namespace engine
