// What each stop does: the first rewrites the running reels toward the stopped centre
// symbol (the match assist), the second announces a reach on an active line (one in ten a
// chance that rigs the last reel), the third schedules the result check.
#include "casino/slot/SlotOutcome.h"
#include "casino/slot/SlotPlayScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"

using namespace engine;

namespace {

// The step delay a reel gets when it is stopped.
constexpr float kNormalStepSeconds = 0.05f;
constexpr float kResultCheckSeconds = 0.5f;
constexpr float kCutInSlideSeconds = 0.5f;
constexpr float kCutInStaySeconds = 1.0f;

}  // namespace

// Handles one stop, branching on how many reels now stand. The flag is set first because the
// branches and the helpers they call read m_isReelStopped. A reel outside 1 to 3 is ignored, which
// keeps the array index in range.
void SlotPlayScene::stopLine(int reel) {
    if (reel < 1 || reel > kReelCount) return;
    m_isReelStopped[reel - 1] = true;
    m_reelDelay[reel - 1] = kNormalStepSeconds;
    if (m_isReelStopped[0] && m_isReelStopped[1] && m_isReelStopped[2]) {
        schedule([this](float dt) { reelCheck(dt); }, "reelCheck", kResultCheckSeconds);
        return;
    }
    // A result of 0 means no other reel has stopped, so this is the first stop.
    const int other = SlotOutcome::otherStoppedReel(reel, m_isReelStopped);
    if (other == 0) {
        reelChange(reel);
        return;
    }
    // The two stopped reels go in ascending order whatever order they were stopped in: stopping 3
    // and then 1 still asks about 1 and 3.
    const SlotSymbol reach =
        SlotOutcome::findReach(window(), m_lineMode, std::min(reel, other), std::max(reel, other));
    if (reach != SlotSymbol::Dummy) showReach(static_cast<int>(reach));
}

// Changes a cell's picture and its record together, so that what is seen and what is evaluated
// agree. If either is missing, neither is touched. Kind 3, for instance, loads "slot_reel3.png".
void SlotPlayScene::rewriteCell(int tag, int kind) {
    auto found = m_reelMap.find(tag);
    auto* cell = dynamic_cast<Sprite*>(getChildByTag(tag));
    if (!cell || found == m_reelMap.end()) return;
    Util::replaceSpriteImageFromCache2(cell, Util::formatText("slot_reel%d.png", kind));
    found->second->setKind(kind);
}

// Called on the first stop, so both other reels are still running and can be altered. An assist
// count of zero or less leaves the strips as they are.
void SlotPlayScene::reelChange(int reel) {
    const SlotSymbol kind = slotSymbolOf(getReelCenterKind(reel, 0));
    const bool modeRunning = m_feverCount > 0 || m_chanceCount > 0;
    const int n = SlotOutcome::matchAssist(kind, m_kindCount, denomination, modeRunning, m_useItem);
    if (n <= 0) return;
    for (int other = 1; other <= kReelCount; ++other) {
        if (other == reel) continue;
        const int index = other - 1;
        for (int c : SlotOutcome::assistCells(stripKinds(index), kind, n)) {
            // A cell's tag combines the reel's index from 0 and its strip index: cell 4 of reel 3
            // is the base plus 2 strides plus 4.
            rewriteCell(kTagCellBase + index * kTagReelStride + c, static_cast<int>(kind));
            logDebug(c % 2 == 0 ? "line No.%d changed" : "line2 No.%d changed", other);
        }
    }
}

// Called on the second stop, when one reel is left. Its index is kept in m_reachReel for a plain
// reach as well as for a chance. The rigged cells are rewritten at once, before that reel can be
// stopped.
void SlotPlayScene::showReach(int kind) {
    const SlotSymbol symbol = slotSymbolOf(kind);
    const bool modeRunning = m_feverCount > 0 || m_chanceCount > 0;
    const ReachKind drawn = SlotOutcome::drawReach(symbol, denomination, modeRunning, m_random);
    const int running = SlotOutcome::runningReelIndex(m_isReelStopped);
    m_reachReel = running;
    // Without a running reel there is nothing to rig, so the draw falls through to the plain reach
    // picture.
    if (drawn == ReachKind::Chance && running >= 0) {
        m_isBangChance = true;
        for (int c : SlotOutcome::chanceRigCells(stripKinds(running), symbol))
            rewriteCell(kTagCellBase + running * kTagReelStride + c, kind);
        showCutIn("slot_cutinchance.png", "chance.plist");
    } else {
        showCutIn("slot_cutinreach.png", "reach.plist");
    }
}

// Slides a picture in from above, fires a particle effect at the screen's centre, holds, and
// removes the picture after 0.5 + 1.0 seconds. On a screen 480 high, a picture 100 high moves from
// 580 to 340, which leaves the centre clear for the particles.
void SlotPlayScene::showCutIn(const char* frame, const char* particle) {
    Sprite* cutIn = Sprite::createWithSpriteFrameName(frame);
    if (!cutIn) return;
    const Size v = Director::getInstance()->getVisibleSize();
    const float h = cutIn->getContentSize().height;
    cutIn->setPosition(v.width / 2, v.height + h);
    addChild(cutIn, kPopupZ);
    // Copied into a string because the effect is started later, after this call has returned.
    const std::string effect = particle;
    cutIn->runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(kCutInSlideSeconds, {v.width / 2, v.height / 2 + h})),
        CallFunc::create([this, effect, v] {
            addParticle(effect, {v.width / 2, v.height / 2}, kPopupZ);
        }),
        DelayTime::create(kCutInStaySeconds), RemoveSelf::create()));
}

void SlotPlayScene::addParticle(const std::string& file, Vec2 at, int z) {
    ParticleSystem* particle = ParticleSystem::create(file);
    if (!particle) return;
    // The effect removes itself when it ends, so nobody needs to keep track of it.
    particle->setAutoRemoveOnFinish(true);
    particle->setPosition(at);
    addChild(particle, z);
}
