/*
 * Shows the player's progress on a panel that slides in over the running scene, with buttons that
 * push further scenes. init saves the SceneId it finds, sets its own and builds the whole popup in
 * one go; the figures are read at that moment and not refreshed while it stays open. Closing
 * restores the SceneId first, then slides the panel out, and the layer removes itself when the
 * slide ends.
 */
#include "story/SettingLayer.h"

#include "economy/ItemScene.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "platform/AppPlatform.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "story/AlbumScene.h"
#include "story/OtherScene.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"
#include "ui/PopupSlide.h"
#include "ui/SwallowingListener.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kTextTitle = 22;
constexpr int kTextLevel = 23;
constexpr int kTextStreak = 24;
constexpr int kTextTotal = 25;
constexpr int kTextClears = 26;
constexpr float kPanelWidthScale = 1.8f;
constexpr float kPanelHeightScale = 2.0f;
constexpr float kPanelDrop = 30;  // rests this far below the middle
constexpr float kTitleFont = 18;
constexpr float kLevelFont = 18;
constexpr float kLineFont = 14;
constexpr float kGaugeLift = 23;
constexpr float kButtonGap = 10;
constexpr float kButtonLift = 12;
constexpr Color4B kBlack{0, 0, 0, 255};

// Places the label centred at x under the node above it, gap apart.
void placeUnder(Node* parent, Label* label, const Node* above, float gap) {
    // The position is worked out from the node above, so that one must be placed before this call.
    // Under a node at 200 that is 40 high, a label 20 high with gap 5 lands at 200 - 20 - 10 - 5 =
    // 165.
    if (!label || !above) return;
    const float y = above->getPositionY() - above->getContentSize().height / 2 -
                    label->getContentSize().height / 2 - gap;
    label->setPosition(parent->getContentSize().width / 2, y);
    parent->addChild(label);
}

}  // namespace

SettingLayer* SettingLayer::create() {
    return createAndInit<SettingLayer>();
}

bool SettingLayer::init() {
    const Size window = Director::getInstance()->getWinSize();
    if (!ColorLayer::initWithColor(Color4B{0, 0, 0, 0}, window.width, window.height)) return false;
    texts = Util::getText("othertext");
    setAnchorPoint({0.5f, 0.5f});
    setAnchorPositions(true);
    // Must come before the next line, or close would restore the popup's own id.
    previousSceneId_ = Util::getCurrentScene();
    Util::setCurrentScene(SceneId::kSetting);
    SwallowingListener::attach(this);
    scheduleUpdate();
    showStatusLayer();
    return true;
}

void SettingLayer::update(float) {}

