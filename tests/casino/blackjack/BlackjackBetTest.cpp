// Setting up a blackjack round and betting: the coins and what they charge, the one action
// of a visit, the ten-round limit, the wait for tutorial 37 and the interstitial on leaving.
#include <gtest/gtest.h>

#include "casino/blackjack/BlackjackScene.h"
#include "casino/blackjack/BlackjackTexts.h"
#include "casino/CasinoScene.h"
#include "engine/label/Label.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/casino/CasinoFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

// Works the bet popup with simulated presses and checks what they cost in money, rounds and
// actions. enter() unlocks the floors, picks one and waits until the popup rests; popupButton()
// then finds the buttons afresh in the panel. Later rounds of a visit come from calling
// showFloor() directly, where false bets again at once and true brings the popup back. Money,
// clear count and action count are shared state in Util, while floor, bet and round count belong
// to the table, so entering again starts those anew.
class BlackjackBetTest : public CasinoFixture {
protected:
    // The values are positions in the panel's menu, since popupButton() indexes with them: 0 and 1
    // are the coins, 2 the way out.
    enum PopupButton { kSmallerCoin, kLargerCoin, kReturn };
    static constexpr float kEnterSeconds = 1.9f;  // bounce, fade, panel slide
    // Time for the panel alone to slide, enough when showFloor() reopens the popup without the
    // floor choice's animation.
    static constexpr float kSlideSeconds = 0.6f;

    // A new visit to the floor, the bet popup at rest.
    BlackjackScene* enter(int floor) {
        // Five clears open all three floors; with fewer, the tap below could meet a locked floor's
        // notice instead of the bet popup.
        Util::setClearCount(5);
        BlackjackScene* table = runTable();
        if (!table) return nullptr;
        harness->tap(menuItems(table->getTable()).at(floor - 1));
        harness->advance(kEnterSeconds);
        return table;
    }
    // Looks under the inner table node. The closing notice carries the same tag but hangs on the
    // scene's layer, so it is not found here.
    static Node* popup(BlackjackScene* table) {
        return table->getTable()->getChildByTag(kTagPopup);
    }
    // Null when there is no popup layer, and also when the layer is there without a panel, as
    // after a paid bet, when it remains as a blocker.
    static Node* panel(BlackjackScene* table) {
        Node* layer = popup(table);
        return layer ? layer->getChildByTag(kTagPopupPanel) : nullptr;
    }
    // Searches again at each call, so a reopened popup gives its new buttons. An index past the
    // last button gives null.
    MenuItem* popupButton(BlackjackScene* table, PopupButton which) {
        const std::vector<MenuItem*> items = menuItems(panel(table));
        return which < int(items.size()) ? items[which] : nullptr;
    }
    // Needs the panel to be up, so read it after a refused bet; a paid one takes the panel away
    // along with its label.
    static std::string message(BlackjackScene* table) {
        return static_cast<Label*>(panel(table)->getChildByTag(kTagBetMessage))->getString();
    }
    // Plays a round with the same bet, as the result popup's button does.
    void sameBet(BlackjackScene* table) { table->showFloor(table->getFloor(), false); }
};

TEST_F(BlackjackBetTest, EachFloorOffersItsTwoCoinsUnderItsName) {
    struct Case {
        int floor;
        const char* smaller;
        const char* larger;
    };
    // Floor 3 writes its coins in units of ten thousand: "1" and "5" with this suffix charge
    // 10,000 and 50,000.
    const std::string tenThousand = Util::getText("blackjack").get(blackjack::kTextTenThousand);
    for (const Case& c : {Case{1, "100", "500"}, Case{2, "1,000", "5,000"}, Case{3, "1", "5"}}) {
        BlackjackScene* table = enter(c.floor);
        ASSERT_NE(panel(table), nullptr) << c.floor;
        const std::string suffix = c.floor == 3 ? tenThousand : "";
        EXPECT_TRUE(hasText(popupButton(table, kSmallerCoin), c.smaller + suffix)) << c.floor;
        EXPECT_TRUE(hasText(popupButton(table, kLargerCoin), c.larger + suffix)) << c.floor;
        EXPECT_TRUE(
            hasText(panel(table), blackjack::betPopupTitleText(table->getTexts(), c.floor)));
    }
}

