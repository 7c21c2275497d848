// The rules of the debt roulette: the wheel by clear count, which segment rests under the
// pointer, the start, the money a new round starts with, and the state the stop writes.
#pragma once

#include <array>

namespace DebtRouletteRules {

inline constexpr int kSegments = 10;
inline constexpr float kSegmentDegrees = 36;
inline constexpr int kPointerSegment = 5;  // under the pointer at rotation 0
inline constexpr int kDebtUnit = 10000;    // a segment's value counts in these yen
inline constexpr int kRestartLevel = 5;
inline constexpr int kMoneyDivisor = 10;   // a tenth of the old money is carried over

struct Wheel {
    const char* image;                    // image file
    std::array<int, kSegments> values;  // segments 0 to 9, in units of kDebtUnit
};
// The wheel for the clear count before this roulette.
const Wheel& wheelFor(int clearCount);

// The segment under the pointer with the wheel turned by that many degrees (clockwise);
// meaningful at rest, on a multiple of the segment angle.
int segmentUnderPointer(float rotationDegrees);
// The start drawn as r (0 to 9): the counter and the wheel's rotation.
int startCounter(int r);
float startRotation(int r);
// The counter of the next step: one segment back, 0 wraps to 9.
int nextCounter(int counter);

// The money of the new round: 70,000 from the fourth roulette on, else 30,000.
int restartMoney(int clearCount);
int carriedMoney(int money);

// The stop as one save group: level 5, the new round's money, one more clear and the new
// debt, the week restarted, no shift, no forced work, and the carried money handed to the
// next room. False when nothing was kept.
bool commitStop(int segmentValue);
// A clear awaits its stop: a level is cleared and the debt paid off (every stop leaves a
// new debt).
bool isPending();

}  // namespace DebtRouletteRules
