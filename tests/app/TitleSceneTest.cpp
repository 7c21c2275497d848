// The title: the apology gift (credited once, acknowledged, shown in a popup that a tap
// closes), replies that are no gift, and the tap that starts the opening or the room.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include "app/OwabiReply.h"
#include "app/TitleScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/label/Label.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "story/StoryScene.h"
#include "tests/app/AppFixture.h"
#include "ui/ModalLayer.h"

using namespace engine;

// Checks the title from its gift check to the tap that leaves it. The setup registers one player
// with 5 wings and then clears the recorded requests, so that the counts concern the title alone.
// The title asks getowabi for a gift, and an accepted one is added to the wings, marked under its
// number, acknowledged through retowabi and shown in a popup. Tests seed or script the server
// first and then call openTitle, after which wings, requests and popup can be read.
class TitleSceneTest : public AppFixture {
protected:
    static constexpr int kUno = 7;

    void SetUp() override {
        AppFixture::SetUp();
        startRegistered(kUno);
        Util::setGoldWing(5);
        // Waiting has to come before clearing: a request still under way from the registration
        // would otherwise be recorded after the clear and spoil the counts.
        ASSERT_TRUE(waitForIdleNetwork());
        server->clearRequests();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("parts1.plist");
    }
    void TearDown() override {
        Audio::getInstance()->setBackend(nullptr);  // back to the default after a recording
        AppFixture::TearDown();
    }
    // Runs a new title and waits until its gift check has ended.
    TitleScene* openTitle() {
        harness->run(TitleScene::createScene());
        auto* title = layer<TitleScene>();
        EXPECT_NE(title, nullptr);
        if (!title) return nullptr;
        // Two waits are needed: the title can be ready while the acknowledgement is still on its
        // way, and the tests count that request. On failure the method records it and returns
        // null, so callers that use the result check it first.
        EXPECT_TRUE(waitFor([title] { return title->isReady(); }));
        EXPECT_TRUE(waitForIdleNetwork());
        return title;
    }
    Node* popup() const { return find(std::to_string(TitleScene::kPopupTag)); }
    void tapScreen() { harness->tap(Vec2{160, 100}); }
};

TEST_F(TitleSceneTest, AGiftIsCreditedAcknowledgedAndShownOnce) {
    // The server hands out the gift's number, which the acknowledgement must send back.
    const int ono = server->seedOwabi(kUno, "お詫び", "ご迷惑をおかけしました", 3);
    TitleScene* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Util::getGoldWing(), 8);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(requestCount("api/retowabi.php"), 1u);
    EXPECT_EQ(lastBody("api/retowabi.php"), "uno=7&ono=" + std::to_string(ono));
    EXPECT_EQ(lastBody("api/getowabi.php"), "uno=7");

    tapScreen();  // closes the popup only
    EXPECT_EQ(popup(), nullptr);
    // The popup takes the tap for itself, so closing it does not also start the game.
    EXPECT_FALSE(title->isTapped());

    openTitle();  // the server no longer offers it
    EXPECT_EQ(Util::getGoldWing(), 8);
    EXPECT_EQ(popup(), nullptr);
}

TEST_F(TitleSceneTest, ALostAcknowledgementNeverCreditsTheGiftTwice) {
    server->seedOwabi(kUno, "お詫び", "本文", 3);
    // The 500 is sent once, so the server keeps offering the gift although its wings are already
    // credited.
    server->setScript("api/retowabi.php", {"", 500, 0, 1});  // the first acknowledgement is lost
    openTitle();
    EXPECT_EQ(Util::getGoldWing(), 8);

    // The stored mark for this gift number is what stops a second credit. The acknowledgement is
    // still repeated, or the server would offer the gift forever.
    openTitle();  // offered again: acknowledged again, not credited, no popup
    EXPECT_EQ(Util::getGoldWing(), 8);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(requestCount("api/retowabi.php"), 2u);

    // Cleared so that the zero below speaks for the third title alone: the second acknowledgement
    // got through and nothing is left to confirm.
    server->clearRequests();
    openTitle();
    EXPECT_EQ(requestCount("api/retowabi.php"), 0u);
    EXPECT_EQ(Util::getGoldWing(), 8);
}

