/*
 * Shows a shop as a layer with a clerk, four priced items and a purchase popup, and keeps the
 * clerk talking. A tapped item goes through askBuy to buy, which saves wings and item together,
 * closes the popup and has the clerk say the purchase line. Each speech bubble starts the wait for
 * the next one, so the talk keeps itself going through showFukidashi and fukidashiTimer. The scene
 * id found at init is kept and put back by close, so the two belong together. Background, clerk
 * and bubble are found again by tag, which makes the building order in init matter.
 */
#include "economy/ShopScene.h"

#include "economy/ItemNo.h"
#include "economy/ScreenParts.h"
#include "economy/SlidePopup.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "state/ItemData.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/GoldWingAskLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/SwallowingListener.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr const char* kBackgroundFile = "shopbg.png";
constexpr const char* kCounterFile = "shopfront.png";
constexpr const char* kClerkRare = "shoptenin_2.png";  // one time in four
constexpr const char* kClerkUsual = "shoptenin_1.png";
constexpr int kRareClerkChances = 4;
constexpr int kRareLines[] = {1, 2, 3, 4};
constexpr int kUsualLines[] = {5, 6, 7, 8, 9};
// These are positions in clerkLines, not text keys. For the rare clerk, position 0 is text 1 and
// position 1 is text 2; for the usual one they are texts 5 and 6. Reordering the key lists
// therefore changes which line is said after a purchase.
constexpr size_t kPurchaseLine = 0;
constexpr size_t kOpeningLine = 1;
constexpr const char* kBubbleFrame = "shopfukidashi.png";
constexpr const char* kTagFrame = "shopnefuda.png";
constexpr const char* kWingIcon = "shophane.png";
constexpr const char* kBuyButton = "button5.png";
constexpr const char* kCloseButton = "button11.png";
constexpr const char* kShopCloseButton = "button13.png";
constexpr const char* kButtonHeightFrame = "button4.png";  // the popup's buttons stand this high
constexpr float kClerkGap = 5;
constexpr float kBubbleInset = 5;
constexpr float kItemScale = 0.8f;
constexpr float kUpperRowGap = 10;
constexpr float kLowerRowGap = 20;
constexpr float kUpperRowLift = 7;
constexpr float kLowerRowDrop = 5.5f;  // the lower row is a fifth and a half of the counter down
constexpr float kCloseButtonY = 80;
constexpr float kPopupWidthScale = 1.5f;
constexpr float kPopupHeightScale = 1.4f;
constexpr float kPopupButtonGap = 20;
constexpr float kNameInset = 10;
constexpr float kPictureGap = 8;
constexpr float kDetailGap = 5;
constexpr float kSmallFont = 14;
constexpr float kTextFont = 16;
constexpr float kNameFont = 18;
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// The item's picture at the shop's scale with its price tag just below it.
Sprite* pricedPicture(int itemNo, int price) {
    Sprite* picture = Sprite::createWithSpriteFrameName(ItemNo::pictureFrame(itemNo));
    if (!picture) return nullptr;
    // The scale also applies to the children, so the tag and its labels shrink with the picture.
    picture->setScale(kItemScale);
    Sprite* tag = Sprite::createWithSpriteFrameName(kTagFrame);
    if (!tag) return picture;
    const Size t = tag->getContentSize();
    // Measured from the picture's lower edge: a tag 30 high is centred at -15 and reaches from 0
    // down to -30, touching the picture without covering it.
    tag->setPosition(picture->getContentSize().width / 2, -t.height / 2);
    picture->addChild(tag);
    const float y = t.height / 2;
    if (Sprite* icon = Sprite::createWithSpriteFrameName(kWingIcon)) {
        // Wing, cross and amount stand at a quarter, half and three quarters of the tag: 20, 40
        // and 60 on a tag 80 wide.
        icon->setPosition(t.width / 2 - t.width / 4, y);
        tag->addChild(icon);
    }
    if (Label* cross = BarParts::create("x", kSmallFont, kBlack)) {
        cross->setPosition(t.width / 2, y);
        tag->addChild(cross);
    }
    if (Label* amount = BarParts::create(Util::formatNumber(price), kSmallFont, kBlack)) {
        amount->setPosition(t.width / 2 + t.width / 4, y);
        tag->addChild(amount);
    }
    return picture;
}

}  // namespace

ShopScene::~ShopScene() = default;

ShopScene* ShopScene::create() {
    return createAndInit<ShopScene>();
}

