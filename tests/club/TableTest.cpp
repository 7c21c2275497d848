// A hostess's table: the action it spends, her talk, the bubble and the hearts, the first
// tutorial's timing, the club's music and the way back.
#include <gtest/gtest.h>

#include <algorithm>

#include "club/ClubTexts.h"
#include "club/KyabaFloorScene.h"
#include "club/KyabaScene.h"
#include "engine/label/Label.h"
#include "state/KyabaData.h"
#include "state/Util.h"
#include "tests/club/ClubFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

// Runs a hostess's table with the harness's clock and finds its parts by tag under the background.
// Most tests advance to just before a moment and then just past it, so the scene's own constants
// set the times.
class TableTest : public ClubFixture {
protected:
    // The bubble's text, "" without a bubble.
    std::string bubbleText() const {
        // The bubble is looked up anew on each call, because it is replaced and removed while the
        // table runs.
        Node* bubble = background() ? background()->getChildByTag(FloorNodeTag::kBubble) : nullptr;
        const std::vector<std::string> texts = labelTexts(bubble);
        return texts.empty() ? "" : texts.front();
    }
    // Needs a running table and is null until she has walked in, so holdBeforeGreeting checks it
    // before use.
    Node* hostess() const { return background()->getChildByTag(FloorNodeTag::kHostess); }
    // The walk-in done and the hostess standing still, before she greets.
    void holdBeforeGreeting() {
        harness->advance(KyabaFloorScene::kFloorDelaySeconds + 0.1f);
        ASSERT_NE(hostess(), nullptr);
        // Stopping her actions also stops the greeting that follows the walk. No bubble of her own
        // then mixes with those a test makes.
        hostess()->stopAllActions();
    }
    // Counts every child of the hostess, which holds as long as hearts are all that is hung on
    // her.
    size_t heartsOn() const { return hostess()->getChildrenCount(); }
};

TEST_F(TableTest, AVisitWithARecordSpendsOneActionAndResetsTheHandOver) {
    KyabaFloorScene* table = runTable(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Util::getActionCount(), 1);
    // The key that chose the hostess must be back at 0 after use. The default of -1 would show up
    // if it had been removed instead.
    EXPECT_EQ(store()->getIntegerForKey("kyaba_no", -1), 0);
    EXPECT_EQ(labelTexts(background()->getChildByTag(FloorNodeTag::kTitleBar)),
              std::vector<std::string>{"みく"});
    EXPECT_TRUE(background()->getChildByTag(FloorNodeTag::kTitleBar)->isVisible());
    harness->advance(KyabaFloorScene::kTitleHideSeconds + 0.05f);
    EXPECT_FALSE(background()->getChildByTag(FloorNodeTag::kTitleBar)->isVisible());
    // The status bar hangs on the layer itself, unlike the title bar, which is a child of the
    // background.
    EXPECT_NE(table->getChildByTag(FloorNodeTag::kStatusBar), nullptr);
}

TEST_F(TableTest, ATableWithoutAHostessGoesBackToTheEntranceSpendingNothing) {
    // 0 names no hostess and 999 has no record. Both lead back to the entrance, and the action
    // count is checked each time because a failed visit must cost nothing.
    store()->setIntegerForKey("kyaba_no", 0);
    harness->run(KyabaFloorScene::createScene());
    EXPECT_NE(waitForLayer<KyabaScene>(1), nullptr);
    EXPECT_EQ(Util::getActionCount(), 0);
    store()->setIntegerForKey("kyaba_no", 999);
    harness->run(KyabaFloorScene::createScene());
    EXPECT_NE(waitForLayer<KyabaScene>(1), nullptr);
    EXPECT_EQ(Util::getActionCount(), 0);
}

