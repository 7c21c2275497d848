// Payments and give-ups in a child process killed at a random moment: reopened, the save
// holds the state before one of them or after it, never a part of one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <tuple>

#include "engine/platform/KeyValueStore.h"
#include "repayment/HensaiResultType.h"
#include "room/HensaiRules.h"
#include "state/SaveDatabase.h"
#include "state/Util.h"
#include "tests/support/Harness.h"
#include "tests/support/KilledWriter.h"

using engine::KeyValueStore;

namespace {

// Rounds of fork, kill and reopen; each round draws a fresh moment for the kill, so more rounds
// try more places in the write sequence.
constexpr int kRounds = 12;
constexpr int kMaxRunMicros = 30000;
constexpr int kDue = 50000;  // level 5's month

// level, money, debt, total repaid, streak, miss count, actions
using Status = std::tuple<int, int, int, int, int, int, int>;
// The same seven numbers that writeBefore stores, in the order of Status; change one and the other
// must follow.
constexpr Status kBefore{5, 1000000, 5000000, 0, 3, 2, 7};
// A payment of 50000 takes money from 1000000 to 950000 and debt from 5000000 to 4950000, raises
// the streak from 3 to 4, keeps the misses and clears the actions.
constexpr Status kPaid{5, 1000000 - kDue, 5000000 - kDue, kDue, 4, 2, 0};
// Giving up drops level 5 to 4 and clears streak, misses and actions, while money and debt stay as
// they were.
constexpr Status kGaveUp{4, 1000000, 5000000, 0, 0, 0, 0};

// All seven fields are ints, so a getter in the wrong place would still compile; the order has to
// match Status.
Status readStatus() {
    return {Util::getLevel(),         Util::getMoney(),
            Util::getSyakin(),        Util::getTotalReturnMoney(),
            Util::getRenzokuHensai(), Util::getMissCount(),
            Util::getActionCount()};
}

// One transaction, because a kill between two of these setters would otherwise leave a mix that
// equals none of the three expected states.
void writeBefore() {
    Util::transaction([] {
        Util::setLevel(5);
        Util::setMoney(1000000);
        Util::setSyakin(5000000);
        Util::setTotalReturnMoney(0);
        Util::setRenzokuHensai(3);
        Util::setMissCount(2);
        Util::setActionCount(7);
    });
}

class RepaymentWriteKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        Util::init_db();
        Util::initUserStatus(3, "device", "taro");
    }
    testing_support::Harness harness;
    std::mt19937 random{20261226};
};

TEST_F(RepaymentWriteKillTest, EachPaymentAndGiveUpIsKeptWholeOrNotAtAll) {
    for (int round = 0; round < kRounds; ++round) {
        SaveDatabase::closeAll();  // no connection crosses the fork
        KeyValueStore::destroyInstance();
        const testing_support::KilledWriter run = testing_support::runAndKill(
            [](int reportFd) {
                // The child opens its own connection, as the parent closed its own before the
                // fork.
                Util::init_db();
                // Odd passes pay and even ones give up, each from the state writeBefore restores.
                for (int n = 1;; ++n) {
                    writeBefore();
                    if (n % 2)
                        HensaiRules::pay(HensaiResultType::kPaidWithMoney, kDue);
                    else
                        HensaiRules::giveUp();
                    // Reports the finished pass to the parent; _exit leaves without running the
                    // exit handlers and static destructors inherited from the parent.
                    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(1);
                }
            },
            random, kMaxRunMicros);
        ASSERT_TRUE(run.started && run.killed);
        KeyValueStore::destroyInstance();
        Util::init_db();
        const Status status = readStatus();
        EXPECT_TRUE(status == kBefore || status == kPaid || status == kGaveUp)
            << "round " << round << ": level " << std::get<0>(status) << " money "
            << std::get<1>(status) << " debt " << std::get<2>(status) << " total "
            << std::get<3>(status) << " streak " << std::get<4>(status) << " misses "
            << std::get<5>(status) << " actions " << std::get<6>(status);
    }
}

}  // namespace
