// The player's status row, the cleared levels and the life-level tables.
#include <climits>

#include "StateFixture.h"
#include "state/Util.h"

// Drives the player-status functions of Util against a real database row. Before each test body,
// the base fixture is set up, then the database, then one status row, so a test can rely on a
// fresh row with no changes from its neighbours. The bodies write through the Util setters and
// mostly read back through the getters. Raw SQL is used where a getter could hide the answer, such
// as which column was written or how many rows exist.
class StatusTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        Util::init_db();
        Util::initUserStatus(999999000, "device", "taro");
    }
};

TEST_F(StatusTest, MoneyIgnoresNegativeValuesAndClearCountFloorsAtZero) {
    Util::setMoney(300);
    // A negative amount leaves the stored 300 alone, while the 0 that follows is accepted, so the
    // limit lies just below zero.
    Util::setMoney(-1);
    EXPECT_EQ(Util::getMoney(), 300);
    Util::setMoney(0);
    EXPECT_EQ(Util::getMoney(), 0);

    // Starting from 2 tells flooring apart from ignoring: an ignored -5 would leave 2, not 0.
    Util::setClearCount(2);
    Util::setClearCount(-5);
    EXPECT_EQ(Util::getClearCount(), 0);

    Util::setGoldWing(-3);  // no range check on the others
    EXPECT_EQ(Util::getGoldWing(), -3);
    Util::setSyakin(-10);
    EXPECT_EQ(Util::getSyakin(), -10);
}

TEST_F(StatusTest, EverySetterReachesItsOwnColumn) {
    Util::setMoney(1);
    Util::setSyakin(2);
    Util::setGoldWing(3);
    Util::setLevel(4);
    Util::setActionCount(5);
    Util::setMissCount(6);
    Util::setRenzokuHensai(7);
    Util::setHensaiDays(8);
    Util::setClearCount(9);
    Util::setTotalReturnMoney(10);
    // Reading the columns directly catches a setter and getter that share the same wrong column.
    // The ten values differ, so a swap changes the string, and in SQL one NULL column would turn
    // the whole joined result into NULL.
    EXPECT_EQ(
        query("SELECT money||','||syakin||','||gold_wing||','||level||','||action_count||','||"
              "miss_count||','||renzoku_hensai||','||hensai_days||','||clear_count||','||"
              "total_return_money FROM user_status")[0],
        "1,2,3,4,5,6,7,8,9,10");
    EXPECT_EQ(Util::getMissCount(), 6);
    EXPECT_EQ(Util::getTotalReturnMoney(), 10);
    EXPECT_EQ(Util::getRenzokuHensai(), 7);
}

TEST_F(StatusTest, DoActionCountsActionsAndRepaymentDays) {
    Util::doAction();  // both columns NULL on a fresh row
    EXPECT_EQ(Util::getActionCount(), 1);
    EXPECT_EQ(Util::getHensaiDays(), 1);
    // Seven more calls after the first make 8 for both counters; the reset then zeroes only one of
    // them.
    for (int i = 0; i < 7; ++i) Util::doAction();
    EXPECT_EQ(Util::getActionCount(), 8) << "not capped";
    Util::resetAction();
    EXPECT_EQ(Util::getActionCount(), 0);
    EXPECT_EQ(Util::getHensaiDays(), 8) << "a new week keeps the day count";
}

TEST_F(StatusTest, StreakZeroAlsoClearsTheBonusCount) {
    Util::setRenzokuHensaiBonusCount(2);
    // A non-zero streak must leave the bonus count at 2, so the later drop to 0 can only come from
    // the zero streak.
    Util::setRenzokuHensai(3);
    EXPECT_EQ(Util::getRenzokuHensaiBonusCount(), 2);
    Util::setRenzokuHensai(0);
    EXPECT_EQ(Util::getRenzokuHensaiBonusCount(), 0);
}

TEST_F(StatusTest, ClearedLevelsAreRecordedOnce) {
    EXPECT_FALSE(Util::isClear());
    Util::setClearLevel(4);
    Util::setClearLevel(4);
    // Rows are counted because isClearLevel would answer the same with a duplicate row.
    EXPECT_EQ(query("SELECT count(*) FROM clear_level")[0], "1");
    EXPECT_TRUE(Util::isClear());
    EXPECT_TRUE(Util::isClearLevel(4));
    EXPECT_FALSE(Util::isClearLevel(5));
}

TEST_F(StatusTest, UserIdIsTheHexDistanceFromOneBillion) {
    EXPECT_EQ(Util::getUserID(), "3e8");
    EXPECT_EQ(Util::getUserNo(), 999999000);
}

TEST_F(StatusTest, LifeLevelTables) {
    struct Case {
        int level;
        int repayment;
        const char* name;
    };
    // Levels 0, 11 and -1 lie outside 1 to 10 and get the amount and name of level 5.
    const Case cases[] = {
        {1, 5000, "ほぼホームレス"}, {5, 50000, "しょみん級"},
        {6, 100000, "こがねもち級"}, {10, 500000, "スーパーふゆうそう級"},
        {0, 50000, "しょみん級"},    {11, 50000, "しょみん級"},
        {-1, 50000, "しょみん級"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Util::getReturnMoneyOfMonth(c.level), c.repayment);
        EXPECT_EQ(Util::getLifeLevelName(c.level), c.name);
    }
    Util::setLevel(3);
    EXPECT_EQ(Util::getCurrentLifeLevelName(), "びんぼう級");
}

TEST_F(StatusTest, FeverDayNeedsTheSlotTutorialAndAVideo) {
    // The action count stays at 6 for both checks, so only the tutorial flag changes between them.
    Util::setActionCount(6);
    EXPECT_FALSE(Util::isSlotFeverDay()) << "slot tutorial not shown";
    Util::setUserDefaultInt("tutorial9", 1);
    // The desktop build has no reward video ready, so the day is never a fever day.
    EXPECT_FALSE(Util::isSlotFeverDay());
}

TEST_F(StatusTest, LifeHasNoColumn) {
    Util::setLife(3);
    EXPECT_EQ(Util::getLife(), 0);
}

TEST_F(StatusTest, AdditionsAreHeldToTheIntRange) {
    struct Case {
        int start;
        int delta;
        int money;  // money after; a negative sum is not written
        int wings;  // wings after
    };
    // For example, INT_MAX - 1 plus 5 stops at INT_MAX, and 3 plus -5 leaves money at 3 but stores
    // -2 wings.
    for (const Case c : {Case{10, 5, 15, 15}, Case{INT_MAX - 1, 5, INT_MAX, INT_MAX},
                         Case{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, Case{3, -5, 3, -2},
                         Case{INT_MIN + 1, -5, 0, INT_MIN}}) {
        // setMoney ignores negatives, so passing a negative start would keep the previous case's
        // amount; money starts at 0 instead.
        Util::setMoney(c.start < 0 ? 0 : c.start);
        Util::setGoldWing(c.start);
        Util::addMoney(c.delta);
        Util::addGoldWing(c.delta);
        EXPECT_EQ(Util::getMoney(), c.money) << c.start << " + " << c.delta;
        EXPECT_EQ(Util::getGoldWing(), c.wings) << c.start << " + " << c.delta;
    }
}
