// The item list: which entries each tab places in its rows, the counts, the hostess items'
// silhouettes in the cells and the popup, and the back button.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "economy/ItemNo.h"
#include "economy/ItemScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/economy/EconomyFixture.h"

using namespace engine;

// The item screen is pushed over an empty scene, as its back button pops it. Counts, given flags
// and table rows are set before push(), so the screen is built from them.
class ItemSceneTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        harness->run(Scene::create());
    }
    ItemScene* push() {
        Director::getInstance()->pushScene(ItemScene::createScene());
        harness->frames(1);
        return dynamic_cast<ItemScene*>(runningLayer());
    }
    // Needs a running layer: the item screen must have been pushed first.
    Node* background() const { return runningLayer()->getChildByTag(ItemScene::kBackgroundTag); }
    // The number of cells in each row (the page's menus after the tab button's).
    std::vector<size_t> rowSizes() const {
        // A page is recognised as a sprite of the background with exactly four children. The first
        // is skipped and the other three are the rows, so four entries laid out two by two give
        // {2, 2, 0}.
        std::vector<size_t> sizes;
        for (Node* child : background()->getChildren())
            if (dynamic_cast<Sprite*>(child) && child->getChildren().size() == 4)
                for (size_t m = 1; m < 4; ++m)
                    sizes.push_back(child->getChildren()[m]->getChildren().size());
        return sizes;
    }
    // The cells of a tab, in row order.
    std::vector<MenuItemSprite*> cells() const {
        // Finds the page the same way as rowSizes(). The cast is unchecked, so the rows must hold
        // nothing but MenuItemSprite cells.
        std::vector<MenuItemSprite*> found;
        for (Node* child : background()->getChildren())
            if (dynamic_cast<Sprite*>(child) && child->getChildren().size() == 4)
                for (size_t m = 1; m < 4; ++m)
                    for (Node* cell : child->getChildren()[m]->getChildren())
                        found.push_back(static_cast<MenuItemSprite*>(cell));
        return found;
    }
    // Changes the master table in the player's data.db over a connection of its own, closed again
    // before the screen opens. A failed assertion leaves this helper but does not stop the calling
    // test.
    void masterData(const char* sql) {
        sqlite3* db = nullptr;
        const std::string path = FileUtils::getInstance()->getWritablePath() + "data.db";
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

TEST_F(ItemSceneTest, TheOrdinaryTabShowsOneAndTwoThenFourAndFiveWithCounts) {
    Util::setUserItem(4, 3);
    ItemScene* scene = push();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(rowSizes(), (std::vector<size_t>{2, 2, 0}));
    // The cells follow items 1, 2, 4 and 5, so placed[2] is item 4, the one owned three times.
    const auto placed = cells();
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_TRUE(showsText(placed[2]->getNormalImage(), "3"));
    EXPECT_TRUE(showsText(placed[0]->getNormalImage(), "0"));
    EXPECT_EQ(placed[0]->getSelectedImage()->getChildrenCount(), 2u);  // its own "x" and count
    // Their popups name them in that order.
    const char* names[] = {"まきもどし時計", "まねき猫", "ダブルチップ", "がんばり弁当"};
    for (size_t i = 0; i < placed.size(); ++i) {
        harness->tap(placed[i]);
        // Looked up again for each cell, since the popup of the cell before is gone by then.
        Node* dimmer = background()->getChildByTag(ItemScene::kPopupTag);
        ASSERT_NE(dimmer, nullptr);
        EXPECT_TRUE(showsText(dimmer, names[i])) << i;
        // The popup gets time to open before its button is tapped, and the same time to leave
        // before the next cell is tried.
        harness->advance(0.6f);
        harness->tap(menuItem(dimmer));
        harness->advance(0.6f);
        EXPECT_EQ(background()->getChildByTag(ItemScene::kPopupTag), nullptr);
    }
    // Looking at an item does not use it up.
    EXPECT_EQ(Util::getUserItemNum(4), 3);
}

TEST_F(ItemSceneTest, ThreeOrdinaryEntriesShowTwoAndNoTabShowsATenth) {
    // Items 1 and 2 stay and 401 joins them, which makes three ordinary entries, yet two cells are
    // placed.
    masterData(
        "DELETE FROM item_data WHERE no IN (4, 5);"
        "INSERT INTO item_data VALUES (401, 'テスト', 'テスト');");
    push();
    EXPECT_EQ(cells().size(), 2u);
    static_cast<ItemScene*>(runningLayer())->showKyabaitems();
    // Three full rows of three are the nine places a tab has.
    EXPECT_EQ(rowSizes(), (std::vector<size_t>{3, 3, 3}));
}

TEST_F(ItemSceneTest, HostessItemsNotYetGivenAreSilhouettesThatKeepTheirCounts) {
    // The given flag decides the colour and the count has no say: 102 is flagged with none owned
    // and shows white, 103 is owned twice without the flag and shows black. The first cell gets
    // neither here and is black too.
    Util::setUserDefaultInt(ItemNo::givenKey(102), 1);  // given, none owned now
    Util::setUserItem(103, 2);                          // owned, yet never given
    ItemScene* scene = push();
    scene->showKyabaitems();
    const auto placed = cells();
    ASSERT_EQ(placed.size(), 9u);
    const Color3B black{0, 0, 0}, white{255, 255, 255};
    EXPECT_EQ(placed[0]->getNormalImage()->getColor(), black);
    EXPECT_EQ(placed[0]->getSelectedImage()->getColor(), black);
    EXPECT_EQ(placed[1]->getNormalImage()->getColor(), white);
    EXPECT_EQ(placed[2]->getNormalImage()->getColor(), black);
    EXPECT_TRUE(showsText(placed[2]->getNormalImage(), "2"));

    harness->tap(placed[0]);
    Node* dimmer = background()->getChildByTag(ItemScene::kPopupTag);
    ASSERT_NE(dimmer, nullptr);
    Node* panel = dimmer->getChildByTag(ItemScene::kPopupPanelTag);
    // The picture is not looked up by tag, so one black sprite among the panel's direct children
    // is enough.
    bool silhouette = false;
    for (Node* child : panel->getChildren())
        if (auto* sprite = dynamic_cast<Sprite*>(child)) silhouette |= sprite->getColor() == black;
    EXPECT_TRUE(silhouette);
    EXPECT_TRUE(showsText(panel, "みくのミサンガ"));  // named although nobody gave it
}

TEST_F(ItemSceneTest, BackBlocksInputAndPopsAfterTheBounce) {
    push();
    // The loop runs on to the last menu directly under the background, whose first child is the
    // back button. The row menus sit one level deeper, inside the page, and are not met.
    Node* back = nullptr;
    for (Node* child : background()->getChildren())
        if (dynamic_cast<Menu*>(child)) back = child->getChildren().front();
    ASSERT_NE(back, nullptr);
    harness->tap(back);
    EXPECT_EQ(effects("infl.mp3"), 1u);
    harness->tap(back);  // swallowed by the blocker
    // A second press that got through would have played the sound again and made this 2.
    EXPECT_EQ(effects("infl.mp3"), 1u);
    // The pop waits for the button's bounce, and after it the scene count is back from 2 to 1.
    harness->advance(0.35f);
    EXPECT_EQ(Director::getInstance()->getSceneCount(), 1u);
}
