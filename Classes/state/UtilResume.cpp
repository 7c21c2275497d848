// The checks made when the game starts or comes back to the foreground: the server clock,
// yesterday's club results and the ad-network priorities. Fire and forget: the replies
// only write save data when they arrive.
#include <optional>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "engine/platform/KeyValueStore.h"
#include "state/JsonReply.h"
#include "state/ServerClock.h"
#include "state/ServerRequest.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr time_t kRefreshStaleSeconds = 120;  // a club refresh older than this is given up

// Yesterday's club refresh in flight: its two replies still to come, and when it started.
int clubRepliesPending = 0;
time_t clubRefreshStarted = 0;

// The age limit keeps a reply that never comes from blocking later refreshes. With one reply
// pending and a start at 1000, the refresh counts as running at 1119 but no longer at 1120.
bool clubRefreshInFlight() {
    return clubRepliesPending > 0 && Clock::now() - clubRefreshStarted < kRefreshStaleSeconds;
}

// The count stops at zero because a reply of a refresh already given up can still arrive after the
// others were counted.
void clubReplyArrived() {
    if (clubRepliesPending > 0) --clubRepliesPending;
}

// Shared first steps of the two yesterday-club replies; the parsed object or false.
bool readClubReply(HttpResponse* response, rapidjson::Document& document) {
    // Counted before any check, so that a failed, maintenance or unreadable reply also ends its
    // part of the refresh. Otherwise checkKyabaData would wait for the age limit after each
    // failure.
    clubReplyArrived();
    ServerRequest::logCompleted(response);
    if (!response->isSucceed()) {
        log("send kyaba score ret=> server error");
        return false;
    }
    const std::string body = response->getResponseDataString();
    // Tested before parsing to give maintenance its own log line; the text is itself a valid JSON
    // number and would only be refused later for not being an object.
    if (body == "-999") {
        log("send kyaba score ret=> server maintenance");
        return false;
    }
    logDebug("ret message => >>%s<<", body.c_str());
    if (!JsonReply::parse(body, document)) return false;
    // The handlers look up members by name, which needs an object at the top level.
    return document.IsObject();
}

// Only a failed connection or a measured difference changes the time error flag. The reply that
// carries no time leaves it alone, as an unreadable one does.
void onServerTime(HttpResponse* response) {
    if (!response->isSucceed()) {
        log("time check error : connection failed");
        Util::setTimeError(true);
        return;
    }
    const std::string body = response->getResponseDataString();
    if (body == ServerClock::kNoTimeReply) return;
    // The device clock is read when the reply is handled, not when the request was sent.
    const std::optional<int> minutes = ServerClock::minutesOff(body, Clock::now());
    if (!minutes) return;  // an unreadable reply keeps the flag as it was
    if (ServerClock::isWithinTolerance(*minutes)) {
        Util::setTimeError(false);
    } else {
        log("Time ERROR!! past min %d", *minutes);
        Util::setTimeError(true);
    }
}

// Fills the ranking table that checkKyabaData emptied. When the reply fails or has no list, the
// table stays empty, its date reads as 0, and a later resume asks again once this refresh has
// ended.
void onYesterdayNo1(HttpResponse* response) {
    rapidjson::Document document;
    if (!readClubReply(response, document)) return;
    // The date stands once at the top of the reply and is copied into each row, where
    // getDateKyabaYesterdayNo1 finds it again.
    const int date = JsonReply::intMember(document, "date");
    const rapidjson::Value* list = JsonReply::arrayMember(document, "no1_data");
    if (!list) return;
    Util::transaction([&] {
        for (const auto& element : list->GetArray()) {
            // The ranking is fixed at 1 because getKyabaYesterdayNo1 selects rows with that value.
            Util::setKyabaYesterdayNo1(JsonReply::intMember(element, "level"),
                                       JsonReply::intMember(element, "girl_no"),
                                       JsonReply::intMember(element, "money"), date, 1);
        }
    });
}

// Takes the same first steps as onYesterdayNo1 but fills yesterday_kyaba. The date written here
// plays no part in the refresh decision, which looks at the ranking table alone.
void onYesterdayGifts(HttpResponse* response) {
    rapidjson::Document document;
    if (!readClubReply(response, document)) return;
    const int date = JsonReply::intMember(document, "date");
    const rapidjson::Value* list = JsonReply::arrayMember(document, "yesterday_info");
    if (!list) return;
    Util::transaction([&] {
        for (const auto& element : list->GetArray()) {
            Util::setKyabaYesterdayMitsugiInfo(date, JsonReply::intMember(element, "level"),
                                               JsonReply::intMember(element, "girl_no"));
        }
    });
}

