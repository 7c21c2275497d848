// The result scene on the headless harness: lines one per tap with the tap lock, the
// failure's shake, wife and forced work, the game over, the way out for each outcome, and
// the moving-house talk around the life-level choice.
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "repayment/HensaiResultScene.h"
#include "repayment/HensaiResultType.h"
#include "repayment/UpgradeLayer.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "story/StoryScene.h"
#include "tests/repayment/RepaymentFixture.h"
#include "ui/LabelRPG.h"

using namespace engine;

namespace {

// Plays the result scene in simulated time: a test sets level, debt and outcome, opens the scene,
// taps through its lines and then taps once more to see how it leaves. State has to be set before
// opening. The way out is described by the background's slide, the length of the fade and whether
// an interstitial was asked for, and these together tell the outcomes apart. The moving-house
// tests go through the money lines first, then the talk, the choice layer and the closing line.
constexpr const char* kTable = "hensairesulttext";

// The helpers look nodes up by tag on each call and give null when the scene or the node is gone,
// so a test can check that something was removed without holding a pointer to it.
class HensaiResultSceneTest : public RepaymentFixture {
protected:
    Node* background() const {
        auto* scene = layer<HensaiResultScene>();
        return scene ? scene->getChildByTag(HensaiResultScene::kBackgroundTag) : nullptr;
    }
    Node* bgChild(int tag) const {
        Node* bg = background();
        return bg ? bg->getChildByTag(tag) : nullptr;
    }
    // Every line of the scene from the one on show to the last, tapping through.
    std::vector<std::string> readLines() {
        std::vector<std::string> lines{shownLine()};
        while (layer<HensaiResultScene>()->pendingLineCount() > 0) {
            nextLine();
            lines.push_back(shownLine());
        }
        return lines;
    }
    // Taps past the last line and reports where the scene goes.
    struct Leaving {
        float slideY = 0;  // the background's y change over the next 0.5 s
        float fade = 0;    // seconds of the transition, 0 when none came
        bool interstitial = false;
    };
    // Works only from the last line, since its single tap would otherwise just bring the next one.
    Leaving leave() {
        // Drops the commands sent so far, so that an interstitial found below was asked for by the
        // leaving itself.
        java->clearRecords();
        const float y = background()->getPositionY();
        nextLine();
        Leaving out;
        // The fade either starts with the tap or follows a slide. In the first case slideY stays 0
        // without being measured; in the second the scene gets 1.05 s in all to begin its
        // transition.
        if (!Director::getInstance()->isInTransition()) {
            harness->advance(0.5f);
            out.slideY = background()->getPositionY() - y;
            harness->advance(0.55f);
        }
        if (Director::getInstance()->isInTransition())
            out.fade = Director::getInstance()->getTransition()->getDuration();
        for (const std::string& word : java->commandWords())
            if (word == "show_interstitial") out.interstitial = true;
        return out;
    }
    static Rect frameRect(const std::string& name) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        // An unknown frame name gives an empty rect, so a comparison with a real sprite fails
        // instead of crashing.
        return frame ? frame->getRect() : Rect();
    }
};

TEST_F(HensaiResultSceneTest, TheFirstLineComesUntappedAndATapWaitsForTheLock) {
    HensaiResultScene* scene = openResult(HensaiResultType::kPaidWithMoney, 50000);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getLineCount(), 1);
    EXPECT_EQ(shownLine(), texts(kTable, {41})[0]);
    // The fallback of -5 would show if the key were missing, so this checks for a stored 0. The
    // outcome itself can still be read from its key after the scene has opened.
    EXPECT_EQ(store()->getIntegerForKey("hensai_money", -5), 0);
    EXPECT_EQ(store()->getIntegerForKey("hensai_result", 0), HensaiResultType::kPaidWithMoney);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial36"), 1);

    harness->advance(0.5f);
    harness->tap(Vec2{160, 100});  // inside the first 0.75 s: nothing
    EXPECT_EQ(scene->getLineCount(), 1);
    // Brings the time since opening to 0.8 s, just past the lock.
    harness->advance(0.3f);
    harness->tap(Vec2{160, 100});  // the first line is still typing; the next one comes
    EXPECT_EQ(scene->getLineCount(), 2);
    auto* label = dynamic_cast<LabelRPG*>(bgChild(HensaiResultScene::kLineTag));
    ASSERT_NE(label, nullptr);
    // The second line types itself out as well, so right after the tap it still has characters to
    // show.
    EXPECT_TRUE(label->isMessageRemain());
    EXPECT_EQ(shownLine(), texts(kTable, {45})[0]);
}

