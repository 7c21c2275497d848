// The visit's rules without a scene: when a giving visitor is owed, who comes, and the
// money change in single precision truncated toward zero.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "room/VisitRules.h"
#include "state/Util.h"
#include "state/VisitorData.h"

namespace {

VisitorData* visitor(int no, float rate) {
    auto* v = new VisitorData();
    v->setNo(no);
    v->setRate(rate);
    return v;
}

// Frees what choose handed back and reports its number (0 for nobody).
int chosenNo(VisitorData* chosen) {
    if (!chosen) return 0;
    const int no = chosen->getNo();
    chosen->release();
    return no;
}

}  // namespace

TEST(VisitRulesTest, AGivingVisitorIsOwedToLuckyVisitsAnEmptyPurseAndTheFirstVisit) {
    struct Case {
        int lucky, money;
        bool first, owed;
    } cases[] = {
        {3, 500, false, true}, {1, 0, false, true},  {0, 0, false, true},
        {0, 1, true, true},    {0, 1, false, false}, {-1, 100000, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisitRules::needsGiving(c.lucky, c.money, c.first), c.owed)
            << c.lucky << " " << c.money << " " << c.first;
}

TEST(VisitRulesTest, MoneyChangeTakesItsShareTruncatedTowardZero) {
    struct Case {
        float rate;
        int monthly, money, change;
    } cases[] = {
        {10, 50000, 0, 5000},          // level 5's month
        {-10, 50000, 1234, -123},      // 123.4 taken as 123
        {-10, 50000, 127, -12},        // 12.7 as 12
        {10, 50000, 999999999, 5000},  // a gift ignores the purse
        {3, 5000, 0, 150},
        {0, 50000, 100000, 0},
        {-100, 50000, 2147483647, INT_MIN},  // single precision rounds the full purse up
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisitRules::moneyChange(c.rate, c.monthly, c.money), c.change)
            << c.rate << " " << c.money;
}

TEST(VisitRulesTest, TheFirstDrawStandsWhenNothingIsOwedOrItGives) {
    EXPECT_EQ(chosenNo(VisitRules::choose(visitor(2, -10), {visitor(1, 10)}, false)), 2);
    EXPECT_EQ(chosenNo(VisitRules::choose(visitor(3, 5), {visitor(1, 10)}, true)), 3);
    EXPECT_EQ(chosenNo(VisitRules::choose(nullptr, {}, true)), 0);
}

TEST(VisitRulesTest, AnOwedGiftWithoutAGivingRowBringsNobody) {
    // The level holds only a taker, a visitor who gives nothing and nobody.
    EXPECT_EQ(chosenNo(VisitRules::choose(visitor(2, -10),
                                          {visitor(2, -10), visitor(4, 0), visitor(7, 0)}, true)),
              0);
}

TEST(VisitRulesTest, AnOwedGiftComesFromEachGivingRowAlike) {
    Util::seedRand(11);
    std::map<int, int> seen;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i)
        ++seen[chosenNo(VisitRules::choose(
            visitor(2, -10), {visitor(1, 10), visitor(2, -10), visitor(3, 5), visitor(8, 3)},
            true))];
    EXPECT_EQ(seen.size(), 3u);
    for (int no : {1, 3, 8}) EXPECT_NEAR(seen[no], kDraws / 3, kDraws / 15) << no;
}
