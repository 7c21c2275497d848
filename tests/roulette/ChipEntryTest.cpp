// The chip count entry on the board: its lines and prefilled box, the refusals in the error
// line, the count kept after a refusal for money, an accepted count, and cancel in and after
// the first game (which can always be left when ten chips cost more than the money).
#include <gtest/gtest.h>

#include "engine/label/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/roulette/RouletteFixture.h"

using namespace engine;

class ChipEntryTest : public RouletteFixture {
protected:
    // The entry is opened through red because the first game accepts no other area. In that game
    // the tutorial has to be finished before the tap.
    RouletteScene* openEntry(int table = 1, bool firstGame = false) {
        RouletteScene* scene = openBoard(table, firstGame);
        if (firstGame) finishTutorial();
        tapArea(scene->getColorArray()[0]);
        return scene;
    }
    // The box is looked up anew at each call, since each entry brings its own panel. With no entry
    // open the result is null, which the tests can assert on.
    EditBox* box() const {
        Node* panel = entryPanel();
        return panel ? dynamic_cast<EditBox*>(panel->getChildByTag(RouletteScene::kTagEntryBox))
                     : nullptr;
    }
};

TEST_F(ChipEntryTest, ShowsTheRangeAndPayoutWithTheCountPrefilledAndTheKeyboardOpen) {
    Util::setClearCount(5);
    openEntry(3);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getText(), "1");
    EXPECT_TRUE(box()->isEditing());
    // Three characters leave room for counts above the maximum of 50, so the range has to be
    // checked when the count is confirmed and not by the length of the box.
    EXPECT_EQ(box()->getMaxLength(), 3);
    EXPECT_EQ(box()->getInputMode(), EditBox::InputMode::Numeric);
    EXPECT_EQ(box()->getReturnType(), EditBox::ReturnType::Done);
    const std::vector<std::string> texts = labelTexts(entryPanel());
    // A label must match as a whole, spaces included. The range line shows the chip value without
    // a thousands separator, and the 2 in the payout line is red's rate.
    auto has = [&](const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    EXPECT_TRUE(has(text(2)));
    EXPECT_TRUE(has("(1" + text(3) + "￥50000   50" + text(11) + ")"));
    EXPECT_TRUE(has(text(35) + "  2" + text(8)));
    auto* error = dynamic_cast<Label*>(entryPanel()->getChildByTag(RouletteScene::kTagEntryError));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->getSystemFontName(), "HiraKakuProN-W6");
    EXPECT_EQ(entryError(), "");
}

struct RefusalCase {
    const char* label;
    const char* entry;
    int textKey;
};

class ChipRefusalTest : public ChipEntryTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ChipRefusalTest, ARefusedCountSaysWhyAndTheEntryStays) {
    const RefusalCase& c = GetParam();
    RouletteScene* scene = openEntry();
    enterChips(c.entry);
    // An accepted count would have closed the entry within this wait, so a panel still standing
    // afterwards proves the refusal.
    harness->advance(0.6f);
    EXPECT_EQ(entryError(), text(c.textKey));
    ASSERT_NE(entryPanel(), nullptr);
    EXPECT_EQ(box()->getText(), c.entry);  // what was typed stays
    EXPECT_EQ(scene->getState(), kStateBetting);
}

// Text 4 answers whatever is not a count of at least one, and text 6 a count above the maximum,
// with 51 as the smallest such value. The sign case shows that confirming checks the text as well
// and does not rely on the box to filter it.
INSTANTIATE_TEST_SUITE_P(Entries, ChipRefusalTest,
                         ::testing::Values(RefusalCase{"empty", "", 4}, RefusalCase{"zero", "0", 4},
                                           RefusalCase{"sign", "+5", 4},
                                           RefusalCase{"overMaximum", "51", 6}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ChipEntryTest, APasteHoldingAnythingButDigitsIsRefusedWhole) {
    RouletteScene* scene = openEntry();
    ASSERT_TRUE(box()->isEditing());
    for (const char* paste : {"-5", "+5", " 5", "5abc", "5.5"}) {
        // Each paste would be appended to the prefilled 1. Keeping only the digits of 5abc would
        // give 15, so an unchanged 1 shows that the whole paste was dropped.
        box()->insertText(paste);
        EXPECT_EQ(box()->getText(), "1") << paste;
    }
    box()->insertText("5");
    harness->tap(menuItems(entryPanel()).front());
    harness->advance(0.6f);
    EXPECT_EQ(entryPanel(), nullptr);
    // The accepted 5 was appended to the 1, which makes 15.
    EXPECT_EQ(scene->getChipNum(), 15);
}

TEST_F(ChipEntryTest, TheFirstGameTakesTenChipsAndCancelStays) {
    RouletteScene* scene = openEntry(1, true);
    // The second argument presses cancel, which a first game that can pay for its ten chips
    // ignores.
    enterChips("", 1);
    harness->advance(0.6f);
    ASSERT_NE(entryPanel(), nullptr);  // cancel does nothing
    enterChips("19");
    EXPECT_EQ(entryError(), text(28));
    // The count is stored although the entry refuses it, so getChipNum alone does not tell whether
    // a count was accepted.
    EXPECT_EQ(scene->getChipNum(), 19);
    enterChips("10");
    EXPECT_EQ(entryError(), "");
    harness->advance(0.6f);
    EXPECT_EQ(entryPanel(), nullptr);
    EXPECT_EQ(scene->getChipNum(), 10);
    EXPECT_EQ(scene->getState(), kStateBetting);  // nothing paid yet
    EXPECT_EQ(Util::getMoney(), kStartMoney);
    EXPECT_EQ(Util::getActionCount(), 0);
}

TEST_F(ChipEntryTest, TheFirstGameCanBeLeftWhenTenChipsCostMoreThanTheMoney) {
    // Ten chips at 500 cost 5000, one more than the purse holds. If cancel were still ignored
    // here, the player could neither confirm the ten chips nor leave the entry.
    Util::setMoney(4999);
    openEntry(1, true);
    enterChips("10");
    EXPECT_EQ(entryError(), text(10));
    enterChips("10", 1);
    harness->advance(0.6f);
    EXPECT_EQ(entryPanel(), nullptr);
}

TEST_F(ChipEntryTest, AStakeEqualToTheMoneyPasses) {
    // Ten chips at 500 cost exactly the 5000 in the purse: only a stake above the money is
    // refused.
    Util::setMoney(5000);
    RouletteScene* scene = openEntry();
    enterChips("10");
    EXPECT_EQ(entryError(), "");
    harness->advance(0.6f);
    EXPECT_EQ(entryPanel(), nullptr);
    EXPECT_EQ(scene->getChipNum(), 10);
}

TEST_F(ChipEntryTest, ACountRefusedForMoneyIsOfferedAgain) {
    Util::setMoney(4999);
    RouletteScene* scene = openEntry();
    enterChips("10");
    EXPECT_EQ(entryError(), text(10));
    enterChips("10", 1);
    harness->advance(0.6f);
    ASSERT_EQ(entryPanel(), nullptr);
    tapArea(scene->getNumberArray()[4]);
    ASSERT_NE(box(), nullptr);
    // The refused 10 is prefilled instead of the usual 1, even though the entry was cancelled and
    // another area tapped. Index 4 is number 5.
    EXPECT_EQ(box()->getText(), "10");
    EXPECT_EQ(scene->getBetArea(), 5);
}