TEST_F(HensaiResultSceneTest, AnUnknownOutcomePlaysTheNotPaidLinesAndLeavesAsAPayment) {
    openResult(7);
    // Taken before any frame runs, so that even a small shake would show as a difference.
    const Vec2 home = bgChild(HensaiResultScene::kBoxTag)->getPosition();
    harness->frames(3);
    EXPECT_EQ(bgChild(HensaiResultScene::kBoxTag)->getPosition(), home);  // no shake
    EXPECT_EQ(readLines(), texts(kTable, {54, 58, 59, 60, 61, 62, 63}));
    EXPECT_EQ(bgChild(HensaiResultScene::kWifeTag), nullptr);
    EXPECT_FALSE(Util::isForceWork());
    // Only the lines are shared with a failure. The way out is that of a payment with debt left:
    // to the room, under the 2 s fade.
    const Leaving out = leave();
    EXPECT_FLOAT_EQ(out.fade, 2.0f);
    EXPECT_TRUE(out.interstitial);
    EXPECT_TRUE(arrivesAt<RoomScene>());
}

TEST_F(HensaiResultSceneTest, AFailureShakesCriesLeavesAndPushesTheShiftBack) {
    Util::setLevel(1);  // after the failure from level 2
    Util::setCurrentWorkNo(3);
    // Gives the running shift 100 s, the base for the remaining time checked further down.
    Util::setWorkEndTime(100);
    HensaiResultScene* scene = openResult(HensaiResultType::kNotPaid);
    const Vec2 home = bgChild(HensaiResultScene::kBoxTag)->getPosition();
    harness->frames(2);
    EXPECT_NE(bgChild(HensaiResultScene::kBoxTag)->getPosition(), home);
    nextLine();
    EXPECT_EQ(bgChild(HensaiResultScene::kWifeTag), nullptr);
    nextLine();
    auto* wife = dynamic_cast<Sprite*>(bgChild(HensaiResultScene::kWifeTag));
    ASSERT_NE(wife, nullptr);
    // The level has already dropped to 1, yet the portrait is that of level 2, the home she is
    // leaving. It is therefore chosen by the current level plus one.
    EXPECT_EQ(wife->getTextureRect(), frameRect("level2_wife_3.png"));
    EXPECT_EQ(wife->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(Util::isForceWork());

    nextLine();
    EXPECT_EQ(scene->getLineCount(), 4);
    EXPECT_EQ(wife->getTextureRect(), frameRect("level2_wife_5.png"));
    // The forced work starts with the fourth line and not when the scene opens; on the third it
    // was still off.
    EXPECT_TRUE(Util::isForceWork());
    EXPECT_EQ(Util::getForceWorkTimeRemainSec(), 300);
    // The shift is moved back by the whole forced work: 100 + 300 = 400 s.
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), 400);
    // Long enough for her exit to finish. The node is then removed and not just hidden, so wife
    // must not be used from here on.
    harness->advance(3.6f);
    EXPECT_EQ(bgChild(HensaiResultScene::kWifeTag), nullptr);
    EXPECT_EQ(readLines().size(), 4u);  // lines 4 to 7

    const Leaving out = leave();
    // A failure slides the background down, towards smaller y, where a move to a bigger home
    // slides it up.
    EXPECT_LT(out.slideY, -100);
    EXPECT_FLOAT_EQ(out.fade, 0.5f);
    EXPECT_TRUE(out.interstitial);
}

TEST_F(HensaiResultSceneTest, WithoutAShiftOnlyTheForcedWorkStarts) {
    Util::setLevel(3);
    openResult(HensaiResultType::kNotPaid);
    // Three taps lead from the first line to the fourth, where the forced work starts.
    for (int i = 0; i < 3; ++i) nextLine();
    EXPECT_TRUE(Util::isForceWork());
    // -1 means that no shift is running. The push back must not create one out of nothing.
    EXPECT_EQ(Util::getCurrentWorkRemainSec(), -1);
}

