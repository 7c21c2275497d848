// The machine on the virtual clock: entry, stops and the slow-down, one settlement a spin,
// the stake and the store limit, the visit's one action, the item tutorial and the active
// item, the line button, the interstitial on leaving, the popups and the help pages.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "casino/CasinoScene.h"
#include "casino/slot/SlotPlayScene.h"
#include "economy/ItemSelectLayer.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/slot/SlotFixture.h"
#include "ui/HeaderMenuLayer.h"

using namespace engine;

namespace {

// As the fixture's keepOrder, but every reach becomes a chance.
RandomSource keepOrderWithChance() {
    // Shared, so copies of the callable go on counting in one sequence.
    auto drawn = std::make_shared<int>(0);
    return [drawn](int min, int max) {
        if (max == INT_MAX) return (*drawn)++ % kReelLength;
        // A draw whose maximum is 10 gets 7, which turns a reach into a chance. The other small
        // draws stay at their minimum.
        return max == 10 ? 7 : min;
    };
}

int countOf(const StripKinds& strip, SlotSymbol kind) {
    int n = 0;
    for (SlotSymbol k : strip) n += k == kind ? 1 : 0;
    return n;
}

}  // namespace

class SlotMachineTest : public SlotFixture {
protected:
    // Presses start and stops every running reel until the visit is idle again (a Replay
    // line starts a free spin from inside the check).
    void playOnce() {
        press(SlotPlayScene::kTagStart);
        // A free spin started by a Replay line keeps isSpinning true after the settlement, so the
        // stops are pressed again. The limit of ten rounds keeps a run of replays from looping for
        // ever.
        for (int guard = 0; guard < 10 && machine()->isSpinning(); ++guard) {
            harness->advance(0.2f);
            // The stops are pressed in turn with one frame after each. Should a reel already
            // stand, its press changes nothing.
            for (int reel = 1; reel <= kReelCount; ++reel)
                press(SlotPlayScene::kTagStopFirst + reel - 1);
            settle();
        }
    }
    // The kind of the cell of a running reel that is stepping into the centre row.
    SlotSymbol comingToCentre(int reel) const {
        // Reels count from 1 here, but stripKinds counts from 0. A cell's tag is the base plus a
        // stride for each reel before it plus its index, so cell 4 of reel 2 is kTagCellBase +
        // kTagReelStride + 4.
        const StripKinds kinds = machine()->stripKinds(reel - 1);
        for (int c = 0; c < kReelLength; ++c) {
            const Reel* cell = machine()->reelAt(SlotPlayScene::kTagCellBase +
                                                 (reel - 1) * SlotPlayScene::kTagReelStride + c);
            if (cell && cell->getPos() == kCentreRow) return kinds[c];
        }
        // Dummy means that no cell was found at the centre row in this frame.
        return SlotSymbol::Dummy;
    }
    Node* popup() const { return machine()->getChildByTag(SlotPlayScene::kTagPopup); }
    // The buttons of the chooser's open popup.
    static std::vector<MenuItem*> popupButtons(Node* bar) {
        std::vector<MenuItem*> buttons;
        // The popup is a dimmer with a panel inside, and the buttons sit in menus on that panel.
        // If either is missing the list is empty, so callers can check its size without a crash.
        Node* dimmer = bar->getChildByTag(ItemSelectLayer::kPopupTag);
        Node* panel = dimmer ? dimmer->getChildByTag(ItemSelectLayer::kPanelTag) : nullptr;
        if (!panel) return buttons;
        for (Node* child : panel->getChildren())
            if (dynamic_cast<Menu*>(child))
                for (Node* item : child->getChildren())
                    if (auto* button = dynamic_cast<MenuItem*>(item)) buttons.push_back(button);
        return buttons;
    }
    std::string betLabel() const {
        Node* body = machine()->getChildByTag(SlotPlayScene::kTagBody);
        const auto texts = labelTexts(body->getChildByTag(SlotPlayScene::kTagBetLabel));
        return texts.empty() ? "" : texts.front();
    }
};

