// The roulette screen's frame and its table choice: the hand-over, the bars, which table
// opens at which clear count, the locked popup with and without the entry pass, the way
// back to the casino, and the sheets released on leaving.
#include <gtest/gtest.h>

#include "casino/CasinoScene.h"
#include "casino/roulette/RouletteDummyScene.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/roulette/RouletteFixture.h"
#include "ui/MessageLayer.h"

using namespace engine;

// Checks the table choice from the hand-over screen to the way out, through the real scene and its
// buttons. Tests set the clear count and the number of passes first, then open the screen and
// press a table; the result is either the board or a locked popup over the unchanged choice. The
// popup is found by its tag path, and its absence there means that no table was refused. Waits
// after a tap cover the slides and scene changes, so state is read only once they have run.
class TableChoiceTest : public RouletteFixture {
protected:
    Node* lockedPanel() const {
        return view(std::to_string(RouletteScene::kTagPopup) + "/" +
                    std::to_string(RouletteScene::kTagPanel));
    }
};

TEST_F(TableChoiceTest, HandOverLoadsTheSheetsAndGivesWayToTheRoulette) {
    harness->run(RouletteDummyScene::createScene());
    harness->frames(2);
    RouletteScene* scene = running();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(hasFrame("table_roulette.png"));
    EXPECT_TRUE(hasFrame("roulette_wipechara10_3.png"));
    EXPECT_TRUE(hasFrame("roulette_button_help.png"));
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoulette);
    EXPECT_EQ(scene->getState(), kStateTableChoice);
    EXPECT_NE(scene->getChildByTag(RouletteScene::kTagStatusBar), nullptr);
    EXPECT_NE(scene->getChildByTag(RouletteScene::kTagNavigationBar), nullptr);
    // The count is the starting point for the leaving test, where the list has grown to nine after
    // several changes of view.
    EXPECT_EQ(scene->getPlists().size(), 3u);
}

TEST_F(TableChoiceTest, ANewPlayerSeesTutorialThreeWithItsArrowOnTableOne) {
    RouletteScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(view(std::to_string(RouletteScene::kTagTableArrow)), nullptr);
    bool message = false;
    // The tutorial's message is looked for by its type among the view's direct children.
    for (Node* child : view()->getChildren())
        message |= dynamic_cast<MessageLayer*>(child) != nullptr;
    EXPECT_TRUE(message);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial3"), 0);  // the end of a game sets it
}

// One row of the access matrix: the player's clears and entry passes, the table pressed and what
// must come of it. The required clears matter only for rows that end in a popup; rows that open a
// table leave them at 0.
struct TableCase {
    const char* label;
    int clears;
    int passes;
    int table;
    enum Outcome { Opens, PopupWithPass, PopupOkOnly } outcome;
    int requiredClears;  // in the popup's message
};

class TableMatrixTest : public TableChoiceTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableMatrixTest, OpensTheTableOrShowsTheLockedPopup) {
    const TableCase& c = GetParam();
    Util::setClearCount(c.clears);
    // Item 3 is the entry pass, and its count decides whether the popup may offer a second button.
    Util::setUserItem(3, c.passes);
    // For a locked table this still returns the scene, which stays in the table choice with the
    // popup over it.
    RouletteScene* scene = openBoard(c.table);
    ASSERT_NE(scene, nullptr);
    // An opened table has replaced the choice, so the popup, its text and the lock icons below are
    // checked only for refused tables.
    if (c.outcome == TableCase::Opens) {
        EXPECT_EQ(scene->getState(), kStateBetting);
        EXPECT_EQ(scene->getTableNo(), c.table);
        EXPECT_NE(view(std::to_string(RouletteScene::kTagTable)), nullptr);
        return;
    }
    EXPECT_EQ(scene->getState(), kStateTableChoice);
    Node* panel = lockedPanel();
    ASSERT_NE(panel, nullptr);
    // Two buttons when the pass can be used, one when only OK is left.
    EXPECT_EQ(menuItems(panel).size(), c.outcome == TableCase::PopupWithPass ? 2u : 1u);
    const std::string message = labelTexts(panel).front();
    // The message must name the clears the table needs, on a line of its own, and further on the
    // clears the player has, for example 5 and 3 for table 3 after three clears.
    EXPECT_NE(message.find(Util::formatText("\n%d%s\n", c.requiredClears, text(15))),
              std::string::npos)
        << message;
    EXPECT_NE(message.find(text(17) + " " + std::to_string(c.clears) + text(18)),
              std::string::npos);
    // The part between "[" and "]" is blue, the rest keeps the label's red.
    auto* label = dynamic_cast<Label*>(panel->getChildren().front());
    ASSERT_NE(label, nullptr);
    const std::string before = message.substr(0, message.find('['));
    // The find above gives a byte offset, while the label counts letters. Counting the UTF-8
    // characters before the bracket gives the bracket's own letter index, so the next index is the
    // first letter inside.
    const int open = Util::strlen_utf8(before.c_str());
    ASSERT_NE(label->getLetter(open + 1), nullptr);
    // Letter colour and label tint multiply per channel, so neither alone tells what is seen. A
    // blue letter under a white tint stays 0, 0, 255, but under a red tint it would turn black.
    const auto drawn = [label](int letter) {  // the letter's colour under the label's tint
        const Color3B own = label->getLetter(letter)->getColor(), tint = label->getColor();
        return Color3B(own.r * tint.r / 255, own.g * tint.g / 255, own.b * tint.b / 255);
    };
    EXPECT_EQ(drawn(open + 1), (Color3B{0, 0, 255}));
    EXPECT_EQ(drawn(0), (Color3B{255, 0, 0}));
    // Lock icons on exactly the tables the clear count keeps shut.
    for (int table = 2; table <= 3; ++table) {
        Node* menu = view(std::to_string(RouletteScene::kTagTableMenuFirst + table - 1));
        auto* button =
            static_cast<MenuItemSprite*>(menu->getChildByTag(RouletteScene::kTagTableButton));
        // Table 2 needs two clears and table 3 five. Passes are left out on purpose here: holding
        // one does not take the lock icon off.
        const bool locked = c.clears < (table == 2 ? 2 : 5);
        EXPECT_EQ(button->getNormalImage()->getChildByTag(RouletteScene::kTagLock) != nullptr,
                  locked);
    }
}

