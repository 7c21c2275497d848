// The slam game after a chance that ended in a near miss: the strip with the two staff
// figures and the time limit, a tap that shakes the machine and spins the reach reel again,
// being caught by a figure that faces the player (the visit's winnings taken back, then
// the casino hub), and the end without loss.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "casino/slot/SlotParts.h"
#include "casino/slot/SlotPlayScene.h"
#include "engine/actions/Actions.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/NineSliceSprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/BarParts.h"
#include "ui/MessageLayer.h"
#include "ui/PopupSlide.h"
#include "ui/TintedButton.h"

using namespace engine;

namespace {

// The values matter beyond their order: staffFrame derives the image number from them.
enum BangStaffState { kBangStaffBack = 1, kBangStaffSide = 2, kBangStaffFront = 3 };

constexpr const char* kTutorialKey = "tutorial35";
constexpr int kTextTime = 22;
constexpr int kTextCaught = 23;
constexpr int kTimeLimitMs = 15000;
// Must stay equal to kLimitTickSeconds, because the timer subtracts this fixed amount per tick and
// ignores the real time passed. 15000 / 100 gives 150 ticks.
constexpr int kLimitTickMs = 100;
constexpr float kLimitTickSeconds = 0.1f;
constexpr float kStaffTickSeconds = 0.5f;
constexpr float kStripHeight = 100;
constexpr uint8_t kStripOpacity = 100;
constexpr float kStripRestLift = 140;  // the strip's centre above the screen's centre
constexpr float kStripSlideSeconds = 0.5f;
constexpr float kMessageStay = 1.0f;  // after the strip's arrival
constexpr float kWindowOffset = 60;   // each window from the strip's centre
constexpr float kBarWidthScale = 2.0f;
constexpr float kBarHeightScale = 1.2f;
constexpr float kTimeFontSize = 14;
constexpr Color3B kBlack{0, 0, 0};
constexpr float kMarkJumpSeconds = 3.0f;
constexpr float kMarkJumpHeight = 10;
constexpr unsigned kMarkJumps = 5;
constexpr float kFailDelay = 0.75f;
constexpr float kShakeStep = 0.02f;
constexpr float kShakeWidth = 4;
constexpr int kShakes = 3;
constexpr float kRespinSeconds = 0.75f;
constexpr float kPopupTextTop = 10;  // below the panel's top

std::string staffFrame(int figure, int state) {
    // The image numbers run against the states: front (3) gives _1, side (2) gives _2 and back (1)
    // gives _3. Number _4 is left for caughtFrame.
    return Util::formatText("wipe_sp%d_%d.png", figure, 4 - state);
}

std::string caughtFrame(int figure) {
    return Util::formatText("wipe_sp%d_4.png", figure);
}

// The next state of a figure: back, side, front, back, each turn taken when turns says so.
int nextStaffState(int state, const std::function<bool(int)>& turns) {
    // The callback is asked once per call, about the current state, so a figure moves at most one
    // step at a time and can't jump from back to front without showing its side.
    switch (state) {
        case kBangStaffBack:
            return turns(kBangStaffBack) ? kBangStaffSide : state;
        case kBangStaffSide:
            return turns(kBangStaffSide) ? kBangStaffFront : state;
        default:
            return turns(kBangStaffFront) ? kBangStaffBack : state;
    }
}

}  // namespace

