// The result check of a spin, once every cell has halted: the modes count down, the active
// lines are read, a near miss after a chance opens the slam game, the win is paid with its
// effects (lit pay-table marks, hit bars, popping cells, the big-win banner, bursts, the
// background flash), then the hand-over to the jackpot chance, the jackpot or a free spin.
#include <cmath>

#include "casino/slot/SlotPayLines.h"
#include "casino/slot/SlotPlayLimits.h"
#include "casino/slot/SlotPlayScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Constants.h"
#include "engine/base/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"
#include "ui/HeaderMenuLayer.h"
#include "ui/ModalLayer.h"

using namespace engine;

namespace {

constexpr float kMarkJumpSeconds = 3.0f;
constexpr float kMarkJumpHeight = 10;
constexpr unsigned kMarkJumps = 5;
constexpr float kHitBarSeconds = 0.4f;
constexpr float kHitBarStartScale = 0.1f;
constexpr float kHitBarEndScale = 13;
constexpr float kHitBarStaySeconds = 0.2f;
constexpr int kHitParticleZ = 14;
constexpr float kCellPopDelays[] = {0.2f, 0.4f, 0.6f};
constexpr float kCellPopScale = 1.2f;
constexpr float kCellPopSeconds = 0.1f;
constexpr float kBigWinDropSeconds = 0.75f;
constexpr float kBigWinStaySeconds = 3.0f;
constexpr int kBursts = 3;
constexpr float kBurstGapSeconds = 0.25f;
constexpr float kBurstSpread = 60;  // around the centre
constexpr float kFlashSeconds = 0.25f;
constexpr Color3B kFlashColours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                     {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
constexpr const char* kJackpotFrame = "slot_jpframe.png";

}  // namespace

// Runs repeatedly until no cell is in a step, then unschedules itself so that a spin is counted
// and paid once.
void SlotPlayScene::reelCheck(float) {
    for (const auto& [tag, reel] : m_reelMap)
        if (reel->getIsReel()) return;
    unschedule("reelCheck");
    ++m_settledSpins;

    // The modes count down before the lines are read, so a spin that leaves early for the slam
    // game has already been counted.
    const ModeCountdown modes =
        SlotPlayLimits::countDownModes(m_feverCount, m_chanceCount, m_playCount);
    m_feverCount = modes.feverCount;
    if (modes.feverCounted) {
        if (modes.feverEnded) {
            Node* machine = body();
            if (auto* frame = machine
                                  ? dynamic_cast<Sprite*>(machine->getChildByTag(kTagJackpotFrame))
                                  : nullptr)
                Util::replaceSpriteImageFromCache2(frame, kJackpotFrame);
        }
        updateJackpotCounter(0);
    }
    m_chanceCount = modes.chanceCount;
    if (modes.chanceCounted) updateJackpotCounter(0);
    if (modes.modesOver) {
        Util::setBackgroundMusic("slot.mp3");
        for (int tag : {kTagFeverParticle, kTagChanceParticle})
            if (auto* particle = dynamic_cast<ParticleSystem*>(getChildByTag(tag)))
                particle->stopSystem();
    }
    // Must be 0 before the hand-over below, because startSlot returns at once while it is 1.
    m_isSpinning = 0;
    if (modes.showsItemBar)
        if (Node* bar = getChildByTag(kTagItemBar)) bar->setVisible(true);

    const SpinResult result =
        SlotPayLines::evaluate(window(), m_lineMode, denomination, m_isSlotBank, m_isBangChance);
    if (result.closesSlam) closeBangPopup();
    log("ataricheck=%d  checkdaibang=%d", result.anyMark ? 1 : 0, result.slamFlag ? 1 : 0);
    // This path pays nothing and skips the effects and the hand-over. Setting m_isSpinning back to
    // 1 keeps startSlot from beginning another spin during the slam game.
    if (result.offersSlam()) {
        m_isSpinning = 1;
        m_isBangChance = false;
        showSlotBang();
        return;
    }

    for (int line = 1; line <= kPayLineCount; ++line) {
        const LineResult& lineResult = result.lines[line - 1];
        log("i=%d  atari_mark_tag=%d  atari_rate=%d", line, lineResult.mark, lineResult.rate);
        if (lineResult.mark != 0) showLineEffects(line, lineResult.mark);
    }
    // An empty name means that there is no sound to play.
    if (const char* sound = SlotPayLines::winSound(result.bestMark); *sound) playEffect(sound);
    log("atari! %s", SlotPayLines::markName(result.bestMark));
    if (SlotPayLines::isBigWin(result.bestMark)) showBigWin();
    const Size v = Director::getInstance()->getVisibleSize();
    if (result.bestMark != 0) {
        for (int i = 0; i < kBursts; ++i) {
            // The bursts form a triangle: 60 left of the centre at once, 60 above it after 0.25
            // seconds, 60 right of it after 0.5.
            const Vec2 at{v.width / 2 + (i - 1) * kBurstSpread,
                          v.height / 2 + (i % 2 ? kBurstSpread : 0)};
            runAction(Sequence::create(
                DelayTime::create(i * kBurstGapSeconds),
                CallFunc::create([this, at] { addParticle("slot_atari.plist", at, kPopupZ); })));
        }
    }
    if (result.win > 0) {
        Util::addMoney(result.win);
        m_visitWin = SlotPayLines::moneyAfterWin(m_visitWin, result.win);
        if (auto* bar = dynamic_cast<HeaderMenuLayer*>(getChildByTag(kTagStatusBar)))
            bar->setMoneyEffect(result.win);
        flashBackground();
    }

    // Comes after the line effects, which need the halted cells: a free spin's startSlot replaces
    // those cells and sets m_isSpinning again.
    switch (result.handOver) {
        case SpinHandOver::JackpotChance:
            startJackpotChance();
            break;
        case SpinHandOver::Jackpot:
            checkJackpot();
            break;
        case SpinHandOver::Replay:
            startSlot();
            break;
        case SpinHandOver::None:
            break;
    }
}

// The mark doubles as the tag of its pay-table picture on the machine body. Two lines can hit the
// same mark, so a picture already in motion is left alone instead of getting a second jump on top
// of the first.
void SlotPlayScene::showLineEffects(int line, int mark) {
    Node* machine = body();
    if (Node* picture = machine ? machine->getChildByTag(mark) : nullptr;
        picture && picture->getNumberOfRunningActions() == 0)
        picture->runAction(
            Spawn::create(Util::buttonScaleAction(),
                          JumpBy::create(kMarkJumpSeconds, {0, 0}, kMarkJumpHeight, kMarkJumps)));
    if (!SlotPayLines::drawsHitBar(mark)) return;

    const PayLine& payLine = kPayLines[line - 1];
    // The middle cell takes no part here: the bar and the spark run straight from the first cell's
    // centre to the last one's.
    Node* first = cellAt(1, payLine.offsets[0]);
    Node* last = cellAt(3, payLine.offsets[2]);
    if (first && last) {
        const Vec2 from = first->getPosition();
        const Vec2 to = last->getPosition();
        if (Sprite* bar = Sprite::createWithSpriteFrameName("slothit_bar.png")) {
            // Grows from its left end, set so that at full length it lies centred over
            // the three cells' centres.
            const Vec2 along = to - from;
            const float length = std::hypot(along.x, along.y);
            // The bar outgrows the line, so its left end is set back by half the excess. With
            // centres 140 apart and a picture 20 wide, the full length is 260 and the bar
            // overhangs each end by 60.
            const float full = kHitBarEndScale * bar->getContentSize().width;
            // Coinciding end points would mean a division by zero, so the bar then lies level.
            const Vec2 direction = length > 0 ? along * (1.0f / length) : Vec2{1, 0};
            bar->setAnchorPoint({0, 0.5f});
            bar->setPosition(from - direction * ((full - length) / 2));
            bar->setRotation(-std::atan2(along.y, along.x) * kRadiansToDegrees);
            bar->setScaleX(kHitBarStartScale);
            addChild(bar, kHitBarZ);
            bar->runAction(Sequence::create(ScaleTo::create(kHitBarSeconds, kHitBarEndScale, 1),
                                            DelayTime::create(kHitBarStaySeconds),
                                            RemoveSelf::create()));
        }
        if (ParticleSystem* spark = ParticleSystem::create("slothit.plist")) {
            spark->setPosition(from);
            addChild(spark, kHitParticleZ);
            // Uses the bar's growth time, so the spark keeps pace with it and both are removed
            // after 0.6 seconds.
            spark->runAction(Sequence::create(MoveTo::create(kHitBarSeconds, to),
                                              DelayTime::create(kHitBarStaySeconds),
                                              RemoveSelf::create()));
        }
    }
    // The pops start at 0.2, 0.4 and 0.6 seconds from left to right, each taking 0.1 up and 0.1
    // back. A cell already popping for an earlier line is skipped, so two scalings never compete.
    for (int reel = 1; reel <= kReelCount; ++reel) {
        Node* cell = cellAt(reel, payLine.offsets[reel - 1]);
        if (!cell || cell->getNumberOfRunningActions() > 0) continue;
        cell->runAction(
            Sequence::create(DelayTime::create(kCellPopDelays[reel - 1]),
                             EaseBackOut::create(ScaleTo::create(kCellPopSeconds, kCellPopScale)),
                             EaseBackOut::create(ScaleTo::create(kCellPopSeconds, 1.0f))));
    }
}

void SlotPlayScene::showBigWin() {
    ModalLayer* blocker = ModalLayer::create();
    Sprite* banner = Sprite::createWithSpriteFrameName("slot_ooatari.png");
    // Both are checked before either is added, since the banner's action is what removes the
    // blocker; without a banner the blocker would stay.
    if (!blocker || !banner) return;
    blocker->setBackgroundOpacity(0);
    addChild(blocker, kPopupZ, kTagPopup);
    const Size v = Director::getInstance()->getVisibleSize();
    const Vec2 centre{v.width / 2, v.height / 2};
    // The banner is the blocker's child and so needs its coordinates, while the particles keep the
    // scene's centre.
    const Vec2 inBlocker = blocker->convertToNodeSpace(centre);
    banner->setPosition(inBlocker.x,
                        blocker->getContentSize().height + banner->getContentSize().height);
    blocker->addChild(banner, 1);
    addParticle("ooatari1.plist", centre, kPopupZ);
    // Held weakly so that the banner's action does not keep its own parent alive. The layer goes
    // 3.75 seconds after the drop begins and takes the banner with it.
    WeakRef<ModalLayer> held(blocker);
    banner->runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(kBigWinDropSeconds, inBlocker)),
        CallFunc::create([this, centre] { addParticle("ooatari2.plist", centre, kPopupZ); }),
        DelayTime::create(kBigWinStaySeconds), CallFunc::create([held] {
            if (ModalLayer* layer = held.get()) layer->removeFromParent();
        })));
}

// The six overlays are added together but start 0.25 seconds apart, so one colour fades out while
// the next fades in. The last is gone after 1.75 seconds.
void SlotPlayScene::flashBackground() {
    Node* background = getChildByTag(kTagBackground);
    if (!background) return;
    const Size size = background->getContentSize();
    const int count = static_cast<int>(std::size(kFlashColours));
    for (int i = 0; i < count; ++i) {
        const Color3B c = kFlashColours[i];
        ColorLayer* overlay = ColorLayer::create({c.r, c.g, c.b, 255}, size.width, size.height);
        // Overlays waiting for their turn must be invisible, or the later ones on top would cover
        // the colours below.
        overlay->setOpacity(0);
        background->addChild(overlay);
        overlay->runAction(Sequence::create(DelayTime::create(i * kFlashSeconds),
                                            FadeIn::create(kFlashSeconds),
                                            FadeOut::create(kFlashSeconds), RemoveSelf::create()));
    }
}
