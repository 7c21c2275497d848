// Groups of save writes: all or nothing, nested groups join the outer one, and a process
// killed at any moment leaves the last committed group on reopen.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "StateFixture.h"
#include "state/SaveDatabase.h"
#include "state/Util.h"

namespace {

class SaveGroupTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        Util::init_db();
        Util::initUserStatus(3, "device", "taro");
    }
};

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
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeGroupsUntilKilled(fds[1]);
        }
        close(fds[1]);
        int first = 0;
        ASSERT_EQ(read(fds[0], &first, sizeof first), ssize_t(sizeof first));  // it is writing
        std::this_thread::sleep_for(std::chrono::microseconds(random() % kMaxRunMicros));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int reported = first;
        for (int n = 0; read(fds[0], &n, sizeof n) == ssize_t(sizeof n);) reported = n;
        close(fds[0]);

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
