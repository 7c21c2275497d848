// The injectable wall clock: pinning, scripted sources, advancing, the microsecond count.
#include <gtest/gtest.h>

#include "engine/base/Clock.h"

using namespace engine;

// Each test overrides the global Clock through static calls and reads it back; TearDown resets it,
// so a pinned time or scripted source does not reach the next test.
class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::reset(); }
};

TEST_F(ClockTest, AdvanceMovesAPinnedAndAScriptedSource) {
    Clock::pin(1700000000);
    Clock::advance(90);
    EXPECT_EQ(Clock::now(), 1700000090);

    time_t scripted = 1800000000;
    // A new source starts unshifted: the 90 seconds added above are gone. It reads a local by
    // reference, so it must not be called once this body returns.
    Clock::setNowSource([&] { return scripted; });
    EXPECT_EQ(Clock::now(), 1800000000);
    Clock::advance(60);
    EXPECT_EQ(Clock::now(), 1800000060);
    scripted += 5;  // the source keeps running under the shift
    EXPECT_EQ(Clock::now(), 1800000065);
}

TEST_F(ClockTest, MicrosecondsCanBePinnedAndAdvanceWithTheSeconds) {
    Clock::pinMicroseconds(123456789);
    EXPECT_EQ(Clock::microseconds(), 123456789);
    EXPECT_EQ(Clock::microseconds(), 123456789) << "a pinned count stands still";
    // Two seconds add 2,000,000 to the pinned count.
    Clock::advance(2);
    EXPECT_EQ(Clock::microseconds(), 125456789);
    Clock::reset();
    EXPECT_GT(Clock::microseconds(), int64_t(1600000000) * 1000000) << "back to the system clock";
}
