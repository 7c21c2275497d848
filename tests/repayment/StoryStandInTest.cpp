// The story stand-in: the game over restarts the player while it is built and a tap leads
// to the title with SceneId 1; an ending leads to the debt roulette; both through 0.75 s.
#include <gtest/gtest.h>

#include "app/TitleScene.h"
#include "engine/scene/FadeTransition.h"
#include "repayment/SyakkinRoulletScene.h"
#include "state/Util.h"
#include "story/StoryScene.h"
#include "tests/repayment/RepaymentFixture.h"

using namespace engine;

namespace {

class StoryStandInTest : public RepaymentFixture {
protected:
    // Gives 0 when the tap starts no transition, so the comparison with the fade's length fails
    // instead of reading a transition that isn't there.
    float tapAndFade() {
        harness->tap(Vec2{160, 284});
        return Director::getInstance()->isInTransition()
                   ? Director::getInstance()->getTransition()->getDuration()
                   : 0;
    }
};

TEST_F(StoryStandInTest, TheGameOverRestartsAtLevelFiveWithMoneyByClears) {
    // Four and five clears are the two sides of the limit where the restart money rises from
    // 30,000 to 70,000.
    for (const auto& [clears, money] : {std::pair{4, 30000}, std::pair{5, 70000}}) {
        Util::setLevel(0);
        Util::setMoney(12);
        Util::setSyakin(444444);
        Util::setClearCount(clears);
        // Any number but 1 will do, so that the 1 found after the tap must have been written by
        // it.
        Util::setCurrentScene(10);
        store()->setBoolForKey("isGameOver", true);
        harness->run(StoryScene::createScene());
        // Reading with a default of true means that a missing key fails too: the flag must have
        // been stored as false.
        EXPECT_FALSE(store()->getBoolForKey("isGameOver", true));
        EXPECT_EQ(Util::getLevel(), 5);
        EXPECT_EQ(Util::getMoney(), money) << "clears " << clears;
        EXPECT_EQ(Util::getSyakin(), 444444);
        EXPECT_FLOAT_EQ(tapAndFade(), StoryScene::kEndFadeSeconds);
        EXPECT_EQ(Util::getCurrentScene(), 1);
        EXPECT_TRUE(arrivesAt<TitleScene>());
    }
}

TEST_F(StoryStandInTest, AnEndingLeadsToTheDebtRouletteAndKeepsTheState) {
    // Neither value is one a restart would leave (level 5, at least 30,000 yen), so an unwanted
    // restart would show.
    Util::setLevel(6);
    Util::setMoney(12);
    harness->run(StoryScene::createScene());
    EXPECT_FALSE(layer<StoryScene>()->isGameOverStory());
    EXPECT_FLOAT_EQ(tapAndFade(), StoryScene::kEndFadeSeconds);
    EXPECT_TRUE(arrivesAt<SyakkinRoulletScene>());
    EXPECT_EQ(Util::getLevel(), 6);
    EXPECT_EQ(Util::getMoney(), 12);
}

}  // namespace
