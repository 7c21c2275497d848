// The result on the board, the popup with its payout, the close to the hub, and the retry
// offer by sharing.
#include <climits>

#include "casino/CasinoScene.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "platform/ShareDelegate.h"
#include "state/Util.h"
#include "tests/roulette/RouletteFixture.h"
#include "ui/HeaderMenuLayer.h"

using namespace engine;

namespace {

class ResultTest : public RouletteFixture {
protected:
    void SetUp() override {
        RouletteFixture::SetUp();
        Util::setMoney(3000000);
        Util::setClearCount(5);
        Util::setKeibaPlayCount(1);  // a loss goes straight to the result
    }
    // Matches a whole label, not a part of one, so the expected string must contain prefix, number
    // and suffix exactly as displayed.
    bool shows(const std::string& text) const {
        const std::vector<std::string> texts = labelTexts(resultPanel());
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Payout chips of the player on the table: untagged chips of the player's picture.
    int playerPayoutChips() const {
        SpriteFrame* frame =
            SpriteFrameCache::getInstance()->getSpriteFrameByName("chip1_roulette.png");
        int count = 0;
        // The tag check matters because the same picture may also be used by tagged chips; those
        // are left out of the count.
        for (Node* child : view(std::to_string(RouletteScene::kTagTable))->getChildren())
            if (auto* chip = dynamic_cast<Sprite*>(child))
                if (chip->getTag() == 0 && chip->isFrameDisplayed(frame)) ++count;
        return count;
    }
    // From the STOP press, the game's own clock.
    void pressThen(int table, int area, int chips, int grade) {
        openConfirm(table, area, chips);
        answer(true);
        skipToGauge();
        stopOn(grade);
    }
    // A red stop on a bet with item 4 armed, until the popup has opened.
    void winWithDoubler(int table, int area, int chips) {
        // The item has to be owned before the confirmation opens and tapped before the answer, as
        // the panel goes away with it.
        Util::setUserItem(4, 1);
        openConfirm(table, area, chips);
        harness->tap(
            menuItems(confirmPanel()->getChildByTag(RouletteScene::kTagConfirmItems)).front());
        answer(true);
        skipToGauge();
        stopOn(35);
        // 3.5 s to the hand-over, then 2.9 s for the chips, just past the 2.83 s that twenty loose
        // chips take.
        harness->advance(3.5f + 2.9f);
    }
    void pressClose() {
        ASSERT_NE(resultPanel(), nullptr);
        harness->tap(menuItems(resultPanel()).front());
    }
    // Null when no offer is open or when the panel has no share menu.
    MenuItem* shareButton() const {
        Node* panel = offerPanel();
        Node* menu = panel ? panel->getChildByTag(RouletteScene::kTagShareMenu) : nullptr;
        return menu ? menuItems(menu).front() : nullptr;
    }
    // Close is the last item of the panel, after the share button.
    MenuItem* offerCloseButton() const {
        const std::vector<MenuItem*> items = menuItems(offerPanel());
        return items.empty() ? nullptr : items.back();
    }
    // Counts the enabled buttons in menus at z-order 17, the layer where stopButton looks. That
    // helper returns the first match and would not notice a second gauge stacked on the first.
    static int stops(Node* board) {
        int count = 0;
        for (MenuItem* item : menuItems(board))
            if (item->getParent()->getLocalZOrder() == 17 && item->isEnabled()) ++count;
        return count;
    }
};

// One bet with its grade, the popup's delay in seconds from the press, and the number of player
// chips paid out on the table by then.
struct PopupTime {
    int table, area, chips, grade;
    float opensAfterPress;
    int payoutChips;
};

class PopupTimes : public ResultTest, public testing::WithParamInterface<PopupTime> {};

TEST_P(PopupTimes, ThePopupOpensWhenTheChipsAreDone) {
    const PopupTime& c = GetParam();
    pressThen(c.table, c.area, c.chips, c.grade);
    // Leaves a window of 0.08 s on either side of the expected moment: for the loss at 7.0 s the
    // popup must be missing at 6.92 s and present at 7.08 s.
    harness->advance(c.opensAfterPress - 0.08f);
    EXPECT_EQ(resultPanel(), nullptr);
    harness->advance(0.16f);
    EXPECT_NE(resultPanel(), nullptr);
    EXPECT_EQ(playerPayoutChips(), c.payoutChips);
}

// The chip counts follow from the multiple: 50 chips on area 5 pay 18 times, 900 chips, and 10
// chips on area 41 pay double, 20 chips.
INSTANTIATE_TEST_SUITE_P(
    Bets, PopupTimes,
    testing::Values(PopupTime{1, 5, 50, 35, 3.5f + 2.8f, 900},   // six piles of 150
                    PopupTime{1, 41, 10, 35, 3.5f + 2.83f, 20},  // twenty loose chips
                    PopupTime{1, 41, 10, 38, 3.5f + 3.5f, 0}));  // a loss

TEST_F(ResultTest, ABombAtTheFirstGaugeNamesPocketZeroAndNobodyWins) {
    RouletteScene* scene = playTo(1, 41, 1, 38);
    // Together with the 3.6 s inside playTo this makes 7.2 s after the press, beyond the 7.0 s a
    // loss needs.
    harness->advance(3.6f);
    ASSERT_NE(resultPanel(), nullptr);
    EXPECT_TRUE(shows(text(21) + ":[0]"));
    EXPECT_TRUE(shows(text(33) + "¥0"));
    for (const WipeBet& bet : scene->getWipeBetArray()) EXPECT_EQ(bet.won, 0);
    // A winning cell gets a child node for its blink, so empty cells mean that nothing was marked
    // as a win.
    for (Sprite* cell : scene->getNumberArray()) EXPECT_TRUE(cell->getChildren().empty());
    EXPECT_EQ(Util::getKeibaPlayCount(), 2);
    // One chip at table 1 costs 500, and the loss takes just that stake.
    EXPECT_EQ(Util::getMoney(), 3000000 - 500);
}

TEST_F(ResultTest, TheFirstGamesTutorialsAreDoneWonOrLost) {
    // Only these three are reset, since openBoard and openConfirm mark flags 3 to 6 as done on the
    // way. The reset therefore makes 1, 2 and 7 the ones that the game itself has to set.
    for (const char* flag : {"tutorial1", "tutorial2", "tutorial7"})
        Util::setUserDefaultInt(flag, 0);
    RouletteScene* scene = playTo(1, 41, 1, 38);
    harness->advance(0.1f);
    for (const char* flag : {"tutorial1", "tutorial2", "tutorial3", "tutorial4", "tutorial5",
                             "tutorial6", "tutorial7"})
        EXPECT_EQ(Util::getUserDefaultInt(flag), 1) << flag;
    EXPECT_TRUE(scene->getChildByTag(RouletteScene::kTagStatusBar)->isVisible());
    // The reaction timer, which the gauge had stopped, runs again once the result is on the board.
    EXPECT_TRUE(scene->isScheduled(RouletteScene::kReactionTimerKey));
    EXPECT_EQ(view(std::to_string(RouletteScene::kTagGaugeBar)), nullptr);
    EXPECT_EQ(view(std::to_string(RouletteScene::kTagNumberFrame)), nullptr);
}

TEST_F(ResultTest, TheBackKeyDoesNothingWhileTheWheelHidesTheBar) {
    RouletteScene* scene = openConfirm(1, 41, 1);
    Node* bar = scene->getChildByTag(RouletteScene::kTagStatusBar);
    // Looks the question up afresh at each call, because the same node is expected to be missing
    // at first and present at the end.
    auto confirmations = [bar] { return bar->getChildByTag(HeaderMenuLayer::kTagConfirm); };
    answer(true);
    // The wheel arrives 3.4 s after the answer, so the bar is hidden by now. With the 4.0 s below,
    // this adds up to the 7.5 s that skipToGauge waits; the steps are spelled out here to press
    // back between them.
    harness->advance(3.5f);  // the wheel slides in
    ASSERT_FALSE(bar->isVisible());
    harness->back();
    harness->advance(4.0f);  // mid-spin, the skip shown
    harness->back();
    EXPECT_EQ(confirmations(), nullptr);
    harness->tap(menuItems(scene->getChildByTag(RouletteScene::kTagSkip)).front());
    harness->advance(1.1f);
    harness->back();
    stopOn(38);
    harness->back();
    // 0.2 s past the opening of a loss popup. No question may have been queued by the four presses
    // made while the bar was hidden.
    harness->advance(7.2f);
    EXPECT_NE(resultPanel(), nullptr);
    EXPECT_EQ(confirmations(), nullptr);
    ASSERT_TRUE(bar->isVisible());  // shown again with the result: the question is back
    harness->back();
    EXPECT_NE(confirmations(), nullptr);
}

TEST_F(ResultTest, AnExitQuestionLeftOpenGoesWithTheBarWhenTheWheelComes) {
    RouletteScene* scene = openConfirm(1, 41, 1);
    Node* bar = scene->getChildByTag(RouletteScene::kTagStatusBar);
    answer(true);
    // Well before the wheel comes at 3.4 s, so the bar is visible and the back key still works.
    harness->advance(1.0f);
    harness->back();  // the bar still shows: the question opens, and nobody answers it
    ASSERT_NE(bar->getChildByTag(HeaderMenuLayer::kTagConfirm), nullptr);
    harness->advance(2.5f);  // the wheel slides in and hides the bar
    ASSERT_FALSE(bar->isVisible());
    // A question left behind on a hidden bar would come back with it at the result, so it has to
    // be removed along with the bar.
    EXPECT_EQ(bar->getChildByTag(HeaderMenuLayer::kTagConfirm), nullptr);
    harness->advance(4.0f);
    harness->tap(menuItems(scene->getChildByTag(RouletteScene::kTagSkip)).front());
    harness->advance(1.1f);
    stopOn(38);
    harness->advance(7.2f);
    EXPECT_NE(resultPanel(), nullptr);
}

TEST_F(ResultTest, AWinBlinksItsCellAndPaysTheMultipleAsThePopupShows) {
    RouletteScene* scene = playTo(1, 5, 2, 35);
    EXPECT_EQ(scene->getStopNumber(), 5);
    // The array counts from 0, so index 4 is the cell of number 5; its child is the blink.
    EXPECT_FALSE(scene->getNumberArray()[4]->getChildren().empty());
    harness->advance(3.0f);
    ASSERT_NE(resultPanel(), nullptr);
    // Two chips cost 1000 and 18 times that is 18000. The money is in the purse while the popup is
    // still open, so leaving without the close button cannot lose it.
    EXPECT_EQ(Util::getMoney(), 3000000 - 1000 + 18000);  // paid before any close
    EXPECT_TRUE(shows(text(35) + "18" + text(8)));
    EXPECT_TRUE(shows(text(33) + "¥18000"));
    EXPECT_EQ(effects("win.mp3"), 1u);
}

// Ten chips of 500 stake 5000. Area 41 pays double, 10000, and the item makes it 20000, shown as a
// multiple of 4. The chips on the table stay at 20, not 40, and the item is used up.
TEST_F(ResultTest, ItemFourDoublesOnlyTheAmount) {
    winWithDoubler(1, 41, 10);
    ASSERT_NE(resultPanel(), nullptr);
    EXPECT_EQ(playerPayoutChips(), 20);  // the single payout's chips
    EXPECT_TRUE(shows(text(35) + "4" + text(8)));
    EXPECT_TRUE(shows(text(33) + "¥20000"));
    EXPECT_EQ(Util::getMoney(), 3000000 - 5000 + 20000);
    EXPECT_EQ(Util::getUserItemNum(4), 0);
}

TEST_F(ResultTest, TheLargestWinShowsPlainDigitsAndAFullPurseHoldsAtTheLimit) {
    Util::setMoney(2140000000);
    // Table 3 takes 50000 a chip, so the stake is 2500000. The multiple of 18 doubled by item 4 is
    // 36, which pays 90000000. The purse would reach 2227500000, above INT_MAX, so the sum has to
    // be capped instead of wrapping to a negative amount.
    winWithDoubler(3, 5, 50);
    ASSERT_NE(resultPanel(), nullptr);
    EXPECT_TRUE(shows(text(35) + "36" + text(8)));
    EXPECT_TRUE(shows(text(33) + "¥90000000"));
    EXPECT_EQ(Util::getMoney(), INT_MAX);
}

TEST_F(ResultTest, CloseFadesToTheHubWithTheBannerAndNoInterstitialBeforeItsTutorial) {
    pressThen(1, 41, 1, 38);
    harness->advance(7.2f);
    // The scene may already have sent banner commands, so the total is kept and exactly one more,
    // show or hide, is expected after the close.
    const size_t banners = commandCount("show_adview") + commandCount("hide_adview");
    pressClose();
    harness->advance(3.0f);
    // The hub is the first child of its wrapping scene, found the same way as running() finds the
    // roulette.
    EXPECT_NE(dynamic_cast<CasinoScene*>(harness->runningScene()->getChildren().front()), nullptr);
    EXPECT_EQ(commandCount("show_adview") + commandCount("hide_adview"), banners + 1);
    EXPECT_EQ(commandCount("show_interstitial"), 0u);
}

TEST_F(ResultTest, CloseAsksForTheInterstitialOnceItsTutorialIsDone) {
    // The one difference from the test before; with this flag at 0 the same close requests no
    // interstitial.
    Util::setUserDefaultInt("tutorial28", 1);
    pressThen(1, 41, 1, 38);
    harness->advance(7.2f);
    pressClose();
    harness->advance(3.0f);
    EXPECT_EQ(commandCount("show_interstitial"), 1u);
}

// --- The retry offer -------------------------------------------------------------------------

class ShareTest : public ResultTest {
protected:
    void SetUp() override {
        ResultTest::SetUp();
        // Overrides the 1 set by the parent, because a count of 0 makes the loss open the offer
        // rather than the result.
        Util::setKeibaPlayCount(0);
    }
    void toOffer() {
        playTo(1, 41, 1, 38);
        // 4.2 s after the press in all, giving the offer time to open after the 3.5 s hand-over.
        harness->advance(0.6f);
        ASSERT_NE(offerPanel(), nullptr);
    }
};

TEST_F(ShareTest, TheShareButtonPostsKindTextLinkAndPicture) {
    toOffer();
    harness->tap(shareButton());
    const auto posts = java->callsOf("shareSNS_Java");
    ASSERT_EQ(posts.size(), 1u);
    const JavaArgs& args = posts[0].args;
    ASSERT_EQ(args.size(), 4u);
    // Wrapping the expected value in JavaArgs gives it the same argument type as the recorded
    // call, so the two can be compared.
    EXPECT_EQ(args[0], JavaArgs{1}[0]);
    EXPECT_EQ(args[1], JavaArgs{text(29) + Util::formatNumber(Util::getSyakin()) + text(30) + " " +
                                text(31) + "\n  #Zelvorin \n "}[0]);
    // The scene registers itself as the receiver, which is how the answer to the post finds its
    // way back.
    EXPECT_EQ(ShareDelegate::getSlot(), running());
}

TEST_F(ShareTest, CancelKeepsTheOfferAndCloseKeepsTheCounter) {
    RouletteScene* scene = nullptr;
    toOffer();
    scene = running();
    harness->tap(shareButton());
    // The answer is called by hand in place of the platform. A cancel changes nothing, so the
    // player can share again or close.
    scene->shareCancel();
    EXPECT_NE(offerPanel(), nullptr);
    harness->tap(offerCloseButton());
    harness->advance(0.6f);
    EXPECT_EQ(offerPanel(), nullptr);
    EXPECT_EQ(Util::getKeibaPlayCount(), 0);
    harness->advance(3.6f);
    EXPECT_NE(resultPanel(), nullptr);
    // By now the game is settled. The late answer must neither raise the counter beyond the 1 that
    // the loss gave it nor start another gauge over the result.
    scene->shareOK();  // a post answered after the close
    harness->advance(3.0f);
    EXPECT_EQ(Util::getKeibaPlayCount(), 1);
    EXPECT_EQ(view(std::to_string(RouletteScene::kTagGaugeBar)), nullptr);
}

TEST_F(ShareTest, TwoAnswersRunOneSecondGaugeAndSettleOnce) {
    toOffer();
    RouletteScene* scene = running();
    harness->tap(shareButton());
    harness->tap(shareButton());
    // Two taps can lead to two answers. The second must not build another gauge, which the single
    // stop button below confirms.
    scene->shareOK();
    scene->shareOK();
    EXPECT_EQ(Util::getKeibaPlayCount(), 2);
    harness->advance(0.75f + 0.5f + 1.1f);
    EXPECT_EQ(stops(view()), 1);
    harness->advance(1.1f);
    stopOn(35);
    harness->advance(3.6f + 3.0f);
    ASSERT_NE(resultPanel(), nullptr);
    // The stake of 500 is taken once and the red pays 1000 once; settling twice would add another
    // 1000.
    EXPECT_EQ(Util::getMoney(), 3000000 - 500 + 1000);
    EXPECT_EQ(Util::getKeibaPlayCount(), 2);  // a win keeps it
}

TEST_F(ShareTest, AResultAfterLeavingReachesNothing) {
    toOffer();
    harness->tap(shareButton());
    // Leaving replaces the scene while a post is unanswered. The slot must be empty afterwards, or
    // an answer would call into a scene that is gone.
    harness->run(CasinoScene::createScene());
    harness->frames(2);
    EXPECT_EQ(ShareDelegate::getSlot(), nullptr);
    if (ShareDelegate* slot = ShareDelegate::getSlot()) slot->shareOK();
    EXPECT_EQ(Util::getKeibaPlayCount(), 0);
}

TEST_F(ShareTest, OneGameWritesMoneyActionsAndItemsOnce) {
    Util::setUserItem(101, 1);
    openConfirm(1, 41, 1);
    harness->tap(menuItems(confirmPanel()->getChildByTag(RouletteScene::kTagConfirmItems)).front());
    answer(true);
    skipToGauge();
    stopOn(38);
    harness->advance(3.6f);
    harness->tap(shareButton());
    running()->shareOK();
    harness->advance(0.75f + 0.5f + 2.2f);
    stopOn(35);
    harness->advance(3.6f + 3.0f);
    ASSERT_NE(resultPanel(), nullptr);
    // The second gauge belongs to the same game: no second stake, one action and one item used,
    // although the stop button was pressed twice.
    EXPECT_EQ(Util::getMoney(), 3000000 - 500 + 1000);
    EXPECT_EQ(Util::getActionCount(), 1);
    EXPECT_EQ(Util::getUserItemNum(101), 0);
}

}  // namespace
