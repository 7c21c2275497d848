// Named ints of "user_default_int" and the key-value settings: sound switches, scene and
// button state, the armed item, the work and forced-work timers and the other timers.
// Times are whole seconds since the epoch stored as 32-bit ints; every setter flushes.
#include <sqlite3.h>

#include <climits>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "platform/AppPlatform.h"
#include "state/SaveDatabase.h"
#include "state/SqlAccess.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr int kNoTime = -1;                // a work end time never stored
constexpr int kSnsPostWaitSeconds = 3600;  // wait between two social posts
constexpr int kOkusanWorkSeconds = 60;     // the wife's work lasts this long

KeyValueStore* store() {
    return KeyValueStore::getInstance();
}

void storeBool(const char* key, bool value) {
    store()->setBoolForKey(key, value);
    store()->flush();
}

void storeInt(const char* key, int value) {
    store()->setIntegerForKey(key, value);
    store()->flush();
}

int readInt(const char* key, int defaultValue) {
    return store()->getIntegerForKey(key, defaultValue);
}

// Times and differences stay 32-bit ints; they saturate instead of wrapping.
int saturate(int64_t v) {
    // The bounds are tested before the cast, which is then in range: INT_MAX plus 10 comes back as
    // INT_MAX.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

// Widened to 64 bits so that the sums and differences built on it cannot overflow before saturate
// narrows them.
int64_t now() {
    return Util::getSystemCurrentTimeSec();
}

// Negative seconds give a time in the past: at 5000, an argument of 60 gives 5060 and -300 gives
// 4700.
int timeFromNow(int64_t seconds) {
    return saturate(now() + seconds);
}

// Goes below zero once the time has passed: at 1000, a stored 1060 gives 60 and a stored 940 gives
// -60.
int secondsUntil(int stored) {
    return saturate(stored - now());
}

}  // namespace

// A missing row reads as 0, the same as a stored 0; isUserDefaultInt can be asked whether there is
// a row.
int Util::getUserDefaultInt(const std::string& key) {
    int value = 0;
    SqlAccess::read(SaveDatabase::user(), "SELECT keyvalue FROM user_default_int WHERE keyname=?", {key},
                    [&](sqlite3_stmt* s) { value = SqlAccess::columnInt(s, 0); });
    return value;
}

// Reads by column position, so it depends on the table's layout: column 0 must be non-zero for the
// row to count, and column 2 is what gets logged.
bool Util::isUserDefaultInt(const std::string& key) {
    bool found = false;
    SqlAccess::read(SaveDatabase::user(), "SELECT * FROM user_default_int WHERE keyname=?", {key},
                    [&](sqlite3_stmt* s) {
                        if (SqlAccess::columnInt(s, 0) == 0) return;
                        found = true;
                        log("%s => %d", key.c_str(), SqlAccess::columnInt(s, 2));
                    });
    return found;
}

void Util::setUserDefaultInt(const std::string& key, int value) {
    // The row's update, or its insert when there is none yet.
    sqlite3* db = SaveDatabase::user();
    // Both statements name the value before the key, so the same argument order serves the update
    // and the insert.
    if (SqlAccess::update(db, "UPDATE user_default_int SET keyvalue=? WHERE keyname=?",
                          {value, key}) == 0)
        SqlAccess::write(db, "INSERT INTO user_default_int (keyvalue,keyname) VALUES(?,?)",
                         {value, key});
}

bool Util::isBGM() {
    return store()->getBoolForKey("bgm", true);
}
void Util::setBGM(bool on) {
    storeBool("bgm", on);
}
bool Util::isSE() {
    return store()->getBoolForKey("se", true);
}
void Util::setSE(bool on) {
    storeBool("se", on);
}
bool Util::isTimeError() {
    return store()->getBoolForKey("is_time_error", false);
}
void Util::setTimeError(bool error) {
    storeBool("is_time_error", error);
}

void Util::setCurrentScene(int sceneId) {
    storeInt("current_scene", sceneId);
}
int Util::getCurrentScene() {
    return readInt("current_scene", 0);
}

void Util::setOnlyButton(int buttonId) {
    storeInt("only_button_id", buttonId);
}
// A stored 0 means no restriction. With 5 stored, button 5 is allowed and button 7 is not; with 0
// both are.
bool Util::isOnlyButton(int buttonId) {
    int only = readInt("only_button_id", 0);
    return only == 0 || only == buttonId;
}