bool ShopScene::init() {
    if (!Layer::init()) return false;
    price = kPrice;
    // Must be read before the next line overwrites it; close needs it to know where the player
    // came from.
    savedSceneId = Util::getCurrentScene();
    Util::setCurrentScene(SceneId::kShop);
    texts = Util::getText("shoptext");
    setAnchorPositions(true);
    setAnchorPoint({0.5f, 0.5f});
    SwallowingListener::attach(this);

    Node* bg = ScreenParts::addBackground(this, kBackgroundFile, kBackgroundTag);
    const Size b = bg->getContentSize();

    if (HeaderMenuLayer* bar = HeaderMenuLayer::create()) {
        bar->setMenu(false);
        addChild(bar, kStatusBarZ, kStatusBarTag);
    }

    // One draw decides both the picture and the set of lines, so the clerk's words match the clerk
    // shown.
    const bool rare = Util::getRand(1, kRareClerkChances) == 1;
    for (int key : rare ? std::vector<int>(std::begin(kRareLines), std::end(kRareLines))
                        : std::vector<int>(std::begin(kUsualLines), std::end(kUsualLines)))
        clerkLines.push_back(texts.get(key));
    if (Sprite* clerk = Sprite::createWithSpriteFrameName(rare ? kClerkRare : kClerkUsual)) {
        // The clerk's centre is a full clerk height plus the gap above the middle. One 200 high is
        // centred 205 above it, with the feet 105 above.
        clerk->setPosition(b.width / 2, b.height / 2 + clerk->getContentSize().height + kClerkGap);
        bg->addChild(clerk, kClerkZ, kClerkTag);
    }
    // Has to come after the clerk is added and the lines are filled: the bubble is placed beside
    // the clerk and is not shown without one.
    showFukidashi(clerkLines[kOpeningLine]);

    Node* counter = Sprite::create(kCounterFile);
    if (!counter) counter = Node::create();
    counter->setPosition(b.width / 2, b.height / 2);
    bg->addChild(counter, kCounterZ, kCounterTag);
    const Size c = counter->getContentSize();
    // Builds one menu of two items on the counter. If one button could not be made, the other
    // stands alone in the centre of the row.
    const auto row = [this, counter](int first, int second, float gap, Vec2 at) {
        MenuItem* left = createItemButton(first);
        MenuItem* right = createItemButton(second);
        std::vector<MenuItem*> items;
        for (MenuItem* item : {left, right})
            if (item) items.push_back(item);
        Menu* menu = Menu::createWithArray(items);
        menu->alignItemsHorizontallyWithPadding(gap);
        menu->setPosition(at);
        counter->addChild(menu);
    };
    row(ItemNo::kShopItems[0], ItemNo::kShopItems[1], kUpperRowGap,
        {c.width / 2, c.height / 2 + kUpperRowLift});
    // On a counter 220 high the middle is 110 and the drop 220 / 5.5 = 40, so this row is centred
    // 70 above the counter's foot.
    row(ItemNo::kShopItems[2], ItemNo::kShopItems[3], kLowerRowGap,
        {c.width / 2, c.height / 2 - c.height / kLowerRowDrop});

    if (MenuItemSprite* closeButton =
            TintedButton::create(kShopCloseButton, [this](Ref*) { close(); })) {
        closeButton->setName(kCloseButtonName);
        Menu* menu = Menu::create(closeButton);
        menu->setPosition(b.width / 2, kCloseButtonY);
        bg->addChild(menu, kCloseZ);
    }
    return true;
}

// The picture is built twice because a node can have only one parent, and the pressed state needs
// its own tint. Returns null when either is missing, and the row skips it.
MenuItem* ShopScene::createItemButton(int itemNo) {
    Sprite* normal = pricedPicture(itemNo, price);
    Sprite* pressed = pricedPicture(itemNo, price);
    if (!normal || !pressed) {
        log("shop picture of item %d missing", itemNo);
        return nullptr;
    }
    pressed->setColor(TintedButton::kPressedTint);
    return MenuItemSprite::create(normal, pressed, [this, itemNo](Ref*) {
        BarParts::playPressSound();
        askBuy(itemNo);
    });
}

// --- The question and the purchase ----------------------------------------------------