TEST_F(TableTest, SheWalksInGreetsAndSaysEachOfHerLinesOncePerPass) {
    runTable(1);
    const float greeting = KyabaFloorScene::kFloorDelaySeconds + KyabaFloorScene::kWalkInSeconds;
    // The extra 0.1 s carries through the test, so each later look falls just after a tick of the
    // talk timer and not right on it.
    harness->advance(greeting + 0.1f);
    KyabaData* kyaba = layer<KyabaFloorScene>()->getKyabaData();
    const std::vector<std::string> welcomes = kyaba->getWelcomes();
    // The greeting is one of several, so any of them will do.
    EXPECT_NE(std::find(welcomes.begin(), welcomes.end(), bubbleText()), welcomes.end())
        << bubbleText();

    std::vector<std::string> lines = Util::getKyabaTalk(1);
    ASSERT_EQ(lines.size(), 4u);
    // Her lines come in no fixed order. Sorting both lists compares what was said, and as four
    // ticks cover four lines, equality means that each was said once.
    std::sort(lines.begin(), lines.end());
    // The second pass shows that the lines start afresh once all have been said.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> said;
        for (int tick = 0; tick < 4; ++tick) {
            harness->advance(KyabaFloorScene::kTalkSeconds);
            said.push_back(bubbleText());
        }
        std::sort(said.begin(), said.end());
        EXPECT_EQ(said, lines) << "pass " << pass;
    }
    // A popup layer keeps her quiet; the timer goes on.
    Node* popup = Node::create();
    background()->addChild(popup, KyabaFloorScene::kPopupZ, FloorNodeTag::kPopup);
    // The previous bubble ends during this period and the tick brings no new one, so the text is
    // empty.
    harness->advance(KyabaFloorScene::kTalkSeconds);
    EXPECT_EQ(bubbleText(), "");
    popup->removeFromParent();
    harness->advance(KyabaFloorScene::kTalkSeconds);
    EXPECT_NE(bubbleText(), "");
}

TEST_F(TableTest, AHostessWithoutLinesRepeatsTheFallbackLine) {
    KyabaFloorScene* table = runTable(1);
    harness->advance(KyabaFloorScene::kFloorDelaySeconds + KyabaFloorScene::kWalkInSeconds + 0.1f);
    // Changed after the greeting, so that only the idle talk is affected. The number has no talk
    // rows, and the fallback must come at each of the two ticks.
    table->getKyabaData()->setNo(999);  // no talk rows
    for (int tick = 0; tick < 2; ++tick) {
        harness->advance(KyabaFloorScene::kTalkSeconds);
        EXPECT_EQ(bubbleText(), text("kyabafloortext", FloorTextKey::kNoTalk));
    }
}

TEST_F(TableTest, EachBubbleLivesThreeSecondsFromItsOwnStart) {
    KyabaFloorScene* table = runTable(1);
    holdBeforeGreeting();
    table->showFukidashi("一つ目");
    // With the first bubble at 0 s and the second at 2 s, the looks fall at 2, 3.5, 4.9 and 5.1 s.
    // At 3.5 s the first one's time is over but must not take the second away. The second ends at
    // 5 s.
    harness->advance(2);
    EXPECT_EQ(bubbleText(), "一つ目");
    table->showFukidashi("二つ目");
    harness->advance(1.5f);  // past the first bubble's end
    EXPECT_EQ(bubbleText(), "二つ目");
    harness->advance(1.4f);
    EXPECT_EQ(bubbleText(), "二つ目");
    harness->advance(0.2f);
    EXPECT_EQ(bubbleText(), "");
}

TEST_F(TableTest, HeartsRiseOneAfterAnotherNPlusOneTimes) {
    KyabaFloorScene* table = runTable(1);
    holdBeforeGreeting();
    for (int n : {0, 3}) {
        table->kyabaHeartAction(n);
        // n counts the repeats after the first heart: 0 gives one rise and 3 gives four. Since
        // they follow one another, a single heart is on her just before the end and none just
        // after.
        const float lasting = float(n + 1) * KyabaFloorScene::kHeartRiseSeconds;
        harness->advance(lasting - 0.05f);
        EXPECT_EQ(heartsOn(), 1u) << n;
        harness->advance(0.1f);
        EXPECT_EQ(heartsOn(), 0u) << n;
    }
}

