/*
 * Builds the bar of owned items, opens a popup for the tapped one, and applies or arms it. A tap
 * runs from showItem's icon to showPopup, then to use or close; both pass through takePress and
 * slideOut, and takeEffect comes last, once the popup is gone. What the item does is saved before
 * the slide starts, so the animation carries no state of its own. The two button pointers belong
 * to the open popup and are cleared when it goes. The slot machine is recognised by being this
 * layer's parent, the blackjack table by being a child of the running scene.
 */
#include "economy/ItemSelectLayer.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "casino/blackjack/BlackjackScene.h"
#include "casino/slot/SlotPlayScene.h"
#include "economy/ItemNo.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "state/ItemData.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kWeekAheadItem = ItemNo::kRewindClock;  // the week jumps to its last day
constexpr int kLuckyItem = ItemNo::kLuckyCat;         // three giving visitors
constexpr int kLastDayActions = 6;
constexpr int kLuckyVisits = 3;
constexpr const char* kLuckyKey = "lucky_visitor_count";
constexpr const char* kItemTutorialKey = "tutorial33";
constexpr const char* kSizeIcon = "icon_item103.png";  // every icon takes this size
constexpr float kJumpSeconds = 2.0f;
constexpr float kJumpHeight = 10;
constexpr unsigned kJumps = 5;
constexpr float kJumpRestSeconds = 1.0f;
constexpr float kPanelScale = 1.5f;
constexpr float kNameFontSize = 18;
constexpr float kNameTopMargin = 10;
constexpr float kPictureGap = 8;
constexpr float kTimesFontSize = 16;
constexpr float kCountFontSize = 18;
constexpr float kDetailFontSize = 16;
constexpr float kDetailGap = 5;
constexpr float kPromptFontSize = 16;
constexpr float kPromptGap = 10;
constexpr float kNoteFontSize = 14;
constexpr float kNoteGap = 2;
constexpr float kButtonGap = 20;
constexpr int kUsePrompt = 3;
constexpr int kArmedNote = 4;
constexpr int kAtWorkNote = 5;
// Alpha 0: the layer itself stays unseen and only its children show.
constexpr Color4B kTransparentRed{255, 0, 0, 0};

// What each place offers, in bar order. A scene id without an entry offers nothing, so a new place
// needs a row here before its bar can show icons.
const struct {
    int kind;
    std::vector<int> items;
} kKinds[] = {
    {SceneId::kRoom, {kLuckyItem}},
    {SceneId::kSlot, {std::begin(ItemNo::kSlotItems), std::end(ItemNo::kSlotItems)}},
    {SceneId::kBlackjack, {std::begin(ItemNo::kBlackjackItems), std::end(ItemNo::kBlackjackItems)}},
    {SceneId::kRoomRepayment, {kWeekAheadItem}},
};

bool isSlotItem(int itemNo) {
    return std::find(std::begin(ItemNo::kSlotItems), std::end(ItemNo::kSlotItems), itemNo) !=
           std::end(ItemNo::kSlotItems);
}

bool isTableItem(int itemNo) {
    return std::find(std::begin(ItemNo::kBlackjackItems), std::end(ItemNo::kBlackjackItems),
                     itemNo) != std::end(ItemNo::kBlackjackItems);
}

// The blackjack table that is the running scene's layer, if it is one.
BlackjackScene* runningTable() {
    // Looks at the scene's direct children only; a table nested deeper would not be found.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (auto* table = dynamic_cast<BlackjackScene*>(child)) return table;
    return nullptr;
}

}  // namespace

ItemSelectLayer* ItemSelectLayer::create() {
    return createAndInit<ItemSelectLayer>();
}