TEST_F(HensaiResultSceneTest, AFailureToLevelZeroEndsTheGameWithoutTheWife) {
    Util::setLevel(0);
    Util::setClearCount(5);
    HensaiResultScene* scene = openResult(HensaiResultType::kNotPaid);
    EXPECT_TRUE(scene->isGameOver());
    // Four lines in place of seven. The wife and the forced work belong to the longer version, so
    // neither appears here.
    EXPECT_EQ(readLines(), texts(kTable, {54, 55, 56, 57}));
    EXPECT_EQ(bgChild(HensaiResultScene::kWifeTag), nullptr);
    EXPECT_FALSE(Util::isForceWork());
    const Leaving out = leave();
    EXPECT_FLOAT_EQ(out.fade, 1.0f);
    EXPECT_FALSE(out.interstitial);
    ASSERT_TRUE(arrivesAt<StoryScene>());
    EXPECT_TRUE(layer<StoryScene>()->isGameOverStory());
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(store()->getBoolForKey("isGameOver", true));  // taken by the story
    // By this point the player has been given a new start: the level has gone from 0 to 5.
    EXPECT_EQ(Util::getLevel(), 5);
    EXPECT_EQ(Util::getMoney(), 70000);
}

// One outcome that ends without the moving-house talk, and the exit expected for it. The name
// becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct LeavingCase {
    const char* name;
    int resultType;
    int level;
    int debt;
    bool ending;  // to the ending story, else the room
    float fade;
    bool interstitial;
};

class HensaiLeavingTest : public HensaiResultSceneTest,
                          public testing::WithParamInterface<LeavingCase> {};

TEST_P(HensaiLeavingTest, EachOutcomeLeavesItsWay) {
    const LeavingCase& c = GetParam();
    Util::setLevel(c.level);
    Util::setSyakin(c.debt);
    openResult(c.resultType, 1000);
    // Runs to the last line first, because leave() expects nothing to be pending.
    readLines();
    const Leaving out = leave();
    EXPECT_FLOAT_EQ(out.slideY, 0);
    EXPECT_FLOAT_EQ(out.fade, c.fade);
    EXPECT_EQ(out.interstitial, c.interstitial);
    if (c.ending) {
        ASSERT_TRUE(arrivesAt<StoryScene>());
        EXPECT_FALSE(layer<StoryScene>()->isGameOverStory());
    } else {
        EXPECT_TRUE(arrivesAt<RoomScene>());
    }
}

// A debt of 0 or less leads to the ending under a 1 s fade with no interstitial, whatever the
// outcome; debt left leads to the room under 2 s with one. Level ten is listed because a money
// payment there goes straight to the room, while at levels 0, 5, 6 and 9 it opens the talk tested
// below.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, HensaiLeavingTest,
    testing::Values(LeavingCase{"MoneyClearsTheDebt", 1, 5, 0, true, 1.0f, false},
                    LeavingCase{"HelpClearsTheDebt", 2, 5, 0, true, 1.0f, false},
                    LeavingCase{"WingsClearTheDebt", 3, 3, -10, true, 1.0f, false},
                    LeavingCase{"HelpLeavesDebt", 2, 5, 1, false, 2.0f, true},
                    LeavingCase{"WingsLeaveDebt", 3, 5, 1, false, 2.0f, true},
                    LeavingCase{"MoneyAtLevelTen", 1, 10, 1, false, 2.0f, true},
                    LeavingCase{"UnknownOutcomeClearsTheDebt", 7, 5, 0, true, 1.0f, false}),
    [](const testing::TestParamInfo<LeavingCase>& info) { return std::string(info.param.name); });

// The moving-house talk: the money lines, the two opening lines with the wife's portrait,
// the choice, then the closing line.
class MovingTalkTest : public HensaiResultSceneTest {
protected:
    // Leaves the scene on the first line of the talk. The debt stays far above 0, because a
    // cleared debt would play other lines and go to the ending. The last tap is the one that
    // passes from the money lines into the talk.
    void openAtLevel(int level, int clears) {
        Util::setLevel(level);
        Util::setClearCount(clears);
        Util::setSyakin(2000000);
        openResult(HensaiResultType::kPaidWithMoney, 50000);
        EXPECT_EQ(readLines(), texts(kTable, {41, 45, 46}));
        nextLine();
    }
    // The two opening lines, then the choice comes up.
    std::vector<std::string> talkUntilTheChoice() {
        std::vector<std::string> lines = readLines();
        nextLine();
        EXPECT_NE(choice(), nullptr);
        return lines;
    }
};

