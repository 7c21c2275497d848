// Groups of save writes: all or nothing, nested groups join the outer one, key-value
// changes inside a group are kept or dropped with it, and a process killed at any moment
// leaves the last committed group on reopen, in both files.
#include <sqlite3.h>
#include <unistd.h>

#include <random>

#include "StateFixture.h"
#include "engine/base/Value.h"
#include "engine/platform/KeyValueStore.h"
#include "state/SaveDatabase.h"
#include "state/Util.h"
#include "tests/support/KilledWriter.h"

using engine::KeyValueStore;

namespace {

class SaveGroupTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        Util::init_db();
        Util::initUserStatus(3, "device", "taro");
    }
    static KeyValueStore* store() { return KeyValueStore::getInstance(); }
    // The value of a key in the key-value file, read through a connection of its own
    // ("" when the key is absent).
    std::string fileValue(const std::string& key) const {
        sqlite3* db = nullptr;
        std::string value;
        const std::string path = writablePath() + KeyValueStore::kFileName;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?", -1, &stmt, nullptr) ==
                SQLITE_OK) {
                sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
                    value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }
    // A start of the game after the process ended: both files opened afresh.
    static void restart() {
        SaveDatabase::closeAll();
        KeyValueStore::destroyInstance();
        Util::init_db();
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

TEST_F(SaveGroupTest, KeyValueChangesInAGroupAreKeptOrDroppedWithIt) {
    store()->setIntegerForKey("outside", 1);
    EXPECT_EQ(fileValue("outside"), "1");  // outside a group: in the file at once
    EXPECT_TRUE(Util::transaction([] {
        Util::setMoney(10);
        store()->setIntegerForKey("count", 5);
        store()->setStringForKey("name", "花子");
        store()->deleteValueForKey("outside");
        store()->flush();
    }));
    EXPECT_EQ(fileValue("count"), "5");
    EXPECT_EQ(fileValue("name"), "花子");
    EXPECT_EQ(fileValue("outside"), "");

    std::string seenInside, fileInside;
    EXPECT_FALSE(Util::transaction([&] {
        store()->setIntegerForKey("count", 6);
        store()->setBoolForKey("fresh", true);
        seenInside = store()->getStringForKey("count");  // the group reads its own changes
        fileInside = fileValue("count");                 // the file waits for the commit
        Util::setLife(1);                                // fails: the group is undone
    }));
    EXPECT_EQ(seenInside, "6");
    EXPECT_EQ(fileInside, "5");
    EXPECT_EQ(store()->getIntegerForKey("count"), 5);
    EXPECT_FALSE(store()->hasKey("fresh"));
    EXPECT_EQ(fileValue("count"), "5");
    EXPECT_EQ(Util::getMoney(), 10);
}

// A group of every kind of key-value change, with a value of its own.
void writeKeyValueGroup(int n) {
    Util::transaction([n] {
        KeyValueStore* store = KeyValueStore::getInstance();
        Util::setMoney(n);
        store->setIntegerForKey("n", n);
        store->setBoolForKey("odd", n % 2 == 1);
        store->setFloatForKey("quarter", float(n) + 0.25f);
        store->setDoubleForKey("tenth", n + 0.1);
        store->setStringForKey("text", "値" + std::to_string(n));
        store->deleteValueForKey("gone");
    });
}

TEST_F(SaveGroupTest, AStartFinishesTheKeyValueChangesOfAGroupAKillCutShort) {
    store()->setIntegerForKey("gone", 1);
    SaveDatabase::closeAll();  // no connection crosses the fork
    KeyValueStore::destroyInstance();
    const int writes = testing_support::runKilledAtWrite([] { writeKeyValueGroup(1); }, 0).writes;
    ASSERT_GT(writes, 2);
    restart();
    ASSERT_EQ(store()->getIntegerForKey("n"), 1);
    store()->setIntegerForKey("gone", 1);

    // Killed before the commit: nothing of the group. Killed before the key-value file's
    // write, the last statement: the start writes the group's changes through, as typed.
    for (const int killAt : {writes - 1, writes}) {
        SaveDatabase::closeAll();
        KeyValueStore::destroyInstance();
        const testing_support::KilledEvent run =
            testing_support::runKilledAtWrite([killAt] { writeKeyValueGroup(killAt); }, killAt);
        ASSERT_TRUE(run.killed) << killAt;
        restart();
        const int n = killAt == writes ? killAt : 1;
        EXPECT_EQ(Util::getMoney(), n) << killAt;
        EXPECT_EQ(store()->getIntegerForKey("n"), n) << killAt;
        EXPECT_EQ(store()->getBoolForKey("odd"), n % 2 == 1) << killAt;
        EXPECT_EQ(store()->getFloatForKey("quarter"), float(n) + 0.25f) << killAt;
        EXPECT_EQ(store()->getStringForKey("tenth"), engine::formatDouble(n + 0.1)) << killAt;
        EXPECT_EQ(store()->getStringForKey("text"), "値" + std::to_string(n)) << killAt;
        EXPECT_EQ(store()->hasKey("gone"), killAt != writes) << killAt;
        EXPECT_EQ(query("SELECT count(*) FROM keyvalue_journal"), std::vector<std::string>{"0"});
    }
}

TEST_F(SaveGroupTest, AChangeMadeAfterAGroupOutsideAnyIsNotUndoneByTheNextStart) {
    Util::transaction([] {
        store()->setIntegerForKey("shift", 4);
        store()->setIntegerForKey("other", 8);
    });
    store()->setIntegerForKey("shift", 0);
    restart();
    EXPECT_EQ(store()->getIntegerForKey("shift"), 0);
    EXPECT_EQ(store()->getIntegerForKey("other"), 8);
}

}  // namespace