TEST_F(TitleSceneTest, AGiftWhoseWingsCannotBeWrittenLeavesNoMarkAndIsOfferedAgain) {
    const int ono = server->seedOwabi(kUno, "お詫び", "本文", 3);
    // The trigger makes every update of gold_wing fail, as a full disk would. The credit and its
    // mark must then both be absent and no acknowledgement sent, because an acknowledged gift is
    // not offered again and the wings would be lost.
    executeOn("app.db",
                  "CREATE TRIGGER full BEFORE UPDATE OF gold_wing ON user_status "
                  "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    openTitle();
    EXPECT_EQ(Util::getGoldWing(), 5);
    EXPECT_EQ(Util::getUserDefaultInt(TitleScene::owabiCreditedKey(ono)), 0);
    EXPECT_EQ(requestCount("api/retowabi.php"), 0u);
    EXPECT_EQ(popup(), nullptr);

    executeOn("app.db", "DROP TRIGGER full");
    openTitle();
    EXPECT_EQ(Util::getGoldWing(), 8);
    EXPECT_EQ(Util::getUserDefaultInt(TitleScene::owabiCreditedKey(ono)), 1);
    EXPECT_EQ(requestCount("api/retowabi.php"), 1u);
}

TEST_F(TitleSceneTest, ALongApologyMessageStaysOnItsPanel) {
    std::string message;
    // 40 repeats of a 12-character sentence make 480 characters, far more than the panel holds at
    // the normal size.
    for (int i = 0; i < 40; ++i) message += "ご迷惑をおかけしました。";
    server->seedOwabi(kUno, "お詫び", message, 3);
    openTitle();
    ASSERT_NE(popup(), nullptr);
    Node* panel = nullptr;
    Label* shown = nullptr;
    // The message label sits two levels below the popup. Its length of over 100 characters tells
    // it from the short title and other labels.
    for (Node* node : popup()->getChildren())
        for (Node* child : node->getChildren())
            if (auto* label = dynamic_cast<Label*>(child); label && label->getStringLength() > 100) {
                panel = node;
                shown = label;
            }
    ASSERT_NE(shown, nullptr);
    const Size p = panel->getContentSize();
    const Size m = shown->getContentSize();
    EXPECT_LE(m.width, p.width);
    // Centre minus half the height is the label's lower edge in panel coordinates, so 0 or more
    // means it does not run out at the bottom.
    EXPECT_GE(shown->getPositionY() - m.height / 2, 0);
    EXPECT_LT(shown->getFontSize(), 15);  // shrunk to fit
}

TEST_F(TitleSceneTest, AGiftPastTheIntRangeIsHeldAtIt) {
    // INT_MAX - 1 plus 3 would overflow an int, so the sum has to be limited before it is stored.
    Util::setGoldWing(INT_MAX - 1);
    server->seedOwabi(kUno, "お詫び", "本文", 3);
    openTitle();
    EXPECT_EQ(Util::getGoldWing(), INT_MAX);
}

class NoGiftReplyTest : public TitleSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(NoGiftReplyTest, MakesTheTitleReadyWithNothingGiven) {
    server->setScript("api/getowabi.php", {GetParam(), 200, 0, 1});
    TitleScene* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isReady());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(Util::getGoldWing(), 5);
    EXPECT_EQ(requestCount("api/retowabi.php"), 0u);
}

// Each body fails in its own way: an object where an array is expected, an element that is no
// object, missing fields, addpoint as a number instead of a string, and a gift cut off before its
// closing brackets.
INSTANTIATE_TEST_SUITE_P(
    Replies, NoGiftReplyTest,
    ::testing::Values("", "-999", "[]", "not json", "{\"owabi_no\":\"1\"}", "[1]", "[{\"title\":\"t\"}]",
                      "[{\"owabi_no\":\"1\",\"title\":\"t\",\"message\":\"m\",\"addpoint\":3}]",
                      "[{\"owabi_no\":\"1\",\"title\":\"t\",\"message\":\"m\",\"addpoint\":\"3\"", "[[[[[["));

TEST_F(TitleSceneTest, ServerErrorMakesTheTitleReady) {
    server->setScript("api/getowabi.php", {"oops", 500, 0, 1});
    TitleScene* title = openTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(popup(), nullptr);
}

