// The start and resume checks against the stand-in server: the server clock, yesterday's
// club results and the ad priorities.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/Settings.h"
#include "state/Util.h"
#include "tests/support/GameFixture.h"

using namespace engine;

// Checks what Util sends at start and resume and what it keeps from the replies. A typical test
// scripts a reply, calls Util, waits until the network is idle and then reads the request bodies
// or the stored values. Unusable replies leave club rows and ad priorities as they were, and the
// clock check turns the gap between server and device time into an error flag. Tests that measure
// times pin the clock first, because their expected values are computed from it.
class ResumeChecksTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        startRegisteredAndSettle();
    }
    void script(const std::string& path, const std::string& body, int status = 200) {
        server->setScript(path, {body, status, 0, 0});
    }
    void checkTimeAndWait() {
        Util::checkServerTime();
        ASSERT_TRUE(waitForIdleNetwork());
    }
};

TEST_F(ResumeChecksTest, UnregisteredPlayerSendsNothing) {
    // The fixture's player is already registered, so the harness is replaced. The old one is
    // destroyed before the new one is built; a plain assignment would have both alive for a
    // moment.
    harness.reset();
    harness = std::make_unique<testing_support::Harness>();
    Util::initApp();
    ASSERT_TRUE(waitForIdleNetwork());
    Util::app_resume();
    EXPECT_TRUE(waitForIdleNetwork());
    // Covers both the start and the resume above, since the requests are not cleared in between.
    EXPECT_TRUE(server->requests().empty());
}

TEST_F(ResumeChecksTest, ResumeAsksClockClubDataAndAdPriorities) {
    Util::app_resume();
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(requestCount("api/gettime.php"), 1u);
    EXPECT_EQ(requestCount("promo/getadpriority.php"), 1u);
    // A fresh save has no club rows of yesterday: the refresh asked for both tables.
    EXPECT_EQ(requestCount("api/kyaba_getYesterdayNo1.php"), 1u);
    EXPECT_EQ(requestCount("api/kyaba_getYesterdayInfo.php"), 1u);
    // The cross-promotion server's bodies put '&' before every field; the game server's do not.
    EXPECT_EQ(lastBody("promo/getadpriority.php"), std::string("&k=") + kPromoKey + "&id=30");
    EXPECT_EQ(lastBody("api/kyaba_getYesterdayNo1.php"), "");
    EXPECT_EQ(lastBody("api/kyaba_getYesterdayInfo.php"), "uno=7");
}

TEST_F(ResumeChecksTest, ThePlayTimeGoesUpInWholeMinutes) {
    // With a pinned clock exactly 179 seconds pass: 179 / 60 is 2 whole minutes, sent as m=2. One
    // second more would make it 3.
    Clock::pin(1767000000);
    Util::setPlayStartTime();
    Util::sendPlayTime();  // no end yet: nothing sent
    Clock::pin(1767000000 + 179);
    Util::setPlayEndTime();
    Util::sendPlayTime();
    ASSERT_TRUE(waitForIdleNetwork());
    // One request for two calls: the call made before an end time was set added none.
    EXPECT_EQ(requestCount("stats/api/do_upload.php"), 1u);
    EXPECT_EQ(lastBody("stats/api/do_upload.php"), "uno=7&m=2");
}

// One gap between the clocks. In each case startError is the opposite of expectError, so a check
// that leaves the flag alone fails.
struct ClockCase {
    int offsetSeconds;  // server clock minus device clock
    bool startError;    // flag before the check
    bool expectError;
};

class ClockCheckTest : public ResumeChecksTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockCheckTest, WholeMinutesApartDecideTheFlag) {
    const ClockCase c = GetParam();
    Clock::pin(1767000000);
    Util::setTimeError(c.startError);
    // Since the clock is pinned, the gap is still exactly offsetSeconds when the reply is handled;
    // a single second passing would turn 659 into another case.
    script("api/gettime.php", timeText(Clock::now() + c.offsetSeconds, true));
    checkTimeAndWait();
    EXPECT_EQ(Util::isTimeError(), c.expectError);
}

