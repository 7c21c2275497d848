/*
 * Answers the game's API calls from the store: handle routes by path, each method checks its
 * fields, and the reply is plain text, JSON or, for the store page, HTML. The four calls that
 * report play, including the jackpot claim, also pass acceptUpload, which checks the signature and
 * the number fields, and their raw body is recorded only after the call has succeeded. Gifts are
 * booked under today's day number while the rankings read yesterday's, so an upload appears there
 * once the local date has changed.
 */
#include "server/GameApi.h"

#include <climits>
#include <cstdio>
#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "server/JsonText.h"
#include "state/NameRules.h"

namespace standin {
namespace {

// Reply of an accepted call.
constexpr const char* kAccepted = "1";
// Reply of a refused call, and of a question without an answer.
constexpr const char* kRefused = "-1";
// A failed registration: the game takes any other number for a user number.
constexpr const char* kRegistrationFailed = "0";
// Rows of a hostess's ranking that are sent.
constexpr size_t kRankingRows = 10;
// A stake upload feeds the pool with this share of the stake (one tenth).
constexpr int64_t kPoolShareDivisor = 10;
// Club levels.
constexpr int kFirstClubLevel = 1;
constexpr int kLastClubLevel = 3;

constexpr int kSecondsPerDay = 24 * 60 * 60;

// A name the game itself would send, at registration and at a rename.
bool isValidName(const std::string& name) {
    return NameRules::check(name) == NameRules::Problem::None;
}

// A decimal number the game can read as an int.
std::string decimal(int64_t value) {
    // Larger amounts are cut to the limit rather than wrapped, so a pool of 3000000000 is sent as
    // 2147483647.
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return std::to_string(value);
}

}  // namespace

// Gives the local date as one number, so 5 March 2024 is 20240305. Such numbers sort by date but
// can't be added to or subtracted across a month's end, which is why the offset is applied to the
// time before conversion.
int GameApi::dayNumber(int offsetDays) {
    const std::tm local =
        engine::Clock::localTime(engine::Clock::now() + time_t(offsetDays) * kSecondsPerDay);
    // In a tm the year counts from 1900 and the month from 0, hence the two additions.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// The parsed form serves the field checks, while the raw body goes only to the methods that record
// an upload. Paths must match exactly.
Reply GameApi::handle(const std::string& path, const FormBody& form, const std::string& rawBody) {
    if (path == "api/create_user.php") return createUser(form);
    if (path == "api/change_user.php") return changeUser(form);
    if (path == "api/gettime.php") return getTime();
    if (path == "api/getowabi.php") return getOwabi(form);
    if (path == "api/retowabi.php") return retOwabi(form);
    if (path == "api/kyaba_getYesterdayNo1.php") return yesterdayNo1();
    if (path == "api/kyaba_getYesterdayInfo.php") return yesterdayInfo(form);
    if (path == "api/kyaba_getRanking.php") return ranking(form);
    if (path == "api/history_upload.php") return historyUpload(form, rawBody);
    if (path == "api/kyaba_money_upload.php") return kyabaMoneyUpload(form, rawBody);
    if (path == "api/slot_money_upload.php") return slotMoneyUpload(form, rawBody);
    if (path == "api/jackpot_check.php") return jackpotCheck(form, rawBody);
    if (path == "api/getJackpot.php") return getJackpot(form);
    if (path == "api/getJackpotUser.php") return getJackpotUser(form);
    if (path == "store.php") return storePage();
    return Reply::notFound();
}

// The reply is the new user number, or the failure text when a check or the store refuses. The "o"
// field is passed on unchecked and is empty when absent.
Reply GameApi::createUser(const FormBody& form) {
    const std::string uuid = form.get("uuid");
    const std::string name = form.get("name");
    if (uuid.empty() || !isValidName(name)) {
        engine::log("server: registration refused: uuid missing or name not allowed");
        return Reply::text(kRegistrationFailed);
    }
    const int uno = store_.createUser(uuid, name, form.get("o"));
    if (uno <= 0) return Reply::text(kRegistrationFailed);
    engine::logDebug("server: registered user %d", uno);
    return Reply::text(std::to_string(uno));
}

Reply GameApi::changeUser(const FormBody& form) {
    const std::optional<int> uno = form.getInt("uu");
    const std::string name = form.get("name");
    // The conditions run left to right, so the store is asked to rename only with a readable
    // number and an allowed name. Its own refusal gets the same answer.
    if (!uno || !isValidName(name) || !store_.renameUser(*uno, name)) return Reply::text(kRefused);
    return Reply::text(kAccepted);
}

// The time is sent in UTC, unlike dayNumber, which uses local time, so the two can show different
// dates around midnight.
Reply GameApi::getTime() {
    const time_t now = engine::Clock::now();
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return Reply::text(text);
}

// A missing, unreadable or non-positive user number gives an empty array, not the refusal text, so
// the reply is JSON in every case.
Reply GameApi::getOwabi(const FormBody& form) {
    std::vector<JsonRow> rows;
    if (const std::optional<int> uno = form.getInt("uno"); uno && *uno > 0) {
        for (const OwabiGift& gift : store_.openOwabi(*uno))
            rows.push_back({{"owabi_no", std::to_string(gift.owabiNo)},
                            {"title", gift.title},
                            {"message", gift.message},
                            {"addpoint", std::to_string(gift.addpoint)}});
    }
    return Reply::json(JsonText::array(rows));
}

Reply GameApi::retOwabi(const FormBody& form) {
    const std::optional<int> uno = form.getInt("uno");
    const std::optional<int> ono = form.getInt("ono");
    // Both numbers are needed before the store is asked, and a gift it does not acknowledge is
    // refused like a malformed request.
    if (!uno || !ono || !store_.acknowledgeOwabi(*uno, *ono)) return Reply::text(kRefused);
    return Reply::text(kAccepted);
}

Reply GameApi::yesterdayNo1() {
    // The day is taken once and used for both the query and the date in the reply, so the two
    // agree even if midnight passes in between.
    const int day = dayNumber(-1);
    std::vector<JsonRow> rows;
    for (const KyabaNo1& best : store_.kyabaNo1(day))
        rows.push_back({{"level", std::to_string(best.level)},
                        {"girl_no", std::to_string(best.girlNo)},
                        {"money", decimal(best.money)}});
    return Reply::json(
        JsonText::objectWithArray({{"date", std::to_string(day)}}, "no1_data", rows));
}

Reply GameApi::yesterdayInfo(const FormBody& form) {
    const int day = dayNumber(-1);
    std::vector<JsonRow> rows;
    // Without a readable user number the reply still carries the date, with an empty list.
    if (const std::optional<int> uno = form.getInt("uno")) {
        for (const KyabaGiven& given : store_.kyabaGiven(day, *uno))
            rows.push_back({{"level", std::to_string(given.level)},
                            {"girl_no", std::to_string(given.girlNo)}});
    }
    return Reply::json(
        JsonText::objectWithArray({{"date", std::to_string(day)}}, "yesterday_info", rows));
}

// Every ranking type is answered with yesterday's ranking: the game asks for no other.
Reply GameApi::ranking(const FormBody& form) {
    const std::optional<int> uno = form.getInt("uno");
    const std::optional<int> level = form.getInt("level");
    const std::optional<int> gno = form.getInt("gno");
    if (!uno || !level || !gno) return Reply::text(kRefused);
    // The whole ranking is fetched, not just the rows to send, because the asking player may stand
    // further down.
    const std::vector<RankingEntry> all = store_.kyabaRanking(dayNumber(-1), *level, *gno);
    // Both stay 0 when the player has no entry, so rank 0 means unranked.
    int ownRank = 0;
    int64_t ownMoney = 0;
    std::vector<JsonRow> rows;
    // Rank is the position plus one, so equal sums still get different ranks. A player at index 14
    // is reported with rank 15 although only the first ten rows are sent. Stopping at the tenth
    // row would lose that rank.
    for (size_t i = 0; i < all.size(); ++i) {
        const int rank = int(i + 1);
        if (all[i].uno == *uno) {
            ownRank = rank;
            ownMoney = all[i].money;
        }
        if (i < kRankingRows)
            rows.push_back({{"uno", std::to_string(all[i].uno)},
                            {"name", all[i].name},
                            {"rank", std::to_string(rank)},
                            {"money", decimal(all[i].money)}});
    }
    return Reply::json(JsonText::objectWithArray({{"uno", std::to_string(*uno)},
                                                  {"rank", std::to_string(ownRank)},
                                                  {"money", decimal(ownMoney)}},
                                                 "ranking_data", rows));
}

// The gate for uploads: the signature is checked first, then each listed field must be a plain
// int. Callers read those fields without testing them again, so a field that a caller dereferences
// must be in its list.
bool GameApi::acceptUpload(const std::string& path, const FormBody& form,
                           std::initializer_list<const char*> intFields) {
    if (!signature_.verify(form)) {
        engine::log("server: %s refused: bad signature", path.c_str());
        return false;
    }
    for (const char* field : intFields) {
        if (!form.getInt(field)) {
            engine::log("server: %s refused: field %s missing or not a number", path.c_str(),
                        field);
            return false;
        }
    }
    return true;
}

Reply GameApi::historyUpload(const FormBody& form, const std::string& rawBody) {
    const std::string path = "api/history_upload.php";
    if (!acceptUpload(path, form, {"uno", "m", "l", "h", "s", "cl", "g", "ih"}))
        return Reply::text(kRefused);
    // The body is kept as it was received, not rebuilt from the parsed fields.
    store_.addUpload(path, *form.getInt("uno"), rawBody);
    return Reply::text(kAccepted);
}

Reply GameApi::kyabaMoneyUpload(const FormBody& form, const std::string& rawBody) {
    const std::string path = "api/kyaba_money_upload.php";
    if (!acceptUpload(path, form, {"uno", "level", "gno", "score"})) return Reply::text(kRefused);
    const int level = *form.getInt("level");
    const int score = *form.getInt("score");
    // Runs after acceptUpload, which proves only that the fields are numbers, not that they are in
    // range. A score of 0 is accepted.
    if (level < kFirstClubLevel || level > kLastClubLevel || score < 0) {
        engine::log("server: %s refused: level %d, score %d", path.c_str(), level, score);
        return Reply::text(kRefused);
    }
    const int uno = *form.getInt("uno");
    store_.addKyabaGift(dayNumber(0), uno, level, *form.getInt("gno"), score);
    store_.addUpload(path, uno, rawBody);
    return Reply::text(kAccepted);
}

Reply GameApi::slotMoneyUpload(const FormBody& form, const std::string& rawBody) {
    const std::string path = "api/slot_money_upload.php";
    if (!acceptUpload(path, form, {"uno", "sno", "m"})) return Reply::text(kRefused);
    const int stake = *form.getInt("m");
    // A negative stake is turned away before the pool is touched. The division drops the
    // remainder, so a stake of 1234 adds 123 and one of 9 adds 0. A machine the store refuses
    // fails here too, and nothing is recorded.
    if (stake < 0 || !store_.addToJackpotPool(*form.getInt("sno"), stake / kPoolShareDivisor)) {
        engine::log("server: %s refused: machine %d, stake %d", path.c_str(), *form.getInt("sno"),
                    stake);
        return Reply::text(kRefused);
    }
    store_.addUpload(path, *form.getInt("uno"), rawBody);
    return Reply::text(kAccepted);
}

Reply GameApi::jackpotCheck(const FormBody& form, const std::string& rawBody) {
    const std::string path = "api/jackpot_check.php";
    if (!acceptUpload(path, form, {"uno", "sno"})) return Reply::text(kRefused);
    const int uno = *form.getInt("uno");
    // A user without a stored name is announced by number, for example "No.42".
    const std::string winner = store_.userName(uno).value_or("No." + std::to_string(uno));
    // The claim decides the outcome: no value means nothing was won, and the game is refused. The
    // winner's name goes in with the claim so that getJackpotUser can report it.
    const std::optional<int64_t> won = store_.claimJackpot(*form.getInt("sno"), winner);
    if (!won) return Reply::text(kRefused);
    engine::logDebug("server: jackpot %lld paid to user %d", static_cast<long long>(*won), uno);
    store_.addUpload(path, uno, rawBody);
    return Reply::text(kAccepted);
}

Reply GameApi::getJackpot(const FormBody& form) {
    const std::optional<int> sno = form.getInt("sno");
    // A missing machine number is treated like a machine without a pool, and the next line gives
    // an empty pool the same refusal, so the game gets either a positive amount or "-1".
    const std::optional<int64_t> pool = sno ? store_.jackpotPool(*sno) : std::nullopt;
    if (!pool || *pool <= 0) return Reply::text(kRefused);
    return Reply::text(decimal(*pool));
}

Reply GameApi::getJackpotUser(const FormBody& form) {
    const std::optional<int> sno = form.getInt("sno");
    const std::string winner = sno ? store_.jackpotWinner(*sno) : std::string();
    // No machine number and no winner so far look the same to the game: both give the refusal
    // text.
    return Reply::text(winner.empty() ? kRefused : winner);
}

Reply GameApi::storePage() {
    return {200,
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Zelvorin</title></head>"
            "<body><h1>Zelvorin</h1><p>Store page stand-in.</p></body></html>",
            "text/html; charset=utf-8"};
}

}  // namespace standin