TEST_F(TableTest, TheFirstTutorialComesAfterFourSecondsAndHoldsTheButtonsUntilRead) {
    Util::setUserDefaultInt("tutorial14", 0);
    runTable(1);
    EXPECT_EQ(store()->getIntegerForKey("only_button_id", 0), 4);
    const std::vector<MessageLayer*> messages = all<MessageLayer>(background());
    ASSERT_EQ(messages.size(), 1u);
    MessageLayer* message = messages[0];
    const float visibleTop = Director::getInstance()->getVisibleSize().height;
    harness->advance(KyabaFloorScene::kTutorialDelaySeconds - 0.1f);
    // The message exists from the start but waits above the visible area until its delay is over.
    EXPECT_GT(message->getBoundingBox().getMinY(), visibleTop);
    // The return and goods buttons do nothing while the message exists.
    tapFrame("button_return.png");
    tapFrame("button6.png");
    EXPECT_EQ(effects("infl.mp3"), 0u);
    // Now 0.6 s past the delay, so the window has finished sliding and stands in the middle.
    harness->advance(0.7f);
    EXPECT_FLOAT_EQ(message->getPositionY(), visibleTop / 2);
    Node* arrow = background()->getChildByTag(FloorNodeTag::kArrow);
    ASSERT_NE(arrow, nullptr);
    // The steps so far add up to the tutorial delay plus 0.6 s. This one brings the time to 0.1 s
    // before the arrow is due, and the next to 0.1 s after.
    harness->advance(KyabaFloorScene::kArrowDelaySeconds - KyabaFloorScene::kTutorialDelaySeconds -
                     0.7f);
    EXPECT_FALSE(arrow->isVisible());
    harness->advance(0.2f);
    EXPECT_TRUE(arrow->isVisible());
    // The return button was tapped above, so this also shows that the tap did not leave the table.
    EXPECT_NE(layer<KyabaFloorScene>(), nullptr);

    // Tapped through, a text every 0.75 s; the window then slides away and is gone.
    const WeakRef<MessageLayer> window(message);
    // The window deletes itself after its last text, so it is held weakly and asked for again
    // after each wait. A tap counts only when the window is no longer busy. The loop also ends if
    // it stays busy for a whole second.
    while (window && harness->advanceUntil([&] { return !window || !window.get()->isBusy(); }, 1))
        if (window) harness->tap(Vec2{160, visibleTop / 2});
    harness->advance(0.6f);
    ASSERT_TRUE(all<MessageLayer>(background()).empty());
    EXPECT_EQ(Util::getUserDefaultInt("tutorial14"), 0);  // the first gift sets it
    tapFrame("button6.png");
    EXPECT_EQ(effects("infl.mp3"), 1u);
    ASSERT_NE(background()->getChildByTag(FloorNodeTag::kPopup), nullptr);  // the goods menu
    // The menu slides in and out, so each tap or check waits until it has come to rest.
    harness->advance(0.6f);
    tapFrame("button4.png");  // closed again
    harness->advance(0.6f);
    EXPECT_EQ(background()->getChildByTag(FloorNodeTag::kPopup), nullptr);
    tapFrame("button_return.png");
    EXPECT_NE(waitForLayer<KyabaScene>(), nullptr);
}

// A hostess number and the file her club must play.
struct MusicCase {
    int kyabaNo;
    const char* music;
};

// Takes the table helpers from TableTest and adds the case as a parameter.
class TableMusicTest : public TableTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(TableMusicTest, EachClubPlaysItsOwnMusicAfterStoppingTheOld) {
    Util::setLevel(8);
    // Another tune is playing beforehand, so the table has something to stop. The record is
    // cleared after it, so the stop counted below comes from the table.
    Util::setBackgroundMusic("home.mp3");
    audio->clear();
    runTable(GetParam().kyabaNo);
    EXPECT_EQ(Util::getCurrentBGM(), GetParam().music);
    // The backend reports a full path, so the file name is searched for within it.
    EXPECT_NE(audio->currentMusic().find(GetParam().music), std::string::npos);
    EXPECT_GE(audio->count(RecordingAudioBackend::Call::StopMusic), 1u);
}

