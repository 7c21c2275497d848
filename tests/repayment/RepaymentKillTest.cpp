// The choice's move and the roulette's stop in a child process killed at a random moment:
// reopened, each group is there whole or not at all, and the room's carry flag is never
// set without the new debt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>

#include "engine/platform/KeyValueStore.h"
#include "repayment/DebtRouletteRules.h"
#include "repayment/UpgradeRules.h"
#include "state/SaveDatabase.h"
#include "state/Util.h"
#include "tests/support/Harness.h"
#include "tests/support/KilledWriter.h"

using engine::KeyValueStore;

namespace {

constexpr int kRounds = 10;
constexpr int kMaxRunMicros = 30000;
constexpr int kBaseMoney = 1000000;
constexpr int kMoveCost = 100000;  // level 5 to 7 with a large debt
// Not a multiple of 10,000, so it can't be mistaken for a debt the roulette wrote.
constexpr int kOldDebt = 7;
constexpr int kStopValue = 15;

class RepaymentKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        Util::init_db();
        Util::initUserStatus(3, "device", "taro");
        Util::setSyakin(5000000);
    }
    // Runs the writer until killed, then reopens both stores.
    void runAndReopen(const std::function<void(int)>& writer) {
        // Both stores are closed in the parent first, because a database connection must not be
        // used on both sides of a fork. Afterwards they are opened anew, so the checks read what
        // reached storage and not what the parent remembered.
        SaveDatabase::closeAll();  // no connection crosses the fork
        KeyValueStore::destroyInstance();
        const testing_support::KilledWriter run = testing_support::runAndKill(writer, random, kMaxRunMicros);
        ASSERT_TRUE(run.started && run.killed);
        KeyValueStore::destroyInstance();
        Util::init_db();
    }
    testing_support::Harness harness;
    // The fixed seed repeats the generator's draws from run to run; where in the writer's work the
    // kill lands still depends on scheduling.
    std::mt19937 random{20261226};
};

TEST_F(RepaymentKillTest, AMoveUpIsKeptWithItsCostOrNotAtAll) {
    for (int round = 0; round < kRounds; ++round) {
        runAndReopen([](int reportFd) {
            Util::init_db();
            for (int n = 1;; ++n) {
                // Level and money go back in one transaction, so the reset can't leave a mixed
                // state that would be blamed on the move. With n = 1 the money is 1,000,001 before
                // the move and 900,001 after it.
                Util::transaction([n] {
                    Util::setLevel(5);
                    Util::setMoney(kBaseMoney + n);
                });
                UpgradeRules::moveUp(7);
                // _exit skips the exit handlers and static destructors that the child inherited
                // from the test process.
                if (write(reportFd, &n, sizeof n) != sizeof n) _exit(1);
            }
        });
        const int level = Util::getLevel();
        const int money = Util::getMoney();
        // The money tells which side of the move was stored. At level 5 it must lie above the
        // base. At level 7 it must lie between the base less the cost and the base, which holds
        // while n stays below 100,000. A level without its cost, or a cost without its level,
        // falls outside.
        if (level == 5) {
            EXPECT_GT(money, kBaseMoney) << "round " << round;
        } else {
            EXPECT_EQ(level, 7) << "round " << round;
            EXPECT_LT(money, kBaseMoney) << "round " << round;
            EXPECT_GT(money, kBaseMoney - kMoveCost) << "round " << round;
        }
    }
}

TEST_F(RepaymentKillTest, AStopIsKeptWholeAndTheCarryNeverComesWithoutTheNewDebt) {
    for (int round = 0; round < kRounds; ++round) {
        runAndReopen([](int reportFd) {
            Util::init_db();
            KeyValueStore* store = KeyValueStore::getInstance();
            for (int n = 1;; ++n) {
                // The flag is cleared and flushed before the old debt returns. In the other order,
                // a kill between the two would leave the last round's flag beside a debt of 7 and
                // look like a broken stop.
                store->setBoolForKey("goRoomFromClear", false);
                store->flush();
                Util::transaction([n] {
                    Util::setLevel(8);
                    Util::setMoney(500000 + n);
                    Util::setClearCount(0);
                    Util::setSyakin(kOldDebt);
                });
                DebtRouletteRules::commitStop(kStopValue);
                if (write(reportFd, &n, sizeof n) != sizeof n) _exit(1);
            }
        });
        const int level = Util::getLevel();
        const int debt = Util::getSyakin();
        if (level == 8) {
            EXPECT_EQ(debt, kOldDebt) << "round " << round;
            EXPECT_EQ(Util::getClearCount(), 0) << "round " << round;
            EXPECT_GT(Util::getMoney(), 500000) << "round " << round;
        } else {
            // A stored stop shows all four values together: level 5, a debt of 15 * 10,000 =
            // 150,000, one clear and 30,000 yen.
            EXPECT_EQ(level, 5) << "round " << round;
            EXPECT_EQ(debt, kStopValue * 10000) << "round " << round;
            EXPECT_EQ(Util::getClearCount(), 1) << "round " << round;
            EXPECT_EQ(Util::getMoney(), 30000) << "round " << round;
        }
        // The flag lives in the key-value store and the debt in the database, so no single
        // transaction covers both. The check therefore runs one way: a set flag demands the new
        // debt, while a new debt without the flag is accepted.
        if (KeyValueStore::getInstance()->getBoolForKey("goRoomFromClear", false)) {
            EXPECT_EQ(debt, kStopValue * 10000) << "round " << round;
        }
    }
}

}  // namespace