TEST_F(BlackjackBetTest, ABetOfAllTheMoneyLeavesNothingAndOneYenShortPaysNothing) {
    BlackjackScene* table = enter(1);
    // One below the price of the 500 coin, so the refusal is tested right at its edge.
    Util::setMoney(499);
    press(popupButton(table, kLargerCoin));
    EXPECT_EQ(message(table), table->getTexts().get(blackjack::kTextMoneyShort));
    EXPECT_EQ(Util::getMoney(), 499);
    // A refused coin leaves the visit as it was: no action spent, no round counted, and the popup
    // still up for the second try.
    EXPECT_EQ(Util::getActionCount(), 0);
    EXPECT_EQ(table->getRoundCount(), 0);

    Util::setMoney(500);
    press(popupButton(table, kLargerCoin));
    EXPECT_EQ(Util::getMoney(), 0);
    EXPECT_EQ(table->getCurrentBet(), 500);
    EXPECT_EQ(table->getRoundCount(), 1);
    EXPECT_TRUE(table->isInitialDeal());
    EXPECT_EQ(panel(table), nullptr) << "only the deal's blocker is left";
}

// The three presses follow one another with no wait. The first one counts, so 100 is charged and
// not 600, and the return press does not leave the table.
TEST_F(BlackjackBetTest, TwoQuickCoinPressesPayOnceAndCountOneRound) {
    BlackjackScene* table = enter(1);
    harness->tap(popupButton(table, kSmallerCoin));
    harness->tap(popupButton(table, kLargerCoin));
    harness->tap(popupButton(table, kReturn));
    harness->advance(kSlideSeconds);
    EXPECT_EQ(Util::getMoney(), kStartMoney - 100);
    EXPECT_EQ(table->getRoundCount(), 1);
    EXPECT_EQ(running<BlackjackScene>(), table);
}

TEST_F(BlackjackBetTest, OnlyTheFirstBetOfAVisitSpendsAnAction) {
    BlackjackScene* table = enter(3);
    press(popupButton(table, kSmallerCoin));
    EXPECT_EQ(Util::getActionCount(), 1);
    EXPECT_EQ(Util::getMoney(), kStartMoney - 10000);

    sameBet(table);  // pays again at once, without the popup
    EXPECT_EQ(Util::getMoney(), kStartMoney - 20000);
    EXPECT_EQ(panel(table), nullptr);
    table->showFloor(3, true);  // a changed bet
    harness->advance(kSlideSeconds);
    press(popupButton(table, kLargerCoin));
    // Bets of 10,000, 10,000 and 50,000 make 70,000 over three rounds, while the action count
    // stays at 1.
    EXPECT_EQ(Util::getMoney(), kStartMoney - 70000);
    EXPECT_EQ(table->getRoundCount(), 3);
    EXPECT_EQ(Util::getActionCount(), 1);

    table = enter(1);  // a new visit
    press(popupButton(table, kSmallerCoin));
    EXPECT_EQ(Util::getActionCount(), 2);
}

TEST_F(BlackjackBetTest, TheEleventhRoundIsRefusedWithTheNoticeAndANewVisitAllowsTen) {
    BlackjackScene* table = enter(1);
    press(popupButton(table, kSmallerCoin));
    // The press above was round 1, so the loop adds nine more; ten rounds at 100 make the 1,000
    // checked below.
    for (int round = 2; round <= BlackjackScene::kRoundLimit; ++round) sameBet(table);
    EXPECT_EQ(table->getRoundCount(), 10);
    const int money = Util::getMoney();
    EXPECT_EQ(money, kStartMoney - 1000);

    sameBet(table);
    EXPECT_EQ(Util::getMoney(), money);
    EXPECT_EQ(table->getRoundCount(), 10);
    Node* notice = table->getChildByTag(kTagPopup);  // on the layer, not the table
    ASSERT_NE(notice, nullptr);
    harness->advance(kSlideSeconds);
    Node* noticePanel = notice->getChildByTag(kTagPopupPanel);
    EXPECT_TRUE(hasText(noticePanel, table->getTexts().get(blackjack::kTextClosingNotice)));
    // Drops the calls recorded so far, so that the interstitial counted below can come only from
    // leaving.
    java->clearRecords();
    // The notice's button leads out of the table, so the wait covers the panel's slide and then
    // the fade to the casino.
    press(menuItems(noticePanel).front(), kSlideSeconds + BlackjackScene::kLeaveFadeSeconds);
    EXPECT_NE(running<CasinoScene>(), nullptr);
    EXPECT_EQ(commandCount("show_interstitial"), 1u);

    table = enter(1);
    EXPECT_EQ(table->getRoundCount(), 0);
    press(popupButton(table, kSmallerCoin));
    EXPECT_EQ(table->getRoundCount(), 1);
}

