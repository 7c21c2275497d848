// The bet confirmation: the stake line and what yes pays, the item icons and their arming,
// the first games' tutorials and the free item, and what no leaves.
#include <algorithm>

#include "engine/label/Label.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/roulette/RouletteFixture.h"

using namespace engine;

namespace {

class ConfirmTest : public RouletteFixture {
protected:
    void SetUp() override {
        // The fixture's own set-up runs first, so the purse and clear count set here are the ones
        // that hold.
        RouletteFixture::SetUp();
        Util::setMoney(100000);
        Util::setClearCount(5);
    }
    bool shows(const std::string& text) const {
        const std::vector<std::string> texts = labelTexts(confirmPanel());
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    Label* payoutLine() const {
        Node* panel = confirmPanel();
        return panel ? dynamic_cast<Label*>(panel->getChildByTag(RouletteScene::kTagConfirmPayout))
                     : nullptr;
    }
    // The index belongs to the item and not to its place on the panel: 0 is item 4, 1 is 101, 2 is
    // 102 and 3 is 103. An item that is not owned leaves its index empty, and the result is null.
    // The confirmation must be open, because the panel is used unchecked.
    MenuItem* icon(int index) const {
        Node* menu = confirmPanel()->getChildByTag(RouletteScene::kTagConfirmItems);
        return menu ? dynamic_cast<MenuItem*>(
                          menu->getChildByTag(RouletteScene::kTagConfirmFirstIcon + index))
                    : nullptr;
    }
};

TEST_F(ConfirmTest, TwelveChipsAtTableTwoShowAndTakeTheStakeAndOneAction) {
    // Twelve chips at table 2's value of 5000 make a stake of 60000, which leaves 40000 of the
    // 100000. Area 41 is red.
    RouletteScene* scene = openConfirm(2, 41, 12);
    ASSERT_NE(confirmPanel(), nullptr);
    EXPECT_TRUE(shows("12" + text(3) + "  ¥60,000"));
    EXPECT_TRUE(shows(text(7) + ":[RED]"));
    EXPECT_EQ(Util::getMoney(), 100000);  // nothing until yes
    answer(true);
    EXPECT_EQ(Util::getMoney(), 40000);
    EXPECT_EQ(Util::getActionCount(), 1);
    EXPECT_EQ(scene->getState(), kStatePaid);
    EXPECT_EQ(scene->getUseItemNo(), 0);
    // Once the stake is paid the way back is hidden, so the player can no longer leave the board
    // with the bet running.
    EXPECT_FALSE(view(std::to_string(RouletteScene::kTagBoardBack))->isVisible());
    harness->advance(0.7f);
    EXPECT_EQ(scene->getChildByTag(RouletteScene::kTagPopup), nullptr);
    harness->tap(scene->getNumberArray()[0]);  // the board takes no more taps
    harness->advance(0.3f);
    EXPECT_EQ(confirmPanel(), nullptr);
}

TEST_F(ConfirmTest, WithoutItemsThePanelIsLowerAndShowsTheOtherHint) {
    openConfirm(1, 41, 1);
    Node* low = confirmPanel();
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->getChildByTag(RouletteScene::kTagConfirmItems), nullptr);
    Node* box = low->getChildByTag(RouletteScene::kTagHintBox);
    ASSERT_NE(box, nullptr);
    auto* hint = dynamic_cast<Label*>(box->getChildByTag(RouletteScene::kTagHintText));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), text(25) + "\n" + text(26));
    // The height is read before the answer closes the panel; the pointer is not used after that.
    const float lowHeight = low->getContentSize().height;
    answer(false);
    harness->advance(0.6f);

    // The item is given before the confirmation opens again, since the first panel was built
    // without an icon row.
    Util::setUserItem(4, 1);
    tapArea(areaOf(41));
    enterChips("1");
    harness->advance(1.2f);
    ASSERT_NE(confirmPanel(), nullptr);
    // The row of icons makes the panel 1.3 times as high. Half a unit of tolerance absorbs
    // rounding.
    EXPECT_NEAR(confirmPanel()->getContentSize().height, lowHeight * 1.3f, 0.5f);
    hint = dynamic_cast<Label*>(confirmPanel()
                                    ->getChildByTag(RouletteScene::kTagHintBox)
                                    ->getChildByTag(RouletteScene::kTagHintText));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), text(23) + "\n" + text(24));
}

