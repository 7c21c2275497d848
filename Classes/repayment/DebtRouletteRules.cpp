/*
 * Ties a step counter to the wheel's angle and picks the wheel and the new money by clear count.
 * startCounter and startRotation must get the same draw, or the counter and the picture disagree
 * from the start; nextCounter then moves the counter on one segment at a time. commitStop takes
 * the value of the chosen segment and stores the new round in one transaction.
 */
#include "repayment/DebtRouletteRules.h"

#include <cmath>

#include "engine/platform/KeyValueStore.h"
#include "state/Util.h"

namespace DebtRouletteRules {
namespace {

constexpr Wheel kWheels[] = {
    {"syakkin_roulette1.png", {40, 30, 30, 20, 20, 15, 30, 30, 20, 20}},
    {"syakkin_roulette2.png", {90, 80, 80, 70, 70, 60, 70, 70, 65, 65}},
    {"syakkin_roulette3.png", {200, 180, 180, 140, 140, 100, 160, 160, 120, 120}},
    {"syakkin_roulette4.png", {450, 400, 400, 300, 300, 200, 350, 350, 250, 250}},
};
constexpr int kSecondWheelFrom = 1;  // clear counts
constexpr int kThirdWheelFrom = 3;
constexpr int kFourthWheelFrom = 6;
constexpr int kRichRestartAbove = 2;  // clear counts above this restart with more money
constexpr int kRestartMoney = 30000;
constexpr int kRichRestartMoney = 70000;
constexpr const char* kCarryFlag = "goRoomFromClear";
constexpr const char* kCarryMoney = "kurikoshi_money";

// The second modulo handles negative input, because % keeps the sign: -3 stays -3, then becomes 7.
int wrap(int segment) {
    return ((segment % kSegments) + kSegments) % kSegments;
}

}  // namespace

const Wheel& wheelFor(int clearCount) {
    if (clearCount >= kFourthWheelFrom) return kWheels[3];
    if (clearCount >= kThirdWheelFrom) return kWheels[2];
    if (clearCount >= kSecondWheelFrom) return kWheels[1];
    return kWheels[0];
}

// Rounding absorbs small float errors in the angle. A draw of 7 starts at -252 degrees, so turns
// is -7 and 5 + 7 wraps to 2, the same as startCounter(7).
int segmentUnderPointer(float rotationDegrees) {
    const int turns = int(std::lround(rotationDegrees / kSegmentDegrees));
    return wrap(kPointerSegment - turns);
}

int startCounter(int r) {
    return wrap(r + kPointerSegment);
}

float startRotation(int r) {
    return -kSegmentDegrees * float(r);
}

int nextCounter(int counter) {
    return counter - 1 < 0 ? kSegments - 1 : counter - 1;
}

int restartMoney(int clearCount) {
    return clearCount > kRichRestartAbove ? kRichRestartMoney : kRestartMoney;
}

// Integer division drops the remainder: 12,345 carries 1,234.
int carriedMoney(int money) {
    return money / kMoneyDivisor;
}

bool commitStop(int segmentValue) {
    // Money and clear count are read before the group overwrites them. restartMoney gets the old
    // count, so 3 earlier clears already give 70,000.
    const int carried = carriedMoney(Util::getMoney());
    const int clears = Util::getClearCount();
    return Util::transaction([&] {
        Util::setLevel(kRestartLevel);
        Util::setMoney(restartMoney(clears));
        Util::setClearCount(clears + 1);
        Util::setSyakin(segmentValue * kDebtUnit);
        Util::resetAction();
        Util::setCurrentWorkNo(0);
        Util::setForceWork(false);
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        store->setBoolForKey(kCarryFlag, true);
        store->setIntegerForKey(kCarryMoney, carried);
        store->flush();
    });
}

bool isPending() {
    return Util::isClear() && Util::getSyakin() < 1;
}

}  // namespace DebtRouletteRules
