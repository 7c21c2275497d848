// Yesterday's ranking: what its replies read as, the request each page sends, what a page
// draws, and replies that come late, fail or make no sense.
#include <gtest/gtest.h>

#include "club/ClubTexts.h"
#include "club/KyabaRankingScene.h"
#include "club/KyabaScene.h"
#include "club/RankingReply.h"
#include "engine/label/Label.h"
#include "state/Util.h"
#include "tests/club/ClubFixture.h"

using namespace engine;

// One reply body with what must be read from it. When read is false the numbers are not looked at,
// and firstRowMoney counts only when rows is above 0.
struct ReplyCase {
    const char* name;
    const char* body;
    bool read;        // a reply at all
    int rank, money;  // top level
    size_t rows;
    int firstRowMoney;  // when there are rows
};

class RankingReplyTest : public ::testing::TestWithParam<ReplyCase> {};

// Parses the body without a server or scene. The result is an optional: empty means that no reply
// could be made of the text, while a reply with zeros is still a reply.
TEST_P(RankingReplyTest, ReadsWhatTheServerSent) {
    const ReplyCase& c = GetParam();
    const std::optional<RankingReply> reply = RankingReply::parse(c.body);
    ASSERT_EQ(reply.has_value(), c.read);
    // For the cases that expect no reply the test ends here, since the fields of an empty optional
    // must not be touched.
    if (!reply) return;
    EXPECT_EQ(reply->rank, c.rank);
    EXPECT_EQ(reply->money, c.money);
    // Fatal on purpose, because the first row is read by index below.
    ASSERT_EQ(reply->rows.size(), c.rows);
    if (c.rows > 0) {
        EXPECT_EQ(reply->rows[0].money, c.firstRowMoney);
    }
}