bool ItemSelectLayer::init() {
    if (!initWithColor(kTransparentRed)) return false;
    texts_ = Util::getText("itemtext");
    setAnchorPositions(true);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// Returns a copy of the matching row, or an empty list for an unknown kind, which showItem turns
// into a bar of length zero.
std::vector<int> ItemSelectLayer::offeredItems(int kind) {
    for (const auto& entry : kKinds)
        if (entry.kind == kind) return entry.items;
    return {};
}

// Can be called again whenever counts change: the old bar is dropped and a new one built from the
// current counts. An open popup is left alone, since it hangs under another tag.
void ItemSelectLayer::showItem(int kind, int style) {
    removeChildByTag(kBarTag);
    std::vector<MenuItem*> icons;
    for (int itemNo : offeredItems(kind)) {
        // An item used up disappears from the bar at the next call, not at the moment its count
        // falls.
        if (Util::getUserItemNum(itemNo) < 1) continue;
        MenuItemSprite* icon =
            TintedButton::create(ItemNo::iconFrame(itemNo), [this, itemNo](Ref*) {
                BarParts::playPressSound();
                showPopup(itemNo);
            });
        if (!icon) continue;
        // Five hops in two seconds and a second of rest, so a three-second cycle. The jump's
        // offset is zero, so each round ends where it began and the icon does not drift.
        if (itemNo == kWeekAheadItem)
            icon->runAction(RepeatForever::create(
                Sequence::create(JumpBy::create(kJumpSeconds, {0, 0}, kJumpHeight, kJumps),
                                 DelayTime::create(kJumpRestSeconds))));
        icons.push_back(icon);
    }
    Size icon;
    if (Sprite* probe = Sprite::createWithSpriteFrameName(kSizeIcon))
        icon = probe->getContentSize();
    // One gap is counted per icon, not per space between icons. With icons 40 wide, a row of three
    // is (40 + 5) * 3 = 135 long; with no icons the length is 0.
    const float n = float(icons.size());
    const Size size = style == ItemBarStyle::kColumn
                          ? Size(icon.width, (icon.height + kIconGap) * n)
                          : Size((icon.width + kIconGap) * n, icon.height);
    setContentSize(size);
    Menu* bar = Menu::createWithArray(icons);
    if (style == ItemBarStyle::kColumn)
        bar->alignItemsVerticallyWithPadding(kIconGap);
    else
        bar->alignItemsHorizontallyWithPadding(kIconGap);
    bar->setPosition(size.width / 2, size.height / 2);
    addChild(bar, 0, kBarTag);
}

// Works only while this layer is a direct child of the slot scene. Anywhere else the cast fails
// and the answer is 0, the same as no item at work.
int ItemSelectLayer::slotActiveItem() const {
    auto* machine = dynamic_cast<SlotPlayScene*>(getParent());
    return machine ? machine->getCurrentUseItem() : 0;
}

void ItemSelectLayer::showPopup(int itemNo) {
    ItemData* raw = Util::getItemData(itemNo);
    if (!raw) return;
    // getItemData hands over a reference that the caller must give back. The RefPtr takes its own
    // first, so the release cannot destroy the row while it is still read below.
    RefPtr<ItemData> item(raw);
    raw->release();
    const int owned = Util::getUserItemNum(itemNo);
    log("itemNo:%d   %s => %d個", itemNo, item->getName().c_str(), owned);

    ModalLayer* dimmer = PopupPanel::addDimmer(this, kPopupZ, kPopupTag);
    if (!dimmer) return;
    Node* panel = PopupPanel::slideIn(dimmer, kPanelScale, kPanelScale, 1, kPanelTag);

    const Size p = panel->getContentSize();
    const float x = p.width / 2;
    // Lower edge of what has been laid out so far. In a panel 300 high, a name 20 high is centred
    // at 300 - 20 - 10 = 270 and leaves 260; a picture 100 high then sits at 260 - 8 - 50 = 202
    // and leaves 152. A part that cannot be created leaves the value as it was, so the next one
    // moves up.
    float bottom = p.height;
    if (Label* name = BarParts::create(item->getName(), kNameFontSize, BarParts::kBlue)) {
        const float height = name->getContentSize().height;
        name->setPosition(x, p.height - height - kNameTopMargin);
        panel->addChild(name);
        bottom = name->getPositionY() - height / 2;
    }
    if (Sprite* picture = Sprite::createWithSpriteFrameName(ItemNo::pictureFrame(itemNo))) {
        const Size pic = picture->getContentSize();
        picture->setPosition(x, bottom - kPictureGap - pic.height / 2);
        panel->addChild(picture);
        bottom = picture->getPositionY() - pic.height / 2;
        if (Label* times = BarParts::create("x", kTimesFontSize, BarParts::kBlack)) {
            const Size t = times->getContentSize();
            // The cross and the count are children of the picture, so they are measured from its
            // lower left corner and stand to its right. With a picture 100 wide, a cross 8 wide
            // and a count 20 wide, the cross is centred at 108 and the count at 108 + 4 + 20 =
            // 132.
            times->setPosition(pic.width + t.width, t.height / 2);
            picture->addChild(times);
            if (Label* count =
                    BarParts::create(Util::formatNumber(owned), kCountFontSize, BarParts::kBlack)) {
                const Size c = count->getContentSize();
                count->setPosition(times->getPositionX() + t.width / 2 + c.width, c.height / 2);
                picture->addChild(count);
            }
        }
    }
    bottom = PopupPanel::addBelow(
        panel, BarParts::create(item->getDetail(), kDetailFontSize, BarParts::kBlack), x,
        bottom - kDetailGap);

    // For a slot item at the slot machine, the machine itself says what is in use; in other cases
    // the saved item number does. The same item already at work gives a different text and no use
    // button. Another item in use keeps the use prompt and adds a note below it.
    const bool slotItem = Util::getCurrentScene() == SceneId::kSlot && isSlotItem(itemNo);
    const bool atWork = slotItem && slotActiveItem() == itemNo;
    const bool armed = slotItem ? slotActiveItem() != 0 : Util::getCurrentUseItemNo() != 0;
    if (Label* prompt = BarParts::create(texts_.get(atWork ? kAtWorkNote : kUsePrompt),
                                         kPromptFontSize, BarParts::kBlue)) {
        const float height = prompt->getContentSize().height;
        prompt->setPosition(x, bottom - kPromptGap - height);
        panel->addChild(prompt);
        bottom = prompt->getPositionY() - height / 2;
    }
    if (armed && !atWork)
        PopupPanel::addBelow(
            panel, BarParts::create(texts_.get(kArmedNote), kNoteFontSize, BarParts::kBlue), x,
            bottom - kNoteGap);

    std::vector<MenuItem*> buttons;
    // Cleared first because the branch for an item at work sets only the close button; takePress
    // and the loop below take a null pointer as a button that is not there.
    useButton_ = closeButton_ = nullptr;
    if (atWork) {
        closeButton_ = TintedButton::create("button4.png", [this](Ref*) { close(); });
    } else {
        useButton_ = TintedButton::create("button1.png", [this, itemNo](Ref*) { use(itemNo); });
        closeButton_ = TintedButton::create("button2.png", [this](Ref*) { close(); });
    }
    for (MenuItem* button : {useButton_, closeButton_})
        if (button) buttons.push_back(button);
    Menu* menu = Menu::createWithArray(buttons);
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    // The button row is centred one button height above the panel's foot.
    float lift = 0;
    if (Sprite* probe = Sprite::createWithSpriteFrameName("button4.png"))
        lift = probe->getContentSize().height;
    menu->setPosition(x, lift);
    panel->addChild(menu);
}

// One disabled button means a press was already taken. Both are then disabled together, so a
// second tap during the slide can neither use the item twice nor start another slide.
bool ItemSelectLayer::takePress() {
    if ((useButton_ && !useButton_->isEnabled()) || (closeButton_ && !closeButton_->isEnabled()))
        return false;
    BarParts::playPressSound();
    for (MenuItem* button : {useButton_, closeButton_})
        if (button) button->setEnabled(false);
    return true;
}

// Finds the popup by its tags; with none open it returns and then is not called.
void ItemSelectLayer::slideOut(std::function<void()> then) {
    Node* dimmer = getChildByTag(kPopupTag);
    Node* panel = dimmer ? dimmer->getChildByTag(kPanelTag) : nullptr;
    if (!panel) return;
    PopupSlide::slideOut(panel, dimmer->getContentSize().height,
                         [this, dimmer, then = std::move(then)] {
                             // The buttons die with the dimmer, so the pointers go first. The
                             // callback runs last because it may replace the scene or rebuild the
                             // bar that holds this layer.
                             useButton_ = closeButton_ = nullptr;
                             dimmer->removeFromParent();
                             if (then) then();
                         });
}

void ItemSelectLayer::close() {
    if (takePress()) slideOut(nullptr);
}

void ItemSelectLayer::use(int itemNo) {
    if (!takePress()) return;
    // Items 1 and 2 take effect with their count in one group; the slide only shows it.
    Util::transaction([itemNo] {
        // Whatever was armed is disarmed first, so a room item leaves nothing armed and a game
        // item takes the place of the earlier one.
        Util::setCurrentUseItemNo(0);
        if (itemNo == kWeekAheadItem || itemNo == kLuckyItem) {
            // Room items are paid for here; a game item is only armed and its count stays as it
            // is. The count is not checked again, since showItem offers only items owned at least
            // once.
            Util::setUserItem(itemNo, Util::getUserItemNum(itemNo) - 1);
            // Moves the key from 0 to 1 and leaves any other value alone.
            if (itemNo == kLuckyItem && Util::getUserDefaultInt(kItemTutorialKey) == 0)
                Util::setUserDefaultInt(kItemTutorialKey, 1);
            if (itemNo == kWeekAheadItem)
                Util::setActionCount(kLastDayActions);
            else
                Util::setUserDefaultInt(kLuckyKey, kLuckyVisits);
        } else {
            Util::setCurrentUseItemNo(itemNo);
        }
    });
    slideOut([this, itemNo] { takeEffect(itemNo); });
}

// The parent is tried first, then the running scene's table. A game item used where neither
// matches simply stays armed under its saved number.
void ItemSelectLayer::takeEffect(int itemNo) {
    if (itemNo != kWeekAheadItem && itemNo != kLuckyItem) {
        // A game's item: its scene takes the armed item and rebuilds its bar (this one
        // included, so nothing of it is touched after the call).
        if (auto* machine = dynamic_cast<SlotPlayScene*>(getParent());
            machine && isSlotItem(itemNo))
            machine->updateItemUse();
        else if (BlackjackScene* table = runningTable(); table && isTableItem(itemNo))
            table->updateItemUse();
        return;
    }
    // The room is built anew after the save, so it starts from the changed values.
    Director::getInstance()->replaceScene(
        FadeTransition::create(kUseFadeSeconds, RoomScene::createScene()));
}
