// The roulette screen's frame: creation, the bars, entering and leaving, the touch routing,
// the wheel table, the shared press and tutorial helpers, and the game steps that follow
// the chip count entry.
#include "casino/roulette/RouletteScene.h"

#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/Util.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/MessageLayer.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"

using namespace engine;

namespace {

// Prepares a visit and supplies the tools that the game steps share. init sets up the bars and the
// table choice, while onEnter and onExit look after the sprite sheets and touch input. The wheel
// methods hand this object's table and draw to RouletteRules, which does the arithmetic. Popups
// are looked up by tag instead of being kept as pointers: addPopupPanel builds below the view,
// whereas press blockers and black covers sit on the scene under kTagPopup. pressAndBounce adds a
// blocker and leaves it there, so an action that stays on this screen has to call removeBlocker.
constexpr const char* kPanelFrame = "popup.png";
constexpr int kNavigationBarArea = 4;  // the argument the navigation bar ignores
constexpr float kArrowShowSeconds = 1.0f;
constexpr float kArrowBlinkSeconds = 0.5f;  // each half: out, then in

}  // namespace

Scene* RouletteScene::createScene() {
    return Scene::createWithChild(create());
}

RouletteScene* RouletteScene::create() {
    return createAndInit<RouletteScene>();
}

RouletteScene::~RouletteScene() = default;

// A bar that cannot be created is left out and init still succeeds. The texts are fetched before
// the table choice is built, so they are ready for that view.
bool RouletteScene::init() {
    if (!Layer::init()) return false;
    Util::setCurrentScene(SceneId::kRoulette);
    m_text = Util::getText("roulettetext");
    if (HeaderMenuLayer* status = HeaderMenuLayer::create()) {
        status->setMenu(false);
        addChild(status, kStatusBarZ, kTagStatusBar);
    }
    if (FooterMenuLayer* navigation = FooterMenuLayer::create()) {
        navigation->setMenu(kNavigationBarArea);
        addChild(navigation, kNavigationBarZ, kTagNavigationBar);
    }
    showRouletteAreaView();
    return true;
}

void RouletteScene::onEnter() {
    Layer::onEnter();
    // Stands before the listener check so that it runs on each entry, not just the first.
    Util::loadSpriteFrame({std::begin(kSheets), std::end(kSheets)});
    if (m_listener) return;  // one listener for the scene's life
    m_listener = TouchListener::create();
    // A touch that onTouchBegan accepts goes no further. With scene graph priority, listeners of
    // nodes drawn in front are asked before this one.
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
    m_listener->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
    m_listener->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_listener, this);
}

void RouletteScene::onExit() {
    Layer::onExit();
    // Releases the sheets named in m_plists, not kSheets, so a sheet has to be listed there to be
    // let go.
    Util::unloadSpriteFrame(m_plists);
}

void RouletteScene::onTouchMoved(Touch*) {
    log("on TouchMoved");
}

void RouletteScene::onTouchEnded(Touch*) {
    log("on TouchEnded");
}

void RouletteScene::editBoxEditingDidBegin(EditBox*) {}
void RouletteScene::editBoxEditingDidEnd(EditBox*) {}
void RouletteScene::editBoxTextChanged(EditBox*, const std::string&) {}
void RouletteScene::editBoxReturn(EditBox*) {}

// --- Wheel table ---------------------------------------------------------------------------

void RouletteScene::setWheelData() {
    // Fills the table that hitNoCheck and getStopNo read, so it has to run before either of them.
    RouletteRules::setWheelData(m_wheel_array);
}

std::vector<int> RouletteScene::hitNoCheck(int area) const {
    return RouletteRules::hitNoCheck(m_wheel_array, area);
}

// Reads m_hitno and m_wheel_diff without changing them, so a move can be tried out before the game
// commits to it.
int RouletteScene::getStopNo(int move) const {
    return RouletteRules::getStopNo(m_wheel_array, m_hitno, m_wheel_diff, move);
}

// --- Shared helpers ------------------------------------------------------------------------

void RouletteScene::playPress() const {
    if (Util::isSE()) Audio::getInstance()->playEffect(kPressSound);
}

