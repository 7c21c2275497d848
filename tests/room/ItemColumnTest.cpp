// The item chooser as the room uses it: items by kind and count, the popup, each use and
// its effect after the slide and a 1 s fade, the close, and a second listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "economy/ItemSelectLayer.h"
#include "economy/ShopScene.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "tests/room/RoomFixture.h"

using namespace engine;

// The helpers reach the chooser's nodes by tag: the layer holds a menu of icons under kBarTag and,
// while a popup is open, a dimmer under kPopupTag that holds the panel. Tests tap what they find
// there and then move time on past the slide and the fade.
class ItemColumnTest : public RoomFixture {
protected:
    // Gives 0 both for a missing layer and for one without a menu, so it can be asked before
    // anything is listed.
    static size_t iconCount(ItemSelectLayer* bar) {
        Node* menu = bar ? bar->getChildByTag(ItemSelectLayer::kBarTag) : nullptr;
        return menu ? menu->getChildren().size() : 0;
    }
    // Needs a listed item: unlike iconCount it does not check for a missing layer or menu.
    static Node* icon(ItemSelectLayer* bar, int index = 0) {
        return bar->getChildByTag(ItemSelectLayer::kBarTag)->getChildren().at(index);
    }
    // Null when no popup is open, which buttons turns into an empty list.
    static Node* popupPanel(ItemSelectLayer* bar) {
        Node* dimmer = bar->getChildByTag(ItemSelectLayer::kPopupTag);
        return dimmer ? dimmer->getChildByTag(ItemSelectLayer::kPanelTag) : nullptr;
    }
    // Walks the panel depth first, so the order follows the order of the children: index 0 is the
    // use button and index 1 the close button.
    static std::vector<MenuItem*> buttons(ItemSelectLayer* bar) {
        std::vector<MenuItem*> found;
        std::function<void(Node*)> walk = [&](Node* node) {
            if (auto* item = dynamic_cast<MenuItem*>(node)) found.push_back(item);
            for (Node* child : node->getChildren()) walk(child);
        };
        if (Node* panel = popupPanel(bar)) walk(panel);
        return found;
    }
    // A room whose column offers the item, its popup open and slid in.
    ItemSelectLayer* openPopupOf(int itemNo) {
        // Two are owned, so one use leaves 1 and the tests can tell a single use from a double
        // one.
        Util::setUserItem(itemNo, 2);
        // Item 1 is offered only on the repayment day, so the flag has to be stored before the
        // room is built.
        store()->setBoolForKey("isHensai", itemNo == 1);
        buildRecordingRoom();
        ItemSelectLayer* bar = column();
        // An EXPECT, because gtest's fatal ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_EQ(iconCount(bar), 1u);
        harness->tap(icon(bar));
        harness->advance(0.55f);
        return bar;
    }
};

TEST_F(ItemColumnTest, EachPlaceListsItsOwnedItemsInOrder) {
    // One of item 1 and none of item 2: the normal room lists nothing because its item has run
    // out, while the repayment room lists item 1.
    Util::setUserItem(1, 1);
    Util::setUserItem(2, 0);
    struct Case {
        int kind;
        size_t icons;
    } cases[] = {{SceneId::kRoom, 0}, {SceneId::kRoomRepayment, 1}, {SceneId::kCasino, 0}};
    for (const Case& c : cases) {
        ItemSelectLayer* bar = ItemSelectLayer::create();
        bar->showItem(c.kind, ItemBarStyle::kColumn);
        EXPECT_EQ(iconCount(bar), c.icons) << c.kind;
    }
    // Asks for the item numbers of a place directly, without a bar and without looking at icons;
    // the order counts too.
    EXPECT_EQ(ItemSelectLayer::offeredItems(SceneId::kBlackjack),
              (std::vector<int>{301, 302, 303}));
    EXPECT_EQ(ItemSelectLayer::offeredItems(SceneId::kSlot), (std::vector<int>{201, 202, 203}));
}

TEST_F(ItemColumnTest, ShowItemTwiceLeavesOneBarSizedAnew) {
    Util::setUserItem(2, 1);
    ItemSelectLayer* bar = ItemSelectLayer::create();
    bar->showItem(SceneId::kRoom, ItemBarStyle::kRow);
    const Size one = bar->getContentSize();
    // The icon itself must have a width; otherwise the two size comparisons below would prove
    // little.
    EXPECT_GT(one.width, ItemSelectLayer::kIconGap);
    bar->showItem(SceneId::kRoom, ItemBarStyle::kColumn);
    const Size column = bar->getContentSize();
    // With one icon, a row is one gap wider than the icon and a column one gap taller, so changing
    // the style moves a single kIconGap from width to height.
    EXPECT_FLOAT_EQ(column.width, one.width - ItemSelectLayer::kIconGap);
    EXPECT_FLOAT_EQ(column.height, one.height + ItemSelectLayer::kIconGap);
    Util::setUserItem(2, 0);
    bar->showItem(SceneId::kRoom, ItemBarStyle::kColumn);
    int bars = 0;
    for (Node* child : bar->getChildren()) bars += child->getTag() == ItemSelectLayer::kBarTag;
    // Listing again replaces the old menu instead of adding a second one. With nothing owned the
    // menu stays, empty and with a height of 0.
    EXPECT_EQ(bars, 1);
    EXPECT_EQ(iconCount(bar), 0u);
    EXPECT_FLOAT_EQ(bar->getContentSize().height, 0);
}

