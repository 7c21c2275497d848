// The life-level choice: rows and locks by level and clear count, the cost of a move, the
// confirmation and the locked-level popup, skip, the tutorial, and exactly one answer.
#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "engine/ui/Menu.h"
#include "repayment/HensaiResultScene.h"
#include "repayment/UpgradeLayer.h"
#include "repayment/UpgradeRules.h"
#include "state/Util.h"
#include "tests/repayment/RepaymentFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;
using UpgradeRules::RowHeight;

namespace {

TEST(UpgradeRulesTest, RowsByCurrentLevel) {
    using Rows = std::vector<std::pair<std::vector<int>, RowHeight>>;
    // Turns the rows into pairs, which can be compared and written out as literals.
    auto rows = [](int level) {
        Rows out;
        for (const UpgradeRules::Row& row : UpgradeRules::rowsFor(level)) out.push_back({row.levels, row.height});
        return out;
    };
    // Levels above the current one are grouped as 8 to 10, 5 to 7, and 4 and below, and empty
    // groups are dropped. The height follows the number of rows left: three use high, middle and
    // low, two use high and low, and a single row stands in the middle.
    EXPECT_EQ(rows(3), (Rows{{{10, 9, 8}, RowHeight::High}, {{7, 6, 5}, RowHeight::Middle}, {{4}, RowHeight::Low}}));
    EXPECT_EQ(rows(5), (Rows{{{10, 9, 8}, RowHeight::High}, {{7, 6}, RowHeight::Low}}));
    EXPECT_EQ(rows(9), (Rows{{{10}, RowHeight::Middle}}));
    // Only levels 1 to 10 have buttons, whatever the level.
    EXPECT_EQ(rows(-2).back(), (Rows::value_type{{4, 3, 2, 1}, RowHeight::Low}));
    EXPECT_TRUE(rows(10).empty());
}

TEST(UpgradeRulesTest, LocksOpenWithTheClears) {
    struct Case {
        int level, clears;
        bool open;
        int needed;
    };
    // From level 7 on, a level needs its number less 6 in clears: 8 opens at 2, 10 at 4. Levels up
    // to 6 are open from the start, and the 4 given for them is a fallback that says nothing about
    // a lock.
    const Case cases[] = {{6, 0, true, 4},  {7, 0, false, 1}, {7, 1, true, 1},  {8, 1, false, 2},
                          {8, 2, true, 2},  {9, 2, false, 3}, {9, 3, true, 3},  {10, 3, false, 4},
                          {10, 4, true, 4}, {3, 0, true, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradeRules::canUpgrade(c.level, c.clears), c.open) << c.level << " " << c.clears;
        EXPECT_EQ(UpgradeRules::endingsNeeded(c.level), c.needed) << c.level;
    }
}

class UpgradeLayerTest : public RepaymentFixture {
protected:
    // Without a tag this gives the panel's first label, and null when no popup is open. The choice
    // itself must be there, as it is used unchecked.
    Label* popupText(int tag = -1) const {
        Node* dimmer = choice()->getChildByTag(UpgradeLayer::kDimmerTag);
        Node* panel = dimmer ? dimmer->getChildByTag(UpgradeLayer::kPanelTag) : nullptr;
        if (!panel) return nullptr;
        if (tag >= 0) return dynamic_cast<Label*>(panel->getChildByTag(tag));
        for (Node* child : panel->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) return label;
        return nullptr;
    }
    // The labels come in the order in which the panel holds them, and the confirmation's test
    // picks them by index, so a label added in front shifts what it reads.
    std::vector<std::string> panelTexts() const {
        std::vector<std::string> out;
        Node* dimmer = choice()->getChildByTag(UpgradeLayer::kDimmerTag);
        Node* panel = dimmer ? dimmer->getChildByTag(UpgradeLayer::kPanelTag) : nullptr;
        if (panel)
            for (Node* child : panel->getChildren())
                if (auto* label = dynamic_cast<Label*>(child)) out.push_back(label->getString());
        return out;
    }
    static std::string text(int key) { return Util::getText("upgradetext").get(key); }
    bool locked(int level) const {
        auto* button = dynamic_cast<MenuItemSprite*>(harness->findByName("level" + std::to_string(level)));
        // A lock is a child of the button's normal picture. A button that can't be found also
        // counts as not locked, so a test for an open level needs its own check that the button
        // exists.
        return button && !button->getNormalImage()->getChildren().empty();
    }
    void openAsk(int level) {
        press("level" + std::to_string(level));
        // Gives the popup time to finish sliding in before its buttons are pressed.
        harness->advance(0.6f);
    }
};

TEST_F(UpgradeLayerTest, ButtonsStandInTheirRowsWithLocksByTheClears) {
    ASSERT_NE(reachChoice(3, 0, 2000000), nullptr);
    const float h = choice()->getContentSize().height;
    for (int level = 4; level <= 10; ++level) EXPECT_NE(harness->findByName("level" + std::to_string(level)), nullptr);
    EXPECT_EQ(harness->findByName("level3"), nullptr);
    // The outer rows stand a sixth of the height from the middle: with a height of 480, the low
    // row is at 160 and the high one at 320.
    EXPECT_FLOAT_EQ(harness->findByName("level4")->getParent()->getPositionY(), h / 2 - h / 6);
    EXPECT_FLOAT_EQ(harness->findByName("level10")->getParent()->getPositionY(), h / 2 + h / 6);
    EXPECT_FALSE(locked(6));
    for (int level = 7; level <= 10; ++level) EXPECT_TRUE(locked(level)) << level;

    // Opening the result again replaces the scene, so the choice and its buttons are looked up
    // afresh and no pointer from the first opening is used.
    ASSERT_NE(reachChoice(9, 3, 2000000), nullptr);
    EXPECT_TRUE(locked(10));
    EXPECT_FLOAT_EQ(harness->findByName("level10")->getParent()->getPositionY(), h / 2);
    ASSERT_NE(reachChoice(9, 4, 2000000), nullptr);
    EXPECT_FALSE(locked(10));
}

TEST_F(UpgradeLayerTest, ALockedLevelNamesTheEndingsNeededAndReached) {
    ASSERT_NE(reachChoice(5, 0, 2000000), nullptr);
    openAsk(8);
    Label* label = popupText();
    ASSERT_NE(label, nullptr);
    // The text takes the level's name, the endings needed (2 for level 8) and the endings reached
    // so far (0).
    EXPECT_EQ(label->getString(), Util::formatText(text(6), Util::getLifeLevelName(8), 2, 0));
    // Counted after the popup has opened, so the one further sound belongs to OK.
    const size_t sounds = effectCount();
    press("ok");
    harness->advance(0.6f);
    EXPECT_EQ(choice()->getChildByTag(UpgradeLayer::kDimmerTag), nullptr);
    EXPECT_EQ(effectCount(), sounds + 1);
    EXPECT_EQ(Util::getLevel(), 5);
}

TEST_F(UpgradeLayerTest, TheConfirmationShowsDueAndCost) {
    struct Case {
        int to, clears, debt;
        const char* cost;
        const char* due;
    };
    // Level 6 costs nothing. Level 7 costs half of what will be due there: 200,000 gives 100,000.
    // The due never exceeds the debt, so with 150,001 left it is 150,001, and half of that rounds
    // down to 75,000.
    const Case cases[] = {{6, 0, 1000000, "¥0", "¥100,000"},
                          {7, 1, 1000000, "¥100,000", "¥200,000"},
                          {7, 1, 150001, "¥75,000", "¥150,001"}};
    for (const Case& c : cases) {
        ASSERT_NE(reachChoice(5, c.clears, c.debt), nullptr);
        openAsk(c.to);
        const std::vector<std::string> shown = panelTexts();
        // Stops the case here if labels are missing, since the checks below index up to the fifth.
        ASSERT_GE(shown.size(), 5u);
        EXPECT_EQ(shown[0], Util::formatText(text(2), c.to, Util::getLifeLevelName(c.to)));
        EXPECT_EQ(shown[2], c.cost) << c.to << " " << c.debt;
        EXPECT_EQ(shown[4], c.due) << c.to << " " << c.debt;
    }
}

TEST_F(UpgradeLayerTest, TooLittleMoneyChangesNothingAndEnoughMovesUp) {
    ASSERT_NE(reachChoice(5, 1, 150001), nullptr);
    // One yen short of the cost of 75,000.
    Util::setMoney(74999);
    openAsk(7);
    press("yes");
    EXPECT_EQ(popupText(UpgradeLayer::kMessageTag)->getString(), text(5));
    EXPECT_EQ(Util::getLevel(), 5);
    EXPECT_EQ(Util::getMoney(), 74999);

    Util::setMoney(75000);
    // The same popup takes a second answer: a refusal for lack of money swaps the message but
    // leaves the buttons working. Having exactly the cost is enough and leaves 0.
    press("yes");
    EXPECT_EQ(Util::getLevel(), 7);
    EXPECT_EQ(Util::getMoney(), 0);
}

TEST_F(UpgradeLayerTest, TheFirstAcceptedAnswerIsTheOnlyOne) {
    ASSERT_NE(reachChoice(5, 1, 1000000), nullptr);
    Util::setMoney(300000);
    HensaiResultScene* scene = layer<HensaiResultScene>();
    openAsk(7);
    press("yes");
    press("yes");  // during the bounce: disabled
    press("no");   // so is no: the popup stays until the answer
    // The cost of 100,000 is taken at the first press, before the bounce ends; a second move would
    // have taken more from the 200,000 left.
    EXPECT_EQ(Util::getMoney(), 200000);
    EXPECT_TRUE(harness->advanceUntil([this] { return choice() == nullptr; }, 1.5f));
    EXPECT_EQ(Util::getLevel(), 7);
    EXPECT_EQ(Util::getMoney(), 200000);
    EXPECT_EQ(scene->getLineCount(), 8);  // three lines, two ends, two of the talk, the closing line
    // No line is left waiting, so the answer reached the scene once and its closing line is
    // already on show.
    EXPECT_EQ(scene->pendingLineCount(), 0u);
}

TEST_F(UpgradeLayerTest, NoClosesTheConfirmationAndSkipAnswersAtOnce) {
    ASSERT_NE(reachChoice(5, 0, 1000000), nullptr);
    openAsk(6);
    press("no");
    press("yes");  // disabled once no is taken
    harness->advance(0.9f);
    EXPECT_EQ(choice()->getChildByTag(UpgradeLayer::kDimmerTag), nullptr);
    EXPECT_EQ(Util::getLevel(), 5);
    press("skip");
    // Skip removes the choice within the tap itself, with no time advanced, unlike the
    // confirmation's answers, which wait for their button's bounce.
    EXPECT_EQ(choice(), nullptr);
    EXPECT_EQ(Util::getLevel(), 5);
    EXPECT_EQ(layer<HensaiResultScene>()->pendingLineCount(), 0u);
}

TEST_F(UpgradeLayerTest, TheTutorialComesOnTheNextFrameOnlyTheFirstTime) {
    Util::setUserDefaultInt("tutorial21", 0);
    // A value other than the 7 checked below, so that the change must come from the tutorial.
    Util::setOnlyButton(5);
    ASSERT_NE(reachChoice(5, 0, 1000000), nullptr);
    MessageLayer* message = nullptr;
    for (Node* child : choice()->getChildren())
        if (auto* found = dynamic_cast<MessageLayer*>(child)) message = found;
    ASSERT_NE(message, nullptr);
    // The flag is stored when the message appears, not when it is closed, so the second opening
    // below shows none although the first was never tapped away.
    EXPECT_EQ(Util::getUserDefaultInt("tutorial21"), 1);
    EXPECT_TRUE(Util::isOnlyButton(7));

    ASSERT_NE(reachChoice(5, 0, 1000000), nullptr);
    for (Node* child : choice()->getChildren()) EXPECT_EQ(dynamic_cast<MessageLayer*>(child), nullptr);
}

}  // namespace
