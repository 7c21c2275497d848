// The help popup from the board: its pages and their buttons, and close.
#include <gtest/gtest.h>

#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "tests/roulette/RouletteFixture.h"

using namespace engine;

class HelpTest : public RouletteFixture {
protected:
    // Null before the help button is tapped and again once the popup is removed, which the tests
    // use to tell open from closed.
    Node* panel() const {
        return view(std::to_string(RouletteScene::kTagHelpDimmer) + "/" +
                    std::to_string(RouletteScene::kTagHelpPanel));
    }
    // The items of the panel: close, back, next.
    std::vector<MenuItem*> buttons() const { return menuItems(panel()); }
    // The heading is text 36 on every page and the body is text 36 plus the page number, so page 2
    // shows text 38. All three buttons exist on each page; back and next are merely hidden at the
    // ends, which keeps the indexes used by press stable.
    void expectPage(int page) {
        ASSERT_NE(panel(), nullptr);
        const std::vector<std::string> texts = labelTexts(panel());
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], text(36));
        EXPECT_EQ(texts[1], text(36 + page));
        const std::vector<MenuItem*> items = buttons();
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[1]->isVisible(), page > 1) << "back on page " << page;
        EXPECT_EQ(items[2]->isVisible(), page < 3) << "next on page " << page;
    }
    // Index 0 closes, 1 goes back and 2 goes on.
    void press(int index) { harness->tap(buttons()[index]); }
};

TEST_F(HelpTest, TheBoardOpensPageOneAndThePagesTurn) {
    RouletteScene* scene = openBoard(1);
    scene->showHelp(1);  // no popup yet: nothing happens
    EXPECT_EQ(panel(), nullptr);
    harness->tap(menuItems(view(std::to_string(RouletteScene::kTagHelpButton))).front());
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(buttons().empty());  // the page comes once the panel has slid in
    harness->advance(0.55f);
    expectPage(1);
    // Taken as a baseline because earlier taps may already have played the same sound.
    const size_t presses = effects("infl.mp3");
    press(2);
    EXPECT_EQ(effects("infl.mp3"), presses + 1);
    expectPage(2);
    press(2);
    expectPage(3);
    press(1);
    expectPage(2);
    press(1);
    expectPage(1);
    EXPECT_EQ(scene->getState(), kStateBetting);
}

TEST_F(HelpTest, ClosePressedTwiceRemovesThePopupOnce) {
    openBoard(1);
    harness->tap(menuItems(view(std::to_string(RouletteScene::kTagHelpButton))).front());
    harness->advance(0.55f);
    press(0);
    harness->advance(0.1f);
    // This second tap lands during the slide-out, 0.1 s after the first, and must not start
    // another removal.
    press(0);
    ASSERT_NE(panel(), nullptr);  // still sliding away
    harness->advance(0.5f);
    EXPECT_EQ(view(std::to_string(RouletteScene::kTagHelpDimmer)), nullptr);
    // The board answers again.
    tapArea(running()->getNumberArray()[0]);
    // An entry panel opening for the tapped cell proves that no help layer still swallows the
    // touches.
    EXPECT_NE(entryPanel(), nullptr);
}
