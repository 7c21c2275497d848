// The spin: the wheel sliding in with the bet's number frame and the start banner, the draw
// of the candidate and the offset, the wheel's 16.6 s turn, the ball's spiral, the skip to
// the stopped wheel and the spin's help button.
#include <algorithm>

#include "casino/roulette/RouletteAreas.h"
#include "casino/roulette/RouletteScene.h"
#include "casino/roulette/RouletteSpin.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/Fonts.h"
#include "ui/ModalLayer.h"
#include "ui/TintedButton.h"

using namespace engine;
using namespace RouletteRules;

namespace {

constexpr const char* kWheelFormat = "wheel_roulette%d.png";
constexpr const char* kBall = "ball_roulette.png";
constexpr const char* kNumberFrame = "roulette_numberframe.png";
constexpr const char* kBanner = "roulette_start.png";
constexpr const char* kSkipButton = "button8.png";
constexpr const char* kHelpButton = "roulette_button_help.png";
constexpr const char* kStartSound = "roulettestart.mp3";
constexpr const char* kBallInSound = "ballin.mp3";

constexpr float kWheelLift = 10;  // the wheel's centre above the board's
constexpr float kSlideDistance = 640;
constexpr float kSlideSeconds = 0.6f;
constexpr float kBannerWaitSeconds = 0.4f;
constexpr float kBannerToStartSeconds = 2.4f;
constexpr float kStartToBallSeconds = 0.8f;
constexpr float kBannerMoveSeconds = 0.5f;
constexpr float kBannerHoldSeconds = 1.2f;
constexpr int kBannerZ = 20;
constexpr float kButtonsShowSeconds = 3.8f;
constexpr float kFrameDrop = 70;  // the number frame's centre below the top
constexpr float kFrameFontSize = 18;
constexpr float kFrameLineShift = 12;  // "Bet:" above the middle, the numbers below
constexpr int kFrameNumberZ = 100;
constexpr float kSkipInset = 30;
constexpr float kSkipY = 150;
constexpr int kSkipZ = 18;
constexpr float kSpinHelpInsetX = 30;
constexpr float kSpinHelpDrop = 130;
constexpr int kSpinHelpZ = 7;
constexpr float kBallEntryY = 130;  // above a quarter of the height
constexpr float kBallEntrySeconds = 0.12f;
constexpr float kSkipBallLift = 90;  // the new ball above the board's middle
constexpr float kCoverFadeSeconds = 0.5f;
constexpr int kSpinHelpPage = 2;
constexpr Color3B kBlue{0, 0, 255};
constexpr Color3B kOddColour{255, 0, 0};
constexpr Color3B kEvenColour{0, 0, 0};

// Hides the button, not the menu, because the later Show action runs on the button itself.
Menu* hiddenButtonMenu(MenuItemSprite* button) {
    Menu* menu = Menu::create(button);
    button->setVisible(false);
    return menu;
}

}  // namespace

// Builds the spin view and queues its stages on the wheel. Counted from this call, the banner
// comes at 1.0 s, the turn starts at 3.4 s and the ball enters at 4.2 s. Since the wheel carries
// the sequence, removing it or stopping its actions cancels the stages still to come.
void RouletteScene::setwheelAction() {
    Node* board = getChildByTag(kTagView);
    if (!board) return;
    const Size b = board->getContentSize();
    Sprite* wheel = Sprite::createWithSpriteFrameName(Util::formatText(kWheelFormat, m_tableno));
    if (!wheel) return;
    // Starts 640 to the left of its final place; the MoveBy below covers exactly that distance.
    wheel->setPosition(b.width / 2 - kSlideDistance, b.height / 2 + kWheelLift);
    board->addChild(wheel, kWheelZ, kTagWheel);

    setWheelData();
    std::vector<int> covered = hitNoCheck(m_betarea);
    // Sorted for the labels, which coveredLabelX places by ascending index. drawSpin asks
    // hitNoCheck again and works on the unsorted order.
    std::sort(covered.begin(), covered.end());
    if (Sprite* frame = Sprite::createWithSpriteFrameName(kNumberFrame)) {
        frame->setPosition(b.width / 2, b.height - kFrameDrop);
        board->addChild(frame, 0, kTagNumberFrame);
        const Size f = frame->getContentSize();
        if (Label* bet = Label::createWithTTF(Util::formatText("Bet:%s", areaName(m_betarea)),
                                              Fonts::kGame, kFrameFontSize)) {
            bet->setColor(kBlue);
            bet->setPosition(f.width / 2, f.height / 2 + kFrameLineShift);
            frame->addChild(bet);
        }
        for (size_t i = 0; i < covered.size(); ++i) {
            Label* number = Label::createWithTTF(Util::formatText("%d", covered[i]), Fonts::kGame,
                                                 kFrameFontSize);
            if (!number) continue;
            number->setColor(covered[i] % 2 == 1 ? kOddColour : kEvenColour);
            number->setPosition(coveredLabelX(int(covered.size()), int(i), f.width),
                                f.height / 2 - kFrameLineShift);
            frame->addChild(number, kFrameNumberZ);
        }
    }

    wheel->runAction(Sequence::create(
        MoveBy::create(kSlideSeconds, {kSlideDistance, 0}), DelayTime::create(kBannerWaitSeconds),
        CallFunc::create([this] { showStartBanner(); }), DelayTime::create(kBannerToStartSeconds),
        CallFunc::create([this] { startWheelAction(); }), DelayTime::create(kStartToBallSeconds),
        CallFunc::create([this] { enterBall(); })));

    if (MenuItemSprite* skip = TintedButton::create(kSkipButton, nullptr)) {
        // The callback needs the button it belongs to, so it is set after creation instead of
        // being passed to create.
        skip->setCallback([this, skip](Ref*) { pressSkip(skip); });
        Menu* menu = hiddenButtonMenu(skip);
        menu->setPosition(b.width - kSkipInset, kSkipY);
        // This menu hangs on the scene while the help menu below hangs on the board, so removing
        // the board takes the help button with it but not this one.
        addChild(menu, kSkipZ, kTagSkip);
        // The button appears at 3.8 s and the cover needs 0.5 s to close, so skipToStop runs at
        // 4.3 s at the earliest, just after the ball's entry at 4.2 s. Keep that order when
        // changing the times: skipToStop gives up without a ball, after it has already removed the
        // wheel.
        skip->runAction(Sequence::create(DelayTime::create(kButtonsShowSeconds), Show::create()));
    }
    if (MenuItemSprite* help = TintedButton::create(kHelpButton, nullptr)) {
        help->setCallback([this](Ref*) {
            playPress();
            if (getChildByTag(kTagView)) openHelp(kSpinHelpPage);
        });
        Menu* menu = hiddenButtonMenu(help);
        menu->setPosition(kSpinHelpInsetX, b.height - kSpinHelpDrop);
        board->addChild(menu, kSpinHelpZ, kTagSpinHelp);
        help->runAction(Sequence::create(DelayTime::create(kButtonsShowSeconds), Show::create()));
    }
}