void SettingLayer::showStatusLayer() {
    const Size window = Director::getInstance()->getWinSize();
    ModalLayer* dimmer = PopupPanel::addDimmer(this, 1, kDimmerTag);
    if (!dimmer) return;
    dimmer->setPosition(window.width / 2, window.height / 2);  // the popup's middle, wherever it is put
    Node* panel = PopupPanel::slideIn(dimmer, kPanelWidthScale, kPanelHeightScale, 1, kPanelTag);
    // Drops the motion that PopupPanel::slideIn gave the panel, so that only the slide below moves
    // it. That slide ends 30 under the middle: at 210 in a window 480 high.
    panel->stopAllActions();
    PopupSlide::slideIn(panel, window.width / 2, window.height / 2 - kPanelDrop, window.height);
    const Size p = panel->getContentSize();

    Node* bar = BarParts::frameOrEmpty("titlebar.png");
    // Lies above the panel's top edge, yet as a child of the panel it slides in and out with it.
    bar->setPosition(p.width / 2, p.height + bar->getContentSize().height);
    panel->addChild(bar);
    if (Label* title = BarParts::create(texts.get(kTextTitle), kTitleFont, kBlack)) {
        title->setPosition(bar->getContentSize().width / 2, bar->getContentSize().height / 2);
        bar->addChild(title);
    }

    Node* gauge = Sprite::create("statuskalevel.png");
    // An empty node stands in for a missing picture, because the icon and the lines below are
    // placed relative to the gauge.
    if (!gauge) gauge = Node::create();
    gauge->setPosition(p.width / 2, p.height / 2 + gauge->getContentSize().height / 4 + kGaugeLift);
    panel->addChild(gauge);
    const int level = Util::getLevel();
    if (Sprite* icon = Sprite::createWithSpriteFrameName("statusicon.png")) {
        const float h = icon->getContentSize().height;
        // The gauge is climbed in steps of one icon height from its bottom, with level 1 on the
        // lowest. With an icon 20 high, level 3 is centred at 10 + 2 * 20 = 50.
        icon->setPosition(gauge->getContentSize().width / 2, h / 2 + (level - 1) * h);
        icon->setName(kLevelIconName);
        gauge->addChild(icon);
    }

    Label* levelLine = BarParts::create(
        Util::formatText(texts.get(kTextLevel), level, Util::getLifeLevelName(level)), kLevelFont, kBlack);
    placeUnder(panel, levelLine, gauge, 10);
    Label* streak = BarParts::create(Util::formatText(texts.get(kTextStreak), Util::getRenzokuHensai()),
                                     kLineFont, kBlack);
    placeUnder(panel, streak, levelLine, 5);
    Label* total = BarParts::create(
        Util::formatText(texts.get(kTextTotal), Util::formatNumber(Util::getTotalReturnMoney())), kLineFont,
        kBlack);
    placeUnder(panel, total, streak, 3);
    placeUnder(panel,
               BarParts::create(Util::formatText(texts.get(kTextClears), Util::getClearCount()), kLineFont, kBlack),
               total, 3);

    std::vector<MenuItem*> row;
    MenuItemSprite* items = addRowButton("button_status1.png", kItemButtonName);
    if (items) {
        items->setCallback([](Ref*) {
            BarParts::playPressSound();
            Director::getInstance()->pushScene(ItemScene::createScene());
        });
        row.push_back(items);
    }
    if (MenuItemSprite* album = addRowButton("button_status3.png", kAlbumButtonName)) {
        album->setCallback([](Ref*) {
            // Before the first clear the button stays in the row, tinted as if pressed, and a tap
            // ends here without even a sound.
            if (!Util::isClear()) return;
            BarParts::playPressSound();
            Director::getInstance()->pushScene(AlbumScene::createScene());
        });
        if (!Util::isClear()) {
            album->getNormalImage()->setColor(TintedButton::kPressedTint);
        } else if (Util::getUserDefaultInt("tutorial25") == 0) {
            BarParts::addBadge(album->getNormalImage());
            BarParts::addBadge(album->getSelectedImage());
        }
        row.push_back(album);
    }
    if (MenuItemSprite* other = addRowButton("button_status2.png", kOtherButtonName)) {
        other->setCallback([](Ref*) {
            BarParts::playPressSound();
            Director::getInstance()->pushScene(OtherScene::createScene());
        });
        row.push_back(other);
    }
    Menu* menu = Menu::createWithArray(row);
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    // The row's lower edge rests 12 above the panel's bottom, measured by the items button: at a
    // height of 40 the centre is at 32. Without that button its height counts as 0.
    menu->setPosition(p.width / 2, (items ? items->getContentSize().height / 2 : 0) + kButtonLift);
    panel->addChild(menu);

    if (MenuItemSprite* closeButton = TintedButton::create("close.png", [this](Ref*) { close(); })) {
        closeButton->setName(kCloseButtonName);
        Menu* closeMenu = Menu::create(closeButton);
        closeMenu->setPosition(p.width, p.height);
        panel->addChild(closeMenu);
    }
}

// The callback is left empty for the caller to set; null when the button cannot be made.
MenuItemSprite* SettingLayer::addRowButton(const char* picture, const char* name) {
    MenuItemSprite* button = TintedButton::create(picture, nullptr);
    if (button) button->setName(name);
    return button;
}

void SettingLayer::close() {
    BarParts::playPressSound();
    Util::setCurrentScene(previousSceneId_);
    Node* dimmer = getChildByTag(kDimmerTag);
    Node* panel = dimmer ? dimmer->getChildByTag(kPanelTag) : nullptr;
    // A second tap during the slide gets this far, but must not start another slide with a second
    // removal at its end.
    if (!panel || closing_) return;
    closing_ = true;
    const float top = Director::getInstance()->getWinSize().height;
    panel->stopAllActions();
    PopupSlide::slideOut(panel, top, [this] {
        // The layer may be destroyed by this call, so the lines after it use only static calls and
        // no members. The SceneId was restored before the slide, so the casino test sees the scene
        // underneath.
        removeFromParentAndCleanup(true);
        if (Util::getCurrentScene() == SceneId::kCasino && AppPlatform::checkAdNative())
            AppPlatform::showAdNative();
    });
}