// The action runs as the last step of the button's own sequence. If the button is removed during
// the bounce, the action does not run. Should the blocker fail to be created, the press still goes
// through.
void RouletteScene::pressAndBounce(Node* button, std::function<void()> action) {
    playPress();
    if (ModalLayer* blocker = ModalLayer::create()) {
        blocker->setBackgroundOpacity(0);
        addChild(blocker, kPopupZ, kTagPopup);
    }
    button->runAction(Sequence::create(
        Util::buttonScaleAction(), CallFunc::create([action = std::move(action)] { action(); })));
}

ModalLayer* RouletteScene::addBlackCover() {
    ModalLayer* cover = ModalLayer::create();
    if (!cover) return nullptr;
    cover->setBackgroundOpacity(0);
    cover->setColor({0, 0, 0});
    cover->setOpacity(0);
    // Shares its tag with the press blocker, so removeBlocker can take this cover away too.
    addChild(cover, kPopupZ, kTagPopup);
    return cover;
}

void RouletteScene::removeBlocker() {
    // Takes one child per call. A popup's dimmer, a blocker and a black cover on the scene all
    // carry this tag, so the caller must know which of them is there.
    removeChildByTag(kTagPopup);
}

Node* RouletteScene::addPopupPanel(int dimmerTag, int panelTag, float widthFactor,
                                   float heightFactor) {
    Node* view = getChildByTag(kTagView);
    ModalLayer* dimmer = ModalLayer::create();
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName(kPanelFrame);
    // Checked before anything is attached, so a failure leaves the view as it was.
    if (!view || !dimmer || !panel) return nullptr;
    view->addChild(dimmer, kPopupZ, dimmerTag);
    const Size own = panel->getOriginalSize();
    // Scales from the frame's original size: 200 by 100 with factors 1.5 and 1.4 gives 300 by 140.
    // No position is set, so the caller has to place the panel or slide it in.
    panel->setContentSize({own.width * widthFactor, own.height * heightFactor});
    panel->setAnchorPoint({0.5f, 0.5f});
    dimmer->addChild(panel, kPanelZ, panelTag);
    return panel;
}

Node* RouletteScene::popupPanel(int dimmerTag, int panelTag) const {
    // Searches below the view only; a popup whose dimmer is on the scene, such as the result
    // popup, is not found this way.
    Node* view = getChildByTag(kTagView);
    Node* dimmer = view ? view->getChildByTag(dimmerTag) : nullptr;
    return dimmer ? dimmer->getChildByTag(panelTag) : nullptr;
}

void RouletteScene::disableButtons(Node* panel) {
    // Looks at direct children only, so a menu nested deeper in the panel stays enabled.
    for (Node* child : panel->getChildren())
        if (auto* menu = dynamic_cast<Menu*>(child)) menu->setEnabled(false);
}

void RouletteScene::showTutorial(Node* parent, const std::string& name, int z, float delay) {
    MessageLayer* message = MessageLayer::create();
    if (!message) return;
    message->setTutorial(name);
    const Size visible = Director::getInstance()->getVisibleSize();
    parent->addChild(message, z);
    if (delay <= 0) {
        PopupSlide::slideIn(message, visible.width / 2, visible.height / 2, visible.height);
        return;
    }
    // Parked above the screen first, or the window would be visible at its default position during
    // the delay.
    message->setPosition(visible.width / 2, PopupSlide::aboveTop(message, visible.height));
    message->runAction(
        Sequence::create(DelayTime::create(delay),
                         EaseBackInOut::create(MoveTo::create(
                             PopupSlide::kSeconds, {visible.width / 2, visible.height / 2}))));
}

void RouletteScene::blinkArrow(Sprite* arrow) {
    arrow->setVisible(false);
    arrow->runAction(Sequence::create(
        DelayTime::create(kArrowShowSeconds), Show::create(), CallFunc::create([arrow] {
            arrow->runAction(RepeatForever::create(Sequence::create(
                FadeOut::create(kArrowBlinkSeconds), FadeIn::create(kArrowBlinkSeconds))));
        })));
}