void RouletteScene::showStartBanner() {
    Node* board = getChildByTag(kTagView);
    if (!board) return;
    // Stops the reaction timer for the length of the banner; startWheelAction schedules the same
    // key again.
    unschedule(kReactionTimerKey);
    if (Util::isSE()) Audio::getInstance()->playEffect(kStartSound);
    Sprite* banner = Sprite::createWithSpriteFrameName(kBanner);
    if (!banner) return;
    const Size b = board->getContentSize();
    banner->setPosition(b.width / 2, b.height + banner->getContentSize().height / 2);
    board->addChild(banner, kBannerZ);
    // Down, hold and up take 0.5 + 1.2 + 0.5 = 2.2 s, so the banner is gone 0.2 s before the wheel
    // starts to turn. The way back reads the banner's position now, while it still stands above
    // the board's edge.
    banner->runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(kBannerMoveSeconds, {b.width / 2, b.height / 2})),
        DelayTime::create(kBannerHoldSeconds),
        EaseBackInOut::create(MoveTo::create(kBannerMoveSeconds, banner->getPosition())),
        RemoveSelf::create()));
}

// Used by both the normal start and the skip. The index is drawn before the offset, and spinDraw
// combines them without touching the scene's state, so the callers store the result themselves.
SpinDraw RouletteScene::drawSpin() const {
    const std::vector<int> covered = hitNoCheck(m_betarea);
    const int index = Util::getRand(0, int(covered.size()) - 1);
    log("r_num2 = %d", index);
    const int offsetDraw = Util::getRand(kOffsetDrawMin, kOffsetDrawMax);
    const SpinDraw draw = spinDraw(m_wheel_array, covered, index, offsetDraw);
    log("hitno = %d  hitpos = %d", draw.hitNo, draw.hitPos);
    return draw;
}

// Fixes the outcome before anything turns: the wheel's last step is computed from the draw, and
// the animation merely plays it out.
void RouletteScene::startWheelAction() {
    Node* board = getChildByTag(kTagView);
    Node* wheel = board ? board->getChildByTag(kTagWheel) : nullptr;
    if (!wheel) return;
    m_state = kStateSpinning;
    // The previous spin's values are cleared before the new draw is stored.
    m_wheel_diff = 0;
    m_hitno = 0;
    m_stopno = 0;
    schedule([this](float dt) { wipeCharaMoveTimer(dt); }, kReactionTimerKey, kTrembleTickSeconds);
    schedule([this](float dt) { randomSerifu(dt); }, kTalkTimerKey, kTalkTickSeconds);
    if (Util::isSE()) Audio::getInstance()->playEffect(kBallInSound);
    const SpinDraw draw = drawSpin();
    m_hitno = draw.hitNo;
    m_wheel_diff = draw.wheelDiff;
    log("hitNoArr.size=%ld  randno=%d  movepos=%d", long(hitNoCheck(m_betarea).size()), m_hitno,
        m_wheel_diff);
    // The five full turns take 12.4 s and the last one 4.2 s. Full turns do not change where the
    // wheel ends up, so lastTurn alone decides the pocket under the pointer; this relies on the
    // wheel starting at rotation 0.
    std::vector<FiniteTimeAction*> turns;
    for (float seconds : kFullTurnSeconds)
        turns.push_back(RotateBy::create(seconds, kFullTurnDegrees));
    turns.push_back(RotateBy::create(kLastTurnSeconds, float(lastTurn(m_wheel_diff, draw.hitPos))));
    wheel->runAction(Sequence::createWithArray(turns));
}

