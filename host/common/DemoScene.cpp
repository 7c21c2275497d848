/*
 * Builds the demo layer in init and then lets actions and input callbacks run it. Each helper adds
 * its own part and leaves it out when its resource can't be made, so a missing image doesn't stop
 * the rest. The popup is the one part with state: popupShown_ says where it is heading, and
 * togglePopup flips it, first while the popup is built and later at each button press.
 */
#include "host/common/DemoScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"

using namespace engine;

namespace host {
namespace {

constexpr const char* kFont = "fonts/DuvedaRazir.ttf";
constexpr const char* kSheet = "demo_sheet.plist";
constexpr float kPopupSlideSeconds = 0.6f;
constexpr float kBounceStepSeconds = 0.1f;
constexpr float kBounceUp = 1.03f, kBounceDown = 0.97f;
constexpr float kSpinSeconds = 4.0f;   // one turn of the coin
constexpr float kCardTurnSeconds = 3.0f;  // one turn of the card
constexpr float kPopupWidth = 260, kPopupHeight = 190;  // design units
constexpr const char* kPopupText =
    "ようこそ！お父さんの借金は￥10,000,000。毎週の返済をがんばろう。カジノ、キャバクラ、アルバイトで稼げます。";
// Counted in characters from zero, not in bytes: ようこそ！ takes 0 to 4, お父さんの 5 to 9 and 借金は 10 to
// 12. A change to the text before the sign must change this index too.
constexpr int kRedLetterIndex = 13;  // the "￥"
constexpr int kPopupTag = 10;
constexpr float kNameBoxWidth = 210, kNameBoxHeight = 30;  // design units
constexpr float kNameBoxY = 120;                           // design units, the box's centre
constexpr int kNameBoxMaxLength = 20;                      // characters
constexpr float kNameBoxFontSize = 20;

}  // namespace

Scene* DemoScene::createScene() {
    Scene* scene = Scene::create();
    DemoScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

DemoScene* DemoScene::create() { return createAndInit<DemoScene>(); }

bool DemoScene::init() {
    if (!Layer::init()) return false;
    // Must come before addSprites, which looks up the coin, card and chips by their frame names in
    // this sheet.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    addSprites();
    addParticles();
    addPopup();
    addButton();
    addNameBox();

    auto* keys = KeyListener::create();
    // Acts on release, not on press, and captures nothing, so it doesn't depend on the layer.
    keys->onKeyReleased = [](KeyCode code) {
        if (code == KeyCode::Back) Director::getInstance()->end();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void DemoScene::addSprites() {
    const Size win = getContentSize();
    if (Sprite* bg = Sprite::create("demo_background.png")) {
        bg->setPosition(win.width / 2, win.height / 2);
        // Width and height are scaled separately to fill the layer exactly, so an image of another
        // shape is stretched: 640 x 960 on 320 x 480 gives 0.5 both ways.
        bg->setScale(win.width / bg->getContentSize().width, win.height / bg->getContentSize().height);
        addChild(bg, -1);
    }
    if (Label* title = Label::createWithTTF("借金返済ゲーム Ⅱ", kFont, 26)) {
        title->enableOutline({0, 0, 0, 255}, 2);
        title->setTextColor({255, 230, 120, 255});
        title->setPosition(win.width / 2, win.height - 40);
        addChild(title);
    }
    if (Sprite* coin = Sprite::createWithSpriteFrameName("demo_coin.png")) {
        coin->setPosition(60, win.height - 100);
        // The turn is relative, so each repeat goes on from the last angle, at 360 / 4 = 90
        // degrees a second.
        coin->runAction(RepeatForever::create(RotateBy::create(kSpinSeconds, 360)));
        addChild(coin);
    }
    if (Sprite* card = Sprite::createWithSpriteFrameName("demo_card.png")) {
        card->setPosition(win.width - 60, win.height - 100);
        card->runAction(RepeatForever::create(RotateYBy::create(kCardTurnSeconds, 360)));
        addChild(card);
    }
    const char* chips[] = {"demo_chip_red.png", "demo_chip_blue.png", "demo_chip_red.png"};
    for (int i = 0; i < 3; ++i)
        if (Sprite* chip = Sprite::createWithSpriteFrameName(chips[i])) {
            // Offsets are -50, 0 and 50 from the middle: on a layer 320 wide the chips stand at
            // 110, 160 and 210.
            chip->setPosition(win.width / 2 - 50 + 50 * i, win.height - 100);
            addChild(chip);
        }
    if (Label* price = Label::createWithSystemFont("所持金 ¥123,456 ！", "HiraKakuProN-W6", 16)) {
        price->setPosition(win.width / 2, win.height - 150);
        addChild(price);
    }
}

void DemoScene::addPopup() {
    const Size win = getContentSize();
    popup_ = NineSliceSprite::create("demo_popup.png");
    if (!popup_) return;
    popup_->setPreferredSize({kPopupWidth, kPopupHeight});
    // Starts below the screen, at the same place togglePopup uses for hidden, so the first slide
    // comes up from the bottom edge.
    popup_->setPosition(win.width / 2, -kPopupHeight);
    addChild(popup_, 2, kPopupTag);
    if (Label* text = Label::createWithTTF(kPopupText, kFont, 15, Size(), TextHAlignment::LEFT)) {
        // Wraps at 260 - 40 = 220, which leaves 20 on each side of the centred label.
        text->setMaxLineWidth(kPopupWidth - 40);
        text->setTextColor({60, 40, 20, 255});
        if (Sprite* yen = text->getLetter(kRedLetterIndex)) yen->setColor({220, 0, 0});
        // The label is a child of the popup, so this is the middle of the popup in its own
        // coordinates, and the text slides along with it.
        text->setPosition(kPopupWidth / 2, kPopupHeight / 2);
        popup_->addChild(text);
    }
    // popupShown_ is still false here, so this call slides the popup in as soon as the demo
    // starts.
    togglePopup();
}

void DemoScene::addButton() {
    const Size win = getContentSize();
    Sprite* normal = Sprite::create("demo_button.png");
    // A second sprite of the same picture, because each image is a separate child of the item and
    // one is hidden while the other shows. The grey tint marks the pressed one.
    Sprite* pressed = Sprite::create("demo_button.png");
    if (!normal || !pressed) return;
    pressed->setColor({200, 200, 200});
    auto* item = MenuItemSprite::create(normal, pressed, [this](Ref* sender) {
        // The sender is the item itself, as activate passes it, so the cast to Node holds.
        bounce(static_cast<Node*>(sender));
        togglePopup();
    });
    Menu* menu = Menu::create(item);
    // Replaces the screen centre that the menu chose at creation. The item stays at the menu's
    // origin, so this is also the button's centre.
    menu->setPosition(win.width / 2, 70);
    addChild(menu, 3);
}

void DemoScene::addNameBox() {
    nameBox_ = EditBox::create({kNameBoxWidth, kNameBoxHeight}, "demo_popup.png");
    if (!nameBox_) return;
    nameBox_->setPlaceholder("なまえを入力");
    nameBox_->setFontSize(kNameBoxFontSize);
    // Same size as the typed text, so the line doesn't change height when typing replaces the
    // placeholder.
    nameBox_->setPlaceholderFontSize(kNameBoxFontSize);
    nameBox_->setFontColor(Color3B::BLACK);
    nameBox_->setMaxLength(kNameBoxMaxLength);
    nameBox_->setReturnType(EditBox::ReturnType::Done);
    nameBox_->setPosition(getContentSize().width / 2, kNameBoxY);
    addChild(nameBox_, 3);
}

void DemoScene::addParticles() {
    const Size win = getContentSize();
    if (ParticleSystem* sparks = ParticleSystem::create("demo_sparkle.plist")) {
        sparks->setPosition(win.width / 2, 160);
        // Above the sprites at 0 and below the popup at 2, which covers the sparks when it is in.
        addChild(sparks, 1);
    }
}

// The flag flips first and then picks the target: on a 320 x 480 layer shown is (160, 250) and
// hidden is (160, -190).
void DemoScene::togglePopup() {
    if (!popup_) return;
    const Size win = getContentSize();
    popupShown_ = !popupShown_;
    const Vec2 target = popupShown_ ? Vec2(win.width / 2, win.height / 2 + 10) : Vec2(win.width / 2, -kPopupHeight);
    // A press during a slide would otherwise leave two moves pulling at the popup. The new move
    // starts from wherever it is now.
    popup_->stopAllActions();
    popup_->runAction(EaseBackInOut::create(MoveTo::create(kPopupSlideSeconds, target)));
}

// The scales are absolute, so when quick presses overlap, the last sequence to finish still leaves
// the node at 1.
void DemoScene::bounce(Node* node) {
    node->runAction(Sequence::create(ScaleTo::create(kBounceStepSeconds, kBounceUp),
                                     ScaleTo::create(kBounceStepSeconds, kBounceDown),
                                     ScaleTo::create(kBounceStepSeconds, 1.0f)));
}

}  // namespace host
