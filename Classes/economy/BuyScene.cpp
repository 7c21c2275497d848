/*
 * Sells the packs of kWingPacks from a screen laid over the scene that opened it. init() takes
 * over the current scene id, then builds the bars, one button row per pack and the way back. A
 * press goes through buy() to the store, and the result returns to onSuccess() by way of the
 * purchase registration, which is held from onEnter() to onExit(). goBack() restores the saved
 * scene id before it pops the screen.
 */
#include "economy/BuyScene.h"

#include "economy/ScreenParts.h"
#include "economy/WingPack.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MainBars.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kTextRequest = 1;  // handed to the store with each purchase
constexpr int kTextTitle = 2;
constexpr const char* kBackgroundFile = "itembg.png";
constexpr const char* kTitleBarFrame = "titlebar.png";
constexpr const char* kRowFrame = "baitobar.png";
constexpr const char* kWingIcon = "icon_gold.png";
constexpr const char* kBackButton = "button_return.png";
constexpr float kIconColumns = 2;  // the icon's centre this many icon widths from the left
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// The row and everything drawn on it tinted as a pressed image.
void tintRow(Node* row) {
    row->setColor(TintedButton::kPressedTint);
    // Reaches direct children, which is enough because createMenuItem adds the icon and the labels
    // straight to the row.
    for (Node* child : row->getChildren()) child->setColor(TintedButton::kPressedTint);
}

}  // namespace

BuyScene::~BuyScene() = default;

Scene* BuyScene::createScene() {
    return Scene::createWithChild(create());
}

BuyScene* BuyScene::create() {
    return createAndInit<BuyScene>();
}

bool BuyScene::init() {
    if (!Layer::init()) return false;
    texts = Util::getText("buytext");
    const Size visible = Director::getInstance()->getVisibleSize();
    Node* bg = ScreenParts::addBackground(this, kBackgroundFile, kBackgroundTag);
    bg->setOpacity(kBackgroundOpacity);

    // Must be read before the next line overwrites it, since goBack() needs the old id.
    savedSceneId = Util::getCurrentScene();
    Util::setCurrentScene(kSceneId);
    // Built under SceneId 15: no week-over switch, no daily events, the music kept.
    HeaderMenuLayer* header = MainBars::addStatusBar(this, false);

    Node* titleBar = BarParts::frameOrEmpty(kTitleBarFrame);
    // The lower edge of the status bar, or the top of the visible area without one. A status bar
    // centred at 460 and 40 high ends at 440, so a title bar 30 high is centred at 440 - 10 - 15 =
    // 415.
    const float barBottom =
        header ? header->getPositionY() - header->getContentSize().height / 2 : visible.height;
    titleBar->setPosition(bg->convertToNodeSpace(
        {visible.width / 2, barBottom - kTitleGap - titleBar->getContentSize().height / 2}));
    bg->addChild(titleBar, 1);
    if (Label* title = BarParts::create(texts.get(kTextTitle), kTitleFontSize, kBlack)) {
        title->setPosition(titleBar->getContentSize().width / 2,
                           titleBar->getContentSize().height / 2);
        titleBar->addChild(title);
    }

    std::vector<MenuItem*> rows;
    for (const WingPack& pack : kWingPacks) {
        // The button needs two separate nodes for its normal and pressed looks, so the same row is
        // built twice and one copy is tinted.
        Node* normal = createMenuItem(pack.wings, pack.price);
        Node* pressed = createMenuItem(pack.wings, pack.price);
        tintRow(pressed);
        // The callback keeps the pointer and not a copy of the text, so the product ids must
        // outlive the screen.
        const char* id = pack.productId;
        rows.push_back(MenuItemSprite::create(normal, pressed, [this, id](Ref*) { buy(id); }));
    }
    Menu* packs = Menu::createWithArray(rows);
    packs->alignItemsVerticallyWithPadding(kPackSpacing);
    packs->setPosition(bg->convertToNodeSpace({visible.width / 2, visible.height / 2}));
    bg->addChild(packs, 1);

    // Created without a callback because the callback captures the button itself, which exists
    // after this line.
    MenuItemSprite* back = TintedButton::create(kBackButton, nullptr);
    if (back) {
        back->setName(kBackButtonName);
        back->setCallback([this, back](Ref*) { goBack(back); });
        Menu* menu = Menu::create(back);
        menu->setPosition(back->getContentSize().width / 2 + kBackButtonInset,
                          titleBar->getPositionY());
        bg->addChild(menu, 1);
    }
    return true;
}

void BuyScene::onEnter() {
    Layer::onEnter();
    AppPlatform::setPurchaseDelegate(this);
}

void BuyScene::onExit() {
    // Clears the registration just when it is still this screen's, so that another screen which
    // has registered since keeps its own.
    if (InappPurchaseDelegate::getSlot() == this) AppPlatform::setPurchaseDelegate(nullptr);
    Layer::onExit();
}

// Lays the row out from the left, placing each part by the measured size of the one before; the
// price is placed from the right edge.
Node* BuyScene::createMenuItem(int wings, int price) {
    Node* row = BarParts::frameOrEmpty(kRowFrame);
    const Size r = row->getContentSize();
    Node* icon = BarParts::frameOrEmpty(kWingIcon);
    const Size i = icon->getContentSize();
    // An icon 30 wide is centred at 60, which leaves 45 free to its left.
    icon->setPosition(kIconColumns * i.width, r.height / 2);
    row->addChild(icon);
    Label* cross = BarParts::create("x", kFontSize, kBlack);
    Label* count = BarParts::create(Util::formatNumber(wings), kFontSize, kBlack);
    Label* yen = BarParts::create("¥" + Util::formatNumber(price), kFontSize, kBlue);
    // Checked before any label is added, so a row shows all three texts or the icon alone.
    if (!cross || !count || !yen) return row;
    cross->setPosition(icon->getPositionX() + i.width / 2 + cross->getContentSize().width,
                       r.height / 2);
    // The centre lies a full number width past the "x", so the gap is half that width and grows
    // with the digits: a number 20 wide starts 10 after it.
    count->setPosition(
        cross->getPositionX() + cross->getContentSize().width / 2 + count->getContentSize().width,
        r.height / 2);
    yen->setAlignment(TextHAlignment::RIGHT);
    // A price 40 wide is centred 50 from the right edge and ends 30 from it.
    yen->setPosition(r.width - yen->getContentSize().width - kPriceInset, r.height / 2);
    row->addChild(cross);
    row->addChild(count);
    row->addChild(yen);
    return row;
}

void BuyScene::buy(const char* productId) {
    BarParts::playPressSound();
    // No wings are added here; that waits for onSuccess().
    AppPlatform::buyItem(productId, texts.get(kTextRequest));
}

void BuyScene::onSuccess(const char* productId) {
    // The store reports just the product id, so the number of wings is looked up from it again.
    Util::addGoldWing(wingsOfPack(productId));
}

void BuyScene::goBack(Node* button) {
    ScreenParts::pressBack(this, button, [this] {
        // Restored before the pop, so the scene beneath comes back with its own id in force.
        Util::setCurrentScene(savedSceneId);
        Director::getInstance()->popScene();
    });
}
