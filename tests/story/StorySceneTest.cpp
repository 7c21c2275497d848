// The story player: its mode from the hand-over keys, the game-over restart, taps and
// pictures through black, the music, and the end of each mode.
#include <gtest/gtest.h>

#include <functional>

#include "app/TitleScene.h"
#include "engine/scene/FadeTransition.h"
#include "repayment/SyakkinRoulletScene.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "story/StoryScene.h"
#include "tests/story/StoryFixture.h"
#include "ui/LabelRPG.h"
#include "ui/ModalLayer.h"

using namespace engine;

namespace {

// The accessors look everything up afresh from the running scene: layer, then its first child as
// background, then the box, then the line. story() is null once another scene runs, and
// background(), box() and line() do not check for that, so they may be called only while a story
// is running. line() is null while the box is empty.
class StorySceneTest : public StoryFixture {
protected:
    StoryScene* story() const { return layer<StoryScene>(); }
    Node* background() const { return story()->getChildren().front(); }
    Node* box() const { return background()->getChildByTag(StoryScene::kBoxTag); }
    LabelRPG* line() const { return dynamic_cast<LabelRPG*>(box()->getChildByTag(StoryScene::kLineTag)); }
    void tapScreen() { harness->tap(Vec2{160, 450}); }
    // Taps every 1.6 s until the story is no longer the running layer (or ends).
    void tapThrough() {
        // The limit of 60 taps, or 96 s of stepped time, ends the loop if a story never finishes.
        // A touch lock counts as finished because the story then takes no more taps.
        for (int i = 0; i < 60 && story() && !story()->isTouchLocked(); ++i) {
            tapScreen();
            harness->advance(1.6f);
        }
    }
};

struct ModeCase {
    const char* name;
    std::function<void()> handOver;
    StoryScene::Mode mode;
    const char* firstPicture;  // "" for a game-over picture
    const char* music;
    bool button;
};

// Each case sets its keys, builds the story and checks what it chose. The keys must be gone
// afterwards, or the next story would start in the wrong mode. The two opening cases differ only
// in show_opening, which decides whether the button is there.
TEST_F(StorySceneTest, TheModeComesFromTheHandOverKeysWhichAreCleared) {
    const ModeCase cases[] = {
        {"ending", [] {}, StoryScene::Mode::Ending, "level6_end_1.png", "ending_1.mp3", true},
        {"opening first", [] { store()->setBoolForKey("isOpening", true); }, StoryScene::Mode::Opening,
         "opening1.png", "home.mp3", false},
        {"opening seen",
         [] {
             store()->setBoolForKey("isOpening", true);
             Util::setUserDefaultInt("show_opening", 1);
         },
         StoryScene::Mode::Opening, "opening1.png", "home.mp3", true},
        {"game over", [] { store()->setBoolForKey("isGameOver", true); }, StoryScene::Mode::GameOver, "",
         "ending_1.mp3", false},
        {"album",
         [] {
             store()->setBoolForKey("isAlbum", true);
             store()->setIntegerForKey("level", 3);
         },
         StoryScene::Mode::Album, "level3_end_1.png", "ending_1.mp3", true},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Util::setLevel(6);
        // These values are reset before handOver() because a case may override them, as the one
        // for an opening already seen does with show_opening.
        Util::setUserDefaultInt("show_opening", 0);
        Util::setBackgroundMusic("home.mp3");
        audio->clear();
        c.handOver();
        harness->run(StoryScene::createScene());
        ASSERT_NE(story(), nullptr);
        EXPECT_EQ(story()->getMode(), c.mode);
        for (const char* key : {"isAlbum", "isOpening", "isGameOver"}) EXPECT_FALSE(store()->getBoolForKey(key, false));
        // Only the album mode touches the level key and leaves 0 in it. In the other modes the key
        // stays absent, so the default of -1 comes back; the delete at the end of the loop keeps
        // that true for the next case.
        EXPECT_EQ(store()->getIntegerForKey("level", -1), c.mode == StoryScene::Mode::Album ? 0 : -1);
        if (*c.firstPicture) {
            EXPECT_EQ(story()->getImageName(), c.firstPicture);
        } else {
            // Searching backwards from position 0 can match only at the start, so this tests for
            // the prefix.
            EXPECT_EQ(story()->getImageName().rfind("gameover", 0), 0u) << story()->getImageName();
        }
        EXPECT_EQ(background()->getOpacity(), StoryScene::kBackgroundOpacity);
        EXPECT_EQ(background()->getChildByTag(StoryScene::kButtonTag) != nullptr, c.button);
        EXPECT_EQ(audio->currentMusic().find(c.music) != std::string::npos, true) << audio->currentMusic();
        EXPECT_EQ(box()->getChildByTag(StoryScene::kLineTag), nullptr);  // the first tap shows the first line
        store()->deleteValueForKey("level");
    }
}

TEST_F(StorySceneTest, EachModeEndsAlongItsRoute) {
    Util::setLevel(2);
    harness->run(StoryScene::createScene());
    tapThrough();
    EXPECT_TRUE(arrivesAt<SyakkinRoulletScene>());

    store()->setBoolForKey("isOpening", true);
    harness->run(StoryScene::createScene());
    tapThrough();
    EXPECT_TRUE(arrivesAt<RoomScene>(6));

    // Any id other than 1 would do here; it makes the change to 1 on the way to the title visible.
    Util::setCurrentScene(10);
    store()->setBoolForKey("isGameOver", true);
    harness->run(StoryScene::createScene());
    tapThrough();
    EXPECT_TRUE(arrivesAt<TitleScene>());
    EXPECT_EQ(Util::getCurrentScene(), 1);

    store()->setBoolForKey("isAlbum", true);
    store()->setIntegerForKey("level", 4);
    runOverBase(StoryScene::createScene);
    ASSERT_EQ(director()->getSceneCount(), 2u);
    tapThrough();
    harness->frames(2);
    // The album replay was pushed, so its end pops back to the base scene, and home.mp3 is playing
    // again.
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_NE(audio->currentMusic().find("home.mp3"), std::string::npos);
}

// Level 42 has no steps, so there is nothing to tap: the ending moves on to the roulette by itself
// and the album replay pops by itself.
TEST_F(StorySceneTest, AStoryWithoutStepsEndsAtOnceAlongItsRoute) {
    Util::setLevel(42);
    harness->run(StoryScene::createScene());
    EXPECT_TRUE(arrivesAt<SyakkinRoulletScene>());

    store()->setBoolForKey("isAlbum", true);
    store()->setIntegerForKey("level", 42);
    runOverBase(StoryScene::createScene);
    harness->frames(3);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

// The restart happens as the story starts, before any tap. Level 0 becomes 5, and the 12 in money
// becomes 30000 with four clears or 70000 with five. Debt, wings and items keep their values.
TEST_F(StorySceneTest, TheGameOverRestartsAtLevelFiveWithMoneyByClears) {
    for (const auto& [clears, money] : {std::pair{4, 30000}, std::pair{5, 70000}}) {
        Util::setLevel(0);
        Util::setMoney(12);
        Util::setSyakin(444444);
        Util::setGoldWing(9);
        Util::setUserItem(2, 3);
        Util::setClearCount(clears);
        store()->setBoolForKey("isGameOver", true);
        harness->run(StoryScene::createScene());
        EXPECT_EQ(Util::getLevel(), 5);
        EXPECT_EQ(Util::getMoney(), money) << "clears " << clears;
        EXPECT_EQ(Util::getSyakin(), 444444);
        EXPECT_EQ(Util::getGoldWing(), 9);
        EXPECT_EQ(Util::getUserItemNum(2), 3);
    }
    // An album replay is never a restart.
    Util::setLevel(7);
    // Both keys are set at once: the album wins, so the level stays at 7.
    store()->setBoolForKey("isAlbum", true);
    store()->setIntegerForKey("level", 3);
    store()->setBoolForKey("isGameOver", true);
    harness->run(StoryScene::createScene());
    EXPECT_EQ(Util::getLevel(), 7);
}

// The lock ends somewhere between 0.3 and 0.6 s after the first tap, and the ignored tap does not
// start it anew. The tap that completes the line sets no new lock either, so the next one goes on
// at once.
TEST_F(StorySceneTest, TapsWaitForTheLockCompleteTheLineThenGoOn) {
    Util::setLevel(1);
    harness->run(StoryScene::createScene());
    const size_t steps = story()->stepsLeft();
    tapScreen();
    ASSERT_NE(line(), nullptr);
    EXPECT_EQ(story()->stepsLeft(), steps - 1);
    harness->advance(0.3f);
    tapScreen();  // inside the lock: ignored
    EXPECT_TRUE(line()->isMessageRemain());
    harness->advance(0.3f);
    tapScreen();  // still typing: the line completes
    EXPECT_FALSE(line()->isMessageRemain());
    EXPECT_EQ(story()->stepsLeft(), steps - 1);
    tapScreen();  // the next step
    EXPECT_EQ(story()->stepsLeft(), steps - 2);
}

TEST_F(StorySceneTest, ANewPictureCostsATapThroughBlackAndSwitchesTheMusicOnce) {
    Util::setLevel(1);
    Util::setBackgroundMusic("ending_1.mp3");  // recorded already: it still starts
    audio->clear();
    harness->run(StoryScene::createScene());
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"ending_1.mp3"});
    tapScreen();
    harness->advance(1.6f);
    tapScreen();  // the second step, same picture
    harness->advance(1.6f);
    const size_t steps = story()->stepsLeft();
    tapScreen();  // the third step has the next picture
    // The tap is spent on the change of picture, so the step count stays the same until the tap
    // after the fade.
    EXPECT_EQ(story()->stepsLeft(), steps);
    // One fade length brings the screen to black, where the picture is swapped; a second one
    // brings it back. The 250 leaves room for an opacity just short of full at the frame measured.
    harness->advance(StoryScene::kPictureFadeSeconds);
    ModalLayer* blocker = nullptr;
    for (Node* child : story()->getChildren())
        if (auto* modal = dynamic_cast<ModalLayer*>(child)) blocker = modal;
    ASSERT_NE(blocker, nullptr);
    EXPECT_GE(blocker->getOpacity(), 250);
    EXPECT_EQ(story()->getImageName(), "level1_end_2.png");
    harness->advance(StoryScene::kPictureFadeSeconds + 0.05f);
    EXPECT_EQ(box()->getChildByTag(StoryScene::kLineTag), nullptr);  // empty until the next tap
    tapScreen();
    EXPECT_NE(line(), nullptr);
    EXPECT_EQ(story()->stepsLeft(), steps - 1);
    // Each track appears once, so the second starts with its picture and is not started again by
    // the step that follows.
    EXPECT_EQ(musicPlayed(), (std::vector<std::string>{"ending_1.mp3", "ending_2.mp3"}));
}

