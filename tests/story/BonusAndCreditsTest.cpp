// The bonus episode's timed steps, its music and hand-over to the credits; the credits'
// exit and the music volume they restore.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "state/Util.h"
#include "story/OmakeStoryScene.h"
#include "story/StaffRollScene.h"
#include "tests/story/StoryFixture.h"
#include "ui/ModalLayer.h"

using namespace engine;

namespace {

// Runs the bonus episode and the credits in simulated time and checks pictures, music, volume and
// the scene stack at set moments. The episode takes its steps from omake_data and at the end gives
// its place on the stack to the credits, which later return to the scene below. The stored value
// current_bgm_vol links the two: the episode saves the volume there before fading the music, and
// the credits set it again. The times awaited in the tests follow from the seconds in these rows:
// 3, 2 and 1.
constexpr const char* kSteps =
    "DELETE FROM omake_data;"
    "INSERT INTO omake_data VALUES"
    " (1, 1, 3, 'omake01.png', 'home.mp3', '', 'いち'),"
    " (2, 0, 2, 'omake02.png', '', 'infl.mp3', ''),"
    " (3, 0, 1, 'omake02.png', 'ending_2.mp3', '', 'さん');";

class BonusTest : public StoryFixture {
protected:
    OmakeStoryScene* bonus() const { return layer<OmakeStoryScene>(); }
    Node* box() const { return bonus()->getChildByTag(OmakeStoryScene::kBoxTag); }
    ModalLayer* blocker() const {
        // Finds the black cover by its type, so null means that no cover is up.
        for (Node* child : bonus()->getChildren())
            if (auto* modal = dynamic_cast<ModalLayer*>(child)) return modal;
        return nullptr;
    }
    // Pushes the episode over a plain scene at music volume 0.8 with "home.mp3" recorded.
    void start() {
        Util::setBackgroundMusic("home.mp3");
        Audio::getInstance()->setMusicVolume(0.8f);
        // Drops the calls made by the lines above, so that musicPlayed() lists only what the
        // episode starts.
        audio->clear();
        runOverBase(OmakeStoryScene::createScene);
        ASSERT_NE(bonus(), nullptr);
    }
};

TEST_F(BonusTest, AnEffectOneStepGoesOnThroughBlack) {
    masterData(kSteps);
    start();
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"home.mp3"});  // recorded, still started
    EXPECT_FALSE(box()->isVisible());
    harness->advance(0.8f);
    EXPECT_TRUE(box()->isVisible());
    EXPECT_NE(box()->getChildByTag(OmakeStoryScene::kLineTag), nullptr);
    harness->advance(2.75f);  // 3.55 s
    ASSERT_NE(blocker(), nullptr);
    EXPECT_GE(blocker()->getOpacity(), 250);
    // Two of three steps are still left although the cover is almost opaque: the next one starts
    // only under full black.
    EXPECT_EQ(bonus()->stepsLeft(), 2u);
    harness->advance(0.5f);  // 4.05 s: the second step, under black
    EXPECT_EQ(bonus()->stepsLeft(), 1u);
    EXPECT_EQ(bonus()->getImageName(), "omake02.png");
    EXPECT_FALSE(box()->isVisible());  // a new picture without a line
    // Row 2 names no music, and for the episode that means silence, not keeping the old track.
    EXPECT_TRUE(audio->currentMusic().empty());
    EXPECT_EQ(effects("infl.mp3"), 1u);
    harness->advance(0.5f);  // 4.55 s
    EXPECT_EQ(blocker(), nullptr);
}

TEST_F(BonusTest, TheLastStepFadesTheMusicAndTheCreditsTakeItsPlace) {
    masterData(kSteps);
    start();
    EXPECT_FLOAT_EQ(store()->getFloatForKey("current_bgm_vol", 0), 0.8f);
    harness->tap(Vec2{160, 284});  // taps do nothing
    // The first row takes 3 seconds plus about one for going black, and the second takes 2, which
    // makes 6.
    harness->advance(6.05f);        // the last step started at 6.0 s
    EXPECT_EQ(bonus()->stepsLeft(), 0u);
    // The fade goes down by 0.1 each half second: 0.8 is 0.7 just after 6 seconds and 0.6 half a
    // second later. The stored volume must stay at 0.8, or the credits would restore a faded one.
    EXPECT_NEAR(Audio::getInstance()->getMusicVolume(), 0.7f, 1e-4);
    harness->advance(0.5f);
    EXPECT_NEAR(Audio::getInstance()->getMusicVolume(), 0.6f, 1e-4);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("current_bgm_vol", 0), 0.8f);
    EXPECT_TRUE(arrivesAt<StaffRollScene>(2));
    // Two scenes and not three: the credits replace the episode and leave the base scene under
    // them.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_FLOAT_EQ(Audio::getInstance()->getMusicVolume(), 0.8f);  // restored by the credits
}

TEST_F(BonusTest, EntryHidesTheBannerAndReportsTheEpisode) {
    start();
    EXPECT_EQ(commandCount("hide_adview"), 1u);
    EXPECT_EQ(commandCount("send_tracking_id"), 1u);
}

TEST_F(BonusTest, AnEpisodeWithoutStepsGoesStraightToTheCredits) {
    masterData("DELETE FROM omake_data;");
    runOverBase(OmakeStoryScene::createScene);
    EXPECT_TRUE(arrivesAt<StaffRollScene>(1.5f));
    EXPECT_EQ(director()->getSceneCount(), 2u);
}

TEST_F(BonusTest, TheCreditsLeaveOnATapFromFiftyThreeSeconds) {
    // Set before the scene is created, since the credits take their volume from it.
    store()->setFloatForKey("current_bgm_vol", 0.5f);
    runOverBase(StaffRollScene::createScene);
    EXPECT_FLOAT_EQ(Audio::getInstance()->getMusicVolume(), 0.5f);
    EXPECT_NE(audio->currentMusic().find(StaffRollScene::kMusic), std::string::npos);
    harness->advance(52);
    // Too early at 52 seconds, even though no pictures are left; the next taps come at 54.
    harness->tap(Vec2{160, 284});
    harness->frames(2);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    EXPECT_EQ(layer<StaffRollScene>()->picturesLeft(), 0u);
    harness->advance(2);
    java->clearRecords();
    harness->tap(Vec2{160, 284});
    // A second tap before the scene has changed must not leave again: the base scene stays, and
    // the banner is asked for once.
    harness->tap(Vec2{160, 284});
    harness->frames(2);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(commandCount("show_adview"), 1u);
    EXPECT_NE(audio->currentMusic().find("home.mp3"), std::string::npos);
}

}  // namespace
