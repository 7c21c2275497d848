/*
 * Drives the server over HTTP as the game would and compares its replies, often as raw text,
 * including the numbers that stand for a refusal. Requests go through the fixture's post and get,
 * while the server object is used directly to seed state and to look into the store. Uploads carry
 * a sid over the salt and their values, which signedBody appends. Several tests expect the first
 * user or gift to be number 1 or the request log to hold just their own calls, so each needs a
 * server with fresh state.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <chrono>
#include <sstream>

#include "engine/base/Clock.h"
#include "server/GameApi.h"
#include "server/Signature.h"
#include "tests/support/StandInServerFixture.h"

using standin::ScriptedReply;
using standin::Signature;

namespace {

// Text that does not parse leaves the document null. Check IsArray or IsObject before indexing,
// since rapidjson asserts on the wrong type.
rapidjson::Document parseJson(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

}  // namespace

class StandInServerTest : public StandInServerFixture {
protected:
    // The name goes into the body unchanged, so the caller must percent-encode it. A refused
    // registration comes back as 0.
    int registerUser(const std::string& name) {
        const Result reply =
            post("api/create_user.php", "uuid=device-1&name=" + name + "&o=Android");
        EXPECT_EQ(reply.status, 200);
        return std::atoi(reply.body.c_str());
    }

    // The body with its sid, the digest of the salt and the values written back to back.
    static std::string signedBody(const std::string& body, const std::string& values) {
        // The values are passed apart from the body, so the digest does not depend on the parser
        // being tested. They must stand in body order.
        return body + "&sid=" + Signature::sha256Hex(std::string(kUploadSalt) + values);
    }
};

TEST_F(StandInServerTest, RegistrationGivesNewPositiveUserNumbers) {
    const int first = registerUser("taro");
    const int second = registerUser("%E8%8A%B1%E5%AD%90");
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);
    // The store holds the decoded UTF-8 bytes, not the percent-encoded text that was sent.
    EXPECT_EQ(server->store().userName(second), "\xE8\x8A\xB1\xE5\xAD\x90");
    // A failed registration must read as 0: the game takes any other number for a user.
    EXPECT_EQ(post("api/create_user.php", "uuid=device-1&o=Android").body, "0");
    // The call before this one lacks the name and this one lacks the uuid; both are required.
    EXPECT_EQ(post("api/create_user.php", "name=x&o=Android").body, "0");
}

TEST_F(StandInServerTest, NameChangeUpdatesKnownPlayersOnly) {
    const int uno = registerUser("taro");
    EXPECT_EQ(post("api/change_user.php", "uu=" + std::to_string(uno) + "&name=jiro%20z").body,
              "1");
    EXPECT_EQ(server->store().userName(uno), "jiro z");
    // No player has number 999. An unknown player and an empty name get the same -1, and the
    // refused name leaves the stored one as it was.
    EXPECT_EQ(post("api/change_user.php", "uu=999&name=jiro").body, "-1");
    EXPECT_EQ(post("api/change_user.php", "uu=" + std::to_string(uno) + "&name=").body, "-1");
    EXPECT_EQ(server->store().userName(uno), "jiro z");
}

TEST_F(StandInServerTest, ServerTimeIsUtcText) {
    // One day, one hour and 61 seconds after the epoch is 01:01:01 on 2 January 1970. The server
    // runs in this process, so the pinned clock sets its time too.
    engine::Clock::pin(86400 + 3600 + 61);
    const Result reply = get("api/gettime.php");
    // Released right after the request, so that the pinned time does not reach later tests.
    engine::Clock::reset();
    EXPECT_EQ(reply.body, "1970-01-02 01:01:01");
}

TEST_F(StandInServerTest, MaintenanceAnswersEveryGameEndpointWithMinus999) {
    server->setMaintenance(true);
    for (const char* path :
         {"api/create_user.php", "api/change_user.php", "api/gettime.php", "api/getowabi.php",
          "api/retowabi.php", "api/kyaba_getYesterdayNo1.php", "api/kyaba_getYesterdayInfo.php",
          "api/kyaba_getRanking.php", "api/history_upload.php", "api/kyaba_money_upload.php",
          "api/slot_money_upload.php", "api/jackpot_check.php", "api/getJackpot.php",
          "api/getJackpotUser.php"})
        EXPECT_EQ(post(path, "uno=1").body, "-999") << path;
    EXPECT_EQ(get("api/gettime.php").body, "-999");
    // The promotion server is another server.
    EXPECT_EQ(post("promo/getlist.php", std::string("&k=") + kPromoKey).body.front(), '[');
    // Sent while maintenance is on: the admin paths must keep answering then, or the switch could
    // not be turned off over HTTP. It is the same switch that setMaintenance sets.
    EXPECT_EQ(get("admin/maintenance?on=0").body, "ok");
    EXPECT_NE(post("api/getowabi.php", "uno=1").body, "-999");
    EXPECT_EQ(get("admin/maintenance?on=1").body, "ok");
    EXPECT_EQ(post("api/getowabi.php", "uno=1").body, "-999");
}

// One upload endpoint with a valid form. The values are those of the body without names and
// separators: uno 12, level 1, gno 7 and score 500 become 1217500.
struct UploadCase {
    const char* path;    // endpoint
    const char* body;    // form without sid
    const char* values;  // the signed values, back to back
};

class SignedUploadTest : public StandInServerTest,
                         public ::testing::WithParamInterface<UploadCase> {};

TEST_P(SignedUploadTest, RightSidIsStoredWrongOrMissingSidIsRefused) {
    const UploadCase& upload = GetParam();
    // A well-formed digest of another text, so the refusal must come from comparing digests and
    // not from the sid's length or form.
    const std::string wrong = std::string(upload.body) + "&sid=" + Signature::sha256Hex("forged");
    EXPECT_EQ(post(upload.path, wrong).body, "-1");
    EXPECT_EQ(post(upload.path, upload.body).body, "-1");
    EXPECT_EQ(post(upload.path, std::string(upload.body) + "&sid=").body, "-1");
    // Checked before the valid upload, so that the count of 1 at the end can only come from that
    // one.
    EXPECT_EQ(server->store().uploadCount(upload.path), 0);

    EXPECT_EQ(post(upload.path, signedBody(upload.body, upload.values)).body, "1");
    EXPECT_EQ(server->store().uploadCount(upload.path), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Uploads, SignedUploadTest,
    ::testing::Values(
        UploadCase{"api/history_upload.php", "uno=7&m=100&l=3&h=0&s=5000&cl=0&g=2&ih=0",
                   "7100305000020"},
        UploadCase{"api/kyaba_money_upload.php", "uno=12&level=1&gno=7&score=500", "1217500"},
        UploadCase{"api/slot_money_upload.php", "uno=3&sno=1000&m=15000", "3100015000"},
        UploadCase{"api/jackpot_check.php", "uno=3&sno=5000", "35000"}),
    [](const ::testing::TestParamInfo<UploadCase>& info) {
        // Test names may hold only letters, digits and underscores, so the slash and the file
        // ending are cut: "api/history_upload.php" becomes history_upload.
        std::string name = info.param.path + 4;  // after "api/"
        return name.substr(0, name.find('.'));
    });

TEST_F(StandInServerTest, SignedUploadWithBadFieldsIsRefused) {
    // Signed, but not numbers or outside the club levels or stakes.
    EXPECT_EQ(post("api/history_upload.php", signedBody("uno=7&m=x", "7x")).body, "-1");
    // 1415 is uno 1, level 4, gno 1 and score 5 back to back. The sid is therefore right, and the
    // level is what gets the upload refused.
    EXPECT_EQ(
        post("api/kyaba_money_upload.php", signedBody("uno=1&level=4&gno=1&score=5", "1415")).body,
        "-1");
    EXPECT_EQ(post("api/slot_money_upload.php", signedBody("uno=1&sno=7&m=50", "1750")).body, "-1");
    EXPECT_EQ(server->store().uploadCount("api/history_upload.php") +
                  server->store().uploadCount("api/kyaba_money_upload.php") +
                  server->store().uploadCount("api/slot_money_upload.php"),
              0);
}

TEST_F(StandInServerTest, StakesFeedThePoolAndAClaimPaysItOut) {
    const int uno = registerUser("lucky");
    const std::string u = std::to_string(uno);
    ASSERT_TRUE(server->setJackpotPool(1000, 20000));
    // Nobody has claimed this stake's jackpot yet, so there is no winner to name.
    EXPECT_EQ(post("api/getJackpotUser.php", "uno=" + u + "&sno=1000").body, "-1");
    EXPECT_EQ(post("api/slot_money_upload.php",
                   signedBody("uno=" + u + "&sno=1000&m=15000", u + "100015000"))
                  .body,
              "1");
    // A tenth of what was staked goes into the pool: 20000 + 15000 / 10 = 21500.
    EXPECT_EQ(post("api/getJackpot.php", "uno=" + u + "&sno=1000").body, "21500");

    // The claim is signed over the player and the stake alone. Once it is accepted, the winner's
    // name can be asked for.
    EXPECT_EQ(post("api/jackpot_check.php", signedBody("uno=" + u + "&sno=1000", u + "1000")).body,
              "1");
    EXPECT_EQ(post("api/getJackpotUser.php", "uno=" + u + "&sno=1000").body, "lucky");
    // The claim must change the pool; which amount it starts again from is left open here.
    EXPECT_NE(post("api/getJackpot.php", "uno=" + u + "&sno=1000").body, "21500");
    EXPECT_EQ(post("api/getJackpot.php", "uno=" + u + "&sno=777").body, "-1");
    // An empty pool answers -1, just like the unknown stake 777 above.
    ASSERT_TRUE(server->setJackpotPool(100, 0));
    EXPECT_EQ(post("api/getJackpot.php", "uno=" + u + "&sno=100").body, "-1");
}

TEST_F(StandInServerTest, PromotionCallsNeedTheAccessKey) {
    const std::string key = std::string("&k=") + kPromoKey;
    for (const char* path :
         {"promo/getlist.php", "promo/yoyakuinfo.php", "promo/getadpriority.php"}) {
        // The body carries the fields of all three calls at once, so the refusal is due to the key
        // and not to a missing field.
        EXPECT_EQ(post(path, "&k=00000000xyz&aid=30&uid=u1&os=2&id=30").body, "-1") << path;
        EXPECT_EQ(post(path, "&aid=30&uid=u1&os=2&id=30").body, "-1") << path;
    }
    const rapidjson::Document apps = parseJson(post("promo/getlist.php", key).body);
    ASSERT_TRUE(apps.IsArray());
    // Fatal, because the next line indexes the first element and an empty array has none.
    ASSERT_GT(apps.Size(), 0u);
    EXPECT_TRUE(apps[0]["packagename"].IsString());
    const rapidjson::Document ads = parseJson(post("promo/getadpriority.php", key + "&id=30").body);
    ASSERT_TRUE(ads.IsArray());
    ASSERT_GT(ads.Size(), 0u);
    // The priority travels as a JSON string, not as a number.
    EXPECT_TRUE(ads[0]["priority"].IsString());
}

TEST_F(StandInServerTest, PreRegistrationRewardIsAnsweredOnce) {
    // The first call hands out the seeded reward of 3, the second answers -1 because it was
    // already given, and a uid that was not seeded gets -2. All three come as strings in an array
    // of one object.
    server->seedYoyaku("pre-1", 3);
    const std::string body = std::string("&k=") + kPromoKey + "&aid=30&uid=pre-1&os=2";
    EXPECT_EQ(post("promo/yoyakuinfo.php", body).body, R"([{"res":"3"}])");
    EXPECT_EQ(post("promo/yoyakuinfo.php", body).body, R"([{"res":"-1"}])");
    EXPECT_EQ(
        post("promo/yoyakuinfo.php", std::string("&k=") + kPromoKey + "&aid=30&uid=zz&os=2").body,
        R"([{"res":"-2"}])");
}

TEST_F(StandInServerTest, AcknowledgedGiftIsNotOfferedAgain) {
    const int uno = registerUser("taro");
    const int other = registerUser("hanako");
    const std::string u = std::to_string(uno);
    // The first argument is the receiving player, with 0 meaning everyone, and the last is the
    // number of points. The returned gift number is what the player later sends as ono.
    const int own = server->seedOwabi(uno, "Sorry", "Three wings", 3);
    const int everyone = server->seedOwabi(0, "Maintenance", "\"One\" wing", 1);

    rapidjson::Document offered = parseJson(post("api/getowabi.php", "uno=" + u).body);
    ASSERT_TRUE(offered.IsArray());
    ASSERT_EQ(offered.Size(), 2u);
    // Both gifts are offered in the order they were seeded, the player's own first.
    EXPECT_STREQ(offered[0]["owabi_no"].GetString(), std::to_string(own).c_str());
    EXPECT_STREQ(offered[0]["addpoint"].GetString(), "3");
    // The quotes in the message must survive the trip through JSON, which needs them escaped.
    EXPECT_STREQ(offered[1]["message"].GetString(), "\"One\" wing");

    EXPECT_EQ(post("api/retowabi.php", "uno=" + u + "&ono=" + std::to_string(own)).body, "1");
    // The gift was closed by the first acknowledgement, so a repeated one is refused and cannot
    // count twice.
    EXPECT_EQ(post("api/retowabi.php", "uno=" + u + "&ono=" + std::to_string(own)).body, "-1");
    EXPECT_EQ(post("api/retowabi.php", "uno=" + u + "&ono=" + std::to_string(everyone)).body, "1");
    EXPECT_EQ(post("api/getowabi.php", "uno=" + u).body, "[]");

    // A gift for everyone stays open for the others; another player's gift is not theirs.
    offered = parseJson(post("api/getowabi.php", "uno=" + std::to_string(other)).body);
    ASSERT_EQ(offered.Size(), 1u);
    EXPECT_STREQ(offered[0]["owabi_no"].GetString(), std::to_string(everyone).c_str());
    EXPECT_EQ(
        post("api/retowabi.php", "uno=" + std::to_string(other) + "&ono=" + std::to_string(own))
            .body,
        "-1");
}

TEST_F(StandInServerTest, GiftsAdminEndpointSeedsLikeTheCppApi) {
    // The reply is the new gift's number, which is 1 on a fresh server.
    EXPECT_EQ(get("admin/owabi?uno=0&title=T%20t&message=M&addpoint=2").body, "1");
    // Points that are not a number are refused with 400 and create no gift, as the list below
    // holds only the first one.
    EXPECT_EQ(get("admin/owabi?uno=0&title=T&message=M&addpoint=x").status, 400);
    EXPECT_EQ(post("api/getowabi.php", "uno=5").body,
              R"([{"owabi_no":"1","title":"T t","message":"M","addpoint":"2"}])");
}

TEST_F(StandInServerTest, YesterdaysClubDataComesFromYesterdaysGifts) {
    const int taro = registerUser("taro");
    const int jiro = registerUser("jiro");
    // The arguments are player, level, girl number and money. On level 1 girl 4 collects 3000 +
    // 2000 + 2000 = 7000 and girl 6 only 1000.
    server->seedYesterdayGift(taro, 1, 4, 3000);
    server->seedYesterdayGift(jiro, 1, 4, 2000);
    server->seedYesterdayGift(jiro, 1, 4, 2000);
    server->seedYesterdayGift(jiro, 1, 6, 1000);
    EXPECT_EQ(
        get("admin/yesterday_gift?uno=" + std::to_string(taro) + "&level=2&gno=9&money=500").body,
        "ok");
    // Today's gifts count from tomorrow on.
    EXPECT_EQ(post("api/kyaba_money_upload.php",
                   signedBody("uno=" + std::to_string(taro) + "&level=1&gno=6&score=90000",
                              std::to_string(taro) + "1690000"))
                  .body,
              "1");
    const std::string yesterday = std::to_string(standin::GameApi::dayNumber(-1));

    // Girl 6 would lead level 1 if today's 90000 counted, so the 7000 for girl 4 also proves that
    // today is left out. Level 2 has the single gift seeded over HTTP, and level 3, without gifts,
    // does not appear.
    EXPECT_EQ(post("api/kyaba_getYesterdayNo1.php", "").body,
              R"({"date":")" + yesterday +
                  R"(","no1_data":[{"level":"1","girl_no":"4","money":"7000"},)"
                  R"({"level":"2","girl_no":"9","money":"500"}]})");
    // Jiro gave to girl 4 twice, yet she is listed once: the reply names the girls he gave to, not
    // the single gifts.
    EXPECT_EQ(
        post("api/kyaba_getYesterdayInfo.php", "uno=" + std::to_string(jiro)).body,
        R"({"date":")" + yesterday +
            R"(","yesterday_info":[{"level":"1","girl_no":"4"},{"level":"1","girl_no":"6"}]})");

    // The outer rank and money belong to the asking player. Jiro's two gifts add up to 4000 and
    // put him first, so taro is second with 3000.
    const rapidjson::Document ranking = parseJson(
        post("api/kyaba_getRanking.php", "uno=" + std::to_string(taro) + "&level=1&gno=4&type=2")
            .body);
    ASSERT_TRUE(ranking.IsObject());
    EXPECT_STREQ(ranking["rank"].GetString(), "2");
    EXPECT_STREQ(ranking["money"].GetString(), "3000");
    ASSERT_EQ(ranking["ranking_data"].Size(), 2u);
    EXPECT_STREQ(ranking["ranking_data"][0]["name"].GetString(), "jiro");
    EXPECT_STREQ(ranking["ranking_data"][0]["money"].GetString(), "4000");
    EXPECT_STREQ(ranking["ranking_data"][1]["rank"].GetString(), "2");

    // A player without gifts gets rank 0, and a girl nobody gave to has an empty list, not an
    // error.
    const rapidjson::Document unranked =
        parseJson(post("api/kyaba_getRanking.php", "uno=99&level=3&gno=1&type=2").body);
    EXPECT_STREQ(unranked["rank"].GetString(), "0");
    EXPECT_EQ(unranked["ranking_data"].Size(), 0u);
}

TEST_F(StandInServerTest, ScriptedRepliesComeBackAsScripted) {
    // The fields are body, status, delay in milliseconds and number of uses; 0 uses keeps the
    // script until it is cleared. The body is sent as it stands, so a cut-off JSON text can be
    // scripted.
    server->setScript("api/getowabi.php", {R"([{"owabi_no":)", 200, 0, 0});
    EXPECT_EQ(post("api/getowabi.php", "uno=1").body, R"([{"owabi_no":)");
    EXPECT_EQ(post("api/getowabi.php", "uno=1").body, R"([{"owabi_no":)");
    server->clearScript("api/getowabi.php");
    EXPECT_EQ(post("api/getowabi.php", "uno=1").body, "[]");

    // A script wins over maintenance; "times" ends it.
    server->setMaintenance(true);
    // The leading slash makes no difference: the script applies to the same endpoint as
    // "api/gettime.php". With one use, the second call falls through to maintenance.
    server->setScript("/api/gettime.php", {"", 503, 0, 1});
    EXPECT_EQ(get("api/gettime.php").status, 503);
    EXPECT_EQ(get("api/gettime.php").body, "-999");
}

TEST_F(StandInServerTest, ScriptAdminEndpointDecodesBodyAndDelays) {
    // In this query '+' means a space, whereas FormBody keeps it unless told otherwise. The result
    // is "{not json".
    EXPECT_EQ(get("admin/script?path=promo/getlist.php&body=%7Bnot+json&delay_ms=150").body, "ok");
    const auto started = std::chrono::steady_clock::now();
    // The script answers in place of the endpoint, so the key is not checked.
    EXPECT_EQ(post("promo/getlist.php", "&k=whatever").body, "{not json");
    // Only the lower bound is tested, since a busy machine may add any amount of time to the
    // delay.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));

    // A scripted error status keeps its body, so both can be checked on one reply.
    EXPECT_EQ(get("admin/script?path=api/getowabi.php&body=-1&status=500").body, "ok");
    const Result failed = post("api/getowabi.php", "uno=1");
    EXPECT_EQ(failed.status, 500);
    EXPECT_EQ(failed.body, "-1");
    // HTTP status codes have three digits, so 99 is refused with 400.
    EXPECT_EQ(get("admin/script?path=api/getowabi.php&status=99").status, 400);
    EXPECT_EQ(get("admin/script?path=api/getowabi.php&clear=1").body, "ok");
    EXPECT_EQ(post("api/getowabi.php", "uno=1").body, "[]");
}

TEST_F(StandInServerTest, RequestLogShowsWhatTheGameSent) {
    post("api/create_user.php", "uuid=dev&name=a%3Db&o=Android");
    get("api/gettime.php?x=1");
    // The log is text with one JSON object per line, oldest first. Admin calls are not logged, so
    // this request does not add a third entry.
    std::istringstream lines(get("admin/requests").body);
    std::string line;
    std::vector<rapidjson::Document> entries;
    while (std::getline(lines, line)) entries.push_back(parseJson(line));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0]["path"].GetString(), "api/create_user.php");
    EXPECT_STREQ(entries[0]["method"].GetString(), "POST");
    // The body is logged as sent, still encoded, while the fields below hold decoded values: a%3Db
    // there is a=b.
    EXPECT_STREQ(entries[0]["body"].GetString(), "uuid=dev&name=a%3Db&o=Android");
    EXPECT_STREQ(entries[0]["fields"]["name"].GetString(), "a=b");
    EXPECT_STREQ(entries[0]["reply"].GetString(), "1");
    EXPECT_STREQ(entries[1]["query"].GetString(), "x=1");
    EXPECT_EQ(server->requestsTo("api/gettime.php").size(), 1u);

    EXPECT_EQ(get("admin/requests?clear=1").status, 200);
    // Clearing leaves an empty text, and neither of these admin calls adds a line of its own.
    EXPECT_EQ(get("admin/requests").body, "");
}

TEST_F(StandInServerTest, ResetForgetsScriptsStateAndRequests) {
    // One piece of each kind of state is set up, so that every check after the reset has something
    // that could have been left behind.
    registerUser("taro");
    server->seedOwabi(0, "t", "m", 1);
    server->setMaintenance(true);
    server->setScript("api/getJackpot.php", {"5", 200, 0, 0});
    EXPECT_EQ(get("admin/reset").body, "ok");
    EXPECT_TRUE(server->requests().empty());
    // The empty list shows two things: the gift is gone, and maintenance no longer answers -999.
    EXPECT_EQ(post("api/getowabi.php", "uno=1").body, "[]");
    // With the script gone, the pool gives its starting amount of 100000 and not the scripted 5.
    EXPECT_EQ(post("api/getJackpot.php", "uno=1&sno=100").body, "100000");
    // User numbers start again at 1, so the earlier player is gone as well.
    EXPECT_EQ(registerUser("jiro"), 1);
}

TEST_F(StandInServerTest, UnknownPathsAreNotFound) {
    EXPECT_EQ(post("api/nothing.php", "").status, 404);
    // The key is valid here, so the 404 comes from the unknown path and not from a refused key.
    EXPECT_EQ(post("promo/nothing.php", std::string("&k=") + kPromoKey).status, 404);
    EXPECT_EQ(get("admin/nothing").status, 404);
    EXPECT_EQ(get("elsewhere").status, 404);
}

TEST_F(StandInServerTest, NamesAreTheGamesNicknames) {
    struct Case {
        const char* encoded;  // form-encoded name
        bool accepted;
    };
    // The limit of ten counts characters, not bytes: the ten three-byte characters are 30 bytes
    // and pass, while eleven plain letters are refused.
    for (const Case c : {Case{"taro", true}, Case{"%E4%B8%80%E4%BA%8C%E4%B8%89%E5%9B%9B%E4%BA%94"
                                                  "%E5%85%AD%E4%B8%83%E5%85%AB%E4%B9%9D%E5%8D%81",
                                                  true},  // ten characters
                         Case{"abcdefghijk", false},      // eleven
                         Case{"", false}, Case{"a%0Ab", false}, Case{"a%7Fb", false},
                         Case{"a%C2%85b", false},         // a C1 control
                         Case{"%FF%FE", false}, Case{"%C0%AF", false},  // not UTF-8, overlong
                         Case{"%ED%A0%80", false},                      // a surrogate
                         Case{"%E8%8A", false},                         // cut short
                         Case{"%20%E3%80%80", false},                   // blanks only
                         Case{"a%26b", false}, Case{"a(b", false},      // the game's refusals
                         Case{"%E2%80%AEabc", false},                   // right-to-left override
                         Case{"a%E2%80%8Bb", false},                    // zero-width space
                         Case{"%CC%81", false}, Case{"a%20%CC%81", false},  // lone marks
                         Case{"e%CC%81", true}}) {                      // a mark on its letter
        const int uno = std::atoi(
            post("api/create_user.php", std::string("uuid=d&name=") + c.encoded + "&o=Android")
                .body.c_str());
        EXPECT_EQ(uno > 0, c.accepted) << c.encoded;
        // Each accepted player then tries forbidden names through change_user, so registration and
        // renaming must apply the same rules.
        if (uno > 0) {
            for (const char* refused : {"a%01b", "a%E2%80%AEb", "%E2%80%8B", "%CC%81b"})
                EXPECT_EQ(post("api/change_user.php",
                               "uu=" + std::to_string(uno) + "&name=" + refused)
                              .body,
                          "-1")
                    << refused;
        }
    }
}

TEST_F(StandInServerTest, FormBodiesUpToTheStatedLimitAreRead) {
    const std::string key = std::string("k=") + kPromoKey;
    // More than 20000 bytes is above the 8192 that httplib allows for form bodies by default, so
    // the server must raise that limit.
    const Result padded = post("promo/getlist.php", key + "&pad=" + std::string(20000, 'x'));
    EXPECT_EQ(padded.status, 200);
    EXPECT_EQ(padded.body.front(), '[');
    // The server's own limit lies between the two lengths, and a body beyond it gets 413 instead
    // of being cut short.
    const Result tooLong = post("promo/getlist.php", key + "&pad=" + std::string(70000, 'x'));
    EXPECT_EQ(tooLong.status, 413);
}
