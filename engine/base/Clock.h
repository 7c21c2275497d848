// Wall-clock reads for the game (seconds since the epoch, local calendar date, a
// microsecond counter), behind one injectable source so tests can pin dates and times.
// The frame clock is separate: the director advances by the dt it is given.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace engine {

class Clock {
public:
    // Seconds since the epoch (time()).
    static time_t now();
    // Local broken-down time of now().
    static std::tm localNow();
    // Local broken-down time of a given instant.
    static std::tm localTime(time_t t);
    // Microseconds since an arbitrary start (gettimeofday-like).
    static int64_t microseconds();

    // Test seams: a fixed or scripted wall clock; reset() returns to the system clock.
    // advance() moves now() and microseconds() forward together, whatever the source (an
    // unpinned clock is pinned to the present first).
    static void setNowSource(std::function<time_t()> source);
    static void pin(time_t t);
    static void pinMicroseconds(int64_t micros);
    static void advance(time_t seconds);
    static void reset();
    // The microsecond counter's source; empty: the system clock. Under the test harness
    // and the headless runner it is the director's virtual frame time.
    static void setMicrosecondsSource(std::function<int64_t()> source);
};

}  // namespace engine
