/*
 * Turns amounts, bets, hand totals, result codes and floors into the strings the table shows. The
 * functions for whole lines fetch a format from the text table and fill it with pieces made by the
 * smaller ones, such as amountText and floorNameText, so an amount reads the same in each of those
 * lines. Nothing is stored between calls, so their order does not matter.
 */
#include "casino/blackjack/BlackjackTexts.h"

#include <string>
#include <vector>

#include "state/Util.h"

namespace blackjack {

namespace {

constexpr int kTenThousand = 10000;

// Fixed forms of the total labels (not table texts).
constexpr const char* kNaturalLabel = "%d BLACKJACK!";
constexpr const char* kBustLabel = "%d %s";
constexpr const char* kTotalLabel = "%d";

}  // namespace

// Zero is a multiple too, so it shows as 0 with the word, while 25,000 leaves a remainder and
// keeps its separators.
std::string amountText(const TextTable& texts, int amount) {
    if (amount % kTenThousand == 0) {
        return Util::formatNumber(amount / kTenThousand) + texts.get(kTextTenThousand);
    }
    return Util::formatNumber(amount);
}

std::string betText(const TextTable& texts, int bet) {
    // The division drops the remainder, so 25,000 would read as 2 with the word; only whole
    // multiples keep an exact label here, unlike in amountText.
    if (bet / kTenThousand >= 1)
        return std::to_string(bet / kTenThousand) + texts.get(kTextTenThousand);
    return Util::formatNumber(bet);
}

std::string totalLabelText(const TextTable& texts, const Hand& hand) {
    const int total = getTotal(hand);
    // Tested before the plain total, because a natural also counts 21 and would otherwise lose its
    // word.
    if (isNatural(hand)) return Util::formatText(kNaturalLabel, total);
    if (total > kBlackjackTotal) return Util::formatText(kBustLabel, total, texts.get(kTextBust));
    return Util::formatText(kTotalLabel, total);
}

std::string winLineText(const TextTable& texts, int sumWon) {
    return Util::formatText(texts.get(kTextWinLine), amountText(texts, sumWon));
}

std::string nextStakeLineText(const TextTable& texts, int nextStake) {
    return Util::formatText(texts.get(kTextNextStakeLine), amountText(texts, nextStake));
}

std::string doubleUpWinsText(int streak) {
    return std::to_string(streak - 1);
}

std::string doubleUpTitleText(const TextTable& texts, int streak, int stake) {
    const std::string stakeText = amountText(texts, stake);
    // The streak includes the round being played, so 1 means nothing won yet and 3 shows 2 wins.
    if (streak <= 1) return Util::formatText(texts.get(kTextFirstDoubleUpTitle), stakeText);
    return Util::formatText(texts.get(kTextDoubleUpTitle), doubleUpWinsText(streak), stakeText);
}

std::string resultMessageText(const TextTable& texts, BlackjackResultCode code, int amount) {
    // The amount is used only for codes that credit; a code that neither credits nor loses falls
    // through to the push line.
    if (resultCredits(code)) return winLineText(texts, amount);
    if (code == BlackjackResultCode::Lost || code == BlackjackResultCode::DoubleUpLost) {
        return texts.get(kTextLossLine);
    }
    return texts.get(kTextPushLine);
}

std::string shareText(const TextTable& texts, BlackjackResultCode code, int streak, int amount) {
    const int key =
        code == BlackjackResultCode::DoubleUpLost ? kTextShareLost : kTextShareCollected;
    return Util::formatText(texts.get(key), shareRoundsWon(code, streak), amountText(texts, amount),
                            kShareGameTitle);
}

std::string floorNameText(const TextTable& texts, int floor) {
    if (floor == 2) return texts.get(kTextFloor2Name);
    if (floor == 3) return texts.get(kTextFloor3Name);
    return texts.get(kTextFloor1Name);
}

std::string betPopupTitleText(const TextTable& texts, int floor) {
    return Util::formatText(texts.get(kTextBetPopupTitle), floorNameText(texts, floor));
}

std::string lockedFloorText(const TextTable& texts, int floor, int clearCount) {
    return Util::formatText(texts.get(kTextLockedFloor), floorUnlockClearCount(floor), clearCount);
}

std::pair<size_t, size_t> bracketedLetters(const std::string& text) {
    const std::vector<std::string> letters = Util::getOneChara(text);
    // The size is no valid index, so it stands for "not found".
    size_t open = letters.size();
    size_t close = letters.size();
    for (size_t i = 0; i < letters.size(); ++i) {
        if (letters[i] == "[") open = i;
        if (letters[i] == "]") close = i;
    }
    if (open == letters.size() || close == letters.size() || close <= open) return {0, 0};
    // In "a[bc]d" the brackets are at 1 and 4, giving {2, 4} with the end exclusive; "[]" gives
    // the empty range {1, 1}.
    return {open + 1, close};
}

}  // namespace blackjack
