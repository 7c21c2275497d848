// The scratch card's two popups on the dimmer at its centre: the result, which shows the
// wings paid at the first scratch, and the come-back-tomorrow notice; both leave for the room.
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/ui/Menu.h"
#include "room/RoomScene.h"
#include "room/ScratchCardLayer.h"
#include "room/ScratchLayer.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr float kPanelWidthScale = 1.2f;
constexpr float kTextFontSize = 14;
constexpr float kTimesFontSize = 15;
constexpr float kWingsFontSize = 16;
constexpr float kOkButtonY = 30;
constexpr float kMenuPadding = 10;
constexpr float kNoticeTopGap = 50;
// Keys of the texts in texts_; the result line is a format that takes the wing count, the others
// are shown as stored.
constexpr int kTextResult = 2;
constexpr int kTextResultSecond = 3;
constexpr int kTextNextDayFirst = 4;
constexpr int kTextNextDaySecond = 5;

Label* addLabel(Node* panel, const std::string& text, float size, Vec2 at) {
    Label* label = BarParts::create(text, size, BarParts::kBlack);
    if (!label) return nullptr;
    label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
    label->setPosition(at);
    panel->addChild(label, 1);
    return label;
}

}  // namespace

// The panel hangs under the returned dimmer with kPanelTag, which is how showResult and
// showNextDay find it again. On null nothing was added to the layer.
ModalLayer* ScratchCardLayer::addPopup() {
    ModalLayer* dimmer = ModalLayer::create();
    if (!dimmer) return nullptr;
    // The layer rests at the visible centre, so its own centre is that point.
    dimmer->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(dimmer, kPopupZ, kDimmerTag);
    Node* panel = NineSliceSprite::createWithSpriteFrameName("popup.png");
    if (!panel) panel = BarParts::frameOrEmpty("popup.png");
    const Size size = panel->getContentSize();
    // Only the width grows: a 200 x 150 frame becomes 240 x 150. This comes first because the
    // callers place their texts and button by the panel's final size.
    panel->setContentSize({size.width * kPanelWidthScale, size.height});
    panel->setAnchorPoint({0.5f, 0.5f});
    dimmer->addChild(panel, 1, kPanelTag);
    const Size visible = Director::getInstance()->getVisibleSize();
    PopupSlide::slideIn(panel, visible.width / 2, visible.height / 2, visible.height);
    return dimmer;
}

// The popup leaves in a fixed order: slide out, drop the dimmer with its panel, run beforeLeaving
// if there is one, then change scene. Work in beforeLeaving must therefore not use the popup's
// nodes.
void ScratchCardLayer::addOkButton(Node* panel, ModalLayer* dimmer,
                                   std::function<void()> beforeLeaving) {
    MenuItemSprite* ok = TintedButton::create("button4.png", nullptr);
    if (!ok) return;
    ok->setCallback([ok, panel, dimmer, beforeLeaving](Ref*) {
        BarParts::playPressSound();
        // Disabled before the slide starts, so that a second press cannot start another slide and
        // another scene change.
        ok->setEnabled(false);
        PopupSlide::slideOut(panel, dimmer->getContentSize().height, [dimmer, beforeLeaving] {
            dimmer->removeFromParent();
            if (beforeLeaving) beforeLeaving();
            goToRoom();
        });
    });
    Menu* menu = Menu::create(ok);
    menu->alignItemsVerticallyWithPadding(kMenuPadding);
    menu->setPosition(panel->getContentSize().width / 2, kOkButtonY);
    panel->addChild(menu, 1);
}

void ScratchCardLayer::goToRoom() {
    if (Scene* room = RoomScene::createScene())
        Director::getInstance()->replaceScene(FadeTransition::create(kToRoomFadeSeconds, room));
}

// The flag is set before the early returns, so a call that finds no card or gets no dimmer still
// counts as the one showing.
void ScratchCardLayer::showResult() {
    if (resultShown_) return;
    resultShown_ = true;
    Node* card = getChildByTag(kCardTag);
    if (!card) return;
    ModalLayer* dimmer = addPopup();
    if (!dimmer) return;
    Node* panel = dimmer->getChildByTag(kPanelTag);

    const int wins = prize_;  // paid at the first scratch

    const Size p = panel->getContentSize();
    if (Label* line = addLabel(panel, Util::formatText(texts_.get(kTextResult), wins),
                               kTextFontSize, {p.width / 2, p.height})) {
        line->setPositionY(p.height - 2 * line->getContentSize().height);
    }
    Node* gold = BarParts::frameOrEmpty("img_gold.png");
    const Size g = gold->getContentSize();
    gold->setPosition(p.width / 2, p.height / 2 + g.height / 4);
    panel->addChild(gold, 1);
    if (Label* times = addLabel(panel, "x", kTimesFontSize, gold->getPosition())) {
        // Each part is placed from the one to its left: with the picture centred at 120 and 40
        // wide, an "x" 8 wide goes to 148 and a count 10 wide to 162.
        times->setPositionX(gold->getPositionX() + g.width / 2 + times->getContentSize().width);
        if (Label* count =
                addLabel(panel, Util::formatText("%d", wins), kWingsFontSize, gold->getPosition()))
            count->setPositionX(times->getPositionX() + times->getContentSize().width / 2 +
                                count->getContentSize().width);
    }
    addLabel(panel, texts_.get(kTextResultSecond), kTextFontSize, {p.width / 2, p.height / 3});

    // Only a stored 0 becomes 1; another value is left alone.
    if (Util::getUserDefaultInt(kTutorialName) == 0) Util::setUserDefaultInt(kTutorialName, 1);
    // The card hangs on this layer, not on the dimmer, so it is still there to be emptied once the
    // popup is gone.
    addOkButton(panel, dimmer, [card] { card->removeAllChildren(); });
}

void ScratchCardLayer::showNextDay() {
    ModalLayer* dimmer = addPopup();
    if (!dimmer) return;
    Node* panel = dimmer->getChildByTag(kPanelTag);
    const Size p = panel->getContentSize();
    for (auto [key, y] : {std::pair{kTextNextDayFirst, p.height - kNoticeTopGap},
                          std::pair{kTextNextDaySecond, p.height / 2}})
        if (Label* label = addLabel(panel, texts_.get(key), kTextFontSize, {p.width / 2, y}))
            label->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    // The null becomes an empty function, which the OK handler tests before calling.
    addOkButton(panel, dimmer, nullptr);
}