void RouletteScene::enterBall() {
    Node* board = getChildByTag(kTagView);
    Sprite* ball = board ? Sprite::createWithSpriteFrameName(kBall) : nullptr;
    if (!ball) return;
    const Size b = board->getContentSize();
    ball->setPosition(0, b.height / 4 + kBallEntryY);
    board->addChild(ball, kBallZ, kTagBall);
    ball->runAction(MoveTo::create(kBallEntrySeconds, {b.width / 4, b.height / 4 + kBallEntryY}));
    // Set before the timer is scheduled, because the first tick already reads the angle.
    m_ballangle = kBallStartAngle;
    schedule([this](float dt) { startBallAction(dt); }, kBallTimerKey, kBallTickSeconds);
}

void RouletteScene::startBallAction(float) {
    Node* board = getChildByTag(kTagView);
    if (!board) return;
    if (isBallRunOver(m_ballangle)) {
        // Unscheduled first, so that startLastAction is not called again by the next tick.
        unschedule(kBallTimerKey);
        startLastAction();
        return;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 target = ballTarget(m_ballangle, {visible.width / 2, visible.height / 2});
    log("x=%f  y=%f nRadian=%f", target.x, target.y, m_ballangle);
    // Advanced after the target is taken, so the first point belongs to the start angle itself.
    // This also happens when the ball is missing, so the run still comes to its end.
    m_ballangle = nextBallAngle(m_ballangle);
    // A move lasts 0.1 s and the next starts after 0.08 s, so the ball does not pause between
    // points.
    if (Node* ball = board->getChildByTag(kTagBall))
        ball->runAction(MoveTo::create(kBallMoveSeconds, target));
}

void RouletteScene::pressSkip(MenuItem* skip) {
    playPress();
    if (!getChildByTag(kTagView)) return;
    // One press is enough; a second would lay another cover and run skipToStop twice.
    skip->setEnabled(false);
    skip->setVisible(false);
    ModalLayer* cover = addBlackCover();
    if (!cover) return;
    // The wheel and ball are swapped while the cover is fully black, so the jump to the stopped
    // position is hidden.
    cover->runAction(Sequence::create(FadeIn::create(kCoverFadeSeconds),
                                      CallFunc::create([this] { skipToStop(); }),
                                      FadeOut::create(kCoverFadeSeconds), RemoveSelf::create()));
}

void RouletteScene::skipToStop() {
    // The state is tested here and not at the press, because the ball timer keeps running during
    // the 0.5 s fade and may finish the spin by itself.
    if (m_state == kStateGauge) return;  // the spiral has ended: the gauge stands
    Audio::getInstance()->stopAllEffects();
    Node* board = getChildByTag(kTagView);
    Node* wheel = board ? board->getChildByTag(kTagWheel) : nullptr;
    if (!wheel) return;
    // Ends the turn along with whatever is left of the sequence from setwheelAction.
    wheel->stopAllActions();
    wheel->removeFromParent();
    Node* ball = board->getChildByTag(kTagBall);
    if (!ball) return;
    // Without this the timer would go on and call startLastAction a second time at the end of the
    // spiral.
    unschedule(kBallTimerKey);
    ball->stopAllActions();
    ball->removeFromParent();

    const Size b = board->getContentSize();
    // New sprites replace the old ones, so the wheel begins at rotation 0 and the ball has no move
    // left running.
    Sprite* stopped = Sprite::createWithSpriteFrameName(Util::formatText(kWheelFormat, m_tableno));
    Sprite* newBall = Sprite::createWithSpriteFrameName(kBall);
    if (!stopped || !newBall) return;
    stopped->setPosition(b.width / 2, b.height / 2 + kWheelLift);
    board->addChild(stopped, kWheelZ, kTagWheel);
    // The wheel's centre is 10 above the middle and the ball 90 above it, so the ball rests 80
    // straight above the wheel's centre, at the pointer.
    newBall->setPosition(b.width / 2, b.height / 2 + kSkipBallLift);
    board->addChild(newBall, kBallZ, kTagBall);

    // Draws afresh: the candidate and offset chosen in startWheelAction are replaced, so a skipped
    // spin may end on another number than the turning wheel was heading for.
    const SpinDraw draw = drawSpin();
    m_hitno = draw.hitNo;
    m_wheel_diff = draw.wheelDiff;
    log("new hitno=%d  randno=%d  movepos=%d", m_hitno, draw.hitPos, m_wheel_diff);
    // An absolute rotation, with no full turns added. For a pocket at 100 and offset 1 it is 20 -
    // 100 + 10 = -70.
    stopped->setRotation(float(stoppedRotation(m_wheel_diff, draw.hitPos)));
    startLastAction();
}