// Leaves twice by the same button. The records are not cleared in between, so the final count of 1
// belongs to the visit with a bet.
TEST_F(BlackjackBetTest, LeavingWithoutABetAsksNoInterstitialAndAfterABetAsksOne) {
    BlackjackScene* table = enter(1);
    press(popupButton(table, kReturn), kSlideSeconds + BlackjackScene::kLeaveFadeSeconds);
    EXPECT_NE(running<CasinoScene>(), nullptr);
    EXPECT_EQ(commandCount("show_interstitial"), 0u);
    EXPECT_EQ(Util::getActionCount(), 0);

    table = enter(1);
    press(popupButton(table, kSmallerCoin));
    // The deal need not be played out: this puts the popup back over the round, which gives a
    // return button to press.
    table->showFloor(1, true);
    harness->advance(kSlideSeconds);
    press(popupButton(table, kReturn), kSlideSeconds + BlackjackScene::kLeaveFadeSeconds);
    EXPECT_NE(running<CasinoScene>(), nullptr);
    EXPECT_EQ(commandCount("show_interstitial"), 1u);
}

TEST_F(BlackjackBetTest, TheFirstTableWaitsForTutorialThirtySevenBeforeItsPopup) {
    Util::setUserDefaultInt("tutorial37", 0);
    BlackjackScene* table = enter(1);
    // The flag is set when the message appears, before it is read. Whether the table is still
    // waiting is told by isTutorialPending() instead.
    EXPECT_EQ(Util::getUserDefaultInt("tutorial37"), 1);
    EXPECT_TRUE(table->isTutorialPending());
    Node* message = table->getTable()->getChildByTag(kTagTableTutorial);
    ASSERT_NE(message, nullptr);
    // Well beyond the popup's slide of 0.6 s, so a popup still absent is being held back and is
    // not merely late.
    harness->advance(2.0f);
    EXPECT_EQ(popup(table), nullptr);
    readTutorial(message);
    harness->advance(kSlideSeconds);
    EXPECT_FALSE(table->isTutorialPending());
    ASSERT_NE(panel(table), nullptr);
    press(popupButton(table, kSmallerCoin));
    EXPECT_EQ(table->getRoundCount(), 1);

    table = enter(1);  // later tables open the popup at once
    EXPECT_EQ(table->getTable()->getChildByTag(kTagTableTutorial), nullptr);
    EXPECT_NE(panel(table), nullptr);
}

TEST_F(BlackjackBetTest, TheTableOfARoundHasItsFiguresAndHidesTheNavigationBar) {
    BlackjackScene* table = enter(2);
    Node* top = table->getTable();
    for (int tag :
         {kTagDealerPicture, kTagFatherPortrait, kTagDealerBubble, kTagFatherBubble, kTagHand1Frame,
          kTagHand2Frame, kTagHand1Total, kTagHand2Total, kTagDealerTotal, kTagChoiceMarker})
        EXPECT_NE(top->getChildByTag(tag), nullptr) << tag;
    // The marker is built with the table but starts hidden, which is why the loop above finds it
    // and this line still expects nothing to show.
    EXPECT_FALSE(top->getChildByTag(kTagChoiceMarker)->isVisible());
    EXPECT_FALSE(table->getChildByTag(kTagNavigationBar)->isVisible());
    EXPECT_TRUE(table->getChildByTag(kTagStatusBar)->isVisible());
    EXPECT_TRUE(table->isVideoRetryAvailable());
    EXPECT_EQ(table->getFloor(), 2);
}

TEST_F(BlackjackBetTest, ABetThatSpendsTheSeventhActionPlaysOnAndLeavesWithoutAnInterstitial) {
    // One short of seven, so the bet below brings the count to exactly 7 while the table is in
    // use.
    Util::setActionCount(6);
    BlackjackScene* table = enter(1);
    press(popupButton(table, kSmallerCoin));
    EXPECT_EQ(Util::getActionCount(), 7);
    EXPECT_EQ(table->getRoundCount(), 1);
    sameBet(table);
    EXPECT_EQ(table->getRoundCount(), 2);
    table->showFloor(1, true);
    harness->advance(kSlideSeconds);
    press(popupButton(table, kReturn), kSlideSeconds + BlackjackScene::kLeaveFadeSeconds);
    EXPECT_NE(running<CasinoScene>(), nullptr);
    // A bet was made, which at a lower action count asks for one interstitial on leaving; with the
    // seventh action spent, none is asked.
    EXPECT_EQ(commandCount("show_interstitial"), 0u);
}
