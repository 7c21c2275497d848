// The settling after the STOP press: the final number by the grade, the ball's hops (or the
// bomb on it), the grade's cut-in, and 3.5 s later the result or the retry offer.
#include "casino/roulette/RouletteGauge.h"
#include "casino/roulette/RouletteOutcome.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"
#include "ui/ModalLayer.h"
#include "ui/PopupPanel.h"

using namespace engine;
using namespace RouletteRules;

namespace {

constexpr const char* kDestruction[] = {"destruction_1.plist", "destruction_2.plist"};
constexpr float kBombEffectsDelay = 0.5f;  // after the shaking stops
constexpr float kBombHideDelay = 0.4f;
constexpr float kCharacterSlideSeconds = 0.25f;
constexpr float kCharacterHoldSeconds = 1.0f;
constexpr int kCutInCharacterZ = 2;
constexpr int kEffectZ = 20;
// Together 3.5 s until handOver. The bomb's 2 + 0.5 + 0.4 = 2.9 s and the longest hops' 2 + 15 *
// 0.03 = 2.45 s both end before that.
constexpr float kPauseStartSeconds = 3.0f;
constexpr float kPauseFadeSeconds = 0.5f;

// Returns null when the effect cannot be created. Otherwise the effect leaves its parent by itself
// once it has finished, so callers may ignore the result.
ParticleSystem* addEffect(Node* parent, const char* file, Vec2 at, int z) {
    ParticleSystem* effect = ParticleSystem::create(file);
    if (!effect) return nullptr;
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(at);
    parent->addChild(effect, z);
    return effect;
}

}  // namespace

// Settles the outcome at once and then only plays it. The ball, the cut-in and the wait for
// handOver start together as separate actions, kept in step by their durations alone.
void RouletteScene::showGoal(int grade) {
    Node* board = getChildByTag(kTagView);
    Node* wheel = board ? board->getChildByTag(kTagWheel) : nullptr;
    Node* ball = board ? board->getChildByTag(kTagBall) : nullptr;
    if (!wheel || !ball) return;
    // Grades with a fixed rule get 0, which settleGoal does not read for them.
    const int draw = gradeNeedsDraw(grade) ? Util::getRand(kNoneDrawMin, kNoneDrawMax) : 0;
    const GoalOutcome outcome = settleGoal(grade, m_wheel_array, hitNoCheck(m_betarea), m_hitno,
                                           m_wheel_diff, m_stopno, draw);
    // Stored now because showResult later judges the computer bets and marks the cell by this
    // number. A bomb hands the old number back unchanged.
    m_stopno = outcome.stopNo;
    const bool win = outcome.win;
    log("grade=%d move=%d stopno=%d win=%d", grade, outcome.move, m_stopno, int(win));

    // The effects are children placed at the ball's centre, so they disappear together with it
    // when Hide runs 0.4 s later.
    if (outcome.bomb) {
        ball->runAction(
            Sequence::create(DelayTime::create(kHopDelaySeconds),
                             CallFunc::create([ball] { ball->stopActionByTag(kBallShakeTag); }),
                             DelayTime::create(kBombEffectsDelay), CallFunc::create([ball] {
                                 const Size s = ball->getContentSize();
                                 int z = 1;
                                 for (const char* file : kDestruction)
                                     addEffect(ball, file, {s.width / 2, s.height / 2}, z++);
                             }),
                             DelayTime::create(kBombHideDelay), Hide::create()));
    } else {
        // The shake is stopped by its tag, because stopping all of the ball's actions would also
        // end this very sequence. A move without hops leaves just the delay and the stop.
        std::vector<FiniteTimeAction*> hops;
        for (Vec2 hop : ballHops(outcome.move)) hops.push_back(MoveBy::create(kHopSeconds, hop));
        std::vector<FiniteTimeAction*> steps{
            DelayTime::create(kHopDelaySeconds),
            CallFunc::create([ball] { ball->stopActionByTag(kBallShakeTag); })};
        steps.insert(steps.end(), hops.begin(), hops.end());
        ball->runAction(Sequence::createWithArray(steps));
    }

    const CutIn cut = cutInFor(grade);
    if (ModalLayer* dimmer = PopupPanel::addDimmer(board, kPopupZ, kTagPopup)) {
        const Size d = dimmer->getContentSize();
        Sprite* banner = Sprite::createWithSpriteFrameName(cut.banner);
        Sprite* character = Sprite::createWithSpriteFrameName(cut.character);
        if (banner) {
            banner->setPosition(d.width / 2, d.height / 2);
            dimmer->addChild(banner);
        }
        if (banner && character) {
            const Size c = character->getContentSize();
            const float bw = banner->getContentSize().width;
            // Starts beyond the banner's right edge, slides to its left end, holds for 1 s and
            // leaves on the left. The last step removes the dimmer with the banner and the
            // character in it.
            character->setPosition(bw + c.width, c.height / 2);
            banner->addChild(character, kCutInCharacterZ);
            character->runAction(Sequence::create(
                EaseBackInOut::create(
                    MoveTo::create(kCharacterSlideSeconds, {c.width / 2, c.height / 2})),
                DelayTime::create(kCharacterHoldSeconds),
                EaseBackInOut::create(
                    MoveTo::create(kCharacterSlideSeconds, {-c.width, c.height / 2})),
                CallFunc::create([board] { board->removeChildByTag(kTagPopup); })));
        } else {
            // Without both pictures the dimmer still goes after the same 2 * 0.25 + 1 = 1.5 s, so
            // the board does not stay covered.
            dimmer->runAction(Sequence::create(
                DelayTime::create(2 * kCharacterSlideSeconds + kCharacterHoldSeconds),
                RemoveSelf::create()));
        }
        if (cut.particle) {
            const Size b = board->getContentSize();
            // The effect hangs on the scene, so it is not cut off when the dimmer goes. That is
            // why the board's centre is converted to the scene's coordinates.
            Vec2 at = convertToNodeSpace(board->convertToWorldSpace({b.width / 2, b.height / 2}));
            if (grade == kGradeYellow && banner) at.y -= banner->getContentSize().height / 2;
            addEffect(this, cut.particle, at, kEffectZ);
        }
    }

    // win is captured by value, since outcome no longer exists when the callback runs.
    runAction(Sequence::create(DelayTime::create(kPauseStartSeconds),
                               FadeOut::create(kPauseFadeSeconds),
                               CallFunc::create([this, win] { handOver(win); })));
}

void RouletteScene::handOver(bool win) {
    // The retry offer returns without storing a count or showing a result. Otherwise the count is
    // written back, unchanged after a win.
    const HandOver next = handOverAfterGoal(win, Util::getKeibaPlayCount());
    if (next.retryOffer) {
        showRetryChance();
        return;
    }
    // The play counted with the payout the result makes, as one group.
    Util::transaction([&] {
        Util::setKeibaPlayCount(next.playCount);
        showResult(win);
    });
}