void ShopScene::askBuy(int itemNo) {
    ItemData* item = Util::getItemData(itemNo);
    if (!item) return;
    // Both texts are copied so that the item can be released at once; the caller owns the
    // reference getItemData returns.
    const std::string name = item->getName();
    const std::string detail = item->getDetail();
    item->release();

    Node* panel = SlidePopup::open(this, kPopupWidthScale, kPopupHeightScale,
                                   {kConfirmZ, kConfirmTag, kConfirmPanelTag});
    if (!panel) return;
    // The panel sits directly in the dimmer, and closing the popup takes the dimmer together with
    // the panel's tag.
    Node* dimmer = panel->getParent();
    const Size p = panel->getContentSize();

    // Lower edge of the layout so far, with this value standing if the title cannot be made. In a
    // panel 280 high, a title 20 high is centred at 250 and leaves 240; a picture 100 high is then
    // centred at 240 - 50 - 8 = 182 and leaves 132 for the detail text.
    float bottom = p.height - kNameInset;
    if (Label* title = BarParts::create(name, kNameFont, kBlue)) {
        const float h = title->getContentSize().height;
        title->setPosition(p.width / 2, p.height - h - kNameInset);
        panel->addChild(title);
        bottom = title->getPositionY() - h / 2;
    }
    if (Sprite* picture = Sprite::createWithSpriteFrameName(ItemNo::pictureFrame(itemNo))) {
        const float h = picture->getContentSize().height;
        picture->setPosition(p.width / 2, bottom - h / 2 - kPictureGap);
        panel->addChild(picture);
        bottom = picture->getPositionY() - h / 2;
    }
    if (Label* text = BarParts::create(detail, kTextFont, kBlack)) {
        text->setAlignment(TextHAlignment::CENTER);
        text->setPosition(p.width / 2, bottom - text->getContentSize().height / 2 - kDetailGap);
        panel->addChild(text);
    }
    // The price line is fixed a quarter of the way up the panel, 70 in one 280 high, and does not
    // move with the length of the text above.
    const float priceY = p.height / 2 - p.height / 4;
    if (Sprite* icon = Sprite::createWithSpriteFrameName(kWingIcon)) {
        icon->setPosition(p.width / 2 - icon->getContentSize().width, priceY);
        panel->addChild(icon);
    }
    if (Label* cross = BarParts::create("x", kSmallFont, kBlack)) {
        cross->setPosition(p.width / 2, priceY);
        panel->addChild(cross);
    }
    if (Label* amount = BarParts::create(Util::formatNumber(price), kTextFont, kBlack)) {
        amount->setPosition(p.width / 2 + amount->getContentSize().width, priceY);
        panel->addChild(amount);
    }

    // Created without a callback because the callback needs the button's own pointer, which buy
    // uses to disable it.
    MenuItemSprite* buyButton = TintedButton::create(kBuyButton, nullptr);
    MenuItemSprite* closeButton = TintedButton::create(kCloseButton, [dimmer](Ref*) {
        BarParts::playPressSound();
        SlidePopup::close(dimmer, kConfirmPanelTag);
    });
    // The menu is added only when both buttons exist, so the question never offers buying without
    // a way to decline.
    if (buyButton && closeButton) {
        buyButton->setCallback(
            [this, itemNo, dimmer, buyButton](Ref*) { buy(itemNo, dimmer, buyButton); });
        Menu* menu = Menu::create(buyButton, closeButton);
        menu->alignItemsHorizontallyWithPadding(kPopupButtonGap);
        // Height is read from the frame without creating a sprite; if the frame is not loaded, the
        // buy button's own height is used.
        SpriteFrame* frame =
            SpriteFrameCache::getInstance()->getSpriteFrameByName(kButtonHeightFrame);
        menu->setPosition(p.width / 2, frame ? frame->getOriginalSize().height
                                             : buyButton->getContentSize().height);
        panel->addChild(menu);
    }
    log("itemNo:%d   %s => %d個", itemNo, name.c_str(), Util::getUserItemNum(itemNo));
}

// The balance is read at the press, not when the question opened, so wings gained in between
// count. Exactly the price is enough and leaves 0. With too few, the offer of wings opens over the
// question, which stays open with its button active so the player can press again afterwards.
void ShopScene::buy(int itemNo, Node* dimmer, MenuItem* button) {
    BarParts::playPressSound();
    const int gold = Util::getGoldWing();
    if (gold < price) {
        showBuyWing();
        return;
    }
    // The wings and the item are one group: a kill keeps both or neither.
    if (!Util::transaction([&] {
            Util::setGoldWing(gold - price);
            Util::setUserItem(itemNo, Util::getUserItemNum(itemNo) + 1);
        })) {
        // Nothing was bought, so the popup and its button stay as they are for another try.
        log("purchase of item %d not saved", itemNo);
        return;
    }
    // Disabled only after a successful save, so further taps during the slide cannot buy the item
    // again. The clerk's line waits until the popup has closed.
    button->setEnabled(false);
    SlidePopup::close(dimmer, kConfirmPanelTag,
                      [this] { showFukidashi(clerkLines[kPurchaseLine]); });
}

