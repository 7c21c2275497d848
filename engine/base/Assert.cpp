/*
 * Logs each report and keeps a running count and the latest message in one shared record.
 */
#include "engine/base/Assert.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

struct Reports {
    int count = 0;     // reports since the last clear
    std::string last;  // the last message
};

// Built on first call, so a report made during static initialisation finds a constructed record.
Reports& reports() {
    static Reports r;
    return r;
}

}  // namespace

void reportAssertion(const std::string& message) {
    log("assertion failed: %s", message.c_str());
    ++reports().count;
    reports().last = message;
}

int failedAssertionCount() {
    return reports().count;
}

const std::string& lastFailedAssertion() {
    return reports().last;
}

void clearFailedAssertions() {
    reports() = {};
}

}  // namespace engine