TEST(OwabiReplyTest, UsesOnlyTheFirstGiftAndReadsNumbersAsTheCLibraryDoes) {
    // Text without leading digits reads as 0 and does not spoil the gift, so "abc" gives a gift of
    // no wings. "12wings" below reads as 12.
    OwabiReply two = OwabiReply::parse(
        "[{\"owabi_no\":\"4\",\"title\":\"a\",\"message\":\"b\",\"addpoint\":\"abc\"},"
        "{\"owabi_no\":\"5\",\"title\":\"c\",\"message\":\"d\",\"addpoint\":\"9\"}]");
    EXPECT_EQ(two.kind, OwabiReply::Kind::Gift);
    EXPECT_EQ(two.owabiNo, 4);
    EXPECT_EQ(two.addpoint, 0);
    EXPECT_EQ(two.title, "a");
    EXPECT_EQ(OwabiReply::parse("[{\"owabi_no\":\"4x\",\"title\":\"\",\"message\":\"\",\"addpoint\":\"12wings\"}]").addpoint,
              12);
    EXPECT_EQ(OwabiReply::parse("-999").kind, OwabiReply::Kind::Maintenance);
    // Here the reading departs from atoi, which would give -9: a negative gift is held at 0, so it
    // cannot take wings away.
    EXPECT_EQ(OwabiReply::parse("[{\"owabi_no\":\"4\",\"title\":\"\",\"message\":\"\",\"addpoint\":\"-9\"}]").addpoint,
              0);
}

TEST(OwabiReplyTest, DeepNestingIsNoGiftAndNoCrash) {
    // A parser that recurses once per bracket could exhaust the stack at this depth, so such input
    // has to be refused by its nesting.
    EXPECT_EQ(OwabiReply::parse(std::string(150000, '[')).kind, OwabiReply::Kind::None);
    EXPECT_EQ(OwabiReply::parse(std::string(150000, '{')).kind, OwabiReply::Kind::None);
    // Brackets inside strings do not count.
    const OwabiReply quoted = OwabiReply::parse("[{\"owabi_no\":\"1\",\"title\":\"" +
                                                std::string(100, '[') +
                                                "\",\"message\":\"m\",\"addpoint\":\"2\"}]");
    EXPECT_EQ(quoted.kind, OwabiReply::Kind::Gift);
    EXPECT_EQ(quoted.addpoint, 2);
}

TEST_F(TitleSceneTest, FirstTapPlaysTheOpeningAndLaterRunsGoToTheRoom) {
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The audio object takes ownership in the next step, so this plain pointer is valid only until
    // TearDown replaces the backend.
    RecordingAudioBackend* sounds = backend.get();
    Audio::getInstance()->setBackend(std::move(backend));
    // The 400 holds the reply back, which leaves time to tap while the check is still running.
    server->setScript("api/getowabi.php", {"[]", 200, 400, 1});  // a slow check
    harness->run(TitleScene::createScene());
    auto* title = layer<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(labelText(std::to_string(TitleScene::kTapMessageTag)), text("titletext", 1));
    tapScreen();  // before the check ends: nothing
    EXPECT_FALSE(title->isTapped());
    ASSERT_TRUE(waitFor([title] { return title->isReady(); }));
    harness->advance(0.6f);
    EXPECT_EQ(labelText(std::to_string(TitleScene::kTapMessageTag)), text("titletext", 2));

    tapScreen();
    // The second tap must change nothing, and the single sound effect counted below shows it.
    tapScreen();
    EXPECT_TRUE(title->isTapped());
    const auto effects = sounds->entriesOf(RecordingAudioBackend::Call::PlayEffect);
    ASSERT_EQ(effects.size(), 1u) << "one tap sound, from the generated assets";
    EXPECT_TRUE(effects[0].path.ends_with("/sound/se/infl.mp3")) << effects[0].path;
    ASSERT_TRUE(waitForScene<StoryScene>());
    EXPECT_TRUE(layer<StoryScene>()->isOpening());
    // The request to play the opening has been used up and the opening is marked as seen, which is
    // why the next title leads to the room.
    EXPECT_FALSE(store()->getBoolForKey("isOpening", false));
    EXPECT_EQ(Util::getUserDefaultInt("show_opening"), 1);
    EXPECT_EQ(Util::getCurrentScene(), 1);

    openTitle();
    tapScreen();
    ASSERT_TRUE(waitForScene<RoomScene>());
}

TEST_F(TitleSceneTest, AnUnregisteredPlayerIsReadyAtOnceWithoutARequest) {
    Util::initApp();
    // The old harness is destroyed before the new one is built. Assigning directly would construct
    // the second while the first still exists.
    harness.reset();  // a fresh writable directory: nobody registered
    harness = std::make_unique<testing_support::Harness>();
    Util::initApp();
    server->clearRequests();
    harness->run(TitleScene::createScene());
    auto* title = layer<TitleScene>();
    ASSERT_NE(title, nullptr);
    // Read without any wait: with no user number there is nothing to ask the server, so readiness
    // does not depend on a reply.
    EXPECT_TRUE(title->isReady());
    harness->advance(0.2f);
    EXPECT_EQ(requestCount("api/getowabi.php"), 0u);
}