// Opens the slam game in stages. The time limit is scheduled at once, but the figures start
// turning only after the strip has slid in (0.5 s) and the message has stood for 1 s. Until their
// first turn both count as facing front, so a tap made as soon as the strip arrives is caught.
void SlotPlayScene::showSlotBang() {
    m_isSpinning = 1;  // closed to taps until the strip has arrived
    const Size v = Director::getInstance()->getVisibleSize();
    if (Util::getUserDefaultInt(kTutorialKey) == 0) {
        if (MessageLayer* message = MessageLayer::create()) {
            message->setTutorial(kTutorialKey);
            // While a child with this tag exists, both timers skip their ticks, so the time limit
            // doesn't run down behind the tutorial.
            addChild(message, kPopupZ + 1, kTagBangTutorial);
            PopupSlide::slideIn(message, v.width / 2, v.height / 2, v.height);
        }
        // Marked as seen when it is shown, not when it is closed.
        Util::setUserDefaultInt(kTutorialKey, 1);
    }

    ColorLayer* strip = ColorLayer::create({0, 0, 0, kStripOpacity}, v.width, kStripHeight);
    // A layer is placed by its lower left corner, so the strip starts with half its height above
    // the screen's top.
    strip->setPosition(0, v.height - kStripHeight / 2);
    addChild(strip, kPopupZ, kTagBangStrip);
    const float mid = v.width / 2;
    // Indexed by figure - 1: the first figure gets the right window and the second the left. Both
    // timer and tap code rely on this pairing of tags.
    const std::pair<int, float> windows[] = {{kTagBangWindowRight, mid + kWindowOffset},
                                             {kTagBangWindowLeft, mid - kWindowOffset}};
    for (int figure = 1; figure <= 2; ++figure) {
        Sprite* window = Sprite::createWithSpriteFrameName("wipe_bg.png");
        if (!window) continue;
        window->setPosition(windows[figure - 1].second, kStripHeight / 2);
        strip->addChild(window, 1, windows[figure - 1].first);
        const Size w = window->getContentSize();
        if (Sprite* staff =
                Sprite::createWithSpriteFrameName(staffFrame(figure, kBangStaffFront))) {
            staff->setPosition(w.width / 2, w.height / 2);
            window->addChild(staff, 1, figure == 1 ? kTagBangStaffFirst : kTagBangStaffSecond);
        }
        if (Sprite* frame = Sprite::createWithSpriteFrameName("wipe_frame.png")) {
            frame->setPosition(w.width / 2, w.height / 2);
            window->addChild(frame, 2);
        }
    }
    if (Sprite* message = Sprite::createWithSpriteFrameName("slot_darumamessage.png")) {
        message->setPosition(mid, message->getContentSize().height / 2);
        strip->addChild(message, 2, kTagBangMessage);
    }
    if (NineSliceSprite* bar = NineSliceSprite::createWithSpriteFrameName("kyabamisebar.png")) {
        const Size own = bar->getOriginalSize();
        bar->setContentSize({own.width * kBarWidthScale, own.height * kBarHeightScale});
        bar->setAnchorPoint({0.5f, 0.5f});
        bar->setPosition(mid, 0);
        strip->addChild(bar, 3);
    }
    if (Label* time = SlotParts::gameLabel(
            Util::formatText(m_texts.get(kTextTime), kTimeLimitMs / 1000), kTimeFontSize, kBlack)) {
        time->setPosition(mid, 0);
        strip->addChild(time, 4, kTagBangTime);
    }

    m_bangTimeLeft = kTimeLimitMs;
    schedule([this](float dt) { slotBangLimitTimer(dt); }, "slotBangLimitTimer", kLimitTickSeconds);
    // The sequence runs on the strip itself, so when closeBangPopup stops the strip's actions, a
    // staff timer that hasn't been scheduled yet is never started.
    strip->runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(
            kStripSlideSeconds, {0, v.height / 2 + kStripRestLift - kStripHeight / 2})),
        CallFunc::create([this] { m_isSpinning = 0; }), DelayTime::create(kMessageStay),
        CallFunc::create([this] {
            if (Node* open = getChildByTag(kTagBangStrip)) open->removeChildByTag(kTagBangMessage);
            schedule([this](float dt) { slotBangStaffTimer(dt); }, "slotBangStaffTimer",
                     kStaffTickSeconds);
        })));

    // Set in the same call that schedules the limit timer, hence before its first tick; a tick
    // that finds m_isSlotBank false would unschedule it.
    m_isSlotBank = true;
    m_isBangFound = false;
    m_bangStaff1 = m_bangStaff2 = kBangStaffFront;
}

void SlotPlayScene::slotBangStaffTimer(float) {
    Node* strip = getChildByTag(kTagBangStrip);
    // These cases skip the tick but keep the timer, so the figures go on from the same state once
    // the tutorial is gone.
    if (m_isBangFound || getChildByTag(kTagBangTutorial) || !strip) return;
    Node* right = strip->getChildByTag(kTagBangWindowRight);
    Node* left = strip->getChildByTag(kTagBangWindowLeft);
    auto* first = right ? dynamic_cast<Sprite*>(right->getChildByTag(kTagBangStaffFirst)) : nullptr;
    auto* second = left ? dynamic_cast<Sprite*>(left->getChildByTag(kTagBangStaffSecond)) : nullptr;
    // Here the game is over or a figure is missing, and the timer removes itself.
    if (!m_isSlotBank || !first || !second) {
        unschedule("slotBangStaffTimer");
        return;
    }
    const int was1 = m_bangStaff1;
    // The first figure leaves front on one value out of 1 to 4, and back or side on one out of 1
    // to 6. With even draws and half-second ticks that is about 2 s facing front and 3 s in each
    // of the other states.
    m_bangStaff1 = nextStaffState(m_bangStaff1, [this](int state) {
        return state == kBangStaffFront ? m_random(1, 4) == 1 : m_random(1, 6) == 2;
    });
    if (m_bangStaff1 != was1)
        Util::replaceSpriteImageFromCache2(first, staffFrame(1, m_bangStaff1));
    const int was2 = m_bangStaff2;
    // The second figure turns on one value out of two in every state, so it changes about once a
    // second.
    m_bangStaff2 = nextStaffState(m_bangStaff2, [this](int) { return m_random(1, 2) == 1; });
    if (m_bangStaff2 != was2)
        Util::replaceSpriteImageFromCache2(second, staffFrame(2, m_bangStaff2));
}

