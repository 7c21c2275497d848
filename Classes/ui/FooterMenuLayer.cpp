/*
 * Builds the bar from a constant table with one row per area, so a button's picture, highlight
 * group, tutorial lock, target scene and badge test all come from one place. init only sizes and
 * places the strip; the menu appears once setMenu has read the level and the current scene. A
 * press reads the current scene and the locks afresh, records the new scene in a transaction, puts
 * an input blocker over the bar and replaces the running scene when the bounce ends.
 */
#include "ui/FooterMenuLayer.h"

#include <cstdio>
#include <functional>
#include <initializer_list>

#include "casino/CasinoScene.h"
#include "club/KyabaScene.h"
#include "economy/WorkScene.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "room/RoomScene.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "ui/BarBounce.h"
#include "ui/BarParts.h"
#include "ui/BarRules.h"
#include "ui/ModalLayer.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

constexpr Color4B kInvisible{120, 0, 0, 0};
constexpr Color3B kCurrentTint{255, 255, 135};
constexpr int kWorkCollectSeconds = 1;  // a shift with less left waits to be collected

struct AreaButton {
    const char* frame;                 // with the style number
    std::initializer_list<int> group;  // SceneIds in which it is highlighted and inert
    int buttonId;                      // the tutorial lock it needs
    int sceneId;                       // recorded on a press
    Scene* (*next)();                  // the scene that replaces the running one
    bool (*badge)();                   // something waits there
};

bool casinoWaits() {
    return !Util::getWaitKuji().empty() || Util::getScratchRmainNum() > 0;
}

// Tests for a time error before anything else, so the remaining seconds decide only while the
// clock is accepted. A running, unforced shift with 0 seconds left gets the badge, one with 1
// second left does not.
bool workWaits() {
    return !Util::isTimeError() && Util::getCurrentWorkNo() != 0 && !Util::isForceWork() &&
           Util::getCurrentWorkRemainSec() < kWorkCollectSeconds;
}

// The press callbacks keep references to these rows, so the table must outlive every button;
// static storage guarantees that. The casino row lists three scenes: its button stays highlighted
// and inert at the roulette and the slot machine too.
const AreaButton kButtons[] = {
    {"button_main1_%d.png",
     {SceneId::kCasino, SceneId::kRoulette, SceneId::kSlot},
     ButtonId::kCasino,
     SceneId::kCasino,
     &CasinoScene::createScene,
     &casinoWaits},
    {"button_main2_%d.png",
     {SceneId::kClub},
     ButtonId::kClub,
     SceneId::kClub,
     &KyabaScene::createScene,
     nullptr},
    {"button_main4_%d.png",
     {SceneId::kWork},
     ButtonId::kWork,
     SceneId::kWork,
     &WorkScene::createScene,
     &workWaits},
    {"button_main5_%d.png",
     {SceneId::kRoom},
     ButtonId::kRoom,
     SceneId::kRoom,
     &RoomScene::createScene,
     nullptr},
};

bool inGroup(const AreaButton& button, int sceneId) {
    for (int id : button.group)
        if (id == sceneId) return true;
    return false;
}

}  // namespace

FooterMenuLayer* FooterMenuLayer::create() {
    return createAndInit<FooterMenuLayer>();
}

bool FooterMenuLayer::init() {
    if (!initWithColor(kInvisible)) return false;
    setAnchorPositions(true);
    setAnchorPoint({0.5f, 0.5f});
    const Size win = Director::getInstance()->getWinSize();
    Sprite* reference = Sprite::createWithSpriteFrameName("button_main1_1.png");
    // The height comes from the style 1 picture whatever style is shown later; the sprite is only
    // measured, never added.
    setContentSize({win.width, reference ? reference->getContentSize().height : 0});
    // A window 568 high lifts the bar by 60, one of exactly 480 leaves it at the bottom edge.
    const float raise = win.height > kTallScreenAbove ? kRaisedOnTallScreen : 0;
    setPosition(win.width / 2, getContentSize().height / 2 + raise);
    return true;
}

// Adds a new menu on each call and removes none, so it is meant to be called once per bar.
void FooterMenuLayer::setMenu(int) {
    const int style = BarRules::buttonStyle(Util::getLevel());
    const int current = Util::getCurrentScene();
    std::vector<MenuItem*> items;
    for (const AreaButton& button : kButtons) {
        char name[32];
        // With style 1 the first row gives "button_main1_1.png".
        std::snprintf(name, sizeof name, button.frame, style);
        MenuItemSprite* item = TintedButton::create(name, nullptr);
        if (!item) continue;
        if (inGroup(button, current)) {
            item->getNormalImage()->setColor(kCurrentTint);
            item->getSelectedImage()->setColor(kCurrentTint);
        } else if (button.badge && button.badge()) {
            BarParts::addBadge(item->getNormalImage());
            BarParts::addBadge(item->getSelectedImage());
        }
        item->setCallback([this, item, &button](Ref*) {
            // Checked at the press and not at the build, because the scene, the tutorial lock and
            // the repayment day can change while the bar stands.
            if (inGroup(button, Util::getCurrentScene()) || !Util::isOnlyButton(button.buttonId) ||
                !isMove())
                return;
            BarParts::playPressSound();
            Util::transaction([&button] {
                // The new id is stored before the next scene is created, so code run by
                // createScene already reads it as the current one.
                Util::setCurrentScene(button.sceneId);
                Util::clearDataForChangeScene();
            });
            // The fully transparent blocker stays for the rest of the bar's life: nothing removes
            // it here, as the whole scene is about to be replaced.
            if (ModalLayer* blocker = ModalLayer::create()) {
                blocker->setBackgroundOpacity(0);
                addChild(blocker);
            }
            Scene* (*next)() = button.next;
            item->runAction(Sequence::create(createScaleAction(), CallFunc::create([next] {
                                                 if (Scene* scene = next())
                                                     Director::getInstance()->replaceScene(scene);
                                             })));
        });
        items.push_back(item);
    }
    if (items.empty()) return;
    Menu* menu = Menu::createWithArray(items);
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    menu->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(menu);
}

bool FooterMenuLayer::isMove() const {
    return Util::getCurrentScene() != SceneId::kRoomRepayment;
}

ActionInterval* FooterMenuLayer::createScaleAction() {
    return BarBounce::create();
}