TEST_F(SlotMachineTest, EntryUsesTheStoredValueOnceAndAnUnknownOneAsTheHundredMachine) {
    SlotPlayScene* scene = enterMachine(5000);
    EXPECT_EQ(scene->getDenomination(), 5000);
    EXPECT_EQ(scene->getBet(), 5000);
    // Entry resets the stored stake to 0, so a later entry without a hand-over cannot reuse an old
    // one.
    EXPECT_EQ(KeyValueStore::getInstance()->getIntegerForKey("slot_no", -1), 0);
    EXPECT_EQ(Util::getCurrentScene(), 6);
    // The label is formatted from the line count and the total bet, here one line and 5000 yen.
    EXPECT_EQ(betLabel(), Util::formatText(slotText(11), 1, 5000));
    // 0 is not the value of a machine, so the cheapest one is opened instead.
    scene = enterMachine(0);
    EXPECT_EQ(scene->getDenomination(), 100);
    EXPECT_EQ(scene->getBet(), 100);
}

TEST_F(SlotMachineTest, TheFirstVisitArrowsComeAfterASecondAndGoAtTheFirstSpin) {
    enterMachine(100, true);
    Node* body = machine()->getChildByTag(SlotPlayScene::kTagBody);
    Node* arrow = body->getChildByTag(SlotPlayScene::kTagStartArrow);
    // Both arrows must exist at this point, since their absence after the first spin is what is
    // checked further down.
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(body->getChildByTag(SlotPlayScene::kTagLineArrow), nullptr);
    EXPECT_FALSE(arrow->isVisible());
    harness->advance(1.1f);
    EXPECT_TRUE(arrow->isVisible());
    press(SlotPlayScene::kTagStart);
    EXPECT_EQ(body->getChildByTag(SlotPlayScene::kTagStartArrow), nullptr);
    EXPECT_EQ(body->getChildByTag(SlotPlayScene::kTagLineArrow), nullptr);
    // The first spin marks the lobby's tutorial as seen along with the machine's own.
    EXPECT_EQ(Util::getUserDefaultInt("tutorial8"), 1);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial9"), 1);
}

TEST_F(SlotMachineTest, AStopPressedTwiceStopsAndSoundsOnce) {
    enterMachine(100);
    press(SlotPlayScene::kTagStart);
    // The reel sound is one looped effect for the whole spin, not one for each reel.
    EXPECT_EQ(loopedEffects("reel.mp3"), 1u);
    harness->advance(0.3f);
    press(SlotPlayScene::kTagStopFirst);
    // The second press comes one frame later, and the single stop sound shows that it was ignored.
    // The neighbouring reel must not be stopped by it either.
    press(SlotPlayScene::kTagStopFirst);
    EXPECT_TRUE(machine()->isReelStopped(1));
    EXPECT_FALSE(machine()->isReelStopped(2));
    EXPECT_EQ(effects("slot_stop.mp3"), 1u);
}

TEST_F(SlotMachineTest, TheBackKeyMidSpinAsksToExitOverTheShownBar) {
    enterMachine(100);
    press(SlotPlayScene::kTagStart);
    harness->advance(0.3f);
    ASSERT_TRUE(machine()->isSpinning());
    harness->back();
    // The bar has to be visible for the player to see the question, even though the reels are
    // running.
    Node* bar = machine()->getChildByTag(SlotPlayScene::kTagStatusBar);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_NE(bar->getChildByTag(HeaderMenuLayer::kTagConfirm), nullptr);
}