void SlotPlayScene::slotBangLimitTimer(float) {
    // A skipped tick takes nothing off, so the remaining time is kept.
    if (m_isBangFound || getChildByTag(kTagBangTutorial)) return;
    Node* strip = getChildByTag(kTagBangStrip);
    auto* time = strip ? dynamic_cast<Label*>(strip->getChildByTag(kTagBangTime)) : nullptr;
    if (!m_isSlotBank || !time) {
        unschedule("slotBangLimitTimer");
        return;
    }
    m_bangTimeLeft -= kLimitTickMs;
    if (m_bangTimeLeft > 0) {
        // Shows seconds and hundredths: 14900 gives 14 and 900 / 10 = 90, so 14:90.
        time->setString(Util::formatText("%02d:%02dで終了", m_bangTimeLeft / 1000,
                                         (m_bangTimeLeft % 1000) / 10));
        return;
    }
    // Reached when the time has run down to 0 or below; the game then closes without touching the
    // money.
    unschedule("slotBangLimitTimer");
    closeBangPopup();
}

// Decides whether a tap slams the machine. It returns true just for an accepted slam, with
// m_isSpinning already set to 1; a refused or caught tap returns false and leaves m_isSpinning
// alone.
bool SlotPlayScene::onSlamTouchBegan(Touch*) {
    if (m_isSpinning == 1 || !m_isSlotBank || m_isBangFound) return false;
    // One figure facing front is enough to be caught, whatever the other is doing.
    if (m_bangStaff1 == kBangStaffFront || m_bangStaff2 == kBangStaffFront) {
        m_isBangFound = true;
        unschedule("slotBangStaffTimer");
        // When both face front, the second figure, in the left window, is the one shown as
        // catching the player.
        const bool secondLooks = m_bangStaff2 == kBangStaffFront;
        const int figure = secondLooks ? 2 : 1;
        Node* strip = getChildByTag(kTagBangStrip);
        auto* window = strip ? dynamic_cast<Sprite*>(strip->getChildByTag(
                                   secondLooks ? kTagBangWindowLeft : kTagBangWindowRight))
                             : nullptr;
        if (window) {
            if (auto* staff = dynamic_cast<Sprite*>(
                    window->getChildByTag(secondLooks ? kTagBangStaffSecond : kTagBangStaffFirst)))
                Util::replaceSpriteImageFromCache2(staff, caughtFrame(figure));
            Util::replaceSpriteImageFromCache2(window, "wipe_bg.png");
            if (Sprite* mark = Sprite::createWithSpriteFrameName("slot_darumabikkuri.png")) {
                const Size w = window->getContentSize();
                mark->setPosition(w.width / 2, w.height);
                window->addChild(mark, 3);
                mark->runAction(
                    JumpBy::create(kMarkJumpSeconds, {0, 0}, kMarkJumpHeight, kMarkJumps));
            }
        }
        // Keeps pressReturn from leaving during the 0.75 s before the popup opens; m_isBangFound
        // already refuses further slams.
        m_isTutorial = true;
        runAction(Sequence::create(DelayTime::create(kFailDelay),
                                   CallFunc::create([this] { showBangFail(); })));
        return false;
    }
    const int reel = std::clamp(m_reachReel, 0, kReelCount - 1);
    // The reach reel must be at rest, so a slam can't restart a reel that is still turning from
    // the last one.
    if (!m_isReelStopped[reel]) return false;
    m_isSpinning = 1;
    return true;
}

void SlotPlayScene::onSlamTouchEnded(Touch*) {
    // The time limit can run out while the finger is still down. The lock taken in
    // onSlamTouchBegan is then given back here, and no reel is spun.
    if (!m_isSlotBank) {
        m_isSpinning = 0;
        return;
    }
    slamReel();
}

