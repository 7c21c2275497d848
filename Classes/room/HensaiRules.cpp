/*
 * Works out what a repayment day allows and records how it ends, keeping no state of its own.
 * choosePopup, checkAmount, comicFor and helperNameKey compute from their arguments, while pay and
 * giveUp change the saved values. Both writers read the current values inside the transaction and
 * return whether it was kept, so a caller must look at that result before it moves on.
 */
#include "room/HensaiRules.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "repayment/HensaiResultType.h"
#include "state/IntRange.h"
#include "state/Util.h"

using engine::KeyValueStore;

namespace {

constexpr const char* kAmountCharacters = "0123456789 \t";
constexpr int kComicTextBase = 12;  // the comic's text: 12 + helps used
constexpr int kNameTextBase = 32;   // a hostess's name: 32 + her number
constexpr int kFirstNamed = 1;
constexpr int kLastNamed = 8;

}  // namespace

namespace HensaiRules {

Popup choosePopup(int money, int due, int debt) {
    if (money < due) return Popup::FallingShort;
    // A due amount equal to the debt counts as paying all: 3000 due of 3000 leaves nothing over.
    if (due < debt) return Popup::Pay;
    return Popup::PayAll;
}

AmountCheck checkAmount(const std::string& typed, int due, int money, int debt) {
    const std::string text = Util::trim(typed);
    if (text.empty() || text.find_first_not_of(kAmountCharacters) != std::string::npos)
        return {kTextNotANumber, 0};
    // Runs before the digits are read, so the value stays at or below 999999999 and fits an int.
    if (Util::strlen_utf8(text.c_str()) >= kTooLongCharacters) return {kTextTooLong, 0};
    long long value = 0;  // the leading digits; at most nine of them
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    if (value < due) return {kTextBelowDue, 0};
    // Tested on the typed value, before the cut to the debt: 5000 typed with 4000 in hand is
    // refused even if the debt is 3000.
    if (value > money) return {kTextAboveMoney, 0};
    return {0, value > debt ? debt : static_cast<int>(value)};
}

bool pay(int type, int amount) {
    const bool kept = Util::transaction([type, amount] {
        // Wings cost one per life level whatever the amount is; a type that is neither wings nor
        // help is charged as money.
        if (type == HensaiResultType::kPaidWithWings)
            Util::setGoldWing(Util::getGoldWing() - Util::getLevel());
        else if (type != HensaiResultType::kPaidByHelp)
            Util::setMoney(Util::getMoney() - amount);
        const int debtLeft = Util::getSyakin() - amount;
        Util::setSyakin(debtLeft);
        Util::setTotalReturnMoney(clampedSum(Util::getTotalReturnMoney(), amount));
        if (debtLeft < 1)
            Util::setClearLevel(Util::getLevel());
        else
            Util::resetAction();
        Util::setRenzokuHensai(Util::getRenzokuHensai() + 1);
        // The hand-over to the result scene; its flush (a checkpoint of the key-value
        // file, several milliseconds) would add nothing the result scene needs.
        KeyValueStore* store = KeyValueStore::getInstance();
        store->setIntegerForKey(HensaiKeys::kResult, type);
        store->setIntegerForKey(HensaiKeys::kMoney, amount);
    });
    if (!kept) engine::log("repayment of %d (type %d) not saved", amount, type);
    return kept;
}

bool giveUp() {
    const bool kept = Util::transaction([] {
        Util::resetAction();
        Util::setRenzokuHensai(0);
        Util::setLevel(Util::getLevel() - 1);
        Util::setMissCount(0);
        KeyValueStore::getInstance()->setIntegerForKey(HensaiKeys::kResult,
                                                       HensaiResultType::kNotPaid);
    });
    if (!kept) engine::log("give-up not saved");
    return kept;
}

Comic comicFor(int helpsLeft) {
    // With 3 tries left 2 are used, giving hensai2.png and key 14; with all 5 left it is the start
    // picture and key 12.
    const int used = kHelpTries - helpsLeft;
    if (used < 1 || used > kHelpTries) return {"hensai_start.png", kComicTextBase};
    char file[24];
    std::snprintf(file, sizeof file, "hensai%d.png", used);
    return {file, kComicTextBase + used};
}

int helperNameKey(int n) {
    return n >= kFirstNamed && n <= kLastNamed ? kNameTextBase + n : kNameTextBase + kFirstNamed;
}

}  // namespace HensaiRules
