/*
 * Gives each test a private temporary directory and points the engine's shared file settings at
 * it, so saves do not carry over between tests. SetUp remembers the old settings before replacing
 * them; TearDown closes the stores, restores the settings and deletes the directory. The database
 * helpers open connections of their own beside the one the game keeps, so they see committed data
 * only.
 */
#include "StateFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "state/SaveDatabase.h"

using namespace engine;

void StateFixture::SetUp() {
    // mkdtemp() needs the six trailing X's and overwrites them in place, so the pattern is a
    // modifiable string that afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "zel-state-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // The closing slash matters because file names are appended directly, as in writable_ +
    // "app.db".
    writable_ = root_ + "/writable/";
    assets_ = root_ + "/assets/";
    std::filesystem::create_directories(writable_);
    std::filesystem::create_directories(assets_);

    FileUtils* files = FileUtils::getInstance();
    savedWritable_ = files->getWritablePath();
    savedAssets_ = files->getAssetRoot();
    savedOrder_ = files->getSearchResolutionsOrder();
    files->setWritablePath(writable_);
    files->setAssetRoot(assets_);
    files->setSearchResolutionsOrder({});
    // A store left open earlier would still use the old path; the next getInstance() starts in the
    // new directory.
    KeyValueStore::destroyInstance();
}

void StateFixture::TearDown() {
    KeyValueStore::destroyInstance();
    SaveDatabase::closeAll();
    Clock::reset();
    FileUtils* files = FileUtils::getInstance();
    if (!savedWritable_.empty()) files->setWritablePath(savedWritable_);
    files->setAssetRoot(savedAssets_);
    files->setSearchResolutionsOrder(savedOrder_);
    // With an error code remove_all() does not throw on a failed deletion.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void StateFixture::writeAsset(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = assets_ + name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the caller reads them.
    std::ofstream(path, std::ios::binary) << bytes;
}

void StateFixture::writeSampleMasterData() {
    std::string path = assets_ + "data.db";
    // A second call in one test would otherwise fail on CREATE TABLE.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE item_data (no integer, name text);"
                           "INSERT INTO item_data VALUES (1, 'week skip');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

std::string StateFixture::readFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> StateFixture::query(const std::string& sql) const {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    std::string path = writable_ + "app.db";
    // Read-only mode does not create a missing file. Any failure gives an empty list, just like a
    // query without rows.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                rows.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
        }
        // A statement still open would make sqlite3_close() refuse to close the connection.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

void StateFixture::execute(const std::string& sql) const {
    sqlite3* db = nullptr;
    const std::string path = writable_ + "app.db";
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Waits up to two seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

time_t StateFixture::pinLocal(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so January 2024 is 124 and 0.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // Lets mktime() work out daylight saving; the zero from t{} would claim standard time and
    // shift summer dates by an hour.
    t.tm_isdst = -1;
    time_t at = std::mktime(&t);
    Clock::pin(at);
    return at;
}
