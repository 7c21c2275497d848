/*
 * Decides a visit from plain values and records: choose settles who comes and which records are
 * released, and moneyChange turns a rate into a signed amount.
 */
#include "room/VisitRules.h"

#include <cmath>

#include "state/IntRange.h"
#include "state/Util.h"
#include "state/VisitorData.h"

bool VisitRules::needsGiving(int luckyCount, int money, bool firstVisit) {
    return luckyCount >= 1 || money < 1 || firstVisit;
}

bool VisitRules::gives(const VisitorData* visitor) {
    return visitor && visitor->getRate() > 0;
}

VisitorData* VisitRules::choose(VisitorData* first, std::vector<VisitorData*> levelRows,
                                bool needGiving) {
    std::vector<VisitorData*> giving;
    for (VisitorData* row : levelRows) {
        if (gives(row))
            giving.push_back(row);
        else
            row->release();
    }
    VisitorData* chosen = first;
    if (needGiving && first && !gives(first)) {
        first->release();
        chosen = giving.empty() ? nullptr : giving[Util::getRand(0, int(giving.size()) - 1)];
    }
    // The chosen row is skipped, so its reference passes to the caller; when the first draw
    // stands, every giving row is released.
    for (VisitorData* row : giving)
        if (row != chosen) row->release();
    return chosen;
}

int VisitRules::moneyChange(float rate, int monthlyRepayment, int money) {
    float change = 0;
    // Rate 10 on a repayment of 50000 gives 5000; rate -25 on a purse of 999 gives -249.75, cut to
    // -249.
    if (rate > 0)
        change = rate * static_cast<float>(monthlyRepayment) / kPercent;
    else if (rate < 0)
        change = rate * static_cast<float>(money) / kPercent;
    // Rates and amounts are ints, so the product stays well inside 64 bits.
    return clampToInt(static_cast<int64_t>(std::trunc(change)));
}
