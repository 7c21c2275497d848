// The engine's log: printf-style lines to stderr. Debug lines (identifiers, reply bodies)
// are dropped unless the debug level is on (ZEL_LOG_DEBUG=1 or setDebugEnabled(true)).
#pragma once

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setDebugLogEnabled(bool enabled);
bool isDebugLogEnabled();

}  // namespace engine
