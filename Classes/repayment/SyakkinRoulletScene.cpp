/*
 * Turns a wheel one segment at a time: each step advances the counter, rotates the wheel and, in
 * the callback at its end, starts the next step until m_isStop is set. A STOP press commits the
 * counter's value at once, while the running step still finishes, and the end message follows
 * after a delay. Both messages go through showMessage and differ in what happens once they have
 * slid out: the first uncovers the wheel, the second changes to the room. They share one dimmer
 * tag, so only one may be open at a time.
 */
#include "repayment/SyakkinRoulletScene.h"

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/FadeTransition.h"
#include "engine/sprite/Animation.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "repayment/RepaymentParts.h"
#include "room/RoomScene.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/Fonts.h"
#include "ui/ModalLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;
using namespace DebtRouletteRules;

namespace {

constexpr int kTextStart = 1;
constexpr int kTextEnd = 2;
constexpr uint8_t kBackgroundOpacity = 120;
constexpr float kWheelBelowTop = 150;
constexpr float kFatherBelowTop = 353;
// Measured from the father, so moving him moves the collectors too: 353 + 40 puts them 393 below
// the top edge of the background.
constexpr float kCollectorsBelowFather = 40;
constexpr float kFigureFrameSeconds = 0.375f;
constexpr float kPanelHeightFactor = 1.2f;
constexpr float kFaceScale = 0.8f;
constexpr float kFaceLift = 2;
constexpr float kTextFontSize = 16;
constexpr float kTextSideMargin = 20;
constexpr float kTextTopMargin = 10;
constexpr float kButtonGap = 10;
constexpr const char* kBackgroundFile = "syakkin.png";
constexpr const char* kFatherFrames[] = {"oyaji_roulette1.png", "oyaji_roulette2.png"};
constexpr const char* kLeftCollectorFrame = "syakkintori_roulette1.png";
constexpr const char* kRightCollectorFrames[] = {"syakkintori_roulette2_1.png",
                                                 "syakkintori_roulette2_2.png"};
constexpr const char* kStopButton = "button_stop_syakkin.png";
constexpr const char* kPanelFrame = "ending_pop.png";
constexpr const char* kFaceFrame = "syakkintori.png";
constexpr const char* kOkButton = "button1.png";
constexpr const char* kMenuHeightFrame = "button4.png";

// A sprite of the first frame that shows both frames in turn, forever.
Sprite* animatedFigure(const char* first, const char* second) {
    Sprite* figure = Sprite::createWithSpriteFrameName(first);
    // A missing first frame gives null, and addFigures then leaves that figure out.
    if (!figure) return nullptr;
    Animation* animation = Animation::create();
    animation->addSpriteFrameWithName(first);
    animation->addSpriteFrameWithName(second);
    // Two frames of 0.375 s make one round of 0.75 s.
    animation->setDelayPerUnit(kFigureFrameSeconds);
    animation->setRestoreOriginalFrame(true);
    figure->runAction(RepeatForever::create(Animate::create(animation)));
    return figure;
}

}  // namespace

Scene* SyakkinRoulletScene::createScene() {
    return Scene::createWithChild(create());
}

SyakkinRoulletScene* SyakkinRoulletScene::create() {
    return createAndInit<SyakkinRoulletScene>();
}