// The limit lies between 10 and 11 whole minutes: 659 seconds are 10 minutes and clear the flag,
// 660 are 11 and set it. It holds in both directions, as 600 and 660 are tried with either sign.
INSTANTIATE_TEST_SUITE_P(Offsets, ClockCheckTest,
                         ::testing::Values(ClockCase{-600, true, false}, ClockCase{600, true, false},
                                           ClockCase{659, true, false}, ClockCase{660, false, true},
                                           ClockCase{-660, false, true}, ClockCase{0, true, false}));

// A failed request counts as a clock error, while a reply that arrives without a usable time
// leaves the flag alone. The flag is put back to false after the first part, so a wrong change
// would show.
TEST_F(ResumeChecksTest, FailedClockRequestSetsTheFlagAndMinusOneKeepsIt) {
    Util::setTimeError(false);
    script("api/gettime.php", "oops", 500);
    checkTimeAndWait();
    EXPECT_TRUE(Util::isTimeError());
    Util::setTimeError(false);
    script("api/gettime.php", "-1");
    checkTimeAndWait();
    EXPECT_FALSE(Util::isTimeError());
    script("api/gettime.php", "not a time");
    checkTimeAndWait();
    EXPECT_FALSE(Util::isTimeError());
}

TEST_F(ResumeChecksTest, ClubRowsOfYesterdaySendNothingOlderRowsRefreshBothTables) {
    // Only this table gets a row, and its date of yesterday is enough to hold back both requests.
    Util::setKyabaYesterdayNo1(1, 2, 5000, Util::getDateInteger(-1), 1);
    Util::checkKyabaData();
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_TRUE(server->requests().empty());

    // Removes the row of yesterday first; otherwise the check would still find it and send
    // nothing.
    Util::removeKyabaYesterdayNo1();
    Util::setKyabaYesterdayNo1(1, 2, 5000, Util::getDateInteger(-2), 1);
    Util::setKyabaYesterdayMitsugiInfo(Util::getDateInteger(-2), 1, 2);
    const int yesterday = Util::getDateInteger(-1);
    // The date stands once beside the rows, and the numbers are written as text. The getters below
    // give them back as numbers, for example 8 for level 3.
    script("api/kyaba_getYesterdayNo1.php",
           "{\"date\":\"" + std::to_string(yesterday) +
               "\",\"no1_data\":[{\"level\":\"1\",\"girl_no\":\"2\",\"money\":\"100\"},"
               "{\"level\":\"2\",\"girl_no\":\"5\",\"money\":\"200\"},"
               "{\"level\":\"3\",\"girl_no\":\"8\",\"money\":\"300\"}]}");
    script("api/kyaba_getYesterdayInfo.php", "{\"date\":\"" + std::to_string(yesterday) +
                                                 "\",\"yesterday_info\":[{\"level\":\"2\",\"girl_no\":\"4\"}]}");
    Util::checkKyabaData();
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(Util::getDateKyabaYesterdayNo1(), yesterday);
    EXPECT_EQ(Util::getKyabaYesterdayNo1(1), 2);
    EXPECT_EQ(Util::getKyabaYesterdayNo1(3), 8);
    // The older row set above no longer shows; only girl 4 from the reply does.
    EXPECT_EQ(Util::getKyabaYesterdayMitsugiInfo(), (std::vector<int>{4}));
}

TEST_F(ResumeChecksTest, OverlappingClubRefreshesSendOnePair) {
    script("api/kyaba_getYesterdayNo1.php",
           "{\"date\":\"" + std::to_string(Util::getDateInteger(-1)) +
               "\",\"no1_data\":[{\"level\":\"1\",\"girl_no\":\"2\",\"money\":\"100\"}]}");
    Util::checkKyabaData();
    // Nothing waits between the two calls, so this one comes while the first refresh is still open
    // and must not send a second pair.
    Util::checkKyabaData();
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(requestCount("api/kyaba_getYesterdayNo1.php"), 1u);
    EXPECT_EQ(requestCount("api/kyaba_getYesterdayInfo.php"), 1u);
    EXPECT_EQ(Util::getKyabaYesterdayNo1(1), 2);
}

