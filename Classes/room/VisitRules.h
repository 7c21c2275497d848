// The rules of a visit to the room, apart from the scene: whether the visit must bring a
// giving visitor, who comes, and what he does to the money (in single precision, truncated
// toward zero). The room hands in what it has read; nothing here touches a node.
#pragma once

#include <vector>

class VisitorData;

namespace VisitRules {

inline constexpr int kNobody = 4;          // the visitor number of an empty doorstep
inline constexpr float kPercent = 100.0f;  // rates are percentages

// A giving visitor is owed: lucky visits are left, the purse is empty, or it is the very
// first visit.
bool needsGiving(int luckyCount, int money, bool firstVisit);
bool gives(const VisitorData* visitor);

// The visitor who comes. The first draw stands unless a giving visitor is owed and it does
// not give; then one of the level's giving rows comes, each as likely (the odds of drawing
// again until one gives). Null when nothing fits: nobody is at the door. Takes one reference
// of every record handed in and returns the chosen one's (the caller owns it).
VisitorData* choose(VisitorData* first, std::vector<VisitorData*> levelRows, bool needGiving);

// The money change in yen: a giving rate takes its share of the month's repayment (not
// limited by the debt), a taking rate its share of the purse; 0 for a rate of 0.
int moneyChange(float rate, int monthlyRepayment, int money);

}  // namespace VisitRules
