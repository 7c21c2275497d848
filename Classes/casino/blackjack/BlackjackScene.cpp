/*
 * Builds the screen and serves its speech bubbles and the father's portrait. init() stacks the two
 * bars and the table sprite, attaches the touch listeners and ends by opening the floor choice.
 * The later stages reuse that one table sprite and find their nodes on it by tag, so showFukidashi
 * and changeOyajiWipe look theirs up at each call and do nothing while they are absent.
 */
#include "casino/blackjack/BlackjackScene.h"

#include <cstdio>

#include "casino/CasinoParts.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "ui/EventListenerGesture.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"

using namespace engine;

namespace {

constexpr float kLongTapSeconds = 1.0f;
constexpr float kSwipeDistance = 70;
constexpr const char* kPortraitFrame = "wipe_oyaji%d.png";

}  // namespace

Scene* BlackjackScene::createScene() {
    return Scene::createWithChild(create());
}

BlackjackScene* BlackjackScene::create() {
    return createAndInit<BlackjackScene>();
}

BlackjackScene::~BlackjackScene() = default;

void BlackjackScene::update(float) {}

void BlackjackScene::editBoxEditingDidBegin(EditBox*) {}
void BlackjackScene::editBoxEditingDidEnd(EditBox*) {}
void BlackjackScene::editBoxTextChanged(EditBox*, const std::string&) {}
void BlackjackScene::editBoxReturn(EditBox*) {}

bool BlackjackScene::init() {
    if (!initWithColor(Color4B{0, 0, 0, 0})) return false;
    const Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    const Vec2 origin = director->getVisibleOrigin();
    Util::setCurrentScene(SceneId::kBlackjack);
    Util::setCurrentUseItemNo(0);
    texts = Util::getText("blackjack");

    if (HeaderMenuLayer* statusBar = HeaderMenuLayer::create()) {
        statusBar->setMenu(false);
        addChild(statusBar, kStatusBarZ, kTagStatusBar);
    }
    if (FooterMenuLayer* navigationBar = FooterMenuLayer::create()) {
        navigationBar->setMenu(SceneId::kCasino);
        addChild(navigationBar, kNavigationBarZ, kTagNavigationBar);
    }
    Sprite* table = CasinoParts::loosePicture(kFloorChoicePicture, visible);
    table->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    table->setOpacity(kFloorChoiceOpacity);
    addChild(table, kTableZ, kTagTable);

    TouchListener* touches = TouchListener::create();
    // Lets touches through to the other listeners, since this one covers the whole screen.
    // Returning true from onTouchBegan is what brings the matching onTouchEnded, where a hand is
    // chosen.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [](Touch*) { return true; };
    touches->onTouchEnded = [this](Touch* touch) { handChoiceTouchEnded(touch); };
    EventListenerGesture* gestures = EventListenerGesture::create();
    gestures->setLongTapThreshouldSeconds(kLongTapSeconds);
    gestures->setSwipeThreshouldDistance(kSwipeDistance);
    // Taps and swipes do nothing here and long taps are only logged.
    gestures->onTap = [](Vec2) {};
    gestures->onSwipe = [](EventListenerGesture::SwipeDirection) {};
    gestures->onLongTapBegan = [](Vec2) { log("onLongTapBegan called."); };
    gestures->onLongTapEnded = [](Vec2) { log("onLongTapEnded called."); };
    EventDispatcher* dispatcher = director->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(gestures, this);
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);

    // Comes last because the floor choice builds on the table and the texts prepared above.
    showSelectLevel();
    return true;
}

Node* BlackjackScene::getTable() const {
    return getChildByTag(kTagTable);
}

void BlackjackScene::shareOK() {}

void BlackjackScene::shareCancel() {}

int BlackjackScene::getTotal(std::vector<int> ranks) {
    return blackjack::getTotal(std::move(ranks));
}

// At most one bubble is visible: the other side is hidden first, even when the text is empty.
// Hiding keeps the node, so the next call can show it again.
void BlackjackScene::showFukidashi(std::string text, bool fatherSide, bool autoHide) {
    Node* table = getTable();
    if (!table) return;
    if (Node* other = table->getChildByTag(fatherSide ? kTagDealerBubble : kTagFatherBubble)) {
        other->setVisible(false);
        other->stopAllActions();
    }
    Node* bubble = table->getChildByTag(fatherSide ? kTagFatherBubble : kTagDealerBubble);
    if (!bubble) return;
    // Cancels the hide left by an earlier call. Without this, a text shown 1.5 seconds after an
    // auto-hiding one would vanish after half a second.
    bubble->stopActionByTag(kBubbleHideActionTag);
    if (text.empty()) {
        bubble->setVisible(false);
        return;
    }
    if (auto* label = dynamic_cast<Label*>(bubble->getChildByTag(kTagBubbleLabel)))
        label->setString(text);
    bubble->setVisible(true);
    if (!autoHide) return;
    Action* hide = Sequence::create(DelayTime::create(kBubbleHideSeconds), Hide::create());
    // The tag lets the next call stop just this action.
    hide->setTag(kBubbleHideActionTag);
    bubble->runAction(hide);
}

void BlackjackScene::changeOyajiWipe(int n) {
    Node* table = getTable();
    auto* portrait =
        table ? dynamic_cast<Sprite*>(table->getChildByTag(kTagFatherPortrait)) : nullptr;
    // There is no portrait before a round's figures are built, and the call then has no effect.
    if (!portrait) return;
    char name[32];
    std::snprintf(name, sizeof name, kPortraitFrame, n);
    // A number without a picture is only logged.
    if (!portrait->setSpriteFrame(name)) log("no portrait frame %s", name);
}
