// The debt roulette: the wheel by clear count, the seeded start and its steps, the segment
// at rest under the pointer, the stop's writes (once), the carried money, the way to the
// room, and a start after a clear that never reached the stop.
#include <gtest/gtest.h>

#include <cmath>

#include "app/TitleScene.h"
#include "engine/scene/FadeTransition.h"
#include "repayment/DebtRouletteRules.h"
#include "repayment/HensaiResultScene.h"
#include "repayment/HensaiResultType.h"
#include "repayment/HistoryUpload.h"
#include "repayment/SyakkinRoulletScene.h"
#include "room/HensaiRules.h"
#include "room/RoomScene.h"
#include "state/SaveDatabase.h"
#include "state/Util.h"
#include "tests/repayment/RepaymentFixture.h"

using namespace engine;

namespace {

class SyakkinRoulletSceneTest : public RepaymentFixture {
protected:
    // Seeds the game's generator so that the wheel's start draw gives r.
    static void seedStart(int r) {
        // Tries seeds in turn until one gives r as its first draw from 0 to 9. The scene must be
        // created straight afterwards, since a draw in between would use up the number meant for
        // the wheel.
        for (unsigned seed = 1; seed < 10000; ++seed) {
            Util::seedRand(seed);
            if (Util::getRand(0, 9) != r) continue;
            // The trial draw has moved the generator on, so the same seed is set again to make r
            // the next draw.
            Util::seedRand(seed);
            return;
        }
        FAIL() << "no seed draws " << r;
    }
    SyakkinRoulletScene* open() {
        harness->run(SyakkinRoulletScene::createScene());
        return layer<SyakkinRoulletScene>();
    }
    // Needs the roulette to be the running scene's layer, as the layer is used without a null
    // check.
    Node* wheel() const {
        Node* bg = layer<SyakkinRoulletScene>()->getChildByTag(SyakkinRoulletScene::kBackgroundTag);
        return bg ? bg->getChildByTag(SyakkinRoulletScene::kWheelTag) : nullptr;
    }
    // Closes the start message: its panel slides in, OK, it slides out.
    void closeMessage() {
        harness->advance(0.55f);
        press("ok");
        harness->advance(0.55f);
    }
    void stop() { press("stop"); }
    static float rotationMod360(float degrees) {
        // fmod keeps the sign of its first argument, so a negative angle needs a full turn added:
        // -108 becomes 252.
        float r = std::fmod(degrees, 360.0f);
        return r < 0 ? r + 360 : r;
    }
};

TEST(DebtRouletteRulesTest, WheelAndRestartMoneyByClearCount) {
    struct Case {
        int clears;
        const char* image;
        int firstValue;
        int money;
    };
    // The rows stand at the limits: the wheel changes by 2, 3 and 6 clears, the money between 2
    // and 3, and a negative count falls back to the first wheel. The game over has a limit of its
    // own, giving 30,000 yen at 4 clears where the roulette already gives 70,000 at 3.
    const Case cases[] = {{0, "syakkin_roulette1.png", 40, 30000},  {2, "syakkin_roulette2.png", 90, 30000},
                          {3, "syakkin_roulette3.png", 200, 70000}, {5, "syakkin_roulette3.png", 200, 70000},
                          {6, "syakkin_roulette4.png", 450, 70000}, {-1, "syakkin_roulette1.png", 40, 30000}};
    for (const Case& c : cases) {
        EXPECT_STREQ(DebtRouletteRules::wheelFor(c.clears).image, c.image) << c.clears;
        EXPECT_EQ(DebtRouletteRules::wheelFor(c.clears).values[0], c.firstValue) << c.clears;
        EXPECT_EQ(DebtRouletteRules::restartMoney(c.clears), c.money) << c.clears;
    }
    // A tenth is carried, rounded down: 123,456 gives 12,345, and anything below 10 yen gives 0.
    EXPECT_EQ(DebtRouletteRules::carriedMoney(123456), 12345);
    EXPECT_EQ(DebtRouletteRules::carriedMoney(9), 0);
    // For all ten start draws, the segment worked out from the angle must be the one the counter
    // begins with; otherwise the wheel would show one value and pay out another.
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(DebtRouletteRules::segmentUnderPointer(DebtRouletteRules::startRotation(r)),
                  DebtRouletteRules::startCounter(r));
}

TEST_F(SyakkinRoulletSceneTest, TheSeededStartStepsBackAndStopsOnFifteen) {
    Util::setClearCount(0);
    seedStart(3);
    // The layer is created by itself, not through createScene, so that the start angle can be read
    // before a frame has turned the wheel.
    SyakkinRoulletScene* roulette = SyakkinRoulletScene::create();
    ASSERT_NE(roulette, nullptr);
    Node* bg = roulette->getChildByTag(SyakkinRoulletScene::kBackgroundTag);
    // The draw of 3 places the wheel at 3 * -36 = -108 degrees, one segment being 36 degrees.
    EXPECT_FLOAT_EQ(bg->getChildByTag(SyakkinRoulletScene::kWheelTag)->getRotation(), -108);
    EXPECT_EQ(roulette->getCounter(), 7);  // the first step (from 8) has begun
    harness->run(Scene::createWithChild(roulette));
    harness->advance(0.05f - 1.0f / 60);
    // One step turns the wheel forward by a segment, -108 + 36 = -72, while the counter goes down
    // by one.
    EXPECT_FLOAT_EQ(wheel()->getRotation(), -72);
    closeMessage();  // the wheel turns behind the message
    // Press in the step that ends at 0 degrees (a multiple of 360).
    ASSERT_TRUE(harness->advanceUntil([&] { return roulette->getCounter() == 5; }, 1.0f));
    // The counter names the segment at which the running step will end: 7 ends at -72 degrees, 6
    // at -36 and 5 at 0. A stop lets that step finish, so the wheel rests at a full turn on the
    // segment worth 15, a debt of 150,000.
    stop();
    harness->advance(0.1f);
    EXPECT_FLOAT_EQ(rotationMod360(wheel()->getRotation()), 0);
    EXPECT_EQ(Util::getSyakin(), 150000);
    harness->advance(1.0f);
    Node* dimmer = roulette->getChildByTag(SyakkinRoulletScene::kDimmerTag);
    ASSERT_NE(dimmer, nullptr);
    bool shown = false;
    // The end message names the segment's value, 15, and not the debt in yen. The label is found
    // by its text, so its place among the panel's children does not matter.
    for (Node* node : dimmer->getChildByTag(SyakkinRoulletScene::kPanelTag)->getChildren())
        if (auto* label = dynamic_cast<Label*>(node))
            shown |= label->getString() == Util::formatText(Util::getText("syakkintext").get(2), 15);
    EXPECT_TRUE(shown);
}

TEST_F(SyakkinRoulletSceneTest, AtEveryRestThePointedSegmentIsTheOneValued) {
    // The rounds change the clear count, the start segment and the moment of the press together,
    // and pass through all four wheels.
    for (int round = 0; round < 8; ++round) {
        Util::setClearCount(round);
        seedStart(round % 10);
        SyakkinRoulletScene* roulette = open();
        closeMessage();
        // A step of 0.05 s is three frames at 60 a second, so waits of 1, 5 and 9 frames put the
        // press at different points within a step.
        harness->frames(round * 4 + 1);
        stop();
        harness->advance(0.1f);
        const int rest = DebtRouletteRules::segmentUnderPointer(wheel()->getRotation());
        EXPECT_EQ(rest, roulette->getCounter()) << "round " << round;
        EXPECT_EQ(Util::getSyakin(), roulette->getValues()[rest] * 10000) << "round " << round;
        EXPECT_EQ(Util::getClearCount(), round + 1);
        // The money goes by the clear count before the stop, which is why round is passed although
        // the stored count is already round + 1.
        EXPECT_EQ(Util::getMoney(), DebtRouletteRules::restartMoney(round));
    }
}

TEST_F(SyakkinRoulletSceneTest, TheMessageKeepsStopAwayAndASecondStopOnlySounds) {
    open();
    harness->advance(0.55f);
    stop();  // under the start message's dimmer
    EXPECT_FALSE(layer<SyakkinRoulletScene>()->isStopped());
    harness->advance(0.1f);
    press("ok");
    harness->advance(0.55f);
    stop();
    // The debt can be read before the wheel rests, because the press itself writes it.
    const int debt = Util::getSyakin();
    const size_t sounds = effectCount();
    Util::setMoney(5000);  // a second stop would carry and reset again
    stop();
    harness->advance(0.5f);
    stop();
    // Both later presses still sound, but the 5,000 yen and the single clear stay. A repeated stop
    // would have put the money back to 30,000 and the clears up to 2.
    EXPECT_EQ(effectCount(), sounds + 2);
    EXPECT_EQ(Util::getSyakin(), debt);
    EXPECT_EQ(Util::getClearCount(), 1);
    EXPECT_EQ(Util::getMoney(), 5000);
}

TEST_F(SyakkinRoulletSceneTest, TheStopRestartsTheRoundAndTouchesNothingElse) {
    for (const auto& [money, carried] : {std::pair{123456, 12345}, std::pair{9, 0}}) {
        Util::setClearCount(0);
        // This and the values below are chosen to differ from what a restart writes, so that a
        // field reset by mistake, or one left alone by mistake, is seen.
        Util::setMoney(money);
        Util::setLevel(8);
        Util::setActionCount(7);
        Util::setCurrentWorkNo(4);
        Util::setForceWork(true);
        Util::setGoldWing(33);
        Util::setUserItem(2, 3);
        Util::setRenzokuHensai(6);
        Util::setTotalReturnMoney(777777);
        Util::setMissCount(2);
        Util::setHensaiDays(40);
        Util::setClearLevel(8);
        open();
        closeMessage();
        stop();
        // The default of -1 keeps a stored carry of 0, as in the 9 yen case, apart from a key that
        // was never written.
        EXPECT_EQ(store()->getIntegerForKey("kurikoshi_money", -1), carried);
        EXPECT_TRUE(store()->getBoolForKey("goRoomFromClear", false));
        EXPECT_EQ(Util::getLevel(), 5);
        EXPECT_EQ(Util::getMoney(), 30000);
        EXPECT_EQ(Util::getCurrentWorkNo(), 0);
        EXPECT_FALSE(Util::isForceWork());
        // Everything above is checked before any time passes, so the press itself must have stored
        // it; the action count and the untouched fields are read once the wheel has come to rest.
        harness->advance(1.1f);
        EXPECT_EQ(Util::getActionCount(), 0);
        EXPECT_EQ(Util::getGoldWing(), 33);
        EXPECT_EQ(Util::getUserItemNum(2), 3);
        EXPECT_EQ(Util::getRenzokuHensai(), 6);
        EXPECT_EQ(Util::getTotalReturnMoney(), 777777);
        EXPECT_EQ(Util::getMissCount(), 2);
        EXPECT_EQ(Util::getHensaiDays(), 40);
        EXPECT_TRUE(Util::isClearLevel(8));
    }
}

TEST_F(SyakkinRoulletSceneTest, TheEndMessageLeadsToTheRoomThroughTheLongFade) {
    open();
    closeMessage();
    stop();
    // Covers the wheel's last step, the pause before the end message and the message's slide in; a
    // press before that would find no button or one still moving.
    harness->advance(1.6f);
    press("ok");
    harness->advance(0.55f);
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    EXPECT_FLOAT_EQ(Director::getInstance()->getTransition()->getDuration(), 2.5f);
    EXPECT_TRUE(arrivesAt<RoomScene>(3.0f));
}

TEST_F(SyakkinRoulletSceneTest, AStartAfterAClearBeforeTheStopGoesOnToTheRouletteOnce) {
    Util::setSyakin(40000);
    Util::setMoney(60000);
    Util::setActionCount(7);
    Util::setRenzokuHensai(0);
    Util::setUserDefaultInt("show_opening", 1);
    // Paying 40,000 on a debt of 40,000 clears it. The payment also stores the hand-over, which is
    // why the result scene is created directly here and not through openResult.
    ASSERT_TRUE(HensaiRules::pay(HensaiResultType::kPaidWithMoney, 40000));
    harness->run(HensaiResultScene::createScene());
    ASSERT_TRUE(waitForIdleNetwork());
    ASSERT_EQ(server->requestsTo(HistoryUpload::kPath).size(), 1u);

    // The game dies on the cleared lines, the week still over; the next start's title tap.
    SaveDatabase::closeAll();
    // Dropping both stores and starting the app again leaves nothing but what was saved, so the
    // way to the roulette has to be found from stored state.
    engine::KeyValueStore::destroyInstance();
    Util::initApp();
    harness->run(TitleScene::createScene());
    ASSERT_TRUE(waitFor([this] { return layer<TitleScene>()->isReady(); }));
    harness->tap(Vec2{160, 100});
    ASSERT_TRUE(arrivesAt<SyakkinRoulletScene>());
    EXPECT_EQ(Util::getRenzokuHensai(), 1);
    closeMessage();
    stop();
    harness->advance(1.6f);
    press("ok");
    ASSERT_TRUE(arrivesAt<RoomScene>(4.0f));
    EXPECT_FALSE(layer<RoomScene>()->isHensaiMode());
    ASSERT_TRUE(waitForIdleNetwork());
    // These counts show that the restart did not repeat the payment: a second one would give a
    // streak of 2, 80,000 yen returned in total and another upload.
    EXPECT_EQ(Util::getRenzokuHensai(), 1);
    EXPECT_EQ(Util::getTotalReturnMoney(), 40000);
    EXPECT_EQ(Util::getClearCount(), 1);
    EXPECT_GT(Util::getSyakin(), 0);
    EXPECT_EQ(Util::getActionCount(), 0);
    EXPECT_EQ(server->requestsTo(HistoryUpload::kPath).size(), 1u);
}

}  // namespace
