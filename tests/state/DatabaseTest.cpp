// The save database at start-up and registration: the twelve tables and their layout,
// first and later starts, the master-data copy, reads before registration.
#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "StateFixture.h"
#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "state/SaveDatabase.h"
#include "state/Util.h"

namespace {

// Column layout as SQLite reports it: name type [notnull] [pk] [default].
std::string describeTable(const std::string& dbPath, const std::string& table) {
    sqlite3* db = nullptr;
    std::string out;
    // Opening read-only keeps the check from creating a missing file. If the open fails the result
    // is empty, which no expected layout matches.
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // The result columns used below are 1 name, 2 type, 3 not null, 4 default and 5 primary
        // key.
        std::string sql = "PRAGMA table_info(" + table + ")";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                if (!out.empty()) out += ", ";
                out += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                std::string type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
                // Lower case makes the comparison independent of how the CREATE statement spelled
                // the type. The cast is needed because tolower is undefined for negative char
                // values.
                for (char& ch : type) ch = char(std::tolower(static_cast<unsigned char>(ch)));
                out += " " + type;
                if (sqlite3_column_int(stmt, 3)) out += " notnull";
                if (sqlite3_column_int(stmt, 5)) out += " pk";
                // A column without a default reports NULL here, and building a string from that
                // null pointer would be undefined. A default of 0 comes out as " default 0".
                if (sqlite3_column_type(stmt, 4) != SQLITE_NULL) {
                    out += std::string(" default ") +
                           reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4));
                }
            }
        }
        // The statement has to go before the connection, since sqlite3_close refuses to close
        // while one is open. After a failed prepare the pointer is null and this does nothing.
        sqlite3_finalize(stmt);
    }
    // This runs after a failed open too, because SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return out;
}

// The columns text has to match the output of describeTable character for character, including the
// order of the attributes after each type.
struct TableLayout {
    const char* name;
    const char* columns;
};

// The layout that existing save files hold; it must never change.
const TableLayout kLayouts[] = {
    {"user_status",
     "no integer notnull pk, uno integer, uuid text, name text, money integer, syakin integer, "
     "level integer, action_count integer, miss_count integer, gold_wing integer, "
     "renzoku_hensai integer, hensai_days integer, clear_count integer, "
     "total_return_money integer"},
    {"user_default_int", "no integer notnull pk, keyname text, keyvalue integer"},
    {"user_kuji",
     "no integer notnull pk, kuji_no integer, status integer default 0, buy_date integer"},
    {"user_item", "no integer notnull pk, item_no integer, num integer"},
    {"user_kyaba_manzoku_rate",
     "no integer notnull pk, kyaba_no integer, rate integer, level integer"},
    {"run_horse", "horse_index integer, race_no integer, horse_no integer"},
    {"yesterday_kyaba_ranking",
     "kyaba_no integer, level integer, ranking integer, money integer, date integer"},
    {"yesterday_kyaba", "kyaba_no integer, level integer, date integer"},
    {"clear_level", "level integer"},
    {"scratch_buy", "date integer, num integer"},
    {"scratch", "no integer, num integer"},
    {"adinfo", "priority integer, adno integer, typeno integer, os integer"},
    {"keyvalue_journal", "key text notnull pk, value blob, type integer notnull"},
};

}  // namespace

class DatabaseTest : public StateFixture {};

TEST_F(DatabaseTest, FirstStartCreatesTheEmptyTablesInTheirLayout) {
    // The asset has to exist before initApp, which copies it to the writable folder.
    writeSampleMasterData();
    Util::initApp();

    // Ordering by rowid lists the tables as they were created, so kLayouts has to keep that order
    // too.
    std::vector<std::string> tables =
        query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid");
    // An assertion that stops the test, because the loop below indexes kLayouts by the number of
    // tables found.
    ASSERT_EQ(tables.size(), std::size(kLayouts));
    for (size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(kLayouts[i].name);
        EXPECT_EQ(tables[i], kLayouts[i].name);
        EXPECT_EQ(describeTable(writablePath() + "app.db", kLayouts[i].name), kLayouts[i].columns);
        EXPECT_EQ(query("SELECT count(*) FROM " + std::string(kLayouts[i].name))[0], "0");
    }
    EXPECT_EQ(Util::getUserNo(), 0);
    EXPECT_FALSE(Util::isSendData());
    EXPECT_EQ(readFile(writablePath() + "data.db"), readFile(writablePath() + "../assets/data.db"));
}