// A cancelled slam spins nothing and keeps the machine open.
void SlotPlayScene::onSlamTouchCancelled(Touch*) {
    m_isSpinning = 0;
}

void SlotPlayScene::slamReel() {
    if (Node* machine = body()) {
        // A slam may come during the shake of the one before. Stopping it and going back to
        // m_machinePos keeps the offsets from adding up.
        machine->stopAllActions();
        machine->setPosition(m_machinePos);
        std::vector<FiniteTimeAction*> steps;
        for (int i = 0; i < kShakes; ++i) {
            steps.push_back(MoveBy::create(kShakeStep, {-kShakeWidth, 0}));
            // A move by nothing holds the machine to the left for one step. A shake is four steps
            // of 0.02 s, so three shakes take 0.24 s.
            steps.push_back(MoveBy::create(kShakeStep, {0, 0}));
            steps.push_back(MoveBy::create(kShakeStep, {kShakeWidth, 0}));
            // An absolute move ends each shake exactly at the resting place.
            steps.push_back(MoveTo::create(kShakeStep, m_machinePos));
        }
        machine->runAction(Sequence::createWithArray(steps));
    }
    const int reel = std::clamp(m_reachReel, 0, kReelCount - 1);
    // Both flags change together; m_isReelStopped being false is what makes onSlamTouchBegan
    // refuse a tap until the reel has stopped again.
    m_isReelMoving[reel] = true;
    m_isReelStopped[reel] = false;
    for (int c = 0; c < m_reelLength; ++c) {
        // Cells are numbered reel by reel from a common base, and the same tag serves as key in
        // m_reelMap and as child tag on the scene.
        const int tag = kTagCellBase + reel * kTagReelStride + c;
        auto found = m_reelMap.find(tag);
        Node* cell = getChildByTag(tag);
        if (found == m_reelMap.end() || !cell) continue;
        // The cell is marked as stepping before its first step is created.
        found->second->setIsReel(true);
        if (FiniteTimeAction* step = createReelAction(tag)) cell->runAction(step);
    }
    playEffect("reel.mp3", true);
    // reelStop takes reel numbers from 1, while m_reachReel counts from 0, hence the + 1.
    runAction(Sequence::create(DelayTime::create(kRespinSeconds),
                               CallFunc::create([this, reel] { reelStop(reel + 1); })));
}

// Ends the slam game without loss, from the time limit or from pressStart. The flag is cleared
// before the early return, so both timers remove themselves on their next tick even if there is no
// strip to slide away.
void SlotPlayScene::closeBangPopup() {
    m_isSlotBank = false;
    Node* strip = getChildByTag(kTagBangStrip);
    Node* right = strip ? strip->getChildByTag(kTagBangWindowRight) : nullptr;
    Node* left = strip ? strip->getChildByTag(kTagBangWindowLeft) : nullptr;
    if (!right || !left || !right->getChildByTag(kTagBangStaffFirst) ||
        !left->getChildByTag(kTagBangStaffSecond))
        return;
    strip->setTag(0);  // on its way out; a new game builds its own
    const Size v = Director::getInstance()->getVisibleSize();
    // Drops what is left of the arrival sequence, which would otherwise pull against the move out
    // and could still schedule the staff timer.
    strip->stopAllActions();
    strip->runAction(Sequence::create(
        EaseBackInOut::create(MoveTo::create(kStripSlideSeconds, {0, v.height + kStripHeight})),
        RemoveSelf::create()));
}

void SlotPlayScene::showBangFail() {
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("ending_pop.png");
    Node* dimmer = openPopupAfterWait(panel);
    // Taken back before the popup's success is checked, so the loss applies even if no popup can
    // be shown. The balance stops at 0: with 300 in hand and 500 won in the visit, 0 remains.
    Util::setMoney(std::max(0, Util::getMoney() - m_visitWin));
    if (!dimmer) {
        leaveForCasino(false);
        return;
    }
    addClerk(panel);
    const Size p = panel->getContentSize();
    if (Label* label = SlotParts::popupText(m_texts.get(kTextCaught), p.width)) {
        label->setAnchorPoint({0.5f, 1});
        label->setPosition(p.width / 2, p.height - kPopupTextTop);
        panel->addChild(label);
    }
    // The first callback runs at the press, the second once the panel has slid out, so the scene
    // changes only after the popup is gone.
    addClosingButton(
        panel, dimmer, "button4.png", [this] { m_isAddPlayMovie = false; },
        [this] { leaveForCasino(false); });
}
