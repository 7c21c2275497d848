/*
 * Builds the whole screen once in init, with title, ending rows, return button and bonus button
 * placed inside the background node, which is also the parent of the popups. The button pictures
 * follow the cleared levels at that moment, while a press on an ending asks the database again. A
 * reached ending leaves its level in the key-value store before the story scene is created and
 * pushed; the others open a popup. Popup parts are found again by tag, so the tags must stay
 * distinct among the children of one parent.
 */
#include "story/AlbumScene.h"

#include "economy/ScreenParts.h"
#include "economy/SlidePopup.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "story/OmakeStoryScene.h"
#include "story/StoryScene.h"
#include "ui/BarParts.h"
#include "ui/MessageLayer.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr int kTextTitle = 1;
constexpr int kTextNotReached = 2;
constexpr int kTextLocked = 3;
constexpr uint8_t kBackgroundOpacity = 120;
constexpr float kTitleFont = 20;
constexpr float kPopupFont = 16;
constexpr float kRowGap = 20;
constexpr float kRowShift = 10;
constexpr int kRows = 5;
constexpr float kReturnY = 80;
constexpr float kBonusGap = 8;
constexpr float kOkY = 30;
constexpr float kPopupWidthScale = 1.5f;
constexpr float kLockedInset = 10;
constexpr Color4B kWhite{255, 255, 255, 255};

bool allReached() {
    for (int k = 1; k <= AlbumScene::kEndings; ++k)
        if (!Util::isClearLevel(k)) return false;
    return true;
}

// A scene that could not be created is dropped here, and the album simply stays on screen.
void pushFaded(Scene* scene) {
    if (scene) Director::getInstance()->pushScene(FadeTransition::create(AlbumScene::kStoryFadeSeconds, scene));
}

}  // namespace

Scene* AlbumScene::createScene() {
    return Scene::createWithChild(create());
}

AlbumScene* AlbumScene::create() {
    return createAndInit<AlbumScene>();
}

bool AlbumScene::init() {
    if (!Layer::init()) return false;
    texts = Util::getText("albumtext");
    Node* bg = ScreenParts::addBackground(this, "itembg.png", kBackgroundTag);
    bg->setOpacity(kBackgroundOpacity);
    const Size visible = Director::getInstance()->getVisibleSize();
    const Size b = bg->getContentSize();

    // Defaults for a missing title: the rows are then measured from the top edge of the visible
    // area.
    float titleY = visible.height, titleHeight = 0;
    if (Label* title = BarParts::create(texts.get(kTextTitle), kTitleFont, kWhite)) {
        titleHeight = title->getContentSize().height;
        // With a title 20 high on a screen 480 high, the title is placed at 440.
        titleY = visible.height - 2 * titleHeight;
        title->setPosition(getContentSize().width / 2, titleY);
        bg->addChild(title);
    }
    addEndingRows(bg, titleY, titleHeight);

    // Stays 0 without a return button, and the bonus button then moves down by half of that
    // button's height.
    float returnHeight = 0;
    if (MenuItemSprite* back = TintedButton::create("button4.png", nullptr)) {
        back->setName(kReturnButtonName);
        back->setCallback([this, back](Ref*) {
            ScreenParts::pressBack(this, back, [] { Director::getInstance()->popScene(); });
        });
        returnHeight = back->getContentSize().height;
        Menu* menu = Menu::create(back);
        menu->setPosition(b.width / 2, kReturnY);
        bg->addChild(menu);
    }

    // One answer picks both the picture and what a press does, so the two cannot disagree while
    // this scene lives.
    const bool bonusOpen = allReached();
    if (MenuItemSprite* bonus =
            TintedButton::create(bonusOpen ? "button_ending11_on.png" : "button_ending11_off.png", nullptr)) {
        bonus->setName(kBonusButtonName);
        bonus->setCallback([this, bonusOpen](Ref*) {
            BarParts::playPressSound();
            if (bonusOpen) {
                pushFaded(OmakeStoryScene::createScene());
            } else {
                showLockedPopup();
            }
        });
        Menu* menu = Menu::create(bonus);
        // Stacks the bonus button on the return button: with heights of 40 and 60 this is 80 + 20
        // + 30 + 8 = 138, which leaves the gap of 8 between them.
        menu->setPosition(b.width / 2, kReturnY + returnHeight / 2 + bonus->getContentSize().height / 2 + kBonusGap);
        bg->addChild(menu);
    }

    // The value is 0 until showTutorial has put its message up.
    if (Util::getUserDefaultInt("tutorial25") == 0)
        runAction(Sequence::create(DelayTime::create(kTutorialDelay), CallFunc::create([this] { showTutorial(); })));
    return true;
}