TEST_F(DatabaseTest, LaterStartKeepsSaveRowsAndReplacesTheMasterCopy) {
    writeSampleMasterData();
    Util::initApp();
    Util::initUserStatus(42, "device", "taro");
    Util::setMoney(1234);
    Util::setUserDefaultInt("tutorial1", 1);
    Util::setOnlyButton(7);
    std::string masterPath = writablePath() + "data.db";
    // Cutting the copy to 10 bytes makes it differ from the asset, so the last check can pass only
    // if the second start writes it again.
    std::filesystem::resize_file(masterPath, 10);  // the game's copy changed or got damaged

    Util::initApp();

    EXPECT_EQ(Util::getUserNo(), 42);
    EXPECT_EQ(Util::getMoney(), 1234);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial1"), 1);
    EXPECT_EQ(query("SELECT count(*) FROM user_status")[0], "1");
    EXPECT_TRUE(Util::isOnlyButton(3)) << "a restart lifts a tutorial's button restriction";
    EXPECT_EQ(readFile(masterPath), readFile(writablePath() + "../assets/data.db"));
}

TEST_F(DatabaseTest, UnreadableMasterAssetKeepsThePreviousCopy) {
    writeSampleMasterData();
    Util::init_db();
    std::string copy = readFile(writablePath() + "data.db");
    // Without this the comparisons below could pass by matching two empty strings.
    ASSERT_FALSE(copy.empty());

    std::filesystem::remove(writablePath() + "../assets/data.db");
    Util::init_db();
    EXPECT_EQ(readFile(writablePath() + "data.db"), copy);

    // The asset is now present but has no content. Copying it would replace a good database with
    // an empty file.
    writeAsset("data.db", "");  // an empty asset is no database either
    Util::init_db();
    EXPECT_EQ(readFile(writablePath() + "data.db"), copy);
    EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type='table'")[0], "13");
}

TEST_F(DatabaseTest, MissingMasterAssetOnFirstStartStillCreatesTheSaveTables) {
    Util::initApp();
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "data.db"));
    EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type='table'")[0], "13");
    sqlite3* db = nullptr;
    // The open has to fail and not create the file, as an empty database would look like master
    // data without tables. The file is therefore looked for again after the close.
    EXPECT_NE(Util::open_data_db(&db), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "data.db"));
}

TEST_F(DatabaseTest, ReadsBeforeRegistrationGiveDefaultsAndWritesChangeNothing) {
    Util::init_db();
    // There is no status row yet, so the setters have nothing to update. The row count further
    // down shows that they do not insert one either.
    Util::setMoney(500);
    Util::setLevel(3);
    Util::doAction();
    EXPECT_EQ(Util::getMoney(), 0);
    EXPECT_EQ(Util::getLevel(), 0);
    EXPECT_EQ(Util::getActionCount(), 0);
    EXPECT_EQ(Util::getUserName(), "");
    EXPECT_EQ(Util::getUserID(), "0");
    EXPECT_EQ(query("SELECT count(*) FROM user_status")[0], "0");

    Util::initUserStatus(7, "device", "hanako");
    EXPECT_EQ(Util::getUserNo(), 7);
    EXPECT_EQ(Util::getUserName(), "hanako");
    // The 500 written before registration is not kept for later: the new row starts at 0.
    EXPECT_EQ(Util::getMoney(), 0);
    EXPECT_EQ(Util::getSyakin(), 0);
    EXPECT_EQ(Util::getLevel(), 0);
    EXPECT_EQ(Util::getActionCount(), 0);
}

TEST_F(DatabaseTest, WithoutTheSaveFileReadsGiveDefaults) {
    // No init_db: "app.db" has no tables, so every statement fails to prepare.
    EXPECT_EQ(Util::getMoney(), 0);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial1"), 0);
    // This getter answers -1 when it has no data, unlike the others here, which answer 0.
    EXPECT_EQ(Util::getKyabaManzokuLevel(1), -1);
    // The failed write is silent, and the next read shows that the value was not held in memory
    // instead.
    Util::setUserDefaultInt("tutorial1", 1);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial1"), 0);
}

TEST_F(DatabaseTest, TwoStatusRowsReadTheLastAndWriteBoth) {
    Util::init_db();
    // The rows go in by SQL because initUserStatus leaves only one. SQLite numbers the omitted key
    // itself, so the second player has the higher one.
    execute("INSERT INTO user_status (uno,uuid,name) VALUES (1,'first','a'), (2,'second','b')");
    EXPECT_EQ(Util::getUserNo(), 2);
    EXPECT_EQ(Util::getUserName(), "b");
    // The update is not limited to the row that the getters read, so both rows end at 900.
    Util::setMoney(900);
    EXPECT_EQ(query("SELECT money FROM user_status"), (std::vector<std::string>{"900", "900"}));
}