TEST_F(ItemColumnTest, UsingItemTwoTakesOneWithItsEffectAndReloadsAfterTheSlideAndTheFade) {
    ItemSelectLayer* bar = openPopupOf(2);
    ASSERT_NE(popupPanel(bar), nullptr);
    EXPECT_NE(firstText(popupPanel(bar)).find("まねき猫"), std::string::npos);
    auto pressed = buttons(bar);
    ASSERT_EQ(pressed.size(), 2u);
    // Kept only to compare addresses: a reload puts a different room in its place.
    RoomScene* first = room();
    harness->tap(pressed[0]);
    EXPECT_EQ(Util::getUserItemNum(2), 1);
    EXPECT_EQ(Util::getUserDefaultInt("tutorial33"), 1);
    EXPECT_EQ(Util::getUserDefaultInt("lucky_visitor_count"), 3);  // with the count, at the tap
    // The count is already taken at this point, so the second button must not cancel or repeat the
    // use.
    harness->tap(pressed[1]);  // a close after the use does nothing
    harness->advance(0.55f);
    EXPECT_EQ(bar->getChildByTag(ItemSelectLayer::kPopupTag), nullptr);
    EXPECT_EQ(Util::getUserDefaultInt("lucky_visitor_count"), 3);
    EXPECT_TRUE(fading());
    // Brackets the 1 s fade: still running 0.9 s after the slide, over after 0.2 s more.
    harness->advance(0.9f);
    EXPECT_TRUE(fading());
    harness->advance(0.2f);
    ASSERT_NE(room(), nullptr);
    EXPECT_NE(room(), first);
    EXPECT_FALSE(room()->isHensaiMode());
}

TEST_F(ItemColumnTest, UsingItemOneOnTheRepaymentDayLeavesOneDayOfTheWeek) {
    // Seven actions make the full week that brings the repayment day. The item takes one back, 7
    // to 6, so the reloaded room is a normal one.
    Util::setActionCount(7);
    ItemSelectLayer* bar = openPopupOf(1);
    harness->tap(buttons(bar)[0]);
    EXPECT_EQ(Util::getUserItemNum(1), 1);
    harness->advance(0.55f);
    EXPECT_EQ(Util::getActionCount(), 6);
    harness->advance(1.1f);
    ASSERT_NE(room(), nullptr);
    EXPECT_FALSE(room()->isHensaiMode());
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoom);
}

TEST_F(ItemColumnTest, CloseUsesNothing) {
    ItemSelectLayer* bar = openPopupOf(2);
    RoomScene* first = room();
    harness->tap(buttons(bar)[1]);
    // Longer than the slide and a 1 s fade together, so a reload started by mistake would show up
    // as a new room.
    harness->advance(2);
    EXPECT_EQ(bar->getChildByTag(ItemSelectLayer::kPopupTag), nullptr);
    EXPECT_EQ(Util::getUserItemNum(2), 2);
    EXPECT_EQ(Util::getUserDefaultInt("lucky_visitor_count"), 0);
    EXPECT_EQ(room(), first);
}

TEST_F(ItemColumnTest, AnItemWithoutItsRowOpensNoPopup) {
    ItemSelectLayer* bar = ItemSelectLayer::create();
    // Called without a listing first, with a number for which there is no item row.
    bar->showPopup(999);
    EXPECT_EQ(bar->getChildByTag(ItemSelectLayer::kPopupTag), nullptr);
}

TEST_F(ItemColumnTest, ThePromptCarriesTheNoteOnlyWhileAnItemIsArmed) {
    const std::string note = Util::getText("itemtext").get(4);
    const std::string prompt = Util::getText("itemtext").get(3);
    for (int armed : {0, 301}) {
        // Has to be set before the popup is opened, since the texts are read from it right
        // afterwards. The helper builds a fresh room on each pass.
        Util::setCurrentUseItemNo(armed);
        std::vector<std::string> texts;
        std::function<void(Node*)> walk = [&](Node* node) {
            if (auto* label = dynamic_cast<Label*>(node)) texts.push_back(label->getString());
            for (Node* child : node->getChildren()) walk(child);
        };
        walk(popupPanel(openPopupOf(2)));
        EXPECT_NE(std::find(texts.begin(), texts.end(), prompt), texts.end());
        // The prompt is expected on both passes, the note only on the one with item 301 armed.
        EXPECT_EQ(std::find(texts.begin(), texts.end(), note) != texts.end(), armed != 0);
    }
}

TEST_F(ItemColumnTest, TheShopClosingRelistsTheColumnSixPointsHigher) {
    buildRoom();
    ItemSelectLayer* bar = column();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(iconCount(bar), 0u);
    const float x = bar->getPositionX();
    // The item arrives after the room was built, so only updateItem can bring it into the column.
    Util::setUserItem(2, 1);
    room()->updateItem();
    EXPECT_EQ(iconCount(bar), 1u);
    Node* status = room()->getChildByTag(RoomTag::kStatusBar);
    EXPECT_FLOAT_EQ(bar->getPositionX(), x);
    // Reading both positions as centres, the column's top edge ends 6 points above the status
    // bar's lower edge. The height is read after the new listing, because a longer column needs a
    // lower centre.
    EXPECT_FLOAT_EQ(bar->getPositionY(), status->getPositionY() -
                                             status->getContentSize().height / 2 -
                                             bar->getContentSize().height / 2 + 6);
}

TEST_F(ItemColumnTest, TheShopClosingOverTheRoomListsTheColumnAnew) {
    buildRoom();
    // Closing takes the shop out of the room, which drops the room's reference. This one keeps the
    // object alive for the parent check.
    RefPtr<ShopScene> shop(ShopScene::create());  // alive to be asked after it closes
    room()->addChild(shop.get(), 20);
    Util::setUserItem(2, 1);
    harness->tap(harness->findByName(ShopScene::kCloseButtonName));
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(Util::getCurrentScene(), SceneId::kRoom);
    // The column is fetched again here instead of keeping a pointer from before the shop opened.
    EXPECT_EQ(iconCount(column()), 1u);
}