void Util::setCurrentUseItemNo(int itemNo) {
    storeInt("use_item_no", itemNo);
}
int Util::getCurrentUseItemNo() {
    return readInt("use_item_no", 0);
}
// Only the armed item is dropped; the stored scene and the button restriction stay.
void Util::clearDataForChangeScene() {
    setCurrentUseItemNo(0);
}

int Util::getCurrentWorkNo() {
    return readInt("current_work", 0);
}
// Starting a job stamps its start, but the end time has to be set separately with setWorkEndTime.
// Setting 0 leaves both times stored, which does no harm because getCurrentWorkRemainSec looks at
// the job number first.
void Util::setCurrentWorkNo(int no) {
    transaction([no] {
        storeInt("current_work", no);
        if (no != 0) setWorkStartTime();
    });
}

void Util::setWorkStartTime() {
    storeInt("work_start_time", getSystemCurrentTimeSec());
}
void Util::setWorkEndTime(int seconds) {
    storeInt("work_end_time", timeFromNow(seconds));
}

// Gives -1 without a job or without an end time, but an overdue job is negative too. A job one
// second late also reads -1, so the value alone does not tell these cases apart.
int Util::getCurrentWorkRemainSec() {
    if (getCurrentWorkNo() == 0) return -1;
    int end = readInt("work_end_time", kNoTime);
    if (end == kNoTime) return -1;
    return secondsUntil(end);
}

void Util::setForceWork(bool on) {
    storeBool("is_wife_force_work", on);
}
bool Util::isForceWork() {
    return store()->getBoolForKey("is_wife_force_work", false);
}
void Util::setForceWorkEndTime(int seconds) {
    storeInt("wife_force_work_end_time", timeFromNow(seconds));
}

// Looks only at the stored end time. Whether forced work is switched on is a separate flag, read
// with isForceWork.
int Util::getForceWorkTimeRemainSec() {
    int end = readInt("wife_force_work_end_time", kNoTime);
    if (end == kNoTime) return -1;
    return secondsUntil(end);
}

void Util::setPushNotification(bool on) {
    AppPlatform::sendGrowthTag("PushNotification", on ? "ON" : "OFF");
    storeBool("push_notification", on);
}
bool Util::isPushNotification() {
    return store()->getBoolForKey("push_notification", true);
}

void Util::setSnsPostTime() {
    storeInt("last_sns_post_time", getSystemCurrentTimeSec());
}
// A post at 10000 leaves 2600 seconds at 11000 and 0 at 13600, then the result turns negative.
// Without a stored post there is no wait.
int Util::getSnsPostRemainTime() {
    int posted = readInt("last_sns_post_time", 0);
    if (posted <= 0) return 0;
    return saturate(kSnsPostWaitSeconds - (now() - posted));
}

// Only a positive argument moves the time back; zero and negative values store the current time.
// At 5000, 300 stores 4700 and -20 stores 5000. The argument is widened before its sign is turned.
void Util::setLastUpdateTime(int secondsAgo) {
    storeInt("last_life_update_time", timeFromNow(secondsAgo > 0 ? -int64_t(secondsAgo) : 0));
}
// This getter writes: the first read, or one that finds a time not above zero, stores the current
// time, so that counting starts from then.
int Util::getLastUpdateTime() {
    int t = readInt("last_life_update_time", 0);
    if (t <= 0) {
        setLastUpdateTime(0);
        t = readInt("last_life_update_time", 0);
    }
    return t;
}
// Stored time minus current time, so a time in the past gives a negative number: 4700 read at 5000
// is -300.
int Util::getRemainTime() {
    return secondsUntil(getLastUpdateTime());
}

void Util::setAdMovieLastUpdateTime(int secondsAgo) {
    storeInt("last_admovie_time", timeFromNow(secondsAgo > 0 ? -int64_t(secondsAgo) : 0));
}
// Unlike getLastUpdateTime it stores nothing when no time is there. It gives 0, and
// getAdMovieRemainTime is then the whole clock value below zero.
int Util::getAdMovieLastUpdateTime() {
    return readInt("last_admovie_time", 0);
}
int Util::getAdMovieRemainTime() {
    return secondsUntil(getAdMovieLastUpdateTime());
}

void Util::setOkusanWork() {
    storeInt("okusan_work_time", getSystemCurrentTimeSec());
}
// Zero means the work was never started. A start at 1000 still counts at 1059 and has ended at
// 1060.
bool Util::isOkusanWork() {
    int t = readInt("okusan_work_time", 0);
    return t > 0 && now() - t < kOkusanWorkSeconds;
}

void Util::setReview(bool reviewed) {
    storeBool("is_review", reviewed);
}
bool Util::isReview() {
    return store()->getBoolForKey("is_review", false);
}
