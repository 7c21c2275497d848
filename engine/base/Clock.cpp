#include "engine/base/Clock.h"

#include <chrono>
#include <optional>

namespace engine {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;

// The test seams: where seconds and microseconds come from, what advance() added, a pinned
// microsecond count.
struct ClockState {
    std::function<time_t()> source;        // null: the system clock
    time_t secondsOffset = 0;              // added to the source by advance()
    std::function<int64_t()> microSource;  // null: the system's microsecond counter
    std::optional<int64_t> pinnedMicros;   // fixed microsecond count, when pinned
    int64_t microOffset = 0;               // added to the microsecond count by advance()
};

ClockState& state() {
    static ClockState s;
    return s;
}

int64_t systemMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

time_t Clock::now() {
    const ClockState& s = state();
    return (s.source ? s.source() : std::time(nullptr)) + s.secondsOffset;
}

std::tm Clock::localNow() { return localTime(now()); }

std::tm Clock::localTime(time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

int64_t Clock::microseconds() {
    const ClockState& s = state();
    const int64_t counted = s.microSource ? s.microSource() : systemMicroseconds();
    return s.pinnedMicros.value_or(counted) + s.microOffset;
}

void Clock::setMicrosecondsSource(std::function<int64_t()> fn) { state().microSource = std::move(fn); }

void Clock::setNowSource(std::function<time_t()> fn) {
    state().source = std::move(fn);
    state().secondsOffset = 0;
}

void Clock::pin(time_t t) {
    setNowSource([t] { return t; });
}

void Clock::pinMicroseconds(int64_t micros) {
    state().pinnedMicros = micros;
    state().microOffset = 0;
}

void Clock::advance(time_t seconds) {
    ClockState& s = state();
    if (!s.source) pin(std::time(nullptr));
    s.secondsOffset += seconds;
    s.microOffset += int64_t(seconds) * kMicrosPerSecond;
}

void Clock::reset() { state() = ClockState(); }

}  // namespace engine