TEST_F(MovingTalkTest, DeclinedAtLevelFiveClosesWithTheStayedLine) {
    openAtLevel(5, 0);
    EXPECT_EQ(talkUntilTheChoice(), texts(kTable, {17, 18}));
    EXPECT_EQ(bgChild(HensaiResultScene::kBoxTag)->getChildren().size(), 1u);  // the portrait
    // Waits out the 0.75 s tap lock, so that it is the open choice that stops the next tap and not
    // the lock.
    harness->advance(1.0f);
    harness->tap(Vec2{160, 300});  // taps on the scene do nothing while the choice is up
    EXPECT_NE(choice(), nullptr);
    press("skip");
    EXPECT_EQ(choice(), nullptr);
    // Skipping brings the closing line at once, with no further tap. Key 19 is the third of group
    // 5.
    EXPECT_EQ(shownLine(), texts(kTable, {19})[0]);
    const Leaving out = leave();
    EXPECT_FLOAT_EQ(out.slideY, 0);
    EXPECT_FLOAT_EQ(out.fade, 0.5f);
    EXPECT_TRUE(out.interstitial);
    EXPECT_EQ(Util::getLevel(), 5);
}

TEST_F(MovingTalkTest, DeclinedAtLevelSixClosesByTheClearCount) {
    // Both closings come from group 6, whose keys are 21 to 25: the fifth without a clear, the
    // third with one. The scene is opened anew for each pair.
    for (const auto& [clears, key] : {std::pair{0, 25}, std::pair{1, 23}}) {
        openAtLevel(6, clears);
        EXPECT_EQ(talkUntilTheChoice(), texts(kTable, {21, 22}));
        press("skip");
        EXPECT_EQ(shownLine(), texts(kTable, {key})[0]) << "clears " << clears;
    }
}

TEST_F(MovingTalkTest, MovedUpFromSixClosesWithTheStartGroupAndSlidesUp) {
    openAtLevel(6, 1);
    talkUntilTheChoice();
    harness->advance(0.1f);
    press("level7");
    harness->advance(0.6f);
    press("yes");
    EXPECT_EQ(Util::getLevel(), 7);
    // The choice closes by itself after the yes, within 1.5 s, and the closing line is up by then.
    EXPECT_TRUE(harness->advanceUntil([this] { return choice() == nullptr; }, 1.5f));
    // Key 24 is the fourth line of group 6. The talk stays with the level it started from,
    // although the level is already 7.
    EXPECT_EQ(shownLine(), texts(kTable, {24})[0]);
    const Leaving out = leave();
    // The background moves towards larger y, so the direction of the slide tells a move up from a
    // failure.
    EXPECT_GT(out.slideY, 100);
    EXPECT_FLOAT_EQ(out.fade, 0.5f);
    EXPECT_TRUE(out.interstitial);
}

TEST_F(MovingTalkTest, MovedUpToTenLeavesUnderTheLongFadeWithoutASlide) {
    openAtLevel(9, 4);
    talkUntilTheChoice();
    harness->advance(0.1f);
    press("level10");
    harness->advance(0.6f);
    press("yes");
    EXPECT_TRUE(harness->advanceUntil([this] { return choice() == nullptr; }, 1.5f));
    // Key 39 is the fourth of group 9, again the group of the level at the start.
    EXPECT_EQ(shownLine(), texts(kTable, {39})[0]);
    const Leaving out = leave();
    // Reaching level ten is the exception among the moves up: no slide, and 2 s of fade instead of
    // 0.5 s.
    EXPECT_FLOAT_EQ(out.slideY, 0);
    EXPECT_FLOAT_EQ(out.fade, 2.0f);
}

TEST_F(MovingTalkTest, AMoneyPaymentAtLevelZeroTalksWithTheFixedLines) {
    openAtLevel(0, 0);
    // Group 0 does not come from the text table, so the lines are compared with literal texts and
    // not looked up by key.
    EXPECT_EQ(talkUntilTheChoice(),
              (std::vector<std::string>{"えっと...", "そろそろ引っ越ししたいな。"}));
}

}  // namespace
