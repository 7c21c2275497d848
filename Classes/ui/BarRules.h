// The rules the status and navigation bars follow, apart from drawing: the button style of
// a life level, the repayment figure's text, the money count's step, the repayment-streak
// bonus and the reward file's number.
#pragma once

#include <string>

class TextTable;

namespace BarRules {

// The %d of the bars' button frames for a life level (any other level: 2).
int buttonStyle(int level);

// The month's repayment for the bar: min(monthly, debt), in units of ten thousand yen above
// 10,000 ("%s/%s" of text 3 and text 2, filled with the amount and the 7 days), else in yen
// (text 4).
std::string repaymentText(const TextTable& texts, int monthly, int debt);

// The signed step that moves the shown money toward the target, never past it.
int countingStep(int shown, int target);

// The wings of the streak bonus due at a streak with that many bonuses given; 0: none due.
int streakBonusWings(int streak, int bonusCount);

// The decimal integer at the start of a text (optional sign); 0 when there is none.
long long leadingInteger(const std::string& text);

}  // namespace BarRules