TEST_F(SlotMachineTest, TheSlowedReelHaltsAtTheEndOfTheStepRunningAfterOneAndAQuarterSeconds) {
    enterMachine(100);
    // The fixed strip order makes the first two reels match, which is what brings on the slow-down
    // of the third.
    machine()->setRandomSource(keepOrder());
    press(SlotPlayScene::kTagStart);
    harness->advance(0.3f);
    press(SlotPlayScene::kTagStopFirst);
    press(SlotPlayScene::kTagStopFirst + 1);
    harness->advance(0.2f);  // both halted, alike in every row: a reach on the centre line
    press(SlotPlayScene::kTagStopFirst + 2);
    // 1.15 s after the press the reel is still moving with a long delay between steps; 0.15 s
    // later, at 1.3 s, it stands. The halt waits for the end of the step under way at 1.25 s, so
    // the checks lie on both sides of it.
    harness->advance(1.15f);
    EXPECT_FALSE(machine()->isReelStopped(3));
    EXPECT_GT(machine()->reelDelay(3), 1.0f);
    harness->advance(0.15f);
    EXPECT_TRUE(machine()->isReelStopped(3));
    // The delay must return to its normal 0.05, or the next spin of this reel would begin slowed.
    EXPECT_FLOAT_EQ(machine()->reelDelay(3), 0.05f);
    EXPECT_TRUE(machine()
                    ->reelAt(SlotPlayScene::kTagCellBase + 2 * SlotPlayScene::kTagReelStride)
                    ->getIsReel());
    // The last reel standing does not end the spin. The settlement follows a little later, and
    // isSpinning drops with it.
    EXPECT_TRUE(machine()->isSpinning());
    EXPECT_TRUE(settle(3));
    EXPECT_EQ(machine()->settledSpins(), 1);
}

TEST_F(SlotMachineTest, EachSpinIsSettledOnce) {
    enterMachine(100);
    machine()->setRandomSource(keepOrder());
    playOnce();
    // The count is read after playOnce and not fixed at 1, because a Replay line may have added
    // free spins.
    const int settled = machine()->settledSpins();
    EXPECT_GE(settled, 1);
    const int money = Util::getMoney();
    // Three idle seconds give a leftover timer the chance to settle or pay the spin a second time.
    harness->advance(3);
    EXPECT_EQ(machine()->settledSpins(), settled);
    EXPECT_EQ(Util::getMoney(), money);
}

TEST_F(SlotMachineTest, WithoutAPoolBeginnersLuckShowsReplayInPlaceOfEveryJackpot) {
    // Beginner's luck is still active, and SetUp has left the server without a pool. The strips
    // must then hold no Jackpot, and ten Replay cells on each reel.
    Util::setUserDefaultInt("slot_beginers_lack", 0);
    enterMachine(1000);
    for (int reel = 0; reel < kReelCount; ++reel) {
        EXPECT_EQ(countOf(machine()->stripKinds(reel), SlotSymbol::Jackpot), 0);
        EXPECT_EQ(countOf(machine()->stripKinds(reel), SlotSymbol::Replay), 10);
    }
}

TEST_F(SlotMachineTest, AChanceRigsTheEvenCellsOfTheLastReelAndItsNearMissEndsTheSpinUnpaid) {
    enterMachine(100);
    machine()->setRandomSource(keepOrderWithChance());
    press(SlotPlayScene::kTagStart);
    harness->advance(0.3f);
    press(SlotPlayScene::kTagStopFirst);
    press(SlotPlayScene::kTagStopFirst + 1);
    // The symbol on the centre line is the same on both standing reels. That symbol is the one the
    // last strip is rigged with.
    const SlotSymbol reach = slotSymbolOf(machine()->getReelCenterKind(1, 0));
    ASSERT_EQ(slotSymbolOf(machine()->getReelCenterKind(2, 0)), reach);
    const StripKinds last = machine()->stripKinds(2);
    // The cells 0, 2, 4 and so on hold the reach symbol. The odd cells are left out of the check,
    // since nothing is promised for them.
    for (int c = 0; c < kReelLength; c += 2) EXPECT_EQ(last[c], reach) << c;
    // Read after the stake was taken at the start press, so just the winnings can change the money
    // from here on.
    const int money = Util::getMoney();
    press(SlotPlayScene::kTagStopFirst + 2);
    EXPECT_TRUE(settle(4));
    EXPECT_EQ(machine()->settledSpins(), 1);
    EXPECT_EQ(Util::getMoney(), money + machine()->getVisitWin());  // a near miss pays nothing
}

