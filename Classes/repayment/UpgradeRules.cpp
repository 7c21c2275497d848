/*
 * Turns the current level, the clear count and the debt into what the level choice shows and
 * charges, and carries out the move. dueAt looks up the month's amount and moveUp reads and saves
 * the player's state, both through Util; the rest is arithmetic on the arguments. rowsFor and rowY
 * both pick the layout from the current level, so a caller has to give them the same one.
 */
#include "repayment/UpgradeRules.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "state/Util.h"

namespace UpgradeRules {
namespace {

constexpr int kFirstLockedLevel = 7;  // needs one clear; each level above one more
constexpr int kDefaultEndingsNeeded = 4;
constexpr int kThreeRowsUpTo = 3;  // current levels with three rows of buttons
constexpr int kTwoRowsUpTo = 6;    // and with two
constexpr int kTopRowLowest = 8;   // the upper row holds 10, 9, 8
constexpr int kMiddleRowLowest = 5;

std::vector<int> levelsDown(int from, int to) {
    std::vector<int> levels;
    for (int n = from; n >= to; --n) levels.push_back(n);
    return levels;
}

}  // namespace

bool canUpgrade(int level, int clearCount) {
    if (level < kFirstLockedLevel || level > kTopLevel) return true;
    // Level 9 opens at the third clear: 3 > 9 - 7 holds, while 2 is not enough.
    return clearCount > level - kFirstLockedLevel;
}

int endingsNeeded(int level) {
    if (level >= kFirstLockedLevel && level < kTopLevel) return level - kFirstLockedLevel + 1;
    return kDefaultEndingsNeeded;
}

std::vector<Row> rowsFor(int currentLevel) {
    const int lowest = std::max(currentLevel + 1, kFirstButtonLevel);
    std::vector<Row> rows;
    auto addRow = [&](int from, int to, RowHeight height) {
        // At level 5 the lowest button is 6, so the rows are 10, 9, 8 and 7, 6; at level 10 the
        // range is empty and no row is added.
        std::vector<int> levels = levelsDown(from, std::max(to, lowest));
        if (!levels.empty()) rows.push_back({levels, height});
    };
    if (currentLevel <= kThreeRowsUpTo) {
        addRow(kTopLevel, kTopRowLowest, RowHeight::High);
        addRow(kTopRowLowest - 1, kMiddleRowLowest, RowHeight::Middle);
        addRow(kMiddleRowLowest - 1, lowest, RowHeight::Low);
    } else if (currentLevel <= kTwoRowsUpTo) {
        addRow(kTopLevel, kTopRowLowest, RowHeight::High);
        addRow(kTopRowLowest - 1, lowest, RowHeight::Low);
    } else {
        addRow(kTopLevel, lowest, RowHeight::Middle);
    }
    return rows;
}

float rowY(int currentLevel, RowHeight height, float h, float btnH) {
    // With two rows the step is a full button, which leaves one button's height free between them.
    const float step = currentLevel <= kThreeRowsUpTo ? h / 6 : btnH;
    switch (height) {
        case RowHeight::High: return h / 2 + step;
        case RowHeight::Low: return h / 2 - step;
        case RowHeight::Middle: break;
    }
    return h / 2;
}

int dueAt(int level, int debt) {
    const int monthly = Util::getReturnMoneyOfMonth(level);
    return debt >= monthly ? monthly : debt;
}

int costOf(int to, int from, int debt) {
    if (to == from + 1) return 0;
    return dueAt(to, debt) / 2;
}

MoveResult moveUp(int to) {
    // The cost is worked out before the group, since setLevel would change the level the move
    // starts from.
    const int cost = costOf(to, Util::getLevel(), Util::getSyakin());
    const int money = Util::getMoney();
    if (money < cost) return MoveResult::TooLittleMoney;
    const bool saved = Util::transaction([&] {
        Util::setLevel(to);
        Util::setMoney(money - cost);
    });
    if (!saved) {
        engine::log("life level move to %d not saved", to);
        return MoveResult::NotSaved;
    }
    return MoveResult::Moved;
}

}  // namespace UpgradeRules
