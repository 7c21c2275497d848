// The player's status: the one row of "user_status", the cleared life levels, and the
// fixed tables of the life level (monthly repayment, level names).
#include <sqlite3.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "platform/AppPlatform.h"
#include "state/IntRange.h"
#include "state/SaveDatabase.h"
#include "state/SqlAccess.h"
#include "state/Util.h"

using namespace engine;

namespace {

// Subtracted in getUserID: user number 1 gives 999999999, shown in hex as 3b9ac9ff.
constexpr int kUserIdBase = 1000000000;  // the shown id is this minus the user number
constexpr const char* kStreakBonusKey = "renzoku_hensai_bonus_count";
constexpr int kDefaultLevel = 5;          // level whose values stand for any other
constexpr int kOtherReturnMoney = 50000;  // repayment of a level outside 1 to 10
constexpr int kFeverActionStep = 3;       // fever every third action of the week

// Monthly repayment in yen by life level 1 to 10.
constexpr int kReturnMoneyOfMonth[] = {5000,   10000,  20000,  30000,  50000,
                                       100000, 200000, 300000, 400000, 500000};
// Same order as the repayment table, entry 0 for level 1. Both tables are read at level - 1, so a
// reordered entry gives a level the wrong name without any error.
constexpr const char* kLifeLevelNames[] = {
    "ほぼホームレス", "ていへん級",   "びんぼう級", "ギリギリしょみん級", "しょみん級",
    "こがねもち級",   "プチせれぶ級", "せれぶ級",   "ふゆうそう級",       "スーパーふゆうそう級"};
// Bounds the lookups in both tables above; a new level needs an entry in each of them as well as a
// higher count here.
constexpr int kLevelCount = 10;

// Value keeps its 0 when no row is read, so callers cannot tell a missing row from a stored 0.
int readInt(const char* sql, int column = 0) {
    int value = 0;
    SqlAccess::read(SaveDatabase::user(), sql, {},
                    [&](sqlite3_stmt* s) { value = SqlAccess::columnInt(s, column); });
    return value;
}

// The UPDATE statements passed here have no WHERE clause: they rely on the table holding one row,
// and change nothing while it is empty.
void writeInt(const char* sql, int value) {
    SqlAccess::write(SaveDatabase::user(), sql, {value});
}

}  // namespace

// Read by position, so the user number has to stay the second column of the table.
int Util::getUserNo() {
    return readInt("SELECT * FROM user_status", 1);
}

// The IS NOT NULL test lets a stored level of 0 count as set, which getLevel could not tell from a
// missing row. The user number is looked up only if that test passes.
bool Util::isRegistered() {
    bool complete = false;
    SqlAccess::read(SaveDatabase::user(), "SELECT level IS NOT NULL FROM user_status", {},
                    [&](sqlite3_stmt* s) { complete = SqlAccess::columnInt(s, 0) != 0; });
    return complete && getUserNo() != 0;
}

std::string Util::getUserID() {
    int uno = 0;
    SqlAccess::read(SaveDatabase::user(), "SELECT * FROM user_status", {}, [&](sqlite3_stmt* s) {
        // A first column of 0 leaves uno at 0, and the shown id is then "0".
        if (SqlAccess::columnInt(s, 0) != 0) uno = SqlAccess::columnInt(s, 1);
    });
    long long id = uno != 0 ? static_cast<long long>(kUserIdBase) - uno : 0;
    char text[24];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned int>(id));
    return text;
}

int Util::getClearCount() {
    return readInt("SELECT clear_count FROM user_status");
}
// A negative count is stored as 0, whereas setMoney ignores a negative amount and keeps the old
// one.
void Util::setClearCount(int count) {
    writeInt("UPDATE user_status SET clear_count=?", count < 0 ? 0 : count);
}

int Util::getMoney() {
    return readInt("SELECT money FROM user_status");
}
void Util::setMoney(int money) {
    if (money < 0) return;
    writeInt("UPDATE user_status SET money=?", money);
}

int Util::getGoldWing() {
    return readInt("SELECT gold_wing FROM user_status");
}
void Util::setGoldWing(int wings) {
    writeInt("UPDATE user_status SET gold_wing=?", wings);
}

// Ends in setMoney, so a negative sum would leave the balance as it was.
void Util::addMoney(int delta) {
    setMoney(clampedSum(getMoney(), delta));
}

// setGoldWing stores the sum as it comes, without the sign check that money has.
void Util::addGoldWing(int delta) {
    setGoldWing(clampedSum(getGoldWing(), delta));
}

int Util::getSyakin() {
    return readInt("SELECT syakin FROM user_status");
}
void Util::setSyakin(int debt) {
    writeInt("UPDATE user_status SET syakin=?", debt);
}

