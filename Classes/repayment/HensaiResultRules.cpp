/*
 * Turns a payment result with the debt, level and clear count into text keys, talk lines and a
 * destination, keeping no state between calls. After a money payment that leaves debt below the
 * top level, exitFor first asks for the moving-house talk and names the room only once answered is
 * passed as true. movingTalkTable builds the lines that movingTalkGroup and closingTalkLine pick
 * from.
 */
#include "repayment/HensaiResultRules.h"

#include <algorithm>

#include "repayment/HensaiResultType.h"

namespace HensaiResultRules {
namespace {

// The fixed lines of group 0 (a money payment at level 0).
const char* const kGroupZero[kTalkLines] = {"えっと...", "そろそろ引っ越ししたいな。", "そうね...",
                                            "そうね...", "そうね..."};
// Keys of groups 1 to 9; in groups 1 to 5 the last line repeats the stayed line.
constexpr int kTalkKeys[kTalkGroups - 1][kTalkLines] = {
    {1, 2, 3, 4, 3},      {5, 6, 7, 8, 7},      {9, 10, 11, 12, 11},
    {13, 14, 15, 16, 15}, {17, 18, 19, 20, 19}, {21, 22, 23, 24, 25},
    {26, 27, 28, 29, 30}, {31, 32, 33, 34, 35}, {36, 37, 38, 39, 40},
};

constexpr int kFirstLockedStart = 6;  // from this level on the next one needs clears
constexpr int kLastLockedStart = 9;

}  // namespace

bool isPaid(int resultType) {
    return resultType == HensaiResultType::kPaidWithMoney ||
           resultType == HensaiResultType::kPaidByHelp ||
           resultType == HensaiResultType::kPaidWithWings;
}

// The paid results look only at debt and the other results only at level, so a caller may pass 0
// for the unused one. A money payment that leaves 5,000 gives 41, 45, 46; one that leaves 0 gives
// 41 to 44.
ResultLines resultLineKeys(int resultType, int debt, int level) {
    const bool cleared = debt <= 0;
    switch (resultType) {
        case HensaiResultType::kPaidWithMoney:
            return {cleared ? std::vector<int>{41, 42, 43, 44} : std::vector<int>{41, 45, 46}};
        case HensaiResultType::kPaidByHelp:
            return {cleared ? std::vector<int>{47, 48, 49, 43, 44} : std::vector<int>{47, 48, 46}};
        case HensaiResultType::kPaidWithWings:
            return {cleared ? std::vector<int>{50, 51, 49, 43, 44}
                            : std::vector<int>{50, 51, 52, 53}};
        default:
            if (level <= 0) return {{54, 55, 56, 57}, true};
            return {{54, 58, 59, 60, 61, 62, 63}};
    }
}

MovingTalkTable movingTalkTable(const TextTable& texts) {
    MovingTalkTable table(kTalkGroups);
    table[0].assign(std::begin(kGroupZero), std::end(kGroupZero));
    for (int group = 1; group < kTalkGroups; ++group)
        for (int line = 0; line < kTalkLines; ++line)
            table[group].push_back(texts.get(kTalkKeys[group - 1][line]));
    return table;
}

int movingTalkGroup(int level) {
    return std::clamp(level, 0, kTalkGroups - 1);
}

// Levels 6 to 9 need 1 to 4 clears, so 8 gives 8 - 6 + 1 = 3. Elsewhere the answer is 0, which no
// clear count of 0 or more falls below.
int clearsNeededAfter(int startLevel) {
    if (startLevel < kFirstLockedStart || startLevel > kLastLockedStart) return 0;
    return startLevel - kFirstLockedStart + 1;
}

int closingTalkLine(bool movedUp, int startLevel, int clearCount) {
    if (movedUp) return kTalkMovedUp;
    return clearCount < clearsNeededAfter(startLevel) ? kTalkStayedLocked : kTalkStayed;
}

Exit exitFor(int resultType, bool gameOver, int debt, int level, bool answered, bool movedUp) {
    if (resultType == HensaiResultType::kNotPaid) {
        if (gameOver) return {Next::GameOverStory, Slide::None, kStoryFadeSeconds, false};
        return {Next::Room, Slide::Down, kQuickFadeSeconds, true};
    }
    // Tested before the moving-house talk, so a money payment that clears the debt goes to the
    // ending without the offer to move.
    if (debt < 1) return {Next::EndingStory, Slide::None, kStoryFadeSeconds, false};
    if (resultType == HensaiResultType::kPaidWithMoney && level < kTopLevel) {
        if (!answered) return {Next::MovingTalk, Slide::None, 0, false};
        return {Next::Room, movedUp ? Slide::Up : Slide::None, kQuickFadeSeconds, true};
    }
    return {Next::Room, Slide::None, kSlowFadeSeconds, true};
}

}  // namespace HensaiResultRules
