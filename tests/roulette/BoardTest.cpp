// The bet board: what a new board resets, the way back to the table choice, the hit test of
// the 29 areas (and the first game's RED alone), and the companions in the reaction window.
#include <gtest/gtest.h>

#include "casino/roulette/RouletteAreas.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/Util.h"
#include "tests/roulette/RouletteFixture.h"

using namespace engine;

class BoardTest : public RouletteFixture {
protected:
    // Waits out the button's bounce, during which a blocker covers the scene, so the table choice
    // is up when this returns.
    void pressBack() {
        harness->tap(menuItems(view(std::to_string(RouletteScene::kTagBoardBack))).front());
        harness->advance(0.4f);
    }
};

TEST_F(BoardTest, ANewBoardResetsTheGameAndHoldsTheTwentyNineAreas) {
    RouletteScene* scene = openBoard(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChipValue(), 500);
    // The first board is left with traces on purpose: area 1 chosen, seven chips entered and the
    // confirmation answered with no. The zero area and single chip expected at table 3 below would
    // prove little on a board that had never been used.
    tapArea(scene->getNumberArray()[0]);
    enterChips("7");
    harness->advance(0.6f);
    EXPECT_EQ(scene->getChipNum(), 7);
    // The count is taken over within the first 0.6 s, and the confirmation needs the second 0.6 s
    // to open.
    harness->advance(0.6f);
    finishTutorial();  // the confirmation's
    answer(false);
    harness->advance(0.6f);
    pressBack();
    Util::setClearCount(5);
    chooseTable(3);
    EXPECT_EQ(scene->getState(), kStateBetting);
    EXPECT_EQ(scene->getChipValue(), 50000);
    EXPECT_EQ(scene->getChipNum(), 1);
    EXPECT_EQ(scene->getMaxChip(), 50);
    EXPECT_EQ(scene->getBetArea(), 0);
    EXPECT_TRUE(scene->getWipeBetArray().empty());
    // The four lists add up to the 29 areas: 2 colours, 3 rows, 6 columns and 18 numbers.
    EXPECT_EQ(scene->getColorArray().size(), 2u);
    EXPECT_EQ(scene->getRowArray().size(), 3u);
    EXPECT_EQ(scene->getColumnArray().size(), 6u);
    ASSERT_EQ(scene->getNumberArray().size(), 18u);
    // The tag of a number's sprite is its bet area and runs one ahead of its index: index 16 holds
    // number 17.
    for (int n = 1; n <= 18; ++n) EXPECT_EQ(scene->getNumberArray()[n - 1]->getTag(), n);
    EXPECT_EQ(scene->getChildByTag(RouletteScene::kTagNavigationBar), nullptr);
    EXPECT_EQ(Util::getCurrentBGM(), "casino.mp3");
    // Two boards were opened, and each sent the command once.
    EXPECT_EQ(commandCount("hide_adview"), 2u);
}

TEST_F(BoardTest, BackLeadsToTheTableChoiceWithNothingArmedOrPaid) {
    RouletteScene* scene = openBoard(1);
    // An item is armed by hand so that the zero expected after going back shows that leaving the
    // board disarms it.
    Util::setCurrentUseItemNo(4);
    // Clearing the records lets the single show_adview below count for the back button alone.
    java->clearRecords();
    harness->tap(menuItems(view(std::to_string(RouletteScene::kTagBoardBack))).front());
    EXPECT_NE(scene->getChildByTag(RouletteScene::kTagPopup),
              nullptr);  // the blocker during the bounce
    harness->advance(0.4f);
    EXPECT_EQ(scene->getChildByTag(RouletteScene::kTagPopup), nullptr);
    EXPECT_EQ(scene->getState(), kStateTableChoice);
    EXPECT_EQ(Util::getCurrentUseItemNo(), 0);
    // The lists must empty together with the board, or a later tap could still be matched against
    // areas that are no longer shown.
    EXPECT_TRUE(scene->getColorArray().empty());
    EXPECT_TRUE(scene->getRowArray().empty());
    EXPECT_TRUE(scene->getColumnArray().empty());
    EXPECT_TRUE(scene->getNumberArray().empty());
    EXPECT_EQ(scene->getChildByTag(RouletteScene::kTagNavigationBar), nullptr);
    EXPECT_NE(view(std::to_string(RouletteScene::kTagTableMenuFirst)), nullptr);
    EXPECT_EQ(Util::getCurrentBGM(), "home.mp3");
    EXPECT_EQ(commandCount("show_adview"), 1u);
    EXPECT_EQ(Util::getMoney(), kStartMoney);
    // A tap where the old board's areas lay reaches nothing.
    harness->tap(Vec2{160, 300});
    harness->advance(0.2f);
    EXPECT_EQ(scene->getBetArea(), 0);
}