int Util::getTotalReturnMoney() {
    return readInt("SELECT total_return_money FROM user_status");
}
void Util::setTotalReturnMoney(int money) {
    writeInt("UPDATE user_status SET total_return_money=?", money);
}

int Util::getMissCount() {
    return readInt("SELECT miss_count FROM user_status");
}
void Util::setMissCount(int count) {
    writeInt("UPDATE user_status SET miss_count=?", count);
}

int Util::getLevel() {
    return readInt("SELECT level FROM user_status");
}
void Util::setLevel(int level) {
    writeInt("UPDATE user_status SET level=?", level);
}

std::string Util::getUserName() {
    std::string name;
    SqlAccess::read(SaveDatabase::user(), "SELECT name FROM user_status", {},
                    [&](sqlite3_stmt* s) { name = SqlAccess::columnText(s, 0); });
    return name;
}

void Util::setUserName(const std::string& name) {
    logDebug("name=>%s", name.c_str());
    SqlAccess::write(SaveDatabase::user(), "UPDATE user_status SET name=?", {name});
}

int Util::getActionCount() {
    return readInt("SELECT action_count FROM user_status");
}
void Util::setActionCount(int count) {
    writeInt("UPDATE user_status SET action_count = ?", count);
}

// One transaction covers both counters, since each is read, raised by one and written back by its
// own statement.
void Util::doAction() {
    transaction([] {
        setActionCount(getActionCount() + 1);
        setHensaiDays(getHensaiDays() + 1);
    });
}

// Only the action count returns to 0; hensai_days, which doAction raises with it, keeps its value.
void Util::resetAction() {
    if (SqlAccess::write(SaveDatabase::user(), "UPDATE user_status SET action_count = ?", {0})) {
        log("reset action count");
    }
}

int Util::getRenzokuHensai() {
    return readInt("SELECT renzoku_hensai FROM user_status");
}
void Util::setRenzokuHensai(int count) {
    transaction([count] {
        writeInt("UPDATE user_status SET renzoku_hensai=?", count);
        // The bonus count belongs to the running streak, so a streak set to 0 clears it too; any
        // other count leaves it alone. It lives in the key-value store, not in the status row.
        if (count == 0) setRenzokuHensaiBonusCount(0);
    });
}

int Util::getHensaiDays() {
    return readInt("SELECT hensai_days FROM user_status");
}
void Util::setHensaiDays(int days) {
    writeInt("UPDATE user_status SET hensai_days=?", days);
}

int Util::getRenzokuHensaiBonusCount() {
    return KeyValueStore::getInstance()->getIntegerForKey(kStreakBonusKey, 0);
}

void Util::setRenzokuHensaiBonusCount(int count) {
    KeyValueStore* store = KeyValueStore::getInstance();
    store->setIntegerForKey(kStreakBonusKey, count);
    store->flush();
}

bool Util::isClearLevel(int level) {
    bool found = false;
    SqlAccess::read(SaveDatabase::user(), "SELECT level FROM clear_level WHERE level = ?", {level},
                    [&](sqlite3_stmt* s) {
                        // A row counts only with a level other than 0, so level 0 is never
                        // reported as cleared.
                        if (SqlAccess::columnInt(s, 0) != 0) found = true;
                    });
    return found;
}

bool Util::isClear() {
    return readInt("SELECT count(*) FROM clear_level") > 0;
}

void Util::setClearLevel(int level) {
    // Keeps one row per level when the same ending is reached again.
    if (isClearLevel(level)) return;
    writeInt("INSERT INTO clear_level (level) VALUES(?)", level);
}

// Level 3 reads entry 2, 20000 yen. Levels 0 and 11 fall outside the table and give 50000, the
// same as level 5.
int Util::getReturnMoneyOfMonth(int level) {
    if (level < 1 || level > kLevelCount) return kOtherReturnMoney;
    return kReturnMoneyOfMonth[level - 1];
}

std::string Util::getLifeLevelName(int level) {
    if (level < 1 || level > kLevelCount) level = kDefaultLevel;
    return kLifeLevelNames[level - 1];
}

// Without a status row getLevel gives 0, so the name of level 5 is returned.
std::string Util::getCurrentLifeLevelName() {
    return getLifeLevelName(getLevel());
}

bool Util::isSlotFeverDay() {
    int actions = getActionCount();
    if (getUserDefaultInt("tutorial9") == 0) return false;
    if (!AppPlatform::isAdMovie()) return false;
    // True at 3, 6, 9 and so on. The test for 0 is needed because 0 % 3 is also 0, which would
    // make a fever day before the first action.
    return actions != 0 && actions % kFeverActionStep == 0;
}

// The status row has no such column, so these statements never prepare.
void Util::setLife(int life) {
    writeInt("UPDATE user_status SET life=?", life);
}
int Util::getLife() {
    return readInt("SELECT life FROM user_status");
}
