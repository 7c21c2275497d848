// The item bar of the table, arming the item its chooser hands back, and the jumping icon
// of the item in force below the father's portrait.
#include "casino/blackjack/BlackjackItems.h"
#include "casino/blackjack/BlackjackScene.h"
#include "economy/ItemSelectLayer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "state/GameIds.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr const char* kBarPanelFrame = "menuuebg.png";
constexpr uint8_t kBarPanelOpacity = 150;
constexpr float kBarPanelMargin = 20;         // the panel is the table's width less this
constexpr float kBarPanelHeightScale = 0.8f;  // of its picture's height
constexpr int kBarPanelZ = 7;
// One above the panel, so the bar is drawn over its backing.
constexpr int kBarZ = 8;
constexpr float kIconGap = 10;  // below the portrait
constexpr float kJumpSeconds = 2.0f;
constexpr float kJumpHeight = 10;
constexpr unsigned kJumps = 5;
constexpr float kJumpRestSeconds = 1.0f;

}  // namespace

void BlackjackScene::showItemSelectLayer() {
    Node* table = getTable();
    if (!table) return;
    // The old panel and bar go first, so repeated calls leave one of each under their tags.
    hideItemSelectLayer();
    const Size area = table->getContentSize();
    // The panel and the bar share this point, a quarter of the way up the table. A panel moves it
    // down by its own height: on a table 800 high with a picture 100 high, 200 - 80 gives 120.
    // Without the picture the bar stays at 200.
    Vec2 place(area.width / 2, area.height / 4);
    if (NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName(kBarPanelFrame)) {
        panel->setOpacity(kBarPanelOpacity);
        panel->setContentSize(
            {area.width - kBarPanelMargin, kBarPanelHeightScale * panel->getOriginalSize().height});
        // The height is read after setContentSize, so it is the scaled one and not the picture's
        // own.
        place.y -= panel->getContentSize().height;
        panel->setPosition(place);
        table->addChild(panel, kBarPanelZ, kTagItemBarPanel);
    } else {
        log("item bar picture %s missing", kBarPanelFrame);
    }
    if (ItemSelectLayer* bar = ItemSelectLayer::create()) {
        bar->showItem(SceneId::kBlackjack, ItemBarStyle::kRow);
        bar->setPosition(place);
        table->addChild(bar, kBarZ, kTagItemBar);
    }
}

void BlackjackScene::hideItemSelectLayer() {
    Node* table = getTable();
    if (!table) return;
    table->removeChildByTag(kTagItemBarPanel);
    table->removeChildByTag(kTagItemBar);
}

void BlackjackScene::updateItemUse() {
    Node* table = getTable();
    if (!table) return;
    table->removeChildByTag(kTagItemIcon);
    // Without the portrait the update ends here: no item is armed or spent, and the item bar is
    // not rebuilt.
    if (!table->getChildByTag(kTagFatherPortrait)) return;
    const int itemNo = Util::getCurrentUseItemNo();
    // 0 means no item was picked; then just the bar is rebuilt.
    if (itemNo != 0) {
        showCurrentItem(itemNo);
        // Both members are passed by reference and overwritten, so a new item replaces the old one
        // and its remaining rounds.
        blackjack::armItem(itemNo, activeItem, itemRoundsLeft);
        // One piece is spent at arming, not one per round.
        Util::setUserItem(itemNo, Util::getUserItemNum(itemNo) - 1);
        openPlayerFirstCard();
    }
    showItemSelectLayer();  // destroys the chooser that called: nothing of it is used after
}

void BlackjackScene::showCurrentItem(int itemNo) {
    Node* table = getTable();
    if (!table) return;
    // Removal comes before the checks, so a call with 0 or without a portrait still clears the old
    // icon.
    hideCurrentItem();
    const Node* portrait = table->getChildByTag(kTagFatherPortrait);
    if (!portrait || itemNo == 0) return;
    Sprite* icon = Sprite::createWithSpriteFrameName(blackjack::itemIconFrame(itemNo));
    if (!icon) return;
    // Half of each height and the gap come off the portrait's centre: a portrait at y 500 and 120
    // high with an icon 40 high gives 500 - 60 - 20 - 10 = 410.
    icon->setPosition(portrait->getPositionX(), portrait->getPositionY() -
                                                    portrait->getContentSize().height / 2 -
                                                    icon->getContentSize().height / 2 - kIconGap);
    table->addChild(icon, kPopupZ, kTagItemIcon);
    // Five jumps in two seconds are 0.4 seconds each. The zero offset brings the icon back to its
    // place, so it does not drift over the endless three-second cycles.
    icon->runAction(RepeatForever::create(
        Sequence::create(JumpBy::create(kJumpSeconds, {0, 0}, kJumpHeight, kJumps),
                         DelayTime::create(kJumpRestSeconds))));
}

void BlackjackScene::hideCurrentItem() {
    if (Node* table = getTable()) table->removeChildByTag(kTagItemIcon);
}
