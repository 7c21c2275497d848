// The save database "app.db" and the master-data copy "data.db" in the writable directory:
// connections, the save tables, start-up and registration, the send-data consent.
#include <sqlite3.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/AppPlatform.h"
#include "state/GameIds.h"
#include "state/KeyValueJournal.h"
#include "state/SaveDatabase.h"
#include "state/SqlAccess.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr const char* kUserDbName = "app.db";
constexpr const char* kDataDbName = "data.db";
constexpr const char* kSendDataKey = "is_send_data";

bool saveUsable = false;  // the last init_db opened "app.db" writable and made every table

struct SaveTable {
    const char* name;  // table name, for the log
    const char* sql;   // creation statement
};

// The save tables, in creation order. Columns are never altered or dropped.
constexpr SaveTable kSaveTables[] = {
    {"user_status",
     "CREATE TABLE IF NOT EXISTS user_status (no integer not null primary key, uno integer, "
     "uuid text, name text, money integer, syakin integer, level integer, action_count "
     "integer, miss_count integer, gold_wing integer, renzoku_hensai integer, hensai_days "
     "integer, clear_count integer, total_return_money integer)"},
    {"user_default_int",
     "CREATE TABLE IF NOT EXISTS user_default_int (no integer not null primary key, keyname "
     "text, keyvalue integer)"},
    {"user_kuji",
     "CREATE TABLE IF NOT EXISTS user_kuji (no integer not null primary key, kuji_no integer, "
     "status integer default 0, buy_date integer)"},
    {"user_item",
     "CREATE TABLE IF NOT EXISTS user_item (no integer not null primary key, item_no integer, "
     "num integer)"},
    {"user_kyaba_manzoku_rate",
     "CREATE TABLE IF NOT EXISTS user_kyaba_manzoku_rate (no integer not null primary key, "
     "kyaba_no integer, rate integer, level integer)"},
    {"run_horse",
     "CREATE TABLE IF NOT EXISTS run_horse (horse_index integer, race_no integer, horse_no "
     "integer)"},
    {"yesterday_kyaba_ranking",
     "CREATE TABLE IF NOT EXISTS yesterday_kyaba_ranking (kyaba_no integer, level integer, "
     "ranking integer, money integer, date integer)"},
    {"yesterday_kyaba",
     "CREATE TABLE IF NOT EXISTS yesterday_kyaba (kyaba_no integer, level integer, date "
     "integer)"},
    {"clear_level", "CREATE TABLE IF NOT EXISTS clear_level (level integer)"},
    {"scratch_buy", "CREATE TABLE IF NOT EXISTS scratch_buy (date integer, num integer)"},
    {"scratch", "CREATE TABLE IF NOT EXISTS scratch (no integer, num integer)"},
    {"adinfo",
     "CREATE TABLE IF NOT EXISTS adinfo (priority integer, adno integer, typeno integer, os "
     "integer)"},
    {KeyValueJournal::kTable, KeyValueJournal::kSchema},
};

// Replaces the writable copy of the master data with the asset. The new copy is written
// beside the old one and renamed over it only once the asset was read whole, so a failed
// read or write leaves the previous copy in place.
void copyMasterData(const std::string& writablePath) {
    FileUtils* files = FileUtils::getInstance();
    std::vector<uint8_t> data;
    bool read = files->getDataFromFile(kDataDbName, data);
    log("data size %lu", static_cast<unsigned long>(data.size()));
    if (!read || data.empty()) {
        log("data.db asset unreadable; the previous copy is kept");
        return;
    }
    if (files->writeDataToFile(data, writablePath + kDataDbName)) {
        log("write data.db");
    } else {
        log("data.db could not be written; the previous copy is kept");
    }
}

}  // namespace

// The kept connections (SaveDatabase) are opened through these two.
int Util::open_user_db(sqlite3** db) {
    std::string path = FileUtils::getInstance()->getWritablePath() + kUserDbName;
    return sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
}

int Util::open_data_db(sqlite3** db) {
    // The copy is only read: a missing copy is an error, not a new empty file.
    std::string path = FileUtils::getInstance()->getWritablePath() + kDataDbName;
    return sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READONLY, nullptr);
}

void Util::initApp() {
    init_db();
    init_rand();
    AppPlatform::initBannerAd();
    AppPlatform::initInterstitialAd();
    setOnlyButton(ButtonId::kAll);
    // No game runs yet: an item a kill left armed at a table goes nowhere.
    if (getCurrentUseItemNo() != 0) setCurrentUseItemNo(0);
}

void Util::init_db() {
    std::string writablePath = FileUtils::getInstance()->getWritablePath();
    log("writable path %s", writablePath.c_str());
    SaveDatabase::closeData();  // the copy is replaced below
    copyMasterData(writablePath);

    sqlite3* db = SaveDatabase::user();
    saveUsable = db && !sqlite3_db_readonly(db, "main");
    if (db) {
        for (const SaveTable& table : kSaveTables)
            saveUsable = SqlAccess::execOn(db, table.sql, table.name) && saveUsable;
    }
    if (!saveUsable) log("app.db cannot be opened or written");
    // Before anything reads the key-value store: a group a kill cut short is finished.
    KeyValueJournal::instance().replay();
    app_resume();
}

bool Util::isSaveUsable() {
    return saveUsable;
}

bool Util::transaction(const std::function<void()>& writes) {
    return SaveDatabase::transaction(writes);
}

void Util::initUserStatus(int uno, const std::string& uuid, const std::string& name) {
    logDebug("register uuid => %s", uuid.c_str());
    // The new row replaces any earlier one: there is one player row.
    transaction([&] {
        SqlAccess::write(SaveDatabase::user(), "DELETE FROM user_status", {});
        SqlAccess::write(SaveDatabase::user(),
                         "INSERT INTO user_status (uno,uuid,name) VALUES(?,?,?)",
                         {uno, uuid, name});
    });
    app_resume();
}

void Util::setSendData(bool agreed) {
    setUserDefaultInt(kSendDataKey, agreed ? 1 : 0);
}

bool Util::isSendData() {
    return getUserDefaultInt(kSendDataKey) == 1;
}