// The list and index pick the sprite to tap; the area and rate are what the scene must then
// report. The rate equals the number of areas that share the board in that list: 18 for a number,
// 6 for a column, 3 for a row and 2 for a colour.
struct HitCase {
    const char* label;
    enum List { Colours, Rows, Columns, Numbers } list;
    int index;
    int area;
    int rate;
};

class HitTest : public BoardTest, public ::testing::WithParamInterface<HitCase> {
protected:
    static Sprite* areaOf(RouletteScene* scene, HitCase::List list, int index) {
        // The last list leaves the switch by break, so the function ends in a return on each path.
        // Without a default, a compiler's switch warning can point to a list added to the enum and
        // forgotten here.
        switch (list) {
            case HitCase::Colours:
                return scene->getColorArray()[index];
            case HitCase::Rows:
                return scene->getRowArray()[index];
            case HitCase::Columns:
                return scene->getColumnArray()[index];
            case HitCase::Numbers:
                break;
        }
        return scene->getNumberArray()[index];
    }
};

TEST_P(HitTest, ATapChoosesTheAreaAndOpensTheEntry) {
    const HitCase& c = GetParam();
    RouletteScene* scene = openBoard(1);
    Sprite* area = areaOf(scene, c.list, c.index);
    // The sound may have played on the way to the board, so the test compares with a count taken
    // just before the tap.
    const size_t presses = effects("infl.mp3");
    harness->tap(area);
    EXPECT_EQ(effects("infl.mp3"), presses + 1);
    // The area is lit at opacity 200 while the press lasts and goes back to 0, fully transparent,
    // by the time the entry is open.
    EXPECT_EQ(area->getOpacity(), 200);
    EXPECT_EQ(scene->getBetArea(), c.area);
    EXPECT_EQ(scene->getRate(), c.rate);
    EXPECT_EQ(entryPanel(), nullptr);  // a tenth of a second later
    harness->advance(0.15f);
    EXPECT_EQ(area->getOpacity(), 0);
    ASSERT_NE(entryPanel(), nullptr);
}

// The cases take at least one area from each list, and both colours. Each label becomes part of a
// test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Areas, HitTest,
                         ::testing::Values(HitCase{"number17", HitCase::Numbers, 16, 17, 18},
                                           HitCase{"columnIV", HitCase::Columns, 3, 24, 6},
                                           HitCase{"rowC", HitCase::Rows, 2, 33, 3},
                                           HitCase{"black", HitCase::Colours, 1, 42, 2},
                                           HitCase{"red", HitCase::Colours, 0, 41, 2}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BoardTest, EveryAreaHitsAloneAtItsCentre) {
    RouletteScene* scene = openBoard(1);
    std::vector<Sprite*> all;
    // The tag of each sprite is the expected area. Should two areas overlap at a centre, the tap
    // would report the neighbour's tag and the loop would name the one that failed.
    for (const auto* list : {&scene->getColorArray(), &scene->getRowArray(),
                             &scene->getColumnArray(), &scene->getNumberArray()})
        all.insert(all.end(), list->begin(), list->end());
    ASSERT_EQ(all.size(), 29u);
    for (Sprite* area : all) {
        harness->tap(area);
        EXPECT_EQ(scene->getBetArea(), area->getTag());
        harness->advance(0.15f);
        ASSERT_NE(entryPanel(), nullptr) << area->getTag();
        // The second argument picks the cancel button. The entry must be gone before the next area
        // is tapped, as the assertion after the wait makes sure.
        enterChips("1", 1);
        harness->advance(0.6f);
        ASSERT_EQ(entryPanel(), nullptr);
    }
}

