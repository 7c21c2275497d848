// The slam game on the virtual clock: taps ignored while the strip slides in, caught while a
// figure looks (the visit's winnings taken back, never below 0, then the casino hub), the
// time label and the limit, a slam that spins the reach reel again, a cancelled touch, and
// the start button that closes the game without loss.
#include <gtest/gtest.h>

#include <climits>

#include "casino/CasinoScene.h"
#include "casino/slot/SlotPlayScene.h"
#include "engine/label/Label.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/slot/SlotFixture.h"

using namespace engine;

namespace {

constexpr Vec2 kReelWindow{160, 300};

}  // namespace

class SlotBangTest : public SlotFixture {
protected:
    void SetUp() override {
        SlotFixture::SetUp();
        Util::setUserDefaultInt("tutorial35", 1);
        server->setJackpotPool(100, 0);
        enterMachine(100)->setRandomSource(keepOrder());
        spinAndSettle();
        harness->advance(1.0f);
        machine()->setReachReel(2);
    }
    Node* strip() const { return machine()->getChildByTag(SlotPlayScene::kTagBangStrip); }
    std::string timeText() const {
        Node* s = strip();
        auto* label =
            s ? dynamic_cast<Label*>(s->getChildByTag(SlotPlayScene::kTagBangTime)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    Node* popup() const { return machine()->getChildByTag(SlotPlayScene::kTagPopup); }
};

TEST_F(SlotBangTest, ATapWhileTheStripSlidesInIsIgnoredAndOneInTheFirstSecondAndHalfIsCaught) {
    Util::setMoney(3000);
    machine()->setVisitWin(5000);
    machine()->showSlotBang();
    harness->advance(0.2f);
    harness->tap(kReelWindow);
    EXPECT_FALSE(machine()->isBangFound());
    harness->advance(0.5f);
    harness->tap(kReelWindow);
    EXPECT_TRUE(machine()->isBangFound());
    EXPECT_TRUE(machine()->isInputLocked());
    // Both figures face front: the second one (left window) caught him and gets the mark.
    Node* left = strip()->getChildByTag(SlotPlayScene::kTagBangWindowLeft);
    Node* right = strip()->getChildByTag(SlotPlayScene::kTagBangWindowRight);
    ASSERT_TRUE(left && right);
    EXPECT_GT(left->getChildrenCount(), right->getChildrenCount());
    harness->advance(0.8f);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(hasText(popup(), slotText(23)));
    EXPECT_EQ(Util::getMoney(), 0);
    harness->advance(1.3f);
    auto items = menuItems(popup());
    ASSERT_FALSE(items.empty());
    items.back()->activate();
    harness->advance(3.2f);
    EXPECT_NE(dynamic_cast<CasinoScene*>(runningLayer()), nullptr);
}

TEST_F(SlotBangTest, TheTimeLabelReadsSecondsAndHundredthsAndTheHundredFiftiethTickEndsIt) {
    machine()->showSlotBang();
    EXPECT_EQ(timeText(), Util::formatText(slotText(22), 15));
    machine()->setBangTimeLeft(15050);
    harness->advance(0.1f);
    EXPECT_EQ(timeText(), "14:95で終了");

    machine()->closeBangPopup();
    harness->advance(1.0f);
    EXPECT_EQ(strip(), nullptr);
    machine()->showSlotBang();
    harness->advance(14.9f);
    EXPECT_TRUE(machine()->isSlotBank());
    harness->advance(0.2f);
    EXPECT_FALSE(machine()->isSlotBank());
    harness->advance(0.6f);
    EXPECT_EQ(strip(), nullptr);
}

TEST_F(SlotBangTest, ASlamUnwatchedSpinsTheReachReelAgainAtNoCost) {
    machine()->showSlotBang();
    harness->advance(2.2f);  // after the figures' first tick both look away
    ASSERT_EQ(machine()->bangStaff()[0], 1);
    ASSERT_EQ(machine()->bangStaff()[1], 1);
    const int money = Util::getMoney();
    const int won = machine()->getVisitWin();
    harness->tap(kReelWindow);
    EXPECT_FALSE(machine()->isBangFound());
    EXPECT_TRUE(machine()->isReelMoving(3));
    EXPECT_GE(loopedEffects("reel.mp3"), 1u);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(machine()->isReelMoving(3));
    // The re-spin costs nothing and pays what it wins; only a win closes the game.
    EXPECT_EQ(Util::getMoney() - money, machine()->getVisitWin() - won);
    if (!machine()->isSlotBank()) {
        EXPECT_GT(machine()->getVisitWin(), won);
    }
}

TEST_F(SlotBangTest, ACancelledTouchSpinsNothingAndLeavesTheMachineOpen) {
    machine()->showSlotBang();
    harness->advance(2.2f);
    harness->touchDown(kReelWindow);
    EXPECT_TRUE(machine()->isSpinning());
    harness->touchCancel(kReelWindow);
    EXPECT_FALSE(machine()->isSpinning());
    EXPECT_FALSE(machine()->isReelMoving(3));
    EXPECT_TRUE(machine()->isSlotBank());
}

TEST_F(SlotBangTest, TheStartButtonClosesTheGameWithoutLossAndSpins) {
    machine()->setVisitWin(5000);
    machine()->showSlotBang();
    harness->advance(0.7f);
    const int money = Util::getMoney();
    press(SlotPlayScene::kTagStart);
    EXPECT_FALSE(machine()->isSlotBank());
    EXPECT_FALSE(machine()->isBangFound());
    EXPECT_TRUE(machine()->isSpinning());
    EXPECT_EQ(Util::getMoney(), money - machine()->getBet() * machine()->getLineMode());
}

TEST_F(SlotBangTest, TheFirstGameShowsItsTutorialOnceAndTheClockStandsWhileItIsOpen) {
    Util::setUserDefaultInt("tutorial35", 0);
    machine()->showSlotBang();
    EXPECT_EQ(Util::getUserDefaultInt("tutorial35"), 1);
    ASSERT_NE(machine()->getChildByTag(SlotPlayScene::kTagBangTutorial), nullptr);
    harness->advance(3.0f);
    EXPECT_EQ(machine()->bangTimeLeft(), 15000);
    EXPECT_EQ(machine()->bangStaff()[0], 3);  // both still face the player
    EXPECT_EQ(machine()->bangStaff()[1], 3);
}
