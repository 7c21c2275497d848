// The table's items: arming from the item bar during the hand choice, the first cards
// turned at once and in the rounds that follow, the rounds counted at each choice, the
// jumping icon, the bar rebuilt with the new stock by the chooser's own callback, and an
// item in force left behind with the table.
#include <gtest/gtest.h>

#include "casino/CasinoScene.h"
#include "casino/blackjack/BlackjackItems.h"
#include "economy/ItemSelectLayer.h"
#include "tests/casino/blackjack/BlackjackPlayFixture.h"

using namespace engine;

class BlackjackItemTest : public BlackjackPlayFixture {
protected:
    // Taps the item's icon in the bar, then the popup's use button.
    void arm(int itemNo) {
        auto* bar = dynamic_cast<ItemSelectLayer*>(node(kTagItemBar));
        ASSERT_NE(bar, nullptr);
        const std::vector<int> owned = ownedItems();
        const auto at = std::find(owned.begin(), owned.end(), itemNo);
        ASSERT_NE(at, owned.end()) << itemNo;
        harness->tap(
            menuItems(bar->getChildByTag(ItemSelectLayer::kBarTag)).at(size_t(at - owned.begin())));
        harness->advance(0.6f);
        Node* popup = bar->getChildByTag(ItemSelectLayer::kPopupTag);
        ASSERT_NE(popup, nullptr);
        harness->tap(menuItems(popup).at(0));  // use
        harness->advance(0.6f);
    }
    static std::vector<int> ownedItems() {
        std::vector<int> owned;
        for (int itemNo : {301, 302, 303})
            if (Util::getUserItemNum(itemNo) > 0) owned.push_back(itemNo);
        return owned;
    }
    size_t barIcons() const {
        Node* bar = node(kTagItemBar);
        return bar ? menuItems(bar).size() : 0;
    }
    // Plays the round on to its result popup with STAND, then the same bet again.
    void finishRoundAndBetAgain() {
        ASSERT_TRUE(waitFor([&] { return table->isPlayerTurn() || panel() != nullptr; }));
        if (table->isPlayerTurn()) harness->tap(playButton(1));
        ASSERT_TRUE(waitFor([&] { return panel() != nullptr; }));
        if (MenuItem* collect = button(panel(), text(blackjack::kTextCollectButton))) {
            harness->tap(collect);
            ASSERT_TRUE(
                waitFor([&] { return button(panel(), text(blackjack::kTextSameBetButton)); }));
        }
        harness->tap(button(panel(), text(blackjack::kTextSameBetButton)));
        harness->advance(0.6f + kDealSeconds);
    }
};

TEST_F(BlackjackItemTest, Arming302DuringTheChoiceTakesOneAndTurnsBothFirstCardsAtOnce) {
    Util::setUserItem(302, 2);
    ASSERT_NE(dealToChoice(), nullptr);
    EXPECT_EQ(barIcons(), 1u);
    script({/*drawn, then forced*/ 2, 3, 12, /*hand 2*/ 7, 4});
    arm(302);
    EXPECT_EQ(Util::getUserItemNum(302), 1);
    EXPECT_EQ(table->getCurrentUseItem(), 302);
    EXPECT_EQ(table->getItemRoundsLeft(), 5);
    EXPECT_EQ(Util::getCurrentUseItemNo(), 302);
    harness->advance(0.5f);
    EXPECT_TRUE(faceUp(card(1, 1)));
    EXPECT_TRUE(faceUp(card(2, 1)));
    EXPECT_EQ(table->getHand(1), (blackjack::Hand{12}));
    EXPECT_EQ(table->getHand(2), (blackjack::Hand{7}));
    EXPECT_NE(node(kTagItemIcon), nullptr);
    EXPECT_EQ(barIcons(), 1u) << "the bar shows the new stock";
    EXPECT_TRUE(table->isHandChoiceOpen());

    Util::setUserItem(301, 1);
    table->showItemSelectLayer();
    arm(301);
    EXPECT_EQ(table->getCurrentUseItem(), 301);
    EXPECT_EQ(table->getItemRoundsLeft(), 5);
    EXPECT_EQ(Util::getUserItemNum(301), 0);
    EXPECT_EQ(table->getHand(1).size(), 1u) << "the first cards turn once";
    EXPECT_EQ(barIcons(), 1u) << "301 is used up";

    chooseHand(1);
    EXPECT_EQ(table->getItemRoundsLeft(), 4);
    EXPECT_EQ(node(kTagItemBar), nullptr);
}

TEST_F(BlackjackItemTest, TheItemTurnsTheFirstCardsAsEachChoiceOpensAndGoesAtTheFifthChoice) {
    Util::setUserItem(302, 1);
    ASSERT_NE(dealToChoice(), nullptr);
    arm(302);
    for (int round = 1; round <= 5; ++round) {
        ASSERT_TRUE(table->isHandChoiceOpen()) << round;
        if (round > 1) {
            EXPECT_TRUE(faceUp(card(1, 1))) << round;
            EXPECT_TRUE(faceUp(card(2, 1))) << round;
            const int first = table->getHand(1).at(0);
            EXPECT_TRUE(first >= blackjack::kJack && first <= blackjack::kKing) << first;
            EXPECT_NE(node(kTagItemIcon), nullptr) << round;
        }
        chooseHand(1);
        if (round < 5) {
            EXPECT_EQ(Util::getCurrentUseItemNo(), 302);
            finishRoundAndBetAgain();
        }
    }
    EXPECT_EQ(table->getRoundCount(), 5);
    EXPECT_EQ(table->getCurrentUseItem(), 0);
    EXPECT_EQ(Util::getCurrentUseItemNo(), 0);
    EXPECT_EQ(node(kTagItemIcon), nullptr);
}

TEST_F(BlackjackItemTest, AnItemInForceStaysWithTheTableWhenThePlayerLeavesOrTheGameDies) {
    Util::setUserItem(302, 1);
    ASSERT_NE(dealToChoice(), nullptr);
    arm(302);
    ASSERT_EQ(Util::getCurrentUseItemNo(), 302);
    harness->run(CasinoScene::createScene());  // every way out of a table leads here
    EXPECT_EQ(Util::getCurrentUseItemNo(), 0);

    Util::setCurrentUseItemNo(302);  // the game killed with the item in force
    Util::initApp();
    EXPECT_EQ(Util::getCurrentUseItemNo(), 0);
    EXPECT_EQ(Util::getUserItemNum(302), 0);
}