// Any JSON object is a reply: missing keys and text such as "first" become 0, and ranking_data
// that is absent or not an array gives no rows. Numbers are accepted with or without quotes. The
// body -999 is valid JSON but no object, so it is refused like HTML, an array or an empty body.
// The last argument names each test after its case, so names must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Replies, RankingReplyTest,
    ::testing::Values(
        ReplyCase{
            "Unranked",
            R"({"uno":"7","rank":"0","money":"0","ranking_data":[{"uno":"3","name":"a","rank":"1","money":"500"}]})",
            true, 0, 0, 1, 500},
        ReplyCase{"NoRows", R"({"uno":"7","rank":"2","money":"1200"})", true, 2, 1200, 0, 0},
        ReplyCase{"EmptyRows", R"({"uno":"7","rank":"2","money":"1200","ranking_data":[]})", true,
                  2, 1200, 0, 0},
        ReplyCase{
            "NumbersForStrings",
            R"({"uno":7,"rank":3,"money":900,"ranking_data":[{"uno":1,"name":"b","rank":1,"money":4000}]})",
            true, 3, 900, 1, 4000},
        ReplyCase{"NonNumericString", R"({"uno":"x","rank":"first","money":"lots"})", true, 0, 0, 0,
                  0},
        ReplyCase{"RowsNotAnArray",
                  R"({"uno":"7","rank":"1","money":"10","ranking_data":{"uno":"7"}})", true, 1, 10,
                  0, 0},
        ReplyCase{"KeysMissing", R"({})", true, 0, 0, 0, 0},
        ReplyCase{"Maintenance", "-999", false, 0, 0, 0, 0},
        ReplyCase{"NotJson", "<html>busy</html>", false, 0, 0, 0, 0},
        ReplyCase{"NotAnObject", R"(["uno","rank"])", false, 0, 0, 0, 0},
        ReplyCase{"Empty", "", false, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the real ranking scene against the test server. A test scripts the reply or seeds the
// server's data, opens a page, waits until the network is idle and then looks for labels by their
// text. The heading serves as the sign that a reply has been drawn.
class RankingSceneTest : public ClubFixture {
protected:
    // Used both to script replies and to list the requests received, so the two stay on the same
    // endpoint.
    static constexpr const char* kPath = "api/kyaba_getRanking.php";

    // The ranking pushed over the entrance, as its button does.
    KyabaRankingScene* openRanking(int club) {
        // The entrance must be running first, since the ranking is pushed over it and the back
        // button returns to it.
        runEntrance();
        // These keys hand the club and type to the scene. It reads and zeroes them, so they have
        // to be written before it is created.
        store()->setIntegerForKey("kyaba_ranking_shop_no", club);
        store()->setIntegerForKey("kyaba_ranking_type", 2);
        Director::getInstance()->pushScene(KyabaRankingScene::createScene());
        return waitForLayer<KyabaRankingScene>();
    }
    // Replaces the answer for the ranking path and must be called before the page that asks for it
    // opens. Without a script the server answers from its seeded data. A delay keeps the reply on
    // its way while the test changes page or scene.
    void script(const std::string& body, int status = 200, int delayMs = 0) {
        standin::ScriptedReply reply;
        reply.body = body;
        reply.status = status;
        reply.delayMs = delayMs;
        server->setScript(kPath, reply);
    }
    // Compares the whole text, so a label that only contains it is not found. Gives null when
    // there is none, which the tests use to check that nothing was drawn.
    Label* labelOf(const std::string& text) const {
        for (Label* label : all<Label>(background()))
            if (label->getString() == text) return label;
        return nullptr;
    }
    std::string heading() const { return text("kyabatext", ClubTextKey::kRankingHeading); }
    std::string rank(int r) const {
        return Util::formatText(text("kyabatext", ClubTextKey::kRankFormat), r);
    }
    // The first hostess button is on the list page and not on a hostess's own page, so its image
    // tells the two apart.
    bool onListPage() const { return itemOfFrame(background(), "kyabajo1.png") != nullptr; }
};

TEST_F(RankingSceneTest, TheKeysAreReadAndZeroedAndBothPagesCarryYesterdaysTitle) {
    KyabaRankingScene* ranking = openRanking(1);
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->getClubLevel(), 1);
    // The default of -1 tells a key that was written as 0 from one that is missing.
    EXPECT_EQ(store()->getIntegerForKey("kyaba_ranking_shop_no", -1), 0);
    EXPECT_EQ(store()->getIntegerForKey("kyaba_ranking_type", -1), 0);
    // The month is written without a leading zero. The fixed day only holds while the fixture's
    // clock stands at the day after it.
    const std::string title = "2026/3/14" + text("kyabatext", ClubTextKey::kRankingTitle);
    EXPECT_NE(labelOf(title), nullptr);
    for (const char* name : {"みく", "あやね", "りょうこ"})
        EXPECT_TRUE(hasText(background(), name)) << name;
    script(R"({"uno":"7","rank":"0","money":"0"})");
    ranking->showRankingList(1);
    // Looked up without waiting for the network: the title belongs to the page and does not depend
    // on the reply.
    EXPECT_NE(labelOf(title), nullptr);
}

TEST_F(RankingSceneTest, APageAsksTheServerEachTimeItOpens) {
    // Seeds one gift of 3000 to hostess 2 in club 1, which makes the player first in her ranking.
    server->seedYesterdayGift(kUno, 1, 2, 3000);
    KyabaRankingScene* ranking = openRanking(1);
    tapFrame("kyabajo2.png");
    harness->advance(0.35f);
    ASSERT_TRUE(waitForIdleNetwork());
    // Opens the same page a second time. Two requests must be counted, so the first reply is not
    // kept and used again.
    ranking->showRankingList(2);
    ASSERT_TRUE(waitForIdleNetwork());
    const auto requests = server->requestsTo(kPath);
    ASSERT_EQ(requests.size(), 2u);
    // Compared as one string, so the order of the fields counts as well. The page number is sent
    // as gno and the club as level.
    EXPECT_EQ(requests[0].body, "uno=7&level=1&gno=2&type=2");
    EXPECT_NE(labelOf(heading()), nullptr);
    // Texts 5 and 6 are joined by two spaces and then filled with rank 1 and the amount, grouped
    // as 3,000.
    EXPECT_TRUE(
        hasText(background(),
                Util::formatText(text("kyabatext", 5) + "  " + text("kyabatext", 6), 1, "3,000")));
}

TEST_F(RankingSceneTest, RowsShowRankNameAndMoneyWithTheRepliesOwnRowInRed) {
    // The reply names user 12, while the player's own request sends 7. The red row must therefore
    // be picked by the uno in the reply.
    script(R"({"uno":"12","rank":"0","money":"0","ranking_data":[)"
           R"({"uno":"3","name":"あいうえお","rank":"1","money":"9000"},)"
           R"({"uno":"12","name":"あいうえおか","rank":"2","money":"5000"},)"
           R"({"uno":"4","name":"あいうえおかきく","rank":"3","money":"1200"},)"
           R"({"uno":"5","name":"あいうえおかきくけ","rank":"4","money":"100"}]})");
    KyabaRankingScene* ranking = openRanking(1);
    ranking->showRankingList(1);
    ASSERT_TRUE(waitForIdleNetwork());
    // The top-level rank of 0 decides this text, even though the rows list the same user in second
    // place.
    ASSERT_NE(labelOf(text("kyabatext", ClubTextKey::kRankingUnranked)), nullptr);
    // The size goes by characters, not bytes: five give 20, six and eight give 16, nine give 14.
    // The names sit on both sides of each step.
    const std::pair<const char*, float> sizes[] = {{"あいうえお", 20},
                                                   {"あいうえおか", 16},
                                                   {"あいうえおかきく", 16},
                                                   {"あいうえおかきくけ", 14}};
    for (auto [name, size] : sizes) {
        Label* label = labelOf(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_FLOAT_EQ(label->getFontSize(), size) << name;
    }
    const Color4B red{255, 0, 0, 255}, white{255, 255, 255, 255};
    // The whole row turns red, so its name, rank and money are each checked. The row above shows
    // that the others stay white.
    EXPECT_EQ(labelOf("あいうえおか")->getTextColor(), red);
    EXPECT_EQ(labelOf(rank(2))->getTextColor(), red);
    EXPECT_EQ(labelOf("¥5,000")->getTextColor(), red);
    EXPECT_EQ(labelOf("あいうえお")->getTextColor(), white);
    EXPECT_EQ(labelOf("¥9,000")->getTextColor(), white);
    // The y axis points up, so the better rank has the larger y.
    EXPECT_GT(labelOf(rank(1))->getPositionY(), labelOf(rank(2))->getPositionY());
}

TEST_F(RankingSceneTest, FailedAndSenselessRepliesLeaveTheTitleAndAWorkingBackButton) {
    // A server error, the bare code -999, text that is no JSON and JSON that is no object must all
    // end the same way.
    const std::pair<const char*, int> replies[] = {
        {"", 500}, {"-999", 200}, {"not json", 200}, {"[1,2]", 200}};
    KyabaRankingScene* ranking = openRanking(1);
    for (auto [body, status] : replies) {
        script(body, status);
        ranking->showRankingList(1);
        ASSERT_TRUE(waitForIdleNetwork());
        // Lets the scene handle the answer before the test looks for a heading that must not be
        // there.
        harness->frames(2);
        EXPECT_EQ(labelOf(heading()), nullptr) << body;
        tapFrame("button4.png");
        EXPECT_TRUE(onListPage()) << body;
    }
    // Back has two steps: from a hostess's page to the list, and from the list to the entrance.
    tapFrame("button4.png");
    EXPECT_NE(waitForLayer<KyabaScene>(), nullptr);
}

TEST_F(RankingSceneTest, AReplyForAPageNoLongerShownDrawsNothing) {
    // 300 ms leave enough time to go back while the request is still open.
    script(R"({"uno":"7","rank":"1","money":"100"})", 200, 300);
    KyabaRankingScene* ranking = openRanking(1);
    ranking->showRankingList(1);
    tapFrame("button4.png");  // back to the list before the reply
    ASSERT_TRUE(onListPage());
    // The late reply has to arrive before the check, or the missing heading would say nothing.
    ASSERT_TRUE(waitForIdleNetwork());
    harness->frames(2);
    EXPECT_EQ(labelOf(heading()), nullptr);
    ranking->showRankingList(2);  // a second page, the first reply late
    ranking->showRankingList(3);
    ASSERT_TRUE(waitForIdleNetwork());
    // Both replies arrive but only the one for page 3 may draw. The reply has no rows, so three
    // labels are all there can be, and drawing the first one too would give more.
    EXPECT_EQ(all<Label>(background()).size(), 1u + 1u + 1u);  // title, heading, own result
}

TEST_F(RankingSceneTest, AReplyAfterThePopNeverReachesTheGoneScene) {
    script(R"({"uno":"7","rank":"1","money":"100"})", 200, 300);
    KyabaRankingScene* ranking = openRanking(1);
    ranking->showRankingList(1);
    // Pops the scene with its request still open. The reply then arrives when the layer that asked
    // has gone and must not be delivered to it.
    Director::getInstance()->popScene();
    ASSERT_NE(waitForLayer<KyabaScene>(), nullptr);
    ASSERT_TRUE(waitForIdleNetwork());
    // Some frames for the reply to be handed out. The entrance must still be standing afterwards,
    // without a ranking heading.
    harness->frames(3);
    EXPECT_NE(layer<KyabaScene>(), nullptr);
    EXPECT_EQ(labelOf(heading()), nullptr);
}
