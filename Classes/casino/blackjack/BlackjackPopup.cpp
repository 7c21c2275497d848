// The table's popups: a dimmer holding a panel that slides in from above and leaves the
// same way, and buttons whose first press disables every button of their panel, so a
// panel that is leaving can never be answered twice.
#include <functional>

#include "casino/blackjack/BlackjackScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr Size kMissingPanelSize{170, 160};
constexpr const char* kPressSound = "infl.mp3";

}  // namespace

// Sizes the panel as multiples of its picture's original size. If the picture is missing, a plain
// node stands in so that the popup's contents still have a parent: 170 by 160 with a height scale
// of 1.75 becomes 170 by 280.
Node* BlackjackScene::createPanel(const char* frame, float widthScale, float heightScale) {
    Node* panel = nullptr;
    Size own = kMissingPanelSize;
    if (NineSliceSprite* picture = NineSliceSprite::createWithSpriteFrameName(frame)) {
        own = picture->getOriginalSize();
        panel = picture;
    } else {
        log("popup picture %s missing", frame);
        panel = Node::create();
    }
    panel->setContentSize({own.width * widthScale, own.height * heightScale});
    // Set for the picture and the plain node alike, so a position means the panel's centre in both
    // cases.
    panel->setAnchorPoint({0.5f, 0.5f});
    return panel;
}

ModalLayer* BlackjackScene::openPopup(Node* parent, Node* panel, float drop) {
    ModalLayer* popup = ModalLayer::create();
    // On null the panel has not been attached to anything.
    if (!popup) return nullptr;
    parent->addChild(popup, kPopupZ, kTagPopup);
    popup->addChild(panel, kPanelZ, kTagPopupPanel);
    const Size visible = Director::getInstance()->getVisibleSize();
    // The panel comes to rest drop below the middle of the view: with a view 800 high and a drop
    // of 50, at y 350.
    PopupSlide::slideIn(panel, visible.width / 2, visible.height / 2 - drop, visible.height);
    return popup;
}

// Runs underBlack while the screen is covered, so the changes it makes are not seen happening. The
// whole fade takes twice the given seconds.
void BlackjackScene::fadeThroughBlack(float seconds, int tag, std::function<void()> underBlack) {
    ModalLayer* fade = ModalLayer::create();
    if (!fade) {
        // Without a layer the work is done at once, so the caller's change happens even when the
        // fade cannot.
        underBlack();
        return;
    }
    // The layer starts clear so that FadeIn darkens from nothing.
    fade->setBackgroundOpacity(0);
    addChild(fade, kPopupZ, tag);
    // The order matters: the callback sits between the two fades, and the layer removes itself
    // last, once it is clear again.
    fade->runAction(Sequence::create(FadeIn::create(seconds),
                                     CallFunc::create(std::move(underBlack)),
                                     FadeOut::create(seconds), RemoveSelf::create()));
}

void BlackjackScene::closePanel(Node* panel, std::function<void()> then) {
    const Node* popup = panel->getParent();
    // The popup's height is the way out for the panel; a panel without a parent uses the visible
    // height instead.
    const float top =
        popup ? popup->getContentSize().height : Director::getInstance()->getVisibleSize().height;
    PopupSlide::slideOut(panel, top, std::move(then));
}

MenuItemSprite* BlackjackScene::addPanelButton(Node* panel, Node* normal, Node* pressed,
                                               std::function<void()> onPress) {
    MenuItemSprite* item = createPanelButton(panel, normal, pressed, std::move(onPress));
    // Each button added this way gets a menu of its own. createPanelButton leaves the item
    // unattached, for callers that arrange several in one menu.
    if (item) panel->addChild(Menu::create(item));
    return item;
}

MenuItemSprite* BlackjackScene::createPanelButton(Node* panel, Node* normal, Node* pressed,
                                                  std::function<void()> onPress) {
    // Either picture missing means no button, so callers have to expect null.
    if (!normal || !pressed) return nullptr;
    pressed->setColor(TintedButton::kPressedTint);
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, nullptr);
    // The buttons are disabled before onPress runs, so a handler that starts closing the panel
    // cannot be called again while it slides out. The callback holds the bare panel pointer and no
    // scene; whatever onPress captures is the caller's concern.
    item->setCallback([panel, onPress = std::move(onPress)](Ref*) {
        playPressSound();
        disableButtons(panel);
        onPress();
    });
    return item;
}

Sprite* BlackjackScene::captionedPicture(const char* frame, const std::string& caption,
                                         float fontSize, Color4B colour) {
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    if (!picture) return nullptr;
    if (Label* label = BarParts::create(caption, fontSize, colour)) {
        label->setAlignment(TextHAlignment::CENTER);
        // The label is a child of the picture, so half the picture's size is its centre in those
        // coordinates.
        label->setPosition(picture->getContentSize().width / 2,
                           picture->getContentSize().height / 2);
        picture->addChild(label);
    }
    return picture;
}

// Walks the whole tree below the node, the node included, so items inside nested menus are reached
// as well.
void BlackjackScene::disableButtons(Node* node) {
    if (auto* item = dynamic_cast<MenuItem*>(node)) item->setEnabled(false);
    for (Node* child : node->getChildren()) disableButtons(child);
}

void BlackjackScene::playPressSound() {
    playEffect(kPressSound);
}

void BlackjackScene::playEffect(const char* sound) {
    // With sound effects switched off in the settings nothing is played, the press sound included.
    if (Util::isSE()) Audio::getInstance()->playEffect(sound);
}
