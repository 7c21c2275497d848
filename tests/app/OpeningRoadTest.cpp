// The road past the title: a seen opening's skip leads to the room through a 0.75 s fade, and a new player's room shows its first tutorial sliding in; the stand-in
// wing packs keep and restore the scene id.
#include <gtest/gtest.h>

#include "economy/BuyScene.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "story/StoryScene.h"
#include "tests/app/AppFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

// Opens the scenes beyond the title directly and checks how they lead into one another. The setup
// registers a player, waits for the network to fall idle and loads sprite sheets itself, since the
// loading scene is not run here. Each test then writes the flags a scene reads, creates that scene
// and looks at the result.
class OpeningRoadTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        startRegistered();
        ASSERT_TRUE(waitForIdleNetwork());
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("parts1.plist");
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ending1.plist");
    }
    // Finds the first message layer among the direct children of the room's background. Null also
    // means that no room is running, so a test expecting no tutorial has to check for the room as
    // well.
    MessageLayer* tutorial() const {
        auto* room = layer<RoomScene>();
        if (!room || !room->getBackground()) return nullptr;
        for (Node* child : room->getBackground()->getChildren())
            if (auto* message = dynamic_cast<MessageLayer*>(child)) return message;
        return nullptr;
    }
};

TEST_F(OpeningRoadTest, TheSkipOfASeenOpeningFadesToTheRoom) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("parts5.plist");
    // This flag marks the opening as seen, and isOpening asks the story scene to play it. Both are
    // set before the scene is created.
    Util::setUserDefaultInt("show_opening", 1);
    store()->setBoolForKey("isOpening", true);
    harness->run(StoryScene::createScene());
    ASSERT_TRUE(layer<StoryScene>() && layer<StoryScene>()->isOpening());
    Node* skip = harness->findByName(StoryScene::kButtonName);
    ASSERT_NE(skip, nullptr);
    harness->tap(skip);
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    EXPECT_FLOAT_EQ(Director::getInstance()->getTransition()->getDuration(),
                    StoryScene::kEndFadeSeconds);
    harness->tap(Vec2{160, 284});  // ignored during the fade
    harness->advance(StoryScene::kEndFadeSeconds);
    EXPECT_NE(layer<RoomScene>(), nullptr);
    EXPECT_FALSE(Director::getInstance()->isInTransition());
}

TEST_F(OpeningRoadTest, ANewPlayersRoomSlidesInTheFirstTutorial) {
    // Starts from 0, so the 3 found in the store below was written by the room.
    Util::setOnlyButton(0);
    harness->run(RoomScene::createScene());
    MessageLayer* message = tutorial();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getLocalZOrder(), RoomScene::kTutorialZ);
    EXPECT_FLOAT_EQ(message->getPositionX(), 160);
    // The layer starts above the 568-high screen and has come to rest at half that height, 284,
    // after 0.55 s.
    EXPECT_GT(message->getPositionY(), 568);
    EXPECT_EQ(message->shownText(), text("messagetext", 1));
    EXPECT_EQ(store()->getIntegerForKey("only_button_id"), 3);
    harness->advance(0.55f);
    EXPECT_FLOAT_EQ(message->getPositionY(), 284);
}

TEST_F(OpeningRoadTest, ARoomAfterTheRouletteAndTheWorkShowsNoTutorial) {
    Util::setUserDefaultInt("tutorial1", 1);
    Util::setUserDefaultInt("tutorial15", 1);
    harness->run(RoomScene::createScene());
    EXPECT_NE(layer<RoomScene>(), nullptr);
    EXPECT_EQ(tutorial(), nullptr);
}

TEST_F(OpeningRoadTest, TheWingPacksRecordTheirIdAndBackRestoresTheOneBefore) {
    harness->run(RoomScene::createScene());
    // Set after the room is running, so 9 is the value the wing packs find. The room stays beneath
    // on the scene stack, and going back must restore 9 along with it.
    Util::setCurrentScene(9);
    Director::getInstance()->pushScene(BuyScene::createScene());
    harness->frames(1);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 2u);
    EXPECT_EQ(Util::getCurrentScene(), BuyScene::kSceneId);
    harness->tap(harness->findByName(BuyScene::kBackButtonName));
    harness->advance(0.35f);  // the bounce
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
    EXPECT_EQ(Util::getCurrentScene(), 9);
    EXPECT_NE(layer<RoomScene>(), nullptr);
}