bool SyakkinRoulletScene::init() {
    if (!initWithColor(Color4B{0, 0, 0, 0})) return false;
    texts_ = Util::getText("syakkintext");
    const Size visible = Director::getInstance()->getVisibleSize();
    Node* bg = RepaymentParts::background(kBackgroundFile);
    bg->setOpacity(kBackgroundOpacity);
    addChild(bg, 0, kBackgroundTag);
    const Size b = bg->getContentSize();

    // Picture and values come from the same Wheel entry, chosen by the clear count; taking them
    // from different entries would make the drawn debts disagree with the committed ones.
    const Wheel& wheel = wheelFor(Util::getClearCount());
    DebtWheelValues = wheel.values;
    Sprite* wheelSprite = Sprite::create(wheel.image);
    // An empty node can be rotated like a sprite, so the steps, the counter and STOP still work
    // when the picture is missing.
    Node* wheelNode = wheelSprite ? static_cast<Node*>(wheelSprite) : Node::create();
    wheelNode->setPosition(b.width / 2, b.height - kWheelBelowTop);
    bg->addChild(wheelNode, kWheelZ, kWheelTag);

    addFigures(bg);

    if (MenuItemSprite* stop = TintedButton::create(kStopButton, [this](Ref*) { pressStop(); })) {
        stop->setName("stop");
        Menu* menu = Menu::create(stop);
        // The height works out to a sixth of the background: 80 from the bottom when it is 480
        // high.
        menu->setPosition(visible.width / 2, b.height / 2 - b.height / 3);
        bg->addChild(menu, kStopZ, kStopMenuTag);
    }

    // One random number sets both the first counter and the first angle, so the two begin in step.
    // Both must be set before routate_roulette, which advances the counter straight away.
    const int r = Util::getRand(0, kSegments - 1);
    m_roulette_counter = startCounter(r);
    wheelNode->setRotation(startRotation(r));
    m_isStop = false;
    routate_roulette();
    showStartMessage();
    return true;
}

void SyakkinRoulletScene::addFigures(Node* bg) {
    const Size b = bg->getContentSize();
    // Heights count down from the top edge of the background. With a width of 320 the three
    // figures stand at x 80, 160 and 240.
    const float fatherY = b.height - kFatherBelowTop;
    const float collectorsY = fatherY - kCollectorsBelowFather;
    if (Sprite* father = animatedFigure(kFatherFrames[0], kFatherFrames[1])) {
        father->setPosition(b.width / 2, fatherY);
        bg->addChild(father, kFiguresZ);
    }
    if (Sprite* left = Sprite::createWithSpriteFrameName(kLeftCollectorFrame)) {
        left->setPosition(b.width / 2 - b.width / 4, collectorsY);
        bg->addChild(left, kFiguresZ);
    }
    if (Sprite* right = animatedFigure(kRightCollectorFrames[0], kRightCollectorFrames[1])) {
        right->setPosition(b.width / 2 + b.width / 4, collectorsY);
        bg->addChild(right, kFiguresZ);
    }
}

void SyakkinRoulletScene::routate_roulette() {
    Node* bg = getChildByTag(kBackgroundTag);
    Node* wheel = bg ? bg->getChildByTag(kWheelTag) : nullptr;
    if (!wheel) return;
    // The counter moves before the rotation starts, so during the whole step it names the segment
    // that the step ends on. A press halfway through therefore takes the coming segment, not the
    // one being left.
    m_roulette_counter = nextCounter(m_roulette_counter);
    logDebug("m_roulette_counter = %d", m_roulette_counter);
    wheel->runAction(Sequence::create(RotateBy::create(kStepSeconds, kSegmentDegrees),
                                      CallFunc::create([this] {
                                          // The flag is looked at only when a step is complete, so
                                          // after a kept stop the running step still finishes its
                                          // 36 degrees. While the flag is false the chain goes on,
                                          // a full turn taking ten steps, or 0.5 s.
                                          if (!m_isStop) routate_roulette();
                                      })));
}

void SyakkinRoulletScene::pressStop() {
    BarParts::playPressSound();
    // Later presses still make the sound but can't commit a second debt or open a second end
    // message.
    if (m_isStop) return;
    m_isStop = true;
    Node* bg = getChildByTag(kBackgroundTag);
    Node* wheel = bg ? bg->getChildByTag(kWheelTag) : nullptr;
    if (!wheel) return;
    const int value = DebtWheelValues[m_roulette_counter];
    log("roulette no => %d", value);
    if (!commitStop(value)) {
        // Nothing was kept: the wheel turns on for another press.
        m_isStop = false;
        wheel->stopAllActions();
        routate_roulette();
        return;
    }
    // The delay runs on the scene, not on the wheel. One second is far longer than what is left of
    // a 0.05 s step, so the wheel has come to rest when the message opens.
    runAction(Sequence::create(DelayTime::create(kEndMessageDelay),
                               CallFunc::create([this] { showEndMessage(); })));
}

