// The repayment day's rules without a scene: the popup of the deciding tap, the typed
// amount's checks, a payment by each route and the give-up with their writes and keys, a
// group that cannot be saved, the comic by tries left and the hostesses' name keys.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>

#include "engine/platform/KeyValueStore.h"
#include "repayment/HensaiResultType.h"
#include "room/HensaiRules.h"
#include "state/SaveDatabase.h"
#include "state/Util.h"
#include "tests/support/Harness.h"

using engine::KeyValueStore;
using HensaiRules::Popup;

namespace {

// Every case here is measured from one saved state: level 3, 100,000 yen, 7 wings, a debt of
// 1,000,000, 40,000 repaid and a streak of 2. The expected numbers below are these less or plus
// one payment, so changing a figure in SetUp shifts the expectations of several tests.
class HensaiRulesTest : public ::testing::Test {
protected:
    // Writes absolute values, not steps, so a test may call it again in mid-body to get its
    // starting figures back.
    void SetUp() override {
        Util::init_db();
        Util::initUserStatus(3, "device", "taro");
        Util::setLevel(3);
        Util::setMoney(100000);
        Util::setGoldWing(7);
        Util::setSyakin(1000000);
        Util::setTotalReturnMoney(40000);
        Util::setRenzokuHensai(2);
        Util::setRenzokuHensaiBonusCount(2);
        Util::setMissCount(4);
        Util::setActionCount(7);
        // Both keys start at 0, which lets the refused-write test tell an untouched key from a
        // written one.
        store()->setIntegerForKey(HensaiKeys::kMoney, 0);
        store()->setIntegerForKey(HensaiKeys::kResult, 0);
    }
    static KeyValueStore* store() { return KeyValueStore::getInstance(); }
    // As a member it is built with the fixture, so it already stands when SetUp opens the
    // database.
    testing_support::Harness harness;
};

TEST(HensaiRulesPopupTest, MoneyAgainstTheDueAmountThenTheDueAmountAgainstTheDebt) {
    // Money is weighed first: with 4,999 against a due amount and a debt of 5,000 the answer is
    // FallingShort, although the due amount would be the whole debt.
    const struct {
        int money, due, debt;
        Popup popup;
    } cases[] = {
        {19999, 20000, 1000000, Popup::FallingShort},  // one yen short
        {20000, 20000, 1000000, Popup::Pay},           // exactly the due amount, more debt
        {20000, 20000, 20000, Popup::PayAll},          // the month's amount is the debt
        {4999, 5000, 5000, Popup::FallingShort},      {900000, 5000, 5000, Popup::PayAll},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HensaiRules::choosePopup(c.money, c.due, c.debt), c.popup)
            << c.money << " " << c.due << " " << c.debt;
}

TEST(HensaiRulesAmountTest, TheChecksInTheirOrder) {
    // An error of 0 means accepted; any other value is the key of the text shown on the popup's
    // error line. A refused amount comes back as 0.
    const struct {
        const char* typed;
        int due, money, debt;
        int error, amount;
    } cases[] = {
        {"", 50000, 100000, 1000000, 8, 0},
        {"  \t ", 50000, 100000, 1000000, 8, 0},
        {"12a", 50000, 100000, 1000000, 8, 0},
        {"-5", 50000, 100000, 1000000, 8, 0},
        {"1234567890", 50000, 2000000000, 2000000000, 9, 0},
        {"50 000", 50000, 100000, 1000000, 10, 0},  // the value read is 50
        {"49999", 50000, 100000, 1000000, 10, 0},
        {"50000", 50000, 100000, 1000000, 0, 50000},  // exactly due
        {" 60000\n", 50000, 100000, 1000000, 0, 60000},
        {"100001", 50000, 100000, 1000000, 11, 0},  // above the money
        {"100001", 50000, 100000, 70000, 11, 0},    // above the money and the debt
        {"90000", 50000, 100000, 70000, 0, 70000},  // above the debt: the debt
    };
    // The money check comes before the cap at the debt. 100,001 typed with 100,000 in hand and a
    // debt of 70,000 is refused with 11; capping first would have turned it into an acceptable
    // 70,000.
    for (const auto& c : cases) {
        const HensaiRules::AmountCheck check =
            HensaiRules::checkAmount(c.typed, c.due, c.money, c.debt);
        // The quotes in the message make the empty and blank inputs visible when a case fails.
        EXPECT_EQ(check.errorText, c.error) << '"' << c.typed << '"';
        EXPECT_EQ(check.amount, c.amount) << '"' << c.typed << '"';
    }
}

TEST_F(HensaiRulesTest, APaymentByEachRouteTakesItsOwnAndRecordsTheRest) {
    const struct {
        int type;
        int money, wings;
    } cases[] = {
        {HensaiResultType::kPaidWithMoney, 80000, 7},
        {HensaiResultType::kPaidByHelp, 100000, 7},
        {HensaiResultType::kPaidWithWings, 100000, 4},  // life-level wings
    };
    for (const auto& c : cases) {
        // Puts the figures back before each route; otherwise the second would start from a debt of
        // 980,000 and a streak of 3.
        SetUp();
        ASSERT_TRUE(HensaiRules::pay(c.type, 20000)) << c.type;
        // Only one column of the table moves per route: money 100,000 - 20,000 = 80,000, or wings
        // 7 - 3 = 4 at level 3. Help takes neither, yet the debt, total and streak below change
        // alike for all three.
        EXPECT_EQ(Util::getMoney(), c.money) << c.type;
        EXPECT_EQ(Util::getGoldWing(), c.wings) << c.type;
        EXPECT_EQ(Util::getSyakin(), 980000) << c.type;
        EXPECT_EQ(Util::getTotalReturnMoney(), 60000) << c.type;
        EXPECT_EQ(Util::getRenzokuHensai(), 3) << c.type;
        // With debt left, a payment sets the action count from 7 to 0, which starts the next week.
        EXPECT_EQ(Util::getActionCount(), 0) << c.type;
        EXPECT_FALSE(Util::isClearLevel(3)) << c.type;
        // The result key holds the route's own number, the money key the amount paid.
        EXPECT_EQ(store()->getIntegerForKey(HensaiKeys::kResult), c.type);
        EXPECT_EQ(store()->getIntegerForKey(HensaiKeys::kMoney), 20000);
    }
}

TEST_F(HensaiRulesTest, PayingTheWholeDebtClearsTheLevelAndKeepsTheWeek) {
    Util::setSyakin(70000);
    // The typed 90,000 is within the 100,000 in hand but above the debt, so the check hands on
    // 70,000, and pay takes that from both money and debt.
    const HensaiRules::AmountCheck check = HensaiRules::checkAmount("90000", 20000, 100000, 70000);
    ASSERT_TRUE(HensaiRules::pay(HensaiResultType::kPaidWithMoney, check.amount));
    EXPECT_EQ(Util::getSyakin(), 0);
    EXPECT_EQ(Util::getMoney(), 30000);
    EXPECT_TRUE(Util::isClearLevel(3));
    // Unlike a part payment, clearing the debt leaves the action count at 7.
    EXPECT_EQ(Util::getActionCount(), 7);
    EXPECT_EQ(store()->getIntegerForKey(HensaiKeys::kMoney), 70000);
}

TEST_F(HensaiRulesTest, GivingUpCostsALevelWithoutFloorAndTouchesNoMoney) {
    Util::setLevel(1);
    // An arbitrary value already in the key: giving up writes its result but must leave the stored
    // amount alone.
    store()->setIntegerForKey(HensaiKeys::kMoney, 123);
    ASSERT_TRUE(HensaiRules::giveUp());
    // Level 1 drops to 0; the loss does not stop at 1.
    EXPECT_EQ(Util::getLevel(), 0);
    EXPECT_EQ(Util::getRenzokuHensai(), 0);
    EXPECT_EQ(Util::getRenzokuHensaiBonusCount(), 0);
    EXPECT_EQ(Util::getMissCount(), 0);
    EXPECT_EQ(Util::getActionCount(), 0);
    EXPECT_EQ(Util::getMoney(), 100000);
    EXPECT_EQ(Util::getGoldWing(), 7);
    EXPECT_EQ(Util::getSyakin(), 1000000);
    EXPECT_EQ(Util::getTotalReturnMoney(), 40000);
    EXPECT_EQ(store()->getIntegerForKey(HensaiKeys::kResult), HensaiResultType::kNotPaid);
    EXPECT_EQ(store()->getIntegerForKey(HensaiKeys::kMoney), 123);
}

TEST_F(HensaiRulesTest, AGroupWhoseLastWriteFailsChangesNothing) {
    // The streak (the payment's last write) and the miss count (the give-up's) refuse.
    sqlite3* other = nullptr;
    // The triggers are made over a second connection, but they are stored in the database itself,
    // so they also act on the writes that the rules make through Util.
    ASSERT_EQ(Util::open_user_db(&other), SQLITE_OK);
    for (const char* column : {"renzoku_hensai", "miss_count"}) {
        // RAISE(ABORT) fails the statement that updates the column and undoes only that statement.
        // Writes made earlier in the same group disappear only if the rules roll the whole group
        // back, which is what the unchanged figures show.
        const std::string trigger = std::string("CREATE TRIGGER refuse_") + column +
                                    " BEFORE UPDATE OF " + column +
                                    " ON user_status BEGIN SELECT RAISE(ABORT, 'refused'); END";
        ASSERT_EQ(sqlite3_exec(other, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(other);
    EXPECT_FALSE(HensaiRules::pay(HensaiResultType::kPaidWithMoney, 20000));
    EXPECT_FALSE(HensaiRules::giveUp());
    EXPECT_EQ(Util::getMoney(), 100000);
    EXPECT_EQ(Util::getSyakin(), 1000000);
    EXPECT_EQ(Util::getTotalReturnMoney(), 40000);
    EXPECT_EQ(Util::getLevel(), 3);
    EXPECT_EQ(Util::getRenzokuHensai(), 2);
    EXPECT_EQ(Util::getRenzokuHensaiBonusCount(), 2);
    EXPECT_EQ(Util::getActionCount(), 7);
    // The keys stay at 0 as well, so a group that was not saved leaves no result behind for the
    // next scene.
    EXPECT_EQ(store()->getIntegerForKey(HensaiKeys::kResult), 0);
    EXPECT_EQ(store()->getIntegerForKey(HensaiKeys::kMoney), 0);
}

TEST(HensaiRulesComicTest, TheComicFollowsTheHelpsUsed) {
    // With five helps at the start, used = 5 - helpsLeft picks both the picture and the text 12 +
    // used: 2 left gives hensai3.png and 15. Counts outside 0 to 5 fall back to the start comic.
    const struct {
        int helpsLeft;
        const char* file;
        int text;
    } cases[] = {{5, "hensai_start.png", 12}, {4, "hensai1.png", 13},
                 {2, "hensai3.png", 15},      {0, "hensai5.png", 17},
                 {6, "hensai_start.png", 12}, {-1, "hensai_start.png", 12}};
    for (const auto& c : cases) {
        const HensaiRules::Comic comic = HensaiRules::comicFor(c.helpsLeft);
        EXPECT_EQ(comic.file, c.file) << c.helpsLeft;
        EXPECT_EQ(comic.textKey, c.text) << c.helpsLeft;
    }
}

TEST(HensaiRulesNameTest, NamesOneToEightAndTheFirstForAnyOther) {
    // Inside 1 to 8 the key is 32 + n. Only the first element spells out std::pair; the list's
    // type is deduced from it and the other braces convert to it.
    for (const auto& [n, key] : {std::pair{1, 33}, {6, 38}, {8, 40}, {0, 33}, {9, 33}, {-4, 33}})
        EXPECT_EQ(HensaiRules::helperNameKey(n), key) << n;
}

}  // namespace
