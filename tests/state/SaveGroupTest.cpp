// Groups of save writes: all or nothing, nested groups join the outer one, and a process
// killed at any moment leaves the last committed group on reopen.
#include <sqlite3.h>
#include <unistd.h>

#include <random>

#include "StateFixture.h"
#include "state/SaveDatabase.h"
#include "state/Util.h"
#include "tests/support/KilledWriter.h"

namespace {

class SaveGroupTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        Util::init_db();
        Util::initUserStatus(3, "device", "taro");
    }
};

int statementCount(sqlite3* db) {
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) ++count;
    return count;
}

TEST_F(SaveGroupTest, OneKeptConnectionInWalModeWithStatementsPreparedOnce) {
    sqlite3* db = SaveDatabase::user();
    ASSERT_NE(db, nullptr);
    Util::setMoney(1);
    EXPECT_EQ(Util::getMoney(), 1);
    const int statements = statementCount(db);
    for (int i = 0; i < 5; ++i) {
        Util::setMoney(i);
        Util::getMoney();
    }
    EXPECT_EQ(SaveDatabase::user(), db);
    EXPECT_EQ(statementCount(db), statements);
    EXPECT_EQ(query("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    int synchronous = -1;
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA synchronous", -1, &stmt, nullptr), SQLITE_OK);
    if (sqlite3_step(stmt) == SQLITE_ROW) synchronous = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    EXPECT_EQ(synchronous, 1);  // NORMAL

    writeSampleMasterData();
    Util::init_db();
    sqlite3* data = SaveDatabase::data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(sqlite3_db_readonly(data, "main"), 1);
    EXPECT_EQ(SaveDatabase::data(), data);
}

TEST_F(SaveGroupTest, AGroupIsKeptWholeOrNotAtAll) {
    EXPECT_TRUE(Util::transaction([] {
        Util::setMoney(500);
        Util::setGoldWing(7);
    }));
    EXPECT_EQ(Util::getMoney(), 500);
    EXPECT_EQ(Util::getGoldWing(), 7);

    // A write that fails (no such table) undoes the writes before it.
    EXPECT_FALSE(Util::transaction([] {
        Util::setMoney(900);
        Util::setGoldWing(9);
        Util::setLife(1);
    }));
    EXPECT_EQ(Util::getMoney(), 500);
    EXPECT_EQ(Util::getGoldWing(), 7);
    EXPECT_EQ(query("SELECT money FROM user_status"), std::vector<std::string>{"500"});
}

TEST_F(SaveGroupTest, AnInnerGroupJoinsTheOuterOne) {
    bool inner = false;
    EXPECT_FALSE(Util::transaction([&] {
        inner = Util::transaction([] { Util::setMoney(100); });
        Util::setLife(1);  // fails after the inner group returned
    }));
    EXPECT_TRUE(inner);
    EXPECT_EQ(Util::getMoney(), 0);

    EXPECT_TRUE(Util::transaction([] {
        Util::transaction([] { Util::setMoney(200); });
        Util::setSyakin(300);
    }));
    EXPECT_EQ(Util::getMoney(), 200);
    EXPECT_EQ(Util::getSyakin(), 300);
}

TEST_F(SaveGroupTest, ReadsInsideAGroupSeeItsWrites) {
    Util::transaction([] {
        Util::setMoney(40);
        Util::setMoney(Util::getMoney() + 2);
    });
    EXPECT_EQ(Util::getMoney(), 42);
}

// Reads money, debt and wings of the one row through a fresh connection.
bool readTriple(const std::string& path, int* money, int* debt, int* wings) {
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT money, syakin, gold_wing FROM user_status", -1, &stmt,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            *money = sqlite3_column_int(stmt, 0);
            *debt = sqlite3_column_int(stmt, 1);
            *wings = sqlite3_column_int(stmt, 2);
            found = true;
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return found;
}

// The child writes groups of five values, all equal to a counter, and reports each
// counter on the pipe once its group is committed; it never returns.
[[noreturn]] void writeGroupsUntilKilled(int reportFd) {
    Util::init_db();
    for (int n = Util::getMoney() + 1;; ++n) {
        Util::transaction([n] {
            Util::setMoney(n);
            Util::setSyakin(n);
            Util::setGoldWing(n);
            Util::setTotalReturnMoney(n);
            Util::setMissCount(n);
        });
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(1);
    }
}

TEST_F(SaveGroupTest, AKilledWriterLeavesTheLastCommittedGroup) {
    constexpr int kRounds = 12;
    constexpr int kMaxRunMicros = 30000;
    std::mt19937 random(20261226);
    const std::string path = writablePath() + "app.db";
    int committed = 0;
    for (int round = 0; round < kRounds; ++round) {
        SaveDatabase::closeAll();  // no connection crosses the fork
        const testing_support::KilledWriter run =
            testing_support::runAndKill(writeGroupsUntilKilled, random, kMaxRunMicros);
        ASSERT_TRUE(run.started && run.killed) << "round " << round;
        const int reported = run.lastReported;

        int money = -1, debt = -1, wings = -1;
        ASSERT_TRUE(readTriple(path, &money, &debt, &wings)) << "round " << round;
        EXPECT_EQ(debt, money) << "round " << round;
        EXPECT_EQ(wings, money) << "round " << round;
        // The last reported group is there; one more may have committed before its report.
        EXPECT_GE(money, reported) << "round " << round;
        EXPECT_LE(money, reported + 1) << "round " << round;
        EXPECT_GT(money, committed) << "round " << round;
        committed = money;
    }
}

}  // namespace
