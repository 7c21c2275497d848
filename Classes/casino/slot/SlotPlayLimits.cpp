/*
 * Stateless rules that turn a start press or a settled spin into a result value. The caller passes
 * in the current counters and money, reads the outcome, and has to store the new values itself,
 * since nothing here touches the scene or the player. A press gets its price from the stake rule,
 * and the store limit that stops paid spins also keeps the item bar hidden.
 */
#include "casino/slot/SlotPlayLimits.h"

#include "casino/slot/SlotSymbol.h"

namespace {

constexpr int kMachines[] = {kMachine100, kMachine1000, kMachine5000, kMachine10000, kMachine50000};
constexpr int kTutorialSeen = 1;

bool modeRunning(int feverCount, int chanceCount) {
    return feverCount > 0 || chanceCount > 0;
}

}  // namespace

int SlotPlayLimits::denominationOf(int slotNo) {
    for (int machine : kMachines) {
        if (slotNo == machine) return machine;
    }
    return kMachine100;
}

int SlotPlayLimits::betOf(int denomination) {
    return denominationOf(denomination);
}

int SlotPlayLimits::stakeOf(int bet, int lineMode) {
    return bet * lineMode;
}

int SlotPlayLimits::nextLineMode(int lineMode) {
    return lineMode >= kMaxLineMode || lineMode < kMinLineMode ? kMinLineMode : lineMode + 1;
}

bool SlotPlayLimits::isStartLocked(bool spinning, bool tutorialLock) {
    return spinning || tutorialLock;
}

// The first matching check wins. A free spin is tested before money and store limit, so it works
// with an empty purse or after the fiftieth paid spin. Outcomes without a spin return the counters
// copied in at the top.
StartDecision SlotPlayLimits::decideStart(const StartPress& press) {
    StartDecision decision;
    decision.money = press.money;
    decision.playCount = press.playCount;
    decision.freePlay = press.freePlay;

    if (!modeRunning(press.feverCount, press.chanceCount) && press.playCount > kItemTutorialAfter &&
        !press.itemTutorialSeen) {
        decision.action = StartAction::ItemTutorial;
        return decision;
    }
    if (press.freePlay > 0) {
        decision.action = StartAction::FreeSpin;
        decision.freePlay = press.freePlay - 1;
        decision.spendsAction = !press.isPlayed;
        return decision;
    }
    decision.cost = stakeOf(press.bet, press.lineMode);
    if (decision.cost > press.money) {
        const bool video = modeRunning(press.feverCount, press.chanceCount) && press.adMovieReady;
        decision.action = video ? StartAction::VideoOffer : StartAction::MoneyShort;
        return decision;
    }
    if (press.chanceCount <= 0 && press.playCount >= kStoreLimit) {
        decision.action = StartAction::StoreClosed;
        return decision;
    }
    decision.action = StartAction::PaidSpin;
    decision.money = press.money - decision.cost;
    decision.spendsAction = !press.isPlayed;
    decision.playCount = press.playCount + 1;
    // Tests the new count: bet 100, line mode 3 and playCount 9 give cost 300 and count 10, so
    // upload is 5 * 300 = 1500.
    if (decision.playCount % kUploadPeriod == 0) decision.upload = kUploadFactor * decision.cost;
    return decision;
}

int SlotPlayLimits::itemTutorialStock(int stock) {
    return stock < 1 ? 1 : stock;
}

bool SlotPlayLimits::showsInterstitialOnLeave(bool isPlayed, int tutorial28) {
    return isPlayed && tutorial28 == kTutorialSeen;
}

ModeCountdown SlotPlayLimits::countDownModes(int feverCount, int chanceCount, int playCount) {
    ModeCountdown countdown;
    countdown.feverCount = feverCount;
    countdown.chanceCount = chanceCount;
    if (feverCount > 0) {
        countdown.feverCount = feverCount - 1;
        countdown.feverCounted = true;
        countdown.feverEnded = countdown.feverCount == 0;
    }
    if (chanceCount > 0) {
        countdown.chanceCount = chanceCount - 1;
        countdown.chanceCounted = true;
    }
    // Also true when both counts came in at 0, whereas feverEnded needs the step from 1 to 0.
    countdown.modesOver = countdown.feverCount < 1 && countdown.chanceCount < 1;
    countdown.showsItemBar = playCount < kStoreLimit && countdown.modesOver;
    return countdown;
}
