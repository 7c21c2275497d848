#include "engine/base/Clock.h"

#include <chrono>

namespace engine {
namespace {

std::function<time_t()>& source() {
    static std::function<time_t()> fn;
    return fn;
}
std::function<int64_t()>& microSource() {
    static std::function<int64_t()> fn;
    return fn;
}
time_t pinned = 0;
int64_t microOffset = 0;  // added to the real counter by advance()

}  // namespace

time_t Clock::now() { return source() ? source()() : std::time(nullptr); }

std::tm Clock::localNow() { return localTime(now()); }

std::tm Clock::localTime(time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

int64_t Clock::microseconds() {
    using namespace std::chrono;
    if (microSource()) return microSource()() + microOffset;
    return duration_cast<std::chrono::microseconds>(system_clock::now().time_since_epoch()).count() +
           microOffset;
}

void Clock::setMicrosecondsSource(std::function<int64_t()> fn) { microSource() = std::move(fn); }

void Clock::setNowSource(std::function<time_t()> fn) { source() = std::move(fn); }

void Clock::pin(time_t t) {
    pinned = t;
    source() = [] { return pinned; };
}

void Clock::advance(time_t seconds) {
    if (!source()) pin(std::time(nullptr));
    pinned += seconds;
    microOffset += int64_t(seconds) * 1000000;
}

void Clock::reset() {
    source() = nullptr;
    microSource() = nullptr;
    microOffset = 0;
}

}  // namespace engine