void AlbumScene::addEndingRows(Node* bg, float titleY, float titleHeight) {
    Node* blank = BarParts::frameOrEmpty("button_ending0.png");
    // The blank picture sets the spacing of all rows, so they stay even whatever the size of the
    // other pictures.
    const float h0 = blank->getContentSize().height;
    char name[32];
    for (int r = 0; r < kRows; ++r) {
        std::vector<MenuItem*> row;
        for (int c = 0; c < 2; ++c) {
            // Counts down from 10: row 0 gives 10 and 9, row 4 gives 2 and 1.
            const int n = kEndings - 2 * r - c;
            // An ending not reached yet uses picture 0, the blank one, but its button still
            // carries its own number and answers a press.
            std::snprintf(name, sizeof name, "button_ending%d.png", Util::isClearLevel(n) ? n : 0);
            MenuItemSprite* button = TintedButton::create(name, [this, n](Ref*) { onEnding(n); });
            // The row is then laid out with the button that is left.
            if (!button) continue;
            std::snprintf(name, sizeof name, kEndingButtonName, n);
            button->setName(name);
            row.push_back(button);
        }
        Menu* menu = Menu::createWithArray(row);
        menu->alignItemsHorizontallyWithPadding(kRowGap);
        // With a title 20 high at 440 and buttons 40 high, row 0 is at 440 - 10 - 60 + 10 = 380
        // and row 1 at 320.
        menu->setPosition(bg->getContentSize().width / 2,
                          titleY - titleHeight / 2 - (h0 + kRowGap) * float(r + 1) + kRowShift);
        bg->addChild(menu);
    }
}

void AlbumScene::onEnding(int level) {
    BarParts::playPressSound();
    if (!Util::isClearLevel(level)) {
        showErrorPopup(level);
        return;
    }
    // Both values are written together, so that "isAlbum" is not set beside the level of an
    // earlier press.
    Util::transaction([level] {
        KeyValueStore* store = KeyValueStore::getInstance();
        store->setBoolForKey("isAlbum", true);
        store->setIntegerForKey("level", level);
        store->flush();
    });
    pushFaded(StoryScene::createScene());
}

void AlbumScene::showErrorPopup(int level) {
    Label* message = BarParts::create(
        Util::formatText(texts.get(kTextNotReached), level, Util::getLifeLevelName(level)), kPopupFont,
        BarParts::kBlack);
    // openPopup is called first in this test, so the popup and its OK button appear even when the
    // message label could not be made.
    if (!openPopup(message) || !message) return;
    Util::colorBracketedPart(message);
}

void AlbumScene::showLockedPopup() {
    Label* message = BarParts::create(texts.get(kTextLocked), kPopupFont, BarParts::kBlack);
    Node* panel = openPopup(message);
    // The width can be set only now, as it comes from the opened panel: a panel 300 wide wraps the
    // text at 290.
    if (panel && message) message->setWidth(panel->getContentSize().width - kLockedInset);
}

Node* AlbumScene::openPopup(Label* message) {
    Node* bg = getChildByTag(kBackgroundTag);
    if (!bg) return nullptr;
    Node* panel = SlidePopup::open(bg, kPopupWidthScale, 1, {kPopupZ, kPopupTag, kPanelTag});
    if (!panel) return nullptr;
    // The cast is unchecked: the background's child with this tag must be a ModalLayer. Opacity 0
    // keeps the album behind the popup from being darkened.
    if (ModalLayer* dimmer = static_cast<ModalLayer*>(bg->getChildByTag(kPopupTag)))
        dimmer->setBackgroundOpacity(0);
    const Size p = panel->getContentSize();
    if (message) {
        message->setAlignment(TextHAlignment::CENTER);
        message->setPosition(p.width / 2, p.height / 2);
        panel->addChild(message);
    }
    if (MenuItemSprite* ok = TintedButton::create("button4.png", nullptr)) {
        ok->setName(kOkButtonName);
        ok->setCallback([this, ok](Ref*) {
            BarParts::playPressSound();
            // The popup closes after the bounce of three 0.1 second steps. Its nodes are looked up
            // at that point instead of being captured, because an earlier press may have closed it
            // in the meantime.
            ok->runAction(Sequence::create(Util::buttonScaleAction(), CallFunc::create([this] {
                Node* bg = getChildByTag(kBackgroundTag);
                Node* dimmer = bg ? bg->getChildByTag(kPopupTag) : nullptr;
                if (dimmer && dimmer->getChildByTag(kPanelTag)) SlidePopup::close(dimmer, kPanelTag);
            })));
        });
        Menu* menu = Menu::create(ok);
        menu->setPosition(p.width / 2, kOkY);
        panel->addChild(menu);
    }
    return panel;
}

void AlbumScene::showTutorial() {
    MessageLayer* message = MessageLayer::create();
    if (!message) return;
    message->setTutorial("tutorial25");
    const Size visible = Director::getInstance()->getVisibleSize();
    PopupSlide::slideIn(message, visible.width / 2, visible.height / 2, visible.height);
    addChild(message, kTutorialZ);
    // Set only after the message is on screen; if it could not be created, the next visit tries
    // again.
    Util::setUserDefaultInt("tutorial25", 1);
}
