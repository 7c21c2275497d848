/*
 * Checks that KeyValueStore keeps typed values in an SQLite file and still answers when that file
 * is unusable. Each test works in its own writable directory. The store takes its path from
 * FileUtils when it is opened, so the tests destroy the instance before they change the directory
 * and let the next store() call open it anew. Some tests look at the file through a second SQLite
 * connection to see what has really been committed. The last one kills a writing process several
 * times and compares what it reported with what was stored.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/engine_storage/TempDir.h"
#include "tests/support/KilledWriter.h"

using namespace engine;

namespace {

// Each case gets its own writable directory and a store opened lazily from it.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        // Closes a store an earlier test may have left open, which would otherwise go on using its
        // old directory.
        KeyValueStore::destroyInstance();
        savedWritable = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->setWritablePath(dir.path());
    }
    void TearDown() override {
        // The store is closed while its directory still exists; dir is removed only when the
        // fixture is destroyed, after TearDown.
        KeyValueStore::destroyInstance();
        FileUtils::getInstance()->setWritablePath(savedWritable);
    }
    // Asks for the instance on each call, so after destroyInstance the next use opens a new store.
    // A pointer kept from before must not be used again.
    KeyValueStore* store() { return KeyValueStore::getInstance(); }
    std::string dbPath() const { return dir / KeyValueStore::kFileName; }

    TempDir dir;
    std::string savedWritable;
};

// The first column of a one-statement query on a separate connection to the store's file.
std::string queryFile(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Without the create flag a missing file is an error and not a new empty database. The
    // starting text "cannot open" is also returned when the query fails or has no row, and it
    // matches none of the expected answers.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied before the statement is
            // finalized.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    // SQLite usually hands out a connection even when opening fails, and it has to be closed as
    // well; closing null does nothing.
    sqlite3_close(db);
    return result;
}

}  // namespace

TEST_F(KeyValueStoreTest, TypedValuesAndDefaults) {
    KeyValueStore* kv = store();
    EXPECT_FALSE(kv->hasKey("flag"));
    EXPECT_TRUE(kv->getBoolForKey("flag", true));
    EXPECT_EQ(kv->getIntegerForKey("n", -5), -5);
    EXPECT_EQ(kv->getStringForKey("s", "dflt"), "dflt");
    EXPECT_DOUBLE_EQ(kv->getDoubleForKey("d", 1.5), 1.5);

    kv->setBoolForKey("flag", false);
    kv->setIntegerForKey("n", std::numeric_limits<int>::min());
    kv->setIntegerForKey("max", std::numeric_limits<int>::max());
    kv->setFloatForKey("f", 0.1f);
    kv->setDoubleForKey("d", 1.0 / 3);
    // The quotes and the SQL in this text must come back as plain data, which they would not if
    // values were pasted into the statement.
    kv->setStringForKey("s", "日本語 'quoted'; DROP TABLE kv; --");
    kv->setStringForKey("empty", "");
    kv->setStringForKey("", "empty key");
    // The lengths are given because a plain C string would end at the zero byte. If the store cut
    // the key there, hasKey("nul") below would be true.
    kv->setStringForKey(std::string("nul\0inside", 10), std::string("a\0b", 3));

    EXPECT_TRUE(kv->hasKey("flag"));
    // The default is the opposite of the stored value, so falling back to it would be noticed.
    EXPECT_FALSE(kv->getBoolForKey("flag", true));
    EXPECT_EQ(kv->getIntegerForKey("n"), std::numeric_limits<int>::min());
    EXPECT_EQ(kv->getIntegerForKey("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(kv->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(kv->getDoubleForKey("d"), 1.0 / 3);
    EXPECT_EQ(kv->getStringForKey("s"), "日本語 'quoted'; DROP TABLE kv; --");
    EXPECT_TRUE(kv->hasKey("empty"));
    EXPECT_EQ(kv->getStringForKey("empty", "dflt"), "");
    EXPECT_EQ(kv->getStringForKey(""), "empty key");
    EXPECT_EQ(kv->getStringForKey(std::string("nul\0inside", 10)), std::string("a\0b", 3));
    EXPECT_FALSE(kv->hasKey("nul"));

    kv->setIntegerForKey("n", 7);  // overwrite, also with another type
    EXPECT_EQ(kv->getIntegerForKey("n"), 7);
    kv->setStringForKey("n", "seven");
    EXPECT_EQ(kv->getStringForKey("n"), "seven");

    kv->deleteValueForKey("n");
    EXPECT_FALSE(kv->hasKey("n"));
    EXPECT_EQ(kv->getIntegerForKey("n", 42), 42);
    kv->deleteValueForKey("never-set");
}

// One stored value and what each getter must make of it. The defaults are values that most rows do
// not store, so an answer of -1 or "?" shows that the getter fell back.
struct Conversion {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    void (*set)(KeyValueStore*);
    bool asBool;           // read with default false
    int asInt;             // read with default -1
    double asDouble;       // read with default -1
    const char* asString;  // read with default "?"
};

// gtest finds this function by the argument's type and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Conversion& c, std::ostream* os) {
    *os << c.name;
}

class KeyValueConversion : public KeyValueStoreTest,
                           public ::testing::WithParamInterface<Conversion> {};

TEST_P(KeyValueConversion, ReadsAcrossTypes) {
    const Conversion& c = GetParam();
    c.set(store());
    EXPECT_EQ(store()->getBoolForKey("k", false), c.asBool);
    EXPECT_EQ(store()->getIntegerForKey("k", -1), c.asInt);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("k", -1), c.asDouble);
    EXPECT_EQ(store()->getStringForKey("k", "?"), c.asString);
}

// Reading as int cuts towards zero: 2.5 gives 2 and -7.75 gives -7. 1e12 does not fit an int, so
// that read gives the default while the double read keeps it. Text counts as a number only as a
// whole: " 3.5 " with spaces does, "12abc" does not, nor do "nan" and "-inf". The text "true" is
// true as a bool but no number.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyValueConversion,
    ::testing::Values(
        Conversion{"boolTrue", [](KeyValueStore* s) { s->setBoolForKey("k", true); }, true, 1, 1,
                   "true"},
        Conversion{"int", [](KeyValueStore* s) { s->setIntegerForKey("k", 20240131); }, true,
                   20240131, 20240131, "20240131"},
        Conversion{"intZero", [](KeyValueStore* s) { s->setIntegerForKey("k", 0); }, false, 0, 0,
                   "0"},
        Conversion{"float", [](KeyValueStore* s) { s->setFloatForKey("k", 2.5f); }, true, 2, 2.5,
                   "2.5"},
        Conversion{"negativeDouble", [](KeyValueStore* s) { s->setDoubleForKey("k", -7.75); }, true,
                   -7, -7.75, "-7.75"},
        Conversion{"hugeDouble", [](KeyValueStore* s) { s->setDoubleForKey("k", 1e12); }, true, -1,
                   1e12, "1e+12"},
        Conversion{"numberText", [](KeyValueStore* s) { s->setStringForKey("k", "12"); }, true, 12,
                   12, "12"},
        Conversion{"realText", [](KeyValueStore* s) { s->setStringForKey("k", " 3.5 "); }, true, 3,
                   3.5, " 3.5 "},
        Conversion{"trueText", [](KeyValueStore* s) { s->setStringForKey("k", "true"); }, true, -1,
                   -1, "true"},
        Conversion{"wordText", [](KeyValueStore* s) { s->setStringForKey("k", "abc"); }, false, -1,
                   -1, "abc"},
        Conversion{"partlyNumberText", [](KeyValueStore* s) { s->setStringForKey("k", "12abc"); },
                   false, -1, -1, "12abc"},
        Conversion{"nanText", [](KeyValueStore* s) { s->setStringForKey("k", "nan"); }, false, -1,
                   -1, "nan"},
        Conversion{"infinityText", [](KeyValueStore* s) { s->setStringForKey("k", "-inf"); }, false,
                   -1, -1, "-inf"}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, NonFiniteNumbersAreRefusedAndTheOldValueKept) {
    KeyValueStore* kv = store();
    kv->setDoubleForKey("d", 1.5);
    kv->setFloatForKey("f", 2.5f);
    // Not a number and both infinities. "fresh" has no earlier value, so it shows that a refused
    // write does not create the key either.
    for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        kv->setDoubleForKey("d", bad);
        kv->setFloatForKey("f", float(bad));
        kv->setDoubleForKey("fresh", bad);
    }
    EXPECT_EQ(kv->getDoubleForKey("d", -1), 1.5);
    EXPECT_EQ(kv->getFloatForKey("f", -1), 2.5f);
    EXPECT_FALSE(kv->hasKey("fresh"));
    EXPECT_EQ(kv->getDoubleForKey("fresh", -1), -1);
}

TEST_F(KeyValueStoreTest, PersistsAcrossReopenAndDirectorySwitch) {
    store()->setIntegerForKey("last_scratch_day", 20240131);
    store()->setStringForKey("current_scene", "room");
    store()->flush();
    store()->setBoolForKey("isHensai", true);  // written after the flush: still durable
    EXPECT_EQ(queryFile(dbPath(), "PRAGMA journal_mode"), "wal");
    // Three keys were set, the last after the flush, and another connection already sees all of
    // them while the store is still open.
    EXPECT_EQ(queryFile(dbPath(), "SELECT count(*) FROM kv"), "3");
    KeyValueStore::destroyInstance();

    EXPECT_EQ(store()->getIntegerForKey("last_scratch_day"), 20240131);
    EXPECT_EQ(store()->getStringForKey("current_scene"), "room");
    EXPECT_TRUE(store()->getBoolForKey("isHensai"));

    TempDir other;
    KeyValueStore::destroyInstance();
    FileUtils::getInstance()->setWritablePath(other.path());
    // The same key in another directory is unknown, and the "title" written there must not replace
    // "room" in the first one.
    EXPECT_FALSE(store()->hasKey("current_scene"));
    store()->setStringForKey("current_scene", "title");
    KeyValueStore::destroyInstance();
    FileUtils::getInstance()->setWritablePath(dir.path());
    EXPECT_EQ(store()->getStringForKey("current_scene"), "room");
}

TEST_F(KeyValueStoreTest, UnopenableStoreAnswersDefaults) {
    // A directory where the database file belongs cannot be opened as a store.
    ASSERT_EQ(mkdir(dbPath().c_str(), 0755), 0);
    KeyValueStore* kv = store();
    kv->setIntegerForKey("n", 5);
    // The 5 set just before must not linger in memory: a store that cannot open its file answers
    // with the caller's default even then.
    EXPECT_EQ(kv->getIntegerForKey("n", 9), 9);
    EXPECT_FALSE(kv->hasKey("n"));
    EXPECT_EQ(kv->getStringForKey("s", "dflt"), "dflt");
    kv->deleteValueForKey("n");
    kv->flush();
}

TEST_F(KeyValueStoreTest, DamagedFileAnswersDefaults) {
    // Written before the first store() call, so the store meets the damaged file when it opens.
    // 8192 bytes of 'z' do not carry the header of an SQLite file.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(std::string(8192, 'z'), dbPath()));
    EXPECT_EQ(store()->getIntegerForKey("n", 3), 3);
    store()->setIntegerForKey("n", 4);
    EXPECT_EQ(store()->getIntegerForKey("n", 3), 3);
}

TEST_F(KeyValueStoreTest, SurvivesKillMidWrite) {
    // A child writes an increasing counter and reports each value once its set returned;
    // it is killed at a random moment. The store must reopen intact with the last reported
    // value or the one being written when the kill came.
    std::mt19937 random(std::random_device{}());
    constexpr int kRounds = 5;
    int expectedAtLeast = 0;
    for (int round = 0; round < kRounds; ++round) {
        // An SQLite connection must not be carried over into a forked process, so the parent
        // closes its store before each round and the child opens its own.
        KeyValueStore::destroyInstance();
        const testing_support::KilledWriter run = testing_support::runAndKill(
            [](int reportFd) {
                KeyValueStore* kv = KeyValueStore::getInstance();
                // Goes on from the stored value, so the counter keeps growing over the rounds.
                for (int i = kv->getIntegerForKey("counter") + 1;; ++i) {
                    kv->setIntegerForKey("counter", i);
                    kv->setStringForKey("counter_text", std::to_string(i));
                    // The value is reported only after both sets have returned. A kill before the
                    // report can therefore leave the file one ahead of the last reported number,
                    // but never behind it.
                    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(0);
                }
            },
            random, 30000);
        ASSERT_TRUE(run.started && run.killed);
        const int reported = run.lastReported;

        ASSERT_EQ(queryFile(dbPath(), "PRAGMA integrity_check"), "ok");
        const int stored = store()->getIntegerForKey("counter", -1);
        EXPECT_TRUE(stored == reported || stored == reported + 1)
            << "stored " << stored << ", last reported " << reported;
        // The text is set second and may lag by one. Killed between the two sets for 8, the child
        // leaves counter 8 and text "7", with 7 as the last report.
        const int storedText = std::stoi(store()->getStringForKey("counter_text", "-1"));
        EXPECT_TRUE(storedText == stored || storedText == stored - 1) << storedText;
        // What survived one kill must also survive the next, so the stored counter never falls
        // from round to round.
        EXPECT_GE(stored, expectedAtLeast);
        expectedAtLeast = stored;
    }
}