TEST_F(BoardTest, TheFirstGameTakesOnlyRed) {
    RouletteScene* scene = openBoard(1, true);
    finishTutorial();
    ASSERT_EQ(scene->getNumberArray().size(), 18u);
    EXPECT_NE(scene->getColorArray()[0]->getChildByTag(RouletteScene::kTagRedArrow), nullptr);
    // One area from each list except red, so each branch of the hit test is shown to refuse in the
    // first game. Red is tapped last, which proves that the board was taking taps all along.
    for (Sprite* area : {scene->getColorArray()[1], scene->getRowArray()[0],
                         scene->getColumnArray()[0], scene->getNumberArray()[16]}) {
        tapArea(area);
        EXPECT_EQ(scene->getBetArea(), 0) << area->getTag();
        EXPECT_EQ(entryPanel(), nullptr);
    }
    tapArea(scene->getColorArray()[0]);
    EXPECT_EQ(scene->getBetArea(), RouletteRules::kRed);
    EXPECT_EQ(scene->getRate(), 2);
    EXPECT_NE(entryPanel(), nullptr);
}

TEST_F(BoardTest, ASecondHitBeforeTheEntryOpensIsIgnored) {
    RouletteScene* scene = openBoard(1);
    harness->tap(scene->getNumberArray()[0]);
    // No time passes between the two taps, so the second falls into the tenth of a second before
    // the entry opens. Number 1 must remain the bet, not black.
    harness->tap(scene->getColorArray()[1]);
    EXPECT_EQ(scene->getBetArea(), 1);
    harness->advance(0.3f);
    size_t dimmers = 0;
    for (Node* child : view()->getChildren())
        dimmers += child->getTag() == RouletteScene::kTagPopup;
    EXPECT_EQ(dimmers, 1u);
}

TEST_F(BoardTest, TheCompanionsOfTheTableStandInTheWindowAndFidgetEverySecond) {
    Util::setClearCount(2);
    RouletteScene* scene = openBoard(2);
    Node* wipe = view(std::to_string(RouletteScene::kTagWipe));
    ASSERT_NE(wipe, nullptr);
    const char* pictures[] = {"roulette_wipechara1_1.png", "roulette_wipechara5_1.png",
                              "roulette_wipechara6_1.png", "roulette_wipechara7_1.png"};
    const float w = wipe->getContentSize().width;
    // The positions follow the order of the pictures, not the order on screen. With a width of 300
    // they are 190, 40, 110 and 260, so the second character stands leftmost. The width is a
    // float, which keeps the divisions from truncating.
    const float xs[] = {3 * w / 5 + 10, w / 5 - 20, 2 * w / 5 - 10, 4 * w / 5 + 20};
    for (int i = 0; i < 4; ++i) {
        auto* character =
            dynamic_cast<Sprite*>(wipe->getChildByTag(RouletteScene::kTagFirstCharacter + i));
        ASSERT_NE(character, nullptr);
        EXPECT_TRUE(character->isFrameDisplayed(
            SpriteFrameCache::getInstance()->getSpriteFrameByName(pictures[i])))
            << pictures[i];
        EXPECT_FLOAT_EQ(character->getPositionX(), xs[i]);
        EXPECT_FLOAT_EQ(character->getPositionY(), 0);
    }
    EXPECT_TRUE(scene->isScheduled(RouletteScene::kReactionTimerKey));
    // A bob lasts at most 0.6 s of each second: every character is back at rest.
    harness->advance(1.7f);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(wipe->getChildByTag(RouletteScene::kTagFirstCharacter + i)->getPositionY(),
                        0);
}
