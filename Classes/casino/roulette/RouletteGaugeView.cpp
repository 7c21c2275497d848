// The timing gauge over the board: the zoom on the wheel and the ball, the bar with its
// coloured segments and bombs, the sweeping marker, the used item's icon and the STOP
// button whose one press grades the marker's place. A share's retry builds it again.
#include <cmath>

#include "casino/roulette/RouletteGauge.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;
using namespace RouletteRules;

namespace {

constexpr const char* kBarFrame = "keiba_gage.png";
constexpr const char* kBarOutline = "keiba_gageflame.png";
constexpr const char* kMarker = "keiba_gageshirushi.png";
constexpr const char* kStopButton = "roulette_stop.png";
constexpr int kBarZ = 14;
constexpr int kPartZ = 15;
constexpr int kOutlineZ = 16;
constexpr int kMarkerZ = 17;
constexpr int kStopZ = 17;
constexpr int kItemIconZ = 20;
constexpr Color3B kRedPart{255, 0, 0};
constexpr Color3B kYellowPart{255, 226, 0};
constexpr Color3B kGreenPart{169, 229, 53};
constexpr Color3B kBombPart{0, 0, 0};
constexpr float kShakeSeconds = 0.1f;
// The four offsets add up to (0, 0), with 2 - 2 - 2 + 2 across and -1 + 1 - 1 + 1 up, so each full
// round of 0.4 s brings the ball back to its place.
constexpr Vec2 kShakeSteps[] = {{2, -1}, {-2, 1}, {-2, -1}, {2, 1}};
constexpr float kTutorialDelaySeconds = 1.0f;
constexpr float kIconJumpSeconds = 2.0f;
constexpr float kIconJumpHeight = 10;
constexpr int kIconJumps = 5;
constexpr float kIconRestSeconds = 1.0f;

Color3B partColour(int grade) {
    if (grade == kGradeRed) return kRedPart;
    if (grade == kGradeYellow) return kYellowPart;
    if (grade == kGradeGreen) return kGreenPart;
    return kBombPart;
}

// Repeats the steps without end under its own tag, so that showGoal can stop the shaking alone
// before the ball hops.
void shake(Node* ball) {
    std::vector<FiniteTimeAction*> steps;
    for (Vec2 step : kShakeSteps) steps.push_back(MoveBy::create(kShakeSeconds, step));
    Action* action = RepeatForever::create(Sequence::createWithArray(steps));
    action->setTag(RouletteScene::kBallShakeTag);
    ball->runAction(action);
}

}  // namespace

// Serves a first entry and a retry. The first zooms in on the wheel and the ball; a retry finds
// the zoom done and resets only the ball and the gauge. Both end in buildGauge.
void RouletteScene::startLastAction() {
    // Read before the next line overwrites the state; after it, a first entry would look like a
    // retry.
    const bool retry = m_state == kStateGauge;
    m_state = kStateGauge;
    Node* board = getChildByTag(kTagView);
    Node* wheel = board ? board->getChildByTag(kTagWheel) : nullptr;
    Node* ball = board ? board->getChildByTag(kTagBall) : nullptr;
    if (!wheel || !ball) return;
    // A bomb hides the ball at the end of its effects and leaves the node on the board, so a retry
    // can show it again.
    if (retry) ball->setVisible(true);
    if (!retry) {
        unschedule(kReactionTimerKey);
        unschedule(kTalkTimerKey);
        randomSerifu(0);
    }
    removeChildByTag(kTagSkip);
    const Size b = board->getContentSize();
    const Size visible = Director::getInstance()->getVisibleSize();
    // The message appears for as long as the flag is 0. The STOP press sets the flag, not this
    // method.
    if (Util::getUserDefaultInt("tutorial31") == 0) {
        if (MessageLayer* m = MessageLayer::create()) {
            m->setTutorial("tutorial31");
            board->addChild(m, kTutorialZ);
            m->setPosition(b.width / 2, b.height + m->getContentSize().height);
            m->runAction(
                Sequence::create(DelayTime::create(kTutorialDelaySeconds),
                                 EaseBackInOut::create(MoveTo::create(
                                     PopupSlide::kSeconds, {b.width / 2, visible.height / 2}))));
        }
    }

    if (!retry) {
        // Scale and shift run side by side. MoveBy is relative, so running this again on a retry
        // would shift the wheel a second time.
        wheel->runAction(Spawn::create(ScaleTo::create(kGaugeZoomSeconds, kGaugeZoom),
                                       MoveBy::create(kGaugeZoomSeconds, kGaugeWheelShift)));
        ball->runAction(
            Sequence::create(Spawn::create(ScaleTo::create(kGaugeZoomSeconds, kGaugeZoom),
                                           MoveBy::create(kGaugeZoomSeconds, kGaugeBallShift)),
                             CallFunc::create([ball] { shake(ball); })));
    } else {
        m_ballangle = kRetryBallAngle;
        const Size window = Director::getInstance()->getWinSize();
        // Ends whatever still moves the ball, such as an earlier shake, before it is placed; a
        // leftover step would carry it away from the retry position.
        ball->stopAllActions();
        ball->setPosition(retryBallPosition({window.width / 2, window.height / 2}));
        shake(ball);
        // Segments are tagged with their grade, so one run of tags from red to the marker clears
        // them, while the bar and the item's icon go by their own tags. Without this, buildGauge
        // would add second nodes under the same tags and pressStop could find the old ones.
        for (int tag = kGradeRed; tag <= kTagGaugeMarker; ++tag) board->removeChildByTag(tag);
        board->removeChildByTag(kTagGaugeBar);
        board->removeChildByTag(kTagGaugeItem);
    }
    buildGauge(board);
    if (m_useitemno == kItemWidenDouble && Util::getUserDefaultInt("tutorial22") == 0)
        Util::setUserDefaultInt("tutorial22", 1);
}