TEST_F(SlotMachineTest, ALoneCherryOnTheCentreLinePaysTheMachineOnceAndShowsIt) {
    // Switches beginner's luck off, so that the strips are the ordinary ones.
    Util::setUserDefaultInt("slot_beginers_lack", 1);
    enterMachine(100);
    const int money = Util::getMoney();
    press(SlotPlayScene::kTagStart);
    // The stake leaves the money with the start press and not at the settlement, so the later sums
    // have to include it.
    ASSERT_EQ(Util::getMoney(), money - 100);
    // Each reel is stopped when the cell stepping into the centre row is the one wanted.
    auto stopWhen = [this](int reel, auto wanted) {
        // The limit of 600 frames makes the helper give false if the wanted symbol does not come
        // round, and the ASSERT around it then ends the test.
        for (int frame = 0; frame < 600; ++frame) {
            if (wanted(comingToCentre(reel))) {
                press(SlotPlayScene::kTagStopFirst + reel - 1);
                return true;
            }
            harness->frames(1);
        }
        return false;
    };
    ASSERT_TRUE(stopWhen(1, [](SlotSymbol k) { return k == SlotSymbol::Cherry; }));
    // The second reel must show something else than a cherry, so that the win comes from the
    // single one on the first reel. The third may stop anywhere.
    ASSERT_TRUE(stopWhen(2, [](SlotSymbol k) { return k != SlotSymbol::Cherry; }));
    ASSERT_TRUE(stopWhen(3, [](SlotSymbol) { return true; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(slotSymbolOf(machine()->getReelCenterKind(1, 0)), SlotSymbol::Cherry);
    EXPECT_EQ(machine()->getVisitWin(), 100);
    // The win of 100 equals the stake of 100, so the money is back where it was before the spin.
    EXPECT_EQ(Util::getMoney(), money);
    EXPECT_EQ(machine()->settledSpins(), 1);
    EXPECT_EQ(effects("jyaan2.mp3"), 1u);
}

TEST_F(SlotMachineTest, ExactMoneySpinsAndOneYenLessShowsTheMessage) {
    Util::setMoney(100);
    enterMachine(100);
    press(SlotPlayScene::kTagStart);
    EXPECT_TRUE(machine()->isSpinning());
    EXPECT_EQ(Util::getMoney(), 0);

    // The scene is entered anew, so the spin still running on the first machine has no part in the
    // second press.
    Util::setMoney(99);
    enterMachine(100);
    press(SlotPlayScene::kTagStart);
    EXPECT_FALSE(machine()->isSpinning());
    EXPECT_EQ(Util::getMoney(), 99);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(hasText(popup(), slotText(10)));
}

TEST_F(SlotMachineTest, TheVisitSpendsOneActionAndTheFiftyFirstPaidPressClosesTheStore) {
    enterMachine(100);
    for (int spin = 0; spin < 50; ++spin) playOnce();
    // The free spins that playOnce may have run are not counted, so fifty rounds give exactly
    // fifty plays.
    EXPECT_EQ(machine()->getPlayCount(), 50);
    // The action is spent once for the visit and not once for each spin.
    EXPECT_EQ(Util::getActionCount(), 1);
    const int money = Util::getMoney();
    press(SlotPlayScene::kTagStart);
    EXPECT_FALSE(machine()->isSpinning());
    EXPECT_EQ(Util::getMoney(), money);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(hasText(popup(), slotText(13)));
    // The close button is the first item of the panel's last child, so this lookup depends on the
    // order in which the popup is built.
    auto* close = dynamic_cast<MenuItem*>(popup()
                                              ->getChildByTag(SlotPlayScene::kTagPopupPanel)
                                              ->getChildren()
                                              .back()
                                              ->getChildren()
                                              .front());
    ASSERT_NE(close, nullptr);
    harness->advance(0.6f);
    close->activate();
    // Closing leaves the machine altogether: after the fade the casino is running.
    harness->advance(3.5f);
    EXPECT_NE(dynamic_cast<CasinoScene*>(runningLayer()), nullptr);
}

TEST_F(SlotMachineTest, TheItemTutorialGivesItemTwoHundredThreeAndLocksUntilAUse) {
    Util::setUserDefaultInt("tutorial34", 0);
    Util::setUserItem(203, 0);
    enterMachine(100);
    // The five rounds go before the tutorial. The next start press brings it up in place of a
    // spin, so it must not take the stake.
    for (int spin = 0; spin < 5; ++spin) playOnce();
    const int money = Util::getMoney();
    press(SlotPlayScene::kTagStart);
    EXPECT_TRUE(machine()->isInputLocked());
    EXPECT_FALSE(machine()->isSpinning());
    EXPECT_EQ(Util::getMoney(), money);
    EXPECT_EQ(Util::getUserItemNum(203), 1);
    EXPECT_NE(machine()->getChildByTag(SlotPlayScene::kTagItemArrow), nullptr);
    // While the lock holds, start and return are both ignored. Three seconds give a spin, a popup
    // or a change of scene time to show itself.
    press(SlotPlayScene::kTagStart);
    pressReturn();
    harness->advance(3);
    EXPECT_FALSE(machine()->isSpinning());
    EXPECT_EQ(machine()->getChildByTag(SlotPlayScene::kTagPopup), nullptr);

    // Using an item goes through a number kept in Util: updateItemUse takes it over, uses up one
    // piece and clears the number, so that the same use is not counted twice.
    Util::setCurrentUseItemNo(203);
    machine()->updateItemUse();
    EXPECT_FALSE(machine()->isInputLocked());
    EXPECT_EQ(Util::getUserDefaultInt("tutorial34"), 1);
    EXPECT_EQ(machine()->getChildByTag(SlotPlayScene::kTagItemArrow), nullptr);
    EXPECT_EQ(machine()->getCurrentUseItem(), 203);
    EXPECT_EQ(Util::getUserItemNum(203), 0);
    EXPECT_EQ(Util::getCurrentUseItemNo(), 0);
    EXPECT_NE(machine()->getChildByTag(SlotPlayScene::kTagItemIcon), nullptr);
    // With the lock gone the start press spins again.
    press(SlotPlayScene::kTagStart);
    EXPECT_TRUE(machine()->isSpinning());
}

TEST_F(SlotMachineTest, ALaterItemReplacesTheActiveOne) {
    Util::setUserItem(201, 1);
    Util::setUserItem(202, 1);
    enterMachine(100);
    Util::setCurrentUseItemNo(201);
    machine()->updateItemUse();
    // The first item is still active here. It is replaced without being given back, so both stocks
    // end at 0.
    Util::setCurrentUseItemNo(202);
    machine()->updateItemUse();
    EXPECT_EQ(machine()->getCurrentUseItem(), 202);
    EXPECT_EQ(Util::getUserItemNum(201), 0);
    EXPECT_EQ(Util::getUserItemNum(202), 0);
}

TEST_F(SlotMachineTest, AnItemUsedFromTheBarBecomesActiveAndItsPopupThenOnlyConfirms) {
    Util::setUserItem(201, 1);
    Util::setUserItem(202, 1);
    enterMachine(100);
    auto* bar =
        dynamic_cast<ItemSelectLayer*>(machine()->getChildByTag(SlotPlayScene::kTagItemBar));
    ASSERT_NE(bar, nullptr);
    bar->showPopup(201);
    harness->advance(0.6f);
    std::vector<MenuItem*> buttons = popupButtons(bar);
    // With stock and no active item the popup has two buttons, and the front one uses the item.
    ASSERT_EQ(buttons.size(), 2u);
    buttons.front()->activate();  // use: the bar that runs this is replaced by the machine
    harness->advance(0.7f);
    EXPECT_EQ(machine()->getCurrentUseItem(), 201);
    EXPECT_EQ(Util::getUserItemNum(201), 0);
    // The machine has put a new bar in place of the old one, so the old pointer must not be used
    // any more and the bar is looked up again.
    auto* rebuilt =
        dynamic_cast<ItemSelectLayer*>(machine()->getChildByTag(SlotPlayScene::kTagItemBar));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(machine()->getChildByTag(SlotPlayScene::kTagItemIcon), nullptr);

    // There is stock once more, so the single button comes from the item being active and not from
    // an empty stock.
    Util::setUserItem(201, 1);
    rebuilt->showPopup(201);
    harness->advance(0.6f);
    EXPECT_EQ(popupButtons(rebuilt).size(), 1u);
    EXPECT_TRUE(hasText(rebuilt, Util::getText("itemtext").get(5)));
}

TEST_F(SlotMachineTest, TheLineButtonCyclesAndIsRefusedWhileTheReelsRun) {
    enterMachine(1000);
    // The mode starts at 1, so three presses give 2, 3 and 1 again. On the 1000 machine the label
    // then has to show 2000, 3000 and 1000 yen.
    const int expected[] = {2, 3, 1};
    for (int mode : expected) {
        press(SlotPlayScene::kTagLine);
        EXPECT_EQ(machine()->getLineMode(), mode);
        EXPECT_EQ(betLabel(), Util::formatText(slotText(11), mode,
                                               1000 * (mode == 1   ? 1
                                                       : mode == 2 ? 2
                                                                   : 3)));
    }
    EXPECT_EQ(effects("addline.mp3"), 3u);
    press(SlotPlayScene::kTagStart);
    // A change during the spin would alter the lines after the stake has been paid, so the mode
    // has to stay at 1.
    press(SlotPlayScene::kTagLine);
    EXPECT_EQ(machine()->getLineMode(), 1);
}

// Whether the player spins, whether the tutorial is seen, and how many interstitial commands must
// follow.
struct LeaveCase {
    bool spin;
    int tutorial28;
    size_t interstitials;
};

class SlotLeaveTest : public SlotMachineTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(SlotLeaveTest, AnInterstitialFollowsOnlyASpinWithItsTutorialSeen) {
    const LeaveCase c = GetParam();
    Util::setUserDefaultInt("tutorial28", c.tutorial28);
    enterMachine(100);
    if (c.spin) playOnce();
    pressReturn();
    harness->advance(0.5f);
    EXPECT_EQ(commandCount("show_interstitial"), c.interstitials);
    harness->advance(3);
    EXPECT_NE(dynamic_cast<CasinoScene*>(runningLayer()), nullptr);
    // The looped reel sound is recorded just when a spin took place, which confirms that the case
    // did what its flag says.
    EXPECT_EQ(loopedEffects("reel.mp3") > 0, c.spin);
}

// The first case lacks the spin and the second the tutorial, so either one missing is enough to
// suppress the interstitial.
INSTANTIATE_TEST_SUITE_P(Cases, SlotLeaveTest,
                         ::testing::Values(LeaveCase{false, 1, 0}, LeaveCase{true, 0, 0},
                                           LeaveCase{true, 1, 1}));

TEST_F(SlotMachineTest, TheHelpTurnsItsTwoPagesAndCloses) {
    enterMachine(100);
    machine()->pressHelp();
    harness->advance(0.6f);
    Node* panel = machine()
                      ->getChildByTag(SlotPlayScene::kTagHelp)
                      ->getChildByTag(SlotPlayScene::kTagHelpPanel);
    EXPECT_TRUE(hasText(panel, slotText(27)));
    EXPECT_TRUE(hasText(panel, slotText(28)));
    // The children are read again on each call, so the checks see the buttons as they are after a
    // page turn and not an older list.
    auto pageButtons = [&] {
        return panel->getChildByTag(SlotPlayScene::kTagHelpPages)->getChildren();
    };
    ASSERT_EQ(pageButtons().size(), 2u);
    // On the first page there is nothing to go back to, so the back button is hidden; on the
    // second page the two swap.
    EXPECT_FALSE(pageButtons()[0]->isVisible());
    EXPECT_TRUE(pageButtons()[1]->isVisible());
    dynamic_cast<MenuItem*>(pageButtons()[1])->activate();
    EXPECT_TRUE(hasText(panel, slotText(31)));
    EXPECT_FALSE(hasText(panel, slotText(28)));
    EXPECT_TRUE(pageButtons()[0]->isVisible());
    EXPECT_FALSE(pageButtons()[1]->isVisible());
    // Asks for the page that is already open, which must leave the panel and its close button
    // usable.
    machine()->showHelp(1);
    auto* close = dynamic_cast<MenuItem*>(
        panel->getChildByTag(SlotPlayScene::kTagHelpClose)->getChildren().front());
    ASSERT_NE(close, nullptr);
    close->activate();
    // The second press falls into the closing animation. It must not disturb the removal, and
    // after 0.7 s the help has to be gone.
    close->activate();
    harness->advance(0.7f);
    EXPECT_EQ(machine()->getChildByTag(SlotPlayScene::kTagHelp), nullptr);
}