// Hostesses 1, 4 and 7 belong to three different clubs.
INSTANTIATE_TEST_SUITE_P(Clubs, TableMusicTest,
                         ::testing::Values(MusicCase{1, "uzura.mp3"}, MusicCase{4, "red_bird.mp3"},
                                           MusicCase{7, "houou.mp3"}));

// The tutorial flag and the action count before the visit, with whether leaving must show an
// interstitial.
struct LeaveCase {
    int tutorial28;
    int actionsBefore;  // the visit adds one
    bool interstitial;
};

class TableLeaveTest : public TableTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TableLeaveTest, ReturnFadesToTheEntranceWithAnInterstitialOnlyAfterItsTutorial) {
    Util::setUserDefaultInt("tutorial28", GetParam().tutorial28);
    Util::setActionCount(GetParam().actionsBefore);
    runTable(1);
    // Cleared once the table is open, so only commands sent on leaving are counted.
    java->clearRecords();
    MenuItem* back = itemOfFrame(background(), "button_return.png");
    ASSERT_NE(back, nullptr);
    // The point is kept because the second tap must hit the same place after leaving has begun.
    // One sound and no second interstitial show that it was ignored.
    const Vec2 point = harness->worldCenter(back);
    harness->tap(point);
    harness->tap(point);
    const std::vector<std::string> words = java->commandWords();
    EXPECT_EQ(std::count(words.begin(), words.end(), "show_interstitial"),
              GetParam().interstitial ? 1 : 0);
    EXPECT_EQ(effects("infl.mp3"), 1u);
    EXPECT_NE(waitForLayer<KyabaScene>(), nullptr);
}

// The visit is counted first, so the counts on leaving are 1, 1, 6 and 7. With the tutorial seen,
// 1 and 6 bring an interstitial and 7 does not. Without it, 1 brings none.
INSTANTIATE_TEST_SUITE_P(Interstitial, TableLeaveTest,
                         ::testing::Values(LeaveCase{0, 0, false}, LeaveCase{1, 0, true},
                                           LeaveCase{1, 5, true}, LeaveCase{1, 6, false}));

TEST_F(TableTest, TheSatisfactionRefreshAlwaysDrawsABar) {
    KyabaFloorScene* table = runTable(2);
    Node* frame = background()->getChildByTag(FloorNodeTag::kGaugeFrame);
    // Opening the table of a hostess without a record draws no bar. The refresh must then add one
    // even at zero width.
    EXPECT_EQ(frame->getChildByTag(FloorNodeTag::kGaugeBar), nullptr);
    table->updateMitsugiLabel();
    ASSERT_NE(frame->getChildByTag(FloorNodeTag::kGaugeBar), nullptr);
    EXPECT_FLOAT_EQ(frame->getChildByTag(FloorNodeTag::kGaugeBar)->getContentSize().width, 0);
    // The record is made before its level and rate are set.
    Util::initKyabaData(2);
    Util::setKyabaManzokuLevel(2, 1234);
    Util::setKyabaManzokuRate(2, 40);
    table->updateMitsugiLabel();
    // A rate of 40 fills 0.4 of the frame. The bar is fetched from the frame again, since the
    // refresh may have put a new one there.
    EXPECT_FLOAT_EQ(frame->getChildByTag(FloorNodeTag::kGaugeBar)->getContentSize().width,
                    frame->getContentSize().width * 0.4f);
    auto* label = dynamic_cast<Label*>(background()->getChildByTag(FloorNodeTag::kLevelLabel));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), Util::formatText(text("kyabafloortext", 1), "1,234"));
}
