// The reels on screen: the strips rebuilt as 57 cell sprites at each spin, the start of a
// spin, each cell's chain of one-row steps (a stop halts a cell at the end of the step it
// is in), the stop requests with the last reel's slow-down after a reach, and the look-ups
// of the rows on view.
#include "casino/slot/SlotOutcome.h"
#include "casino/slot/SlotPlayScene.h"
#include "casino/slot/SlotReelStrip.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "state/Util.h"

using namespace engine;

namespace {

constexpr const char* kCellSizeFrame = "slot_reel1.png";
constexpr float kColumnGap = 10;   // between the reels
constexpr float kCentreDrop = 20;  // the centre row below the screen's centre, less half a cell
constexpr float kSlowestStepSeconds = 1.0f;  // a step this slow ends the slow-down
constexpr float kSlowDownFactor = 2;
constexpr float kSlowDownSeconds = 0.25f;  // between slow-down steps
constexpr float kLastReelSoundSeconds = 0.75f;

// createReel lays out the rows with this height and createReelAction steps by it. Both must use
// the same value, or halted cells would rest between rows.
Size cellSize() {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(kCellSizeFrame);
    return frame ? frame->getOriginalSize() : Size{60, 50};
}

std::string reelFrame(int kind) {
    return Util::formatText("slot_reel%d.png", kind);
}

}  // namespace

// Must run before the cells' actions start, since it refills m_reelMap and replaces the sprites
// under the same tags. The mode counts are read before reelCheck counts this spin, so a spin
// started with one fever spin left still gets fever strips.
void SlotPlayScene::createReel() {
    m_reelMap.clear();
    StripConditions conditions;
    conditions.denomination = denomination;
    conditions.feverCount = m_feverCount;
    conditions.chanceCount = m_chanceCount;
    conditions.playCount = m_playCount;
    conditions.beginnersLuckOver = Util::getUserDefaultInt("slot_beginers_lack") != 0;
    conditions.jackpotPool = jackpotPool;
    const ReelStrips strips = SlotReelStrip::build(conditions, m_random);
    m_kindCount = strips.kindCount;
    m_reelLength = kReelLength;

    const Size w = cellSize();
    const Size visible = Director::getInstance()->getVisibleSize();
    for (int i = 0; i < kReelCount; ++i) {
        for (int c = 0; c < kReelLength; ++c) {
            // A reel uses 19 tags in a row, so kTagReelStride must be at least 19 or reels would
            // replace each other's cells.
            const int tag = kTagCellBase + i * kTagReelStride + c;
            if (getChildByTag(tag)) removeChildByTag(tag);
            const int kind = static_cast<int>(strips.reels[i][c]);
            if (Sprite* cell = Sprite::createWithSpriteFrameName(reelFrame(kind))) {
                // At the fallback width of 60 the columns sit at -70, 0 and 70 from the middle. A
                // higher strip index lies lower on the screen.
                cell->setPosition(
                    visible.width / 2 + (i - 1) * w.width + (i - 1) * kColumnGap,
                    visible.height / 2 - (c - kCentreRow) * w.height + w.height / 2 - kCentreDrop);
                addChild(cell, kCellZ, tag);
            }
            Reel* reel = Reel::create();
            reel->setPos(c);
            reel->setKind(kind);
            m_reelMap[tag] = reel;
        }
    }
}

void SlotPlayScene::startSlot() {
    if (m_isSpinning == 1) return;
    if (Node* background = getChildByTag(kTagBackground)) {
        background->stopAllActions();
        background->setColor({255, 255, 255});
    }
    if (Util::getUserDefaultInt("tutorial9") == 0) {
        if (Node* machine = body()) {
            machine->removeChildByTag(kTagStartArrow);
            machine->removeChildByTag(kTagLineArrow);
        }
        Util::transaction([] {
            Util::setUserDefaultInt("tutorial8", 1);
            Util::setUserDefaultInt("tutorial9", 1);
            Util::setOnlyButton(0);
        });
    }
    playEffect("slot_start.mp3");
    m_isSpinning = 1;
    createReel();
    m_isReelMoving = {true, true, true};
    // Cleared before the loop below, because createReelAction gives no step to a reel still marked
    // as stopped.
    m_isReelStopped = {false, false, false};
    m_reachReel = -1;
    m_isBangChance = false;
    m_isSlotBank = false;
    playEffect("reel.mp3", true);
    for (auto& [tag, reel] : m_reelMap) {
        if (Node* cell = getChildByTag(tag)) {
            if (FiniteTimeAction* step = createReelAction(tag)) cell->runAction(step);
        }
        reel->setIsReel(true);
    }
}

