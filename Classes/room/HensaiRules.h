// The rules of the repayment day, apart from the room that draws it: which popup the
// deciding tap opens, the check of a typed amount, the writes of a payment and of the
// give-up (each one group, all or nothing), the comic of the falling-short popup and the
// text keys of the hostesses' names.
#pragma once

#include <string>

namespace HensaiRules {

enum class Popup {
    FallingShort,  // money below the amount due
    Pay,           // money covers it and debt remains after it
    PayAll,        // the amount due is the whole debt
};
Popup choosePopup(int money, int due, int debt);

// Keys of "roomtext" that the amount check answers with.
inline constexpr int kTextNotANumber = 8;
inline constexpr int kTextTooLong = 9;
inline constexpr int kTextBelowDue = 10;  // holds one "%s": the amount due
inline constexpr int kTextAboveMoney = 11;
inline constexpr int kTooLongCharacters = 10;  // typed characters refused from this length

struct AmountCheck {
    int errorText = 0;  // a key above, 0 when the amount is accepted
    int amount = 0;     // yen to pay when accepted: the value read, at most the debt
};
// The pay button's checks, in their order, on the box's text.
AmountCheck checkAmount(const std::string& typed, int due, int money, int debt);

// A payment of amount yen by a HensaiResultType (1 money, 2 help, 3 gold wings) as one
// group: money or life-level wings taken (nothing for help), debt lowered, total repaid
// raised, the level recorded as cleared when the debt is gone (else a new week), streak + 1,
// "hensai_result" and "hensai_money". False, with nothing changed, when the group failed.
bool pay(int type, int amount);
// The give-up as one group: a new week, streak 0 (and its bonus count), life level − 1 (no
// floor), miss count 0 and "hensai_result" -1 (not paid). False, with nothing changed, when
// the group failed.
bool giveUp();

// The falling-short popup's comic by tries left: its image file and its bubble's text key.
struct Comic {
    std::string file;
    int textKey = 0;
};
Comic comicFor(int helpsLeft);

inline constexpr int kHelpTries = 5;  // tries of the help game per repayment day
// The "roomtext" key of hostess n's name (33 for a number outside 1 to 8).
int helperNameKey(int n);

}  // namespace HensaiRules