void ShopScene::showBuyWing() {
    // Repeated presses keep the offer already open instead of stacking another.
    if (getChildByTag(kGoldWingAskTag)) return;
    GoldWingAskLayer* offer = GoldWingAskLayer::create();
    if (!offer) return;
    const Size visible = Director::getInstance()->getVisibleSize();
    // The centre of the visible area is converted to this layer's coordinates, so the offer lands
    // mid-screen wherever the layer was placed.
    offer->setPosition(convertToNodeSpace({visible.width / 2, visible.height / 2}));
    addChild(offer, kGoldWingAskZ, kGoldWingAskTag);
}

// --- The clerk's bubble ---------------------------------------------------------------

void ShopScene::showFukidashi(const std::string& text) {
    Node* bg = getChildByTag(kBackgroundTag);
    if (!bg) return;
    // The old bubble goes first, so there is at most one, and it goes even if the new one cannot
    // be built.
    bg->removeChildByTag(kBubbleTag);
    Node* clerk = bg->getChildByTag(kClerkTag);
    if (!clerk) return;
    Sprite* bubble = Sprite::createWithSpriteFrameName(kBubbleFrame);
    if (!bubble) return;
    const Size s = bubble->getContentSize();
    // Against the right edge, level with the clerk's top: on a background 640 wide, a bubble 200
    // wide is centred at 640 - 100 - 5 = 535.
    bubble->setPosition(bg->getContentSize().width - s.width / 2 - kBubbleInset,
                        clerk->getPositionY() + clerk->getContentSize().height / 2);
    bg->addChild(bubble, kBubbleZ, kBubbleTag);
    if (Label* line = BarParts::create(text, kSmallFont, kBlack)) {
        line->setMaxLineWidth(s.width);
        line->setAlignment(TextHAlignment::CENTER);
        line->setPosition(s.width / 2, s.height / 2);
        bubble->addChild(line);
    }
    // The bubble stands for kBubbleSeconds, starts the idle timer and then removes itself; the
    // next line follows after the same time again. The timer is scheduled on the layer, not on the
    // bubble, so it outlives the bubble.
    bubble->runAction(Sequence::create(DelayTime::create(kBubbleSeconds), CallFunc::create([this] {
                                           // One idle timer: a pending one is kept as it is.
                                           if (!isScheduled(kIdleTimerKey))
                                               scheduleOnce(
                                                   [this](float dt) { fukidashiTimer(dt); },
                                                   kBubbleSeconds, kIdleTimerKey);
                                       }),
                                       RemoveSelf::create()));
}

// Draws from position 1 upwards, so the purchase line at 0 is not used as idle talk: 1 to 3 with
// the rare clerk's four lines, 1 to 4 with the usual five. With fewer than two lines there is
// nothing to draw and the talk ends.
void ShopScene::fukidashiTimer(float) {
    const int last = int(clerkLines.size()) - 1;
    if (last < 1) return;
    showFukidashi(clerkLines[size_t(Util::getRand(1, last))]);
}

// --- Closing --------------------------------------------------------------------------

void ShopScene::close() {
    // The button can be tapped again before the layer is gone; the flag keeps the sound and the
    // return steps to one run.
    if (closed_) return;
    closed_ = true;
    BarParts::playPressSound();
    // Restored before the room or the casino is dealt with, so code called from here already sees
    // the place the player returns to.
    Util::setCurrentScene(savedSceneId);
    if (savedSceneId == SceneId::kRoom) {
        // The room's item column lists the items now owned.
        if (auto* room = dynamic_cast<RoomScene*>(getParent())) room->updateItem();
    } else if (savedSceneId == SceneId::kCasino && AppPlatform::checkAdNative()) {
        AppPlatform::showAdNative();
    }
    // Comes last because the removal may release the final reference to this layer; no member may
    // be touched after it.
    removeFromParentAndCleanup(true);
}