void onAdPriority(HttpResponse* response) {
    ServerRequest::logCompletedWithStatus(response);
    if (!response->isSucceed()) return;
    const std::string body = response->getResponseDataString();
    if (body == "-1") return;
    rapidjson::Document document;
    // A reply of another shape ends here, before the table is cleared, so the stored priorities
    // remain in use.
    if (!JsonReply::parse(body, document) || !document.IsArray()) return;
    log("data array size => %d", int(document.Size()));
    if (document.Empty()) return;  // an empty list keeps the stored priorities
    Util::transaction([&] {
        // Cleared in the same transaction as the inserts, so the old list is replaced in one step.
        // Without the clearing, new rows would be added to the old ones.
        Util::clearAdPriority();
        for (const auto& element : document.GetArray()) {
            const int priority = JsonReply::intMember(element, "priority");
            const int adno = JsonReply::intMember(element, "adno");
            const int typeno = JsonReply::intMember(element, "typeno");
            const int os = JsonReply::intMember(element, "os");
            log("getAdPriorityInfo %d,%d,%d,%d", priority, adno, typeno, os);
            // Rows for all types and systems are stored together; getAdPriorityArray picks the
            // fitting ones when it reads.
            Util::setAdPriority(priority, adno, typeno, os);
        }
    });
}

}  // namespace

// Nothing is sent while the user number is 0. The three checks do not use each other's results,
// and each reply goes to its own handler.
void Util::app_resume() {
    if (Util::getUserNo() == 0) return;
    checkServerTime();
    checkKyabaData();
    getAdPriorityInfo();
}

// The result reaches the game through the time error flag that onServerTime sets, not through a
// return value.
void Util::checkServerTime() {
    ServerRequest::get(ServerRequest::gameApiServer() + ServerClock::kPath, "check time", onServerTime);
}

// Refreshes when the stored ranking is older than yesterday. An empty table gives date 0, which is
// below the day number of yesterday, so a first start refreshes too.
void Util::checkKyabaData() {
    if (getDateKyabaYesterdayNo1() >= getDateInteger(-1)) return;
    if (clubRefreshInFlight()) {
        log("check kyaba data: a refresh is already running");
        return;
    }
    // Both tables are emptied before the requests because the reply handlers only insert. Until
    // the replies come, readers find no results for yesterday.
    removeKyabaYesterdayNo1();
    removeKyabaYesterdatMitsugiInfo();
    // One for each of the two requests below. The count and the start time are set before sending,
    // so that a reply always finds them in place.
    clubRepliesPending = 2;
    clubRefreshStarted = Clock::now();
    getKyabaYesterdayNo1FromServer();
    getKyabaYesterdayMitsugiInfoFromSerer();
}

// The ranking request carries an empty form, and its rows are written by onYesterdayNo1.
void Util::getKyabaYesterdayNo1FromServer() {
    log("check kyagaNo1 Data from server");
    ServerRequest::post(ServerRequest::gameApiServer() + "api/kyaba_getYesterdayNo1.php", FormBody(),
                        "get yesterday no1", onYesterdayNo1, true);
}

// Unlike the ranking request this one names the user. It is counted as the second reply of the
// refresh, so a call from elsewhere would lower a count that checkKyabaData did not raise for it.
void Util::getKyabaYesterdayMitsugiInfoFromSerer() {
    log("check kyaga Mitsugi Data from server");
    FormBody body;
    body.add("uno", getUserNo());
    ServerRequest::post(ServerRequest::gameApiServer() + "api/kyaba_getYesterdayInfo.php", body,
                        "get yesterday no1", onYesterdayGifts, true);
}

// Asks with the common promo form plus the app id; onAdPriority decides whether the answer
// replaces the stored list.
void Util::getAdPriorityInfo() {
    FormBody body = ServerRequest::promoForm();
    body.add("id", ServerRequest::kPromoAppId);
    ServerRequest::post(ServerRequest::promoServer() + "getadpriority.php", body, "getadpriority",
                        onAdPriority);
}

// --- Play-time upload (no scene calls it) ----------------------------------------------

namespace {
void storeNow(const char* key) {
    KeyValueStore::getInstance()->setIntegerForKey(key, Util::getSystemCurrentTimeSec());
    KeyValueStore::getInstance()->flush();
}
}  // namespace

void Util::setPlayStartTime() { storeNow("play_start_time"); }
void Util::setPlayEndTime() { storeNow("play_end_time"); }
// Zero stands for a time never stored, and sendPlayTime relies on this to hold back the upload.
int Util::getPlayStartTime() { return KeyValueStore::getInstance()->getIntegerForKey("play_start_time", 0); }
int Util::getPlayEndTime() { return KeyValueStore::getInstance()->getIntegerForKey("play_end_time", 0); }

// Needs both times stored first. The upload does not clear them, so a second call sends the same
// span again.
void Util::sendPlayTime() {
    const int start = getPlayStartTime(), end = getPlayEndTime();
    if (start == 0 || end == 0) return;
    log("send play time");
    FormBody body;
    // Whole minutes, with the rest cut off: a start at 1000 and an end at 1150 give 150 seconds,
    // sent as 2.
    body.add("uno", getUserNo()).add("m", (end - start) / 60);
    ServerRequest::post(ServerRequest::statsServer() + "api/do_upload.php", body, "send score",
                        [](HttpResponse* response) {
                            ServerRequest::logCompleted(response);
                            if (!response->isSucceed()) log("send play time ret=> server error");
                        },
                        true);
}