TEST_F(StorySceneTest, TheOpeningKeepsItsMusicAndAGameOverNeverSwitches) {
    store()->setBoolForKey("isOpening", true);
    harness->run(StoryScene::createScene());
    // Seven taps carry the opening to its third picture, past changes that would show if its music
    // switched.
    for (int i = 0; i < 7; ++i) {
        tapScreen();
        harness->advance(1.6f);
    }
    EXPECT_EQ(story()->getImageName(), "opening3.png");
    EXPECT_NE(audio->currentMusic().find("home.mp3"), std::string::npos);

    // Clearing here keeps the opening's music out of the list checked for the game over.
    audio->clear();
    store()->setBoolForKey("isGameOver", true);
    harness->run(StoryScene::createScene());
    const std::string picture = story()->getImageName();
    for (int i = 0; i < 3; ++i) {
        tapScreen();
        harness->advance(1.6f);
    }
    EXPECT_EQ(story()->getImageName(), picture);
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"ending_1.mp3"});
}

TEST_F(StorySceneTest, TheEndingSkipActsOnceMidLine) {
    Util::setLevel(5);
    harness->run(StoryScene::createScene());
    tapScreen();
    harness->advance(0.6f);
    Node* skip = harness->findByName(StoryScene::kButtonName);
    ASSERT_NE(skip, nullptr);
    harness->tap(skip);
    // The second tap comes right after the first, while the story may still be on screen; a single
    // click sound shows that it was ignored.
    harness->tap(skip);
    EXPECT_EQ(effects("infl.mp3"), 1u);
    EXPECT_TRUE(arrivesAt<SyakkinRoulletScene>());
}

}  // namespace