TEST_F(DatabaseTest, RegisteringAgainLeavesOnePlayerRow) {
    Util::init_db();
    Util::initUserStatus(1, "first", "a");
    Util::initUserStatus(2, "second", "b");
    EXPECT_EQ(query("SELECT uno FROM user_status"), std::vector<std::string>{"2"});
    EXPECT_EQ(Util::getUserName(), "b");
}

TEST_F(DatabaseTest, ARowWithoutItsStartingStatusIsNoPlayer) {
    Util::init_db();
    // Registration takes two steps: this one writes the row, and setting the level completes it. A
    // player counts as registered only after both.
    Util::initUserStatus(8, "device", "half");  // killed before the starting status
    EXPECT_FALSE(Util::isRegistered());
    Util::setLevel(5);
    EXPECT_TRUE(Util::isRegistered());
    // A user number of 0 stays unregistered even once the level is set.
    Util::initUserStatus(0, "device", "zero");
    Util::setLevel(5);
    EXPECT_FALSE(Util::isRegistered());
}

TEST_F(DatabaseTest, AnUnusableSaveFileIsReported) {
    Util::init_db();
    EXPECT_TRUE(Util::isSaveUsable());

    // Connections are closed before the file is swapped, since an open one could go on using the
    // removed file.
    SaveDatabase::closeAll();
    std::filesystem::remove(writablePath() + "app.db");
    std::filesystem::create_directory(writablePath() + "app.db");  // not a file at all
    Util::init_db();
    EXPECT_FALSE(Util::isSaveUsable());

    SaveDatabase::closeAll();
    std::filesystem::remove(writablePath() + "app.db");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // init_db. SQLite does not read a file's content when opening it, so this damage shows only at
    // the first real access, unlike the directory above.
    std::ofstream(writablePath() + "app.db") << "not a database, just text that fills a page";
    Util::init_db();
    EXPECT_FALSE(Util::isSaveUsable());
}

TEST_F(DatabaseTest, TextsAreBoundNotSpliced) {
    Util::init_db();
    // Spliced into a statement, this text would end the string literal and drop a table. The count
    // of 13 below shows that it was stored as plain text.
    const std::string name = "x'); DROP TABLE user_item; --";
    Util::initUserStatus(3, "dev'ice", name);
    EXPECT_EQ(Util::getUserName(), name);
    Util::setUserName("O'Brien \"名前\"");
    EXPECT_EQ(Util::getUserName(), "O'Brien \"名前\"");
    EXPECT_EQ(query("SELECT count(*) FROM sqlite_master WHERE type='table'")[0], "13");
    // The key is bound as well, in both the write and the read.
    Util::setUserDefaultInt("it's", 4);
    EXPECT_EQ(Util::getUserDefaultInt("it's"), 4);
}

TEST_F(DatabaseTest, SendDataConsentIsExactlyOne) {
    Util::init_db();
    EXPECT_FALSE(Util::isSendData());
    // The key is written directly to get a value that setSendData does not produce. Testing for
    // nonzero would take 2 as consent.
    Util::setUserDefaultInt("is_send_data", 2);
    EXPECT_FALSE(Util::isSendData());
    Util::setSendData(true);
    EXPECT_TRUE(Util::isSendData());
    Util::setSendData(false);
    EXPECT_FALSE(Util::isSendData());
}

TEST_F(DatabaseTest, DeviceIdAndNicknameStayOutOfTheNormalLog) {
    Util::init_db();
    // The debug switch outlives this test, so its old value is kept and put back before the
    // checks.
    bool wasDebug = engine::isDebugLogEnabled();
    engine::setDebugLogEnabled(false);
    testing::internal::CaptureStderr();
    Util::initUserStatus(5, "device-4f2a", "nick-kenta");
    Util::setUserName("nick-jiro");
    std::string logged = testing::internal::GetCapturedStderr();
    engine::setDebugLogEnabled(wasDebug);
    EXPECT_EQ(logged.find("device-4f2a"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("nick-"), std::string::npos) << logged;
    // The name did get saved, so the log is not clean merely because nothing was written.
    EXPECT_EQ(Util::getUserName(), "nick-jiro");
}