void RouletteScene::buildGauge(Node* board) {
    const Size b = board->getContentSize();
    const Size visible = Director::getInstance()->getVisibleSize();
    NineSliceSprite* bar = NineSliceSprite::createWithSpriteFrameName(kBarFrame);
    if (!bar) return;
    const Size g = bar->getContentSize();
    const Vec2 centre{b.width / 2, visible.height - 2 * g.height - kGaugeBarLift};
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition(centre);
    board->addChild(bar, kBarZ, kTagGaugeBar);

    // pressStop works the parts out again from the bar's position and width with the same bet area
    // and item. The colours drawn here match the grading only while both places use the same
    // inputs.
    const auto parts = gaugeParts(centre.x, g.width, gaugeWidths(m_betarea, m_useitemno));
    for (const GaugePart& p : parts) {
        Sprite* part = Sprite::create();
        if (!part) continue;
        part->setTextureRect({0, 0, p.width, g.height - kGaugePartInset});
        part->setPosition(p.centreX, centre.y);
        part->setColor(partColour(p.grade));
        board->addChild(part, kPartZ, p.grade);
    }
    if (Sprite* outline = Sprite::createWithSpriteFrameName(kBarOutline)) {
        outline->setPosition(centre);
        board->addChild(outline, kOutlineZ, kTagGaugeOutline);
    }
    if (Sprite* marker = Sprite::createWithSpriteFrameName(kMarker)) {
        // The marker travels between the bar's two ends, t seconds each way, so a t of 1 s would
        // make a round of 2 s. It starts at the left end, where each round also finishes.
        const Vec2 left{centre.x - g.width / 2, centre.y};
        const Vec2 right{centre.x + g.width / 2, centre.y};
        marker->setPosition(left);
        board->addChild(marker, kMarkerZ, kTagGaugeMarker);
        const float t = sweepSeconds(m_tableno);
        marker->runAction(RepeatForever::create(
            Sequence::create(MoveTo::create(t, right), MoveTo::create(t, left))));
    }
    if (m_useitemno != 0) {
        if (Sprite* icon = Sprite::createWithSpriteFrameName(
                Util::formatText("icon_item%02d.png", m_useitemno))) {
            icon->setPosition(b.width - kGaugeItemIconInsetX, b.height - kGaugeItemIconInsetY);
            board->addChild(icon, kItemIconZ, kTagGaugeItem);
            // Five jumps in 2 s with no sideways travel, then 1 s of rest: a round of 3 s that
            // returns the icon to its place.
            icon->runAction(RepeatForever::create(Sequence::create(
                JumpBy::create(kIconJumpSeconds, {0, 0}, kIconJumpHeight, kIconJumps),
                DelayTime::create(kIconRestSeconds))));
        }
    }
    if (MenuItemSprite* stop = TintedButton::create(kStopButton, nullptr)) {
        stop->setCallback([this, stop](Ref*) { pressStop(stop); });
        Menu* menu = Menu::create(stop);
        menu->setPosition(b.width / 2, kGaugeStopY);
        board->addChild(menu, kStopZ);
    }
}

void RouletteScene::pressStop(MenuItem* stop) {
    playPress();
    // Switched off before anything is graded, so a second press cannot start showGoal again.
    stop->setEnabled(false);
    stop->setVisible(false);
    Node* board = getChildByTag(kTagView);
    Node* bar = board ? board->getChildByTag(kTagGaugeBar) : nullptr;
    Node* marker = board ? board->getChildByTag(kTagGaugeMarker) : nullptr;
    if (!bar || !marker) return;
    // Grading needs a complete gauge: a single missing segment between red and the last bomb ends
    // the press here.
    for (int tag = kGradeRed; tag <= kGradeLastBomb; ++tag)
        if (!board->getChildByTag(tag)) return;
    // The marker has to stand still before its place is read or set below, since the sweep would
    // go on changing it.
    marker->stopAllActions();
    const auto parts = gaugeParts(bar->getPositionX(), bar->getContentSize().width,
                                  gaugeWidths(m_betarea, m_useitemno));
    // While the tutorial is unfinished, the marker is put in the middle of the red part wherever
    // it stood, so this press grades as red. With the flag set, later presses are graded where the
    // marker stops.
    if (Util::getUserDefaultInt("tutorial31") == 0) {
        Util::setUserDefaultInt("tutorial31", 1);
        marker->setPositionX(partCentreX(parts, kGradeRed));
    }
    const int grade = gaugeGrade(parts, marker->getPositionX());
    log("stop grade=%d marker=%f", grade, marker->getPositionX());
    if (Node* icon = board->getChildByTag(kTagGaugeItem)) {
        icon->stopAllActions();
        icon->removeFromParent();
    }
    showGoal(grade);
}