// Returns a move of one row down whose callback asks here for the next, so the chain ends when
// this returns null. The stop flag is read between steps, which keeps a halted cell on a whole
// row.
FiniteTimeAction* SlotPlayScene::createReelAction(int tag) {
    Node* cell = getChildByTag(tag);
    auto found = m_reelMap.find(tag);
    if (!cell || found == m_reelMap.end()) return nullptr;
    Reel* reel = found->second.get();
    const int i = getLine(tag);
    if (i < 0 || i >= kReelCount) return nullptr;
    if (m_isReelStopped[i]) {
        reel->setIsReel(false);
        return nullptr;
    }
    const float h = cellSize().height;
    int p = reel->getPos();
    // A cell at row 19 is lifted 19 rows to the place of row 0, then steps to row 1. With cells 50
    // high that is 950 up, then 50 down.
    if (p >= m_reelLength) {
        p = 0;
        cell->setPositionY(cell->getPositionY() + m_reelLength * h);
    }
    // Set as the step begins, so during the move the position already names the row where the cell
    // will land.
    reel->setPos(p + 1);
    const float d = m_reelDelay[i];
    logDebug("reel_tag=%d  reel_move_delay=%f", tag, d);
    return Sequence::create(MoveBy::create(d, {0, -h}), CallFuncN::create([this, tag](Node* node) {
                                if (FiniteTimeAction* next = createReelAction(tag))
                                    node->runAction(next);
                            }));
}

// Reels count from 1 here. Clearing the moving flag first makes a repeated request return at once
// and lets window() read this reel.
void SlotPlayScene::reelStop(int reel) {
    if (reel < 1 || reel > kReelCount || !m_isReelMoving[reel - 1]) return;
    m_isReelMoving[reel - 1] = false;
    // The other two reels: 2 and 3 for reel 1, 1 and 3 for reel 2, 1 and 2 for reel 3.
    const int b = reel == 1 ? 2 : 1;
    const int a = reel == 3 ? 2 : 3;
    if (m_isReelMoving[b - 1] || m_isReelMoving[a - 1]) {
        stopLine(reel);
    } else {
        Audio::getInstance()->stopAllEffects();
        if (SlotOutcome::findReach(window(), m_lineMode, b, a) != SlotSymbol::Dummy)
            doReelSlow(reel);
        else
            stopLine(reel);
    }
    if (!m_isSlotBank) playEffect("slot_stop.mp3");
}

// Doubles the step time every 0.25 seconds until it is at least 1 second, then stops the reel.
// From 0.1, say, it goes to 0.2, 0.4, 0.8 and 1.6, and the fifth call stops it. Cells pick up a
// new time at their next step.
void SlotPlayScene::doReelSlow(int reel) {
    playEffect("reel.mp3");
    const float d = m_reelDelay[reel - 1];
    if (d >= kSlowestStepSeconds) {
        runAction(Sequence::create(DelayTime::create(kLastReelSoundSeconds),
                                   CallFunc::create([this] { playEffect("reel.mp3"); })));
        stopLine(reel);
        return;
    }
    m_reelDelay[reel - 1] = kSlowDownFactor * d;
    runAction(Sequence::create(DelayTime::create(kSlowDownSeconds),
                               CallFunc::create([this, reel] { doReelSlow(reel); })));
}

Node* SlotPlayScene::cellAt(int reel, int offset) const {
    const int tag = getReelPatternTag(reel, offset);
    return tag ? getChildByTag(tag) : nullptr;
}

// Gives 0 for a reel that is out of range or moving. The centre row is 19 / 2 = 9, so offsets -1,
// 0 and 1 read rows 8, 9 and 10, clear of the wrap at row 19.
int SlotPlayScene::getReelCenterKind(int reel, int offset) const {
    int kind = 0;
    if (reel >= 1 && reel <= kReelCount && !m_isReelMoving[reel - 1]) {
        const int row = m_reelLength / 2 + offset;
        for (int c = 0; c < m_reelLength; ++c) {
            const Reel* cell = reelAt(kTagCellBase + (reel - 1) * kTagReelStride + c);
            if (cell && cell->getPos() == row) kind = cell->getKind();
        }
    }
    logDebug("line%d center kind => %s", reel, slotSymbolName(slotSymbolOf(kind)));
    return kind;
}

// A tag of 0 means that no cell was found, which cellAt turns into null.
int SlotPlayScene::getReelPatternTag(int reel, int offset) const {
    logDebug("pos_no=%d", offset);
    if (reel < 1 || reel > kReelCount || m_isReelMoving[reel - 1]) return 0;
    const int row = m_reelLength / 2 + offset;
    for (int c = 0; c < m_reelLength; ++c) {
        const int tag = kTagCellBase + (reel - 1) * kTagReelStride + c;
        const Reel* cell = reelAt(tag);
        if (cell && cell->getPos() == row) return tag;
    }
    return 0;
}

// A reel still moving gives kind 0 in its three rows. Offset -1 is the row above the centre.
SlotWindow SlotPlayScene::window() const {
    SlotWindow view;
    for (int reel = 1; reel <= kReelCount; ++reel)
        for (int offset = -1; offset <= 1; ++offset)
            view.set(reel - 1, offset, slotSymbolOf(getReelCenterKind(reel, offset)));
    return view;
}