TEST_F(ConfirmTest, AnItemTapShowsTheRateAloneDoubledByItemFourPlainForAnother) {
    Util::setUserItem(4, 1);
    Util::setUserItem(101, 1);
    openConfirm(1, 41, 1);
    ASSERT_NE(icon(0), nullptr);
    ASSERT_NE(icon(1), nullptr);
    EXPECT_EQ(icon(2), nullptr);  // not owned, no icon
    EXPECT_EQ(payoutLine()->getString(), text(35) + "  2" + text(8));
    harness->tap(icon(0));
    EXPECT_EQ(Util::getCurrentUseItemNo(), 4);
    // Item 4 doubles red's rate of 2 to 4. The line drops its leading text and turns red as long
    // as the doubling holds.
    EXPECT_EQ(payoutLine()->getString(), "4倍");
    EXPECT_EQ(payoutLine()->getColor(), (Color3B{255, 0, 0}));
    EXPECT_GT(icon(0)->getNumberOfRunningActions(), 0u);
    // A second tap on the same icon disarms it. The line does not return to its first wording but
    // shows the plain rate alone, in blue.
    harness->tap(icon(0));
    EXPECT_EQ(Util::getCurrentUseItemNo(), 0);
    EXPECT_EQ(payoutLine()->getString(), "2倍");
    EXPECT_EQ(payoutLine()->getColor(), (Color3B{0, 0, 255}));

    harness->tap(icon(0));
    // Only one item can be armed: tapping the second icon stops the first one's animation and
    // takes the doubling back, as item 101 leaves the rate at 2.
    harness->tap(icon(1));
    EXPECT_EQ(Util::getCurrentUseItemNo(), 101);
    EXPECT_EQ(icon(0)->getNumberOfRunningActions(), 0u);
    EXPECT_GT(icon(1)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(payoutLine()->getString(), "2倍");
    EXPECT_EQ(payoutLine()->getColor(), (Color3B{0, 0, 255}));
}

TEST_F(ConfirmTest, YesUsesUpTheArmedItemAndNoUsesNone) {
    Util::setUserItem(102, 2);
    RouletteScene* scene = openConfirm(1, 41, 1);
    harness->tap(icon(2));
    // Answering no disarms the item without using it up, so both pieces, the money and the action
    // count stay as they were.
    answer(false);
    harness->advance(0.6f);
    EXPECT_EQ(Util::getUserItemNum(102), 2);
    EXPECT_EQ(Util::getCurrentUseItemNo(), 0);
    EXPECT_EQ(Util::getMoney(), 100000);
    EXPECT_EQ(Util::getActionCount(), 0);
    EXPECT_EQ(scene->getState(), kStateBetting);

    tapArea(areaOf(41));
    enterChips("1");
    harness->advance(1.2f);
    harness->tap(icon(2));
    answer(true);
    EXPECT_EQ(Util::getUserItemNum(102), 1);
    // Yes clears the armed number but leaves 102 in the scene, so the running game has to ask
    // getUseItemNo which item it was started with.
    EXPECT_EQ(Util::getCurrentUseItemNo(), 0);
    EXPECT_EQ(scene->getUseItemNo(), 102);
}

TEST_F(ConfirmTest, AfterTheFirstGameTheFreeItemComesOnceAndItsMessageUntilUsed) {
    // With tutorial7 set the first game counts as over, which is what makes the gift due. It is
    // handed out before the icons are built, so this same panel can already offer it.
    Util::setUserDefaultInt("tutorial7", 1);
    openConfirm(1, 41, 1);
    EXPECT_EQ(Util::getUserItemNum(103), 1);
    ASSERT_NE(icon(3), nullptr);                            // offered at once
    EXPECT_NE(confirmPanel()->getChildByTag(20), nullptr);  // the arrow
    finishTutorial();
    answer(false);
    harness->advance(1.0f);
    tapArea(areaOf(41));
    enterChips("1");
    harness->advance(1.2f);
    // The second confirmation must not give another piece, though tutorial22 is still 0. That flag
    // stays unset and the arrow returns as long as the gift has not been used.
    EXPECT_EQ(Util::getUserItemNum(103), 1);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial22"), 0);
    EXPECT_NE(confirmPanel()->getChildByTag(20), nullptr);
}

TEST_F(ConfirmTest, TheFirstGamesConfirmationTakesTheArrowOffRed) {
    RouletteScene* scene = openBoard(1, true);
    // The board stays in place beneath the entry and the confirmation, so this sprite can be asked
    // again at the end.
    Node* red = scene->getColorArray().front();
    ASSERT_NE(red->getChildByTag(RouletteScene::kTagRedArrow), nullptr);
    finishTutorial();
    tapArea(red);
    // Ten chips are the count the first game accepts; any other would keep the entry open and the
    // confirmation away.
    enterChips("10");
    harness->advance(1.2f);
    ASSERT_NE(confirmPanel(), nullptr);
    EXPECT_EQ(red->getChildByTag(RouletteScene::kTagRedArrow), nullptr);
    EXPECT_EQ(Util::getUserItemNum(103), 0);  // the gift waits for the first game's end
}

}  // namespace
