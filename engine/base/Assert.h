// Failed-assertion reports: the engine's checks of its callers' mistakes log the message
// and carry on, never aborting. Each report is counted, and tests can read the last one.
#pragma once

#include <string>

namespace engine {

// Logs "assertion failed: <message>" and records it.
void reportAssertion(const std::string& message);
// Reports since the start or the last clear, and the last message ("" when none).
int failedAssertionCount();
const std::string& lastFailedAssertion();
void clearFailedAssertions();

}  // namespace engine