TEST_F(ResumeChecksTest, MaintenanceAndBrokenClubRepliesWriteNothing) {
    // No round stores a row, so each one starts from empty tables and asks the server again. A
    // date of 0 means that there are no rows.
    for (const char* body : {"-999", "{broken", ""}) {
        script("api/kyaba_getYesterdayNo1.php", body);
        script("api/kyaba_getYesterdayInfo.php", body);
        Util::checkKyabaData();
        ASSERT_TRUE(waitForIdleNetwork());
        EXPECT_EQ(Util::getDateKyabaYesterdayNo1(), 0) << body;
        EXPECT_TRUE(Util::getKyabaYesterdayMitsugiInfo().empty()) << body;
    }
}

TEST_F(ResumeChecksTest, DeeplyNestedOrOversizedRepliesAreRefusedWithoutACrash) {
    const std::string deep(150000, '[');
    script("api/kyaba_getYesterdayNo1.php", deep);
    script("api/kyaba_getYesterdayInfo.php", deep);
    // Here the 150000 brackets are closed again, so the text is well formed and its depth is the
    // reason to refuse it; the two club replies never close theirs.
    script("promo/getadpriority.php", deep + std::string(150000, ']'));
    Util::checkKyabaData();
    Util::getAdPriorityInfo();
    ASSERT_TRUE(waitForIdleNetwork());
    EXPECT_EQ(Util::getDateKyabaYesterdayNo1(), 0);

    // A well-formed reply longer than the cap counts as a failed request.
    Settings::getInstance().set("maxReplyBytes", "200");
    std::string rows;
    // Each row takes about 41 bytes, so ten rows come to more than 400, well past the cap of 200.
    for (int level = 1; level <= 10; ++level)
        rows += std::string(rows.empty() ? "" : ",") + "{\"level\":\"" + std::to_string(level) +
                "\",\"girl_no\":\"2\",\"money\":\"100\"}";
    script("api/kyaba_getYesterdayNo1.php",
           "{\"date\":\"" + std::to_string(Util::getDateInteger(-1)) + "\",\"no1_data\":[" + rows +
               "]}");
    Util::checkKyabaData();
    ASSERT_TRUE(waitForIdleNetwork());
    // Settings is one shared object, so the small cap would otherwise stay in force for code that
    // runs later.
    Settings::getInstance().set("maxReplyBytes", "1048576");
    EXPECT_EQ(Util::getDateKyabaYesterdayNo1(), 0);
}

TEST_F(ResumeChecksTest, AdPrioritiesAreReplacedOnlyByANonEmptyList) {
    const std::string two =
        "[{\"priority\":\"1\",\"adno\":\"3\",\"typeno\":\"1\",\"os\":\"2\"},"
        "{\"priority\":\"2\",\"adno\":\"5\",\"typeno\":\"1\",\"os\":\"2\"}]";
    script("promo/getadpriority.php", two);
    Util::getAdPriorityInfo();
    ASSERT_TRUE(waitForIdleNetwork());
    const auto stored = Util::getAdPriorityArray(1, 2);
    // Stops the test if nothing was stored, since the comparisons below would also hold between
    // two empty lists.
    ASSERT_EQ(stored.size(), 2u);
    // An empty list, a code, broken text and an object in place of a list: each must leave the
    // same entries in the same order.
    for (const char* keeps : {"[]", "-1", "not json", "{\"priority\":\"9\"}"}) {
        script("promo/getadpriority.php", keeps);
        Util::getAdPriorityInfo();
        ASSERT_TRUE(waitForIdleNetwork());
        EXPECT_EQ(Util::getAdPriorityArray(1, 2), stored) << keeps;
    }
    script("promo/getadpriority.php", "[{\"priority\":\"1\",\"adno\":\"7\",\"typeno\":\"1\",\"os\":\"2\"}]");
    Util::getAdPriorityInfo();
    ASSERT_TRUE(waitForIdleNetwork());
    // One entry and not three: the new list takes the place of both old rows.
    EXPECT_EQ(Util::getAdPriorityArray(1, 2).size(), 1u);
}