// The third row has two passes and still gets only OK, because a pass reaches table 3 only once
// table 2 is open by clears.
INSTANTIATE_TEST_SUITE_P(
    Tables, TableMatrixTest,
    ::testing::Values(TableCase{"noClearsTable1", 0, 2, 1, TableCase::Opens, 0},
                      TableCase{"noClearsTable2WithPasses", 0, 2, 2, TableCase::PopupWithPass, 2},
                      TableCase{"noClearsTable3WithPasses", 0, 2, 3, TableCase::PopupOkOnly, 5},
                      TableCase{"threeClearsTable2", 3, 0, 2, TableCase::Opens, 0},
                      TableCase{"threeClearsTable3NoPass", 3, 0, 3, TableCase::PopupOkOnly, 5},
                      TableCase{"threeClearsTable3WithPass", 3, 1, 3, TableCase::PopupWithPass, 5},
                      TableCase{"fiveClearsTable2", 5, 0, 2, TableCase::Opens, 0},
                      TableCase{"fiveClearsTable3", 5, 0, 3, TableCase::Opens, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TableChoiceTest, ThePassOpensTheTableAndIsUsedUpAfterwards) {
    Util::setClearCount(0);
    Util::setUserItem(3, 2);
    RouletteScene* scene = openBoard(2);
    Node* panel = lockedPanel();
    ASSERT_NE(panel, nullptr);
    harness->advance(0.5f);  // slid in
    harness->tap(menuItems(panel).front());
    // The first button uses the pass and the last one declines. If the late tap counted, it could
    // cancel an opening that is already under way.
    harness->tap(menuItems(panel).back());  // a second answer during the slide does nothing
    EXPECT_EQ(Util::getUserItemNum(3), 2);  // not before the table has opened
    harness->advance(0.6f);
    EXPECT_EQ(scene->getState(), kStateBetting);
    EXPECT_EQ(scene->getTableNo(), 2);
    // The chip value of table 2 shows that the pass opened the table that was pressed.
    EXPECT_EQ(scene->getChipValue(), 5000);
    EXPECT_EQ(Util::getUserItemNum(3), 1);
}

TEST_F(TableChoiceTest, OkClosesThePopupAndTheChoiceStays) {
    Util::setClearCount(0);
    RouletteScene* scene = openBoard(3);
    ASSERT_NE(lockedPanel(), nullptr);
    harness->advance(0.5f);
    harness->tap(menuItems(lockedPanel()).front());
    harness->advance(0.6f);
    EXPECT_EQ(lockedPanel(), nullptr);
    // The popup's outer layer has to go along with its panel, since a layer left behind could keep
    // swallowing touches.
    EXPECT_EQ(view(std::to_string(RouletteScene::kTagPopup)), nullptr);
    EXPECT_EQ(scene->getState(), kStateTableChoice);
    chooseTable(1);  // the view answers again
    EXPECT_EQ(scene->getState(), kStateBetting);
}

TEST_F(TableChoiceTest, BackReturnsToTheCasinoAtOnceWithoutAnAction) {
    // With the tutorial marked as done no message window lies over the back button.
    Util::setUserDefaultInt("tutorial3", 1);
    open();
    harness->tap(menuItems(view(std::to_string(RouletteScene::kTagTableBack))).front());
    harness->advance(0.35f);
    Scene* scene = harness->runningScene();
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<CasinoScene*>(scene->getChildren().front()), nullptr);
    EXPECT_EQ(Util::getActionCount(), 0);
    EXPECT_EQ(Util::getMoney(), kStartMoney);
}

TEST_F(TableChoiceTest, LeavingReleasesTheSheetsOfEveryView) {
    RouletteScene* scene = openBoard(1);
    harness->tap(menuItems(view(std::to_string(RouletteScene::kTagBoardBack))).front());
    harness->advance(0.4f);
    chooseTable(1);
    harness->tap(menuItems(view(std::to_string(RouletteScene::kTagBoardBack))).front());
    harness->advance(0.4f);
    // Two visits to the board and two returns have added to the list of three, so the release on
    // leaving has to cover sheets loaded by more than one view.
    EXPECT_EQ(scene->getPlists().size(), 9u);
    EXPECT_TRUE(hasFrame("table_roulette.png"));
    // An empty scene replaces the roulette, and the one frame after it lets the old scene be torn
    // down before the frame cache is read.
    harness->run(Scene::createWithChild(Layer::create()));
    harness->frames(1);
    for (const char* frame :
         {"table_roulette.png", "roulette_wipechara1_1.png", "roulette_button_help.png"})
        EXPECT_FALSE(hasFrame(frame)) << frame;
    EXPECT_TRUE(hasFrame("popup.png"));  // shared sheets stay
}
