/*
 * Builds ready-made nodes for the club's scenes and handles missing art in one place. picture,
 * frame and label hand back something usable even when the resource fails, so callers can measure
 * and place it untested, while addGaugeBar, addBlinkingArrow and addTutorial can return null. A
 * popup closes along one path: the button from addClosingButton disables its own menu, then
 * slideOutAndRemove moves the panel and drops the dimmer with all it holds.
 */
#include "club/ClubParts.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "ui/BarParts.h"
#include "ui/Fonts.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr float kGrowStartScale = 0.1f;
constexpr float kGrowSeconds = 0.5f;

Sprite* blank() {
    Sprite* sprite = Sprite::create();
    sprite->setOpacity(0);
    return sprite;
}

}  // namespace

Sprite* ClubParts::picture(const std::string& file) {
    if (Sprite* sprite = Sprite::create(file)) return sprite;
    log("picture %s missing", file.c_str());
    return blank();
}

Sprite* ClubParts::frame(const std::string& name) {
    if (Sprite* sprite = Sprite::createWithSpriteFrameName(name)) return sprite;
    log("frame %s missing", name.c_str());
    return blank();
}

Label* ClubParts::label(const std::string& text, float size, Color4B color, float width,
                        TextHAlignment align) {
    Label* made = Label::createWithTTF(text, Fonts::kGame, size, Size(width, 0), align);
    if (!made) made = Label::create();
    made->setTextColor(color);
    return made;
}

MenuItemSprite* ClubParts::button(const std::string& name, const MenuItem::Callback& callback) {
    if (MenuItemSprite* item = TintedButton::create(name, callback)) return item;
    // frame is called twice so that the normal and the pressed state each get a sprite of their
    // own.
    return MenuItemSprite::create(frame(name), frame(name), callback);
}

Menu* ClubParts::menuOf(MenuItem* item, Vec2 position) {
    Menu* menu = Menu::create(item);
    menu->setPosition(position);
    return menu;
}

void ClubParts::disableMenuOf(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    // A null sender, a sender that is no Node and a parent that is no Menu all end in a null
    // pointer here, and nothing is disabled.
    if (auto* menu = item ? dynamic_cast<Menu*>(item->getParent()) : nullptr)
        menu->setEnabled(false);
}

Node* ClubParts::addGaugeBar(Node* frame, int rate, int tag) {
    NineSliceSprite* bar = NineSliceSprite::createWithSpriteFrameName("gauge.png");
    if (!bar) return nullptr;
    const Size frameSize = frame->getContentSize();
    // A frame 200 wide at rate 45 gives a bar 90 wide; the height stays that of the picture.
    bar->setPreferredSize({frameSize.width * float(rate) / 100, bar->getOriginalSize().height});
    // Anchored at its left edge, the bar keeps its start at the inset and a higher rate only
    // extends it to the right.
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(kGaugeInset, frameSize.height / 2);
    frame->addChild(bar, 0, tag);
    return bar;
}

Sprite* ClubParts::addBlinkingArrow(Node* parent, Vec2 position, int z, int tag, float showDelay,
                                    float rotation) {
    Sprite* arrow = Sprite::createWithSpriteFrameName("arrow_up.png");
    if (!arrow) return nullptr;
    arrow->setRotation(rotation);
    arrow->setPosition(position);
    arrow->setVisible(false);
    parent->addChild(arrow, z, tag);
    arrow->runAction(Sequence::create(DelayTime::create(showDelay), Show::create()));
    FadeOut* out = FadeOut::create(kArrowBlinkSeconds);
    // The blinking starts at once, beside the delay: it changes the opacity while Show changes the
    // visibility, so neither action disturbs the other.
    arrow->runAction(RepeatForever::create(Sequence::create(out, out->reverse())));
    return arrow;
}

void ClubParts::slideOutAndRemove(Node* dimmer, Node* panel) {
    PopupSlide::slideOut(panel, dimmer->getContentSize().height,
                         [dimmer] { dimmer->removeFromParentAndCleanup(true); });
}

void ClubParts::addClosingButton(Node* dimmer, Node* panel) {
    MenuItemSprite* close = button("button4.png", [dimmer, panel](Ref* sender) {
        BarParts::playPressSound();
        // Disabled before the slide starts, so a second tap during the slide cannot close the
        // popup again.
        disableMenuOf(sender);
        slideOutAndRemove(dimmer, panel);
    });
    panel->addChild(
        menuOf(close, {panel->getContentSize().width / 2, close->getContentSize().height}));
}

void ClubParts::growIn(Node* node) {
    node->setOpacity(0);
    node->setScale(kGrowStartScale);
    node->runAction(
        Spawn::create(ScaleTo::create(kGrowSeconds, 1.0f), FadeIn::create(kGrowSeconds)));
}

MessageLayer* ClubParts::addTutorial(Node* parent, const std::string& name, int z, float delay) {
    MessageLayer* message = MessageLayer::create();
    if (!message) return nullptr;
    message->setTutorial(name);
    parent->addChild(message, z);
    const Size area = parent->getContentSize();
    // Half the visible height is taken on screen and converted, so the window rests mid-screen
    // even when the parent is taller than the screen or shifted. With an unscaled parent starting
    // 40 below the screen, 240 becomes 280.
    const float restY =
        parent->convertToNodeSpace({0, Director::getInstance()->getVisibleSize().height / 2}).y;
    message->setPosition(area.width / 2, PopupSlide::aboveTop(message, area.height));
    if (delay <= 0) {
        PopupSlide::slideIn(message, area.width / 2, restY, area.height);
        return message;
    }
    // The lambda copies the pointer and the numbers, since these locals are gone by the time the
    // delay ends.
    message->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([=] {
                                            PopupSlide::slideIn(message, area.width / 2, restY,
                                                                area.height);
                                        })));
    return message;
}