void SyakkinRoulletScene::showStartMessage() {
    // The wheel is already turning at this point. The dimmer has z 5 and the STOP menu z 4, so the
    // message lies over the button until it is closed.
    showMessage(texts_.get(kTextStart), [this] {
        if (Node* dimmer = getChildByTag(kDimmerTag)) dimmer->removeFromParentAndCleanup(true);
    });
}

void SyakkinRoulletScene::showEndMessage() {
    // The debt is read back from the stored state instead of being handed over by pressStop, then
    // divided by kDebtUnit for the text.
    const int debt = Util::getSyakin();
    Util::resetAction();
    showMessage(Util::formatText(texts_.get(kTextEnd), debt / kDebtUnit), [this] {
        Node* dimmer = getChildByTag(kDimmerTag);
        if (!dimmer) return;
        if (Scene* room = RoomScene::createScene())
            Director::getInstance()->replaceScene(FadeTransition::create(kToRoomFadeSeconds, room));
        dimmer->removeFromParentAndCleanup(true);
    });
}

void SyakkinRoulletScene::showMessage(const std::string& text, std::function<void()> closed) {
    ModalLayer* dimmer = ModalLayer::create();
    addChild(dimmer, kDimmerZ, kDimmerTag);
    const Size visible = Director::getInstance()->getVisibleSize();
    Node* panel = RepaymentParts::panel(kPanelFrame, 1.0f, kPanelHeightFactor);
    dimmer->addChild(panel, kPanelZ, kPanelTag);
    PopupSlide::slideIn(panel, visible.width / 2, visible.height / 2, visible.height);
    const Size p = panel->getContentSize();

    if (Sprite* face = Sprite::createWithSpriteFrameName(kFaceFrame)) {
        const Size f = face->getContentSize();
        face->setScale(kFaceScale);
        // The face sits at the lower right. Its height is scaled in the sum, which leaves 2 below
        // it, but its width is not: a face 100 wide has its centre 50 from the edge and, drawn 80
        // wide, leaves a gap of 10.
        face->setPosition(p.width - f.width / 2, f.height * kFaceScale / 2 + kFaceLift);
        panel->addChild(face);
    }
    if (Label* label = Label::createWithTTF(TTFConfig{Fonts::kGame, kTextFontSize}, text,
                                            TextHAlignment::LEFT, p.width - kTextSideMargin)) {
        label->setTextColor(BarParts::kBlack);
        // The label's height is known only after wrapping, and using it keeps the top margin at 10
        // for any number of lines. A label 40 high on a panel 144 high is centred at 114, so its
        // top is at 134.
        label->setPosition(p.width / 2, p.height - label->getContentSize().height / 2 - kTextTopMargin);
        panel->addChild(label);
    }
    // The button is made without a callback because the handler needs the button's own pointer to
    // disable it.
    MenuItemSprite* ok = TintedButton::create(kOkButton, nullptr);
    if (!ok) return;
    ok->setName("ok");
    ok->setCallback([this, ok, closed = std::move(closed)](Ref*) {
        BarParts::playPressSound();
        Node* shown = getChildByTag(kDimmerTag);
        Node* shownPanel = shown ? shown->getChildByTag(kPanelTag) : nullptr;
        if (!shownPanel) return;
        // Disabled before the slide begins, so a second tap can't start another slide and run
        // closed twice.
        ok->setEnabled(false);
        PopupSlide::slideOut(shownPanel, shown->getContentSize().height, closed);
    });
    Menu* menu = Menu::create(ok);
    menu->alignItemsHorizontallyWithPadding(kButtonGap);
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(kMenuHeightFrame);
    // The height of another button's frame sets the row's position; the OK button's own height
    // serves when that frame is not loaded.
    menu->setPosition(p.width / 2, frame ? frame->getOriginalSize().height : ok->getContentSize().height);
    panel->addChild(menu);
}
