// The bets on the table once the stake is paid: the player's chips dropping onto the bet
// area, the three computer players' bets beside it, and the talk bubbles of the spin.
#include "casino/roulette/RouletteAreas.h"
#include "casino/roulette/RouletteChips.h"
#include "casino/roulette/RouletteCompanions.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"
#include "ui/Fonts.h"

using namespace engine;
using namespace RouletteRules;

namespace {

// Turns a paid bet into a chain of timed drops. setChipAction takes the player's layout from
// playerChips and hands each chip to dropChip; the landing of the last chip starts
// setWipeChipAction, which after a short wait has placeWipeBet draw, show and record one bet per
// computer player. The chain reads m_betarea and m_chipnum, which the board and the count entry
// set, and finds the area sprites through betAreaSprite. randomSerifu runs apart from it on a
// timer and toggles the talk bubbles while the state is kStateSpinning.
constexpr const char* kPlayerChip = "chip1_roulette.png";
constexpr const char* kWipeChipFormat = "chip%d_roulette.png";  // 2 to 4
constexpr int kWipeChipFirstPicture = 2;
constexpr const char* kChipSound = "chip.mp3";
constexpr const char* kChipsSound = "chips.mp3";
constexpr const char* kBubble = "roulette_fukidasi.png";
constexpr int kBubbleZ = 18;
constexpr float kBubbleLineFontSize = 16;
constexpr float kBubbleInset = 10;
constexpr float kBubbleLift = 100;        // the first above, the third below the middle
constexpr float kMirroredLineShift = 20;  // the mirrored bubble's line, left of its centre

}  // namespace

void RouletteScene::playChipSound(int chips) const {
    if (Util::isSE()) Audio::getInstance()->playEffect(chips == 1 ? kChipSound : kChipsSound);
}

// Builds the whole drop as one action sequence on the chip: wait, show, optional sound, eased
// fall, optional pause, landed. If the sprite can't be made, it returns null, adds nothing to the
// table and landed is not called.
Sprite* RouletteScene::dropChip(Node* table, const std::string& frame, const ChipDrop& drop,
                                const ChipFall& fall) {
    Sprite* chip = Sprite::createWithSpriteFrameName(frame);
    if (!chip) return nullptr;
    chip->setVisible(false);
    // Starts fall.height above the resting place, so the relative move below ends on drop.rest: a
    // rest y of 120 with a height of 30 starts at 150.
    chip->setPosition(drop.rest.x, drop.rest.y + fall.height);
    table->addChild(chip, drop.z, drop.tag);
    ActionInterval* move = MoveBy::create(kChipDropSeconds, {0, -fall.height});
    std::vector<FiniteTimeAction*> steps{DelayTime::create(drop.delay), Show::create()};
    // The sound setting is read when the chip drops, not when it is queued. Only the pointer is
    // captured, so the name must outlive the action, as a string literal does.
    if (const char* sound = fall.sound)
        steps.push_back(CallFunc::create([sound] {
            if (Util::isSE()) Audio::getInstance()->playEffect(sound);
        }));
    steps.push_back(fall.easeInOut ? static_cast<FiniteTimeAction*>(EaseBackInOut::create(move))
                                   : EaseBackOut::create(move));
    if (fall.landed) {
        if (fall.landedDelay > 0) steps.push_back(DelayTime::create(fall.landedDelay));
        steps.push_back(CallFunc::create(fall.landed));
    }
    chip->runAction(Sequence::createWithArray(steps));
    return chip;
}

// The code's range gives the kind, and its distance from the kind's first code gives the list
// index: row 33 is entry 2 of m_row_array. This holds only while addBetAreas fills each list in
// code order. An index outside the list gives null.
Node* RouletteScene::betAreaSprite(int code) const {
    auto pick = [](const std::vector<Sprite*>& list, int index) -> Node* {
        return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : nullptr;
    };
    if (code < kColumnBase) return pick(m_number_array, code - kFirstNumber);
    if (code < kRowBase) return pick(m_column_array, code - kFirstColumn);
    if (code < kColourBase) return pick(m_row_array, code - kFirstRow);
    return pick(m_color_array, code - kRed);
}

// For 23 chips, two stacks drop at 0.4 and 0.6 s and three loose chips at 0.6, 0.66 and 0.72 s.
// With the 0.03 s fall and the 0.4 s pause, the computer bets are started at about 1.15 s.
void RouletteScene::setChipAction() {
    Node* board = getChildByTag(kTagView);
    Node* table = board ? board->getChildByTag(kTagTable) : nullptr;
    Node* area = betAreaSprite(m_betarea);
    if (m_betarea == 0 || m_chipnum == 0 || !table || !area) return;
    playChipSound(m_chipnum);
    const PlayerChips laid = playerChips(m_chipnum, area->getPosition());
    for (size_t i = 0; i < laid.chips.size(); ++i) {
        const ChipDrop& drop = laid.chips[i];
        if (drop.tag >= kLooseTagBase) log("startposx=%f startposy=%f", drop.rest.x, drop.rest.y);
        ChipFall fall{kBetDropHeight, false, nullptr, nullptr, 0};
        // Only the last chip carries the callback. playerChips lists the chips so that none has a
        // later delay than the last, so the whole bet is down when it fires.
        if (i + 1 == laid.chips.size()) {
            fall.landed = [this] { setWipeChipAction(); };
            fall.landedDelay = laid.pauseAfterLast;
        }
        dropChip(table, kPlayerChip, drop, fall);
    }
}

void RouletteScene::setWipeChipAction() {
    Node* board = getChildByTag(kTagView);
    Node* table = board ? board->getChildByTag(kTagTable) : nullptr;
    if (m_betarea == 0 || m_chipnum == 0 || !table) return;
    // The sequence below names its three entries one by one, so a change of kWipePlayers must be
    // made there too. Running them in index order keeps m_wipebet_array in player order.
    FiniteTimeAction* bets[kWipePlayers] = {};
    for (int i = 0; i < kWipePlayers; ++i)
        bets[i] = CallFunc::create([this, i] { placeWipeBet(i); });
    runAction(Sequence::create(DelayTime::create(kWipeBetDelaySeconds), bets[0], bets[1], bets[2]));
}

void RouletteScene::placeWipeBet(int player) {
    Node* board = getChildByTag(kTagView);
    Node* table = board ? board->getChildByTag(kTagTable) : nullptr;
    if (!table) return;
    const int draw = Util::getRand(kWipeAreaDrawMin, kWipeAreaDrawMax);
    const int chips = Util::getRand(kWipeChipsMin, kWipeChipsMax);
    // Only the player's own area is avoided, so two computer players may share one. A draw of 20
    // gives column 22, or 23 if the player is on 22; a draw of 29 gives 42, or 41 if that is
    // taken.
    const int code = wipeBetArea(draw, m_betarea);
    playChipSound(chips);
    if (Node* area = betAreaSprite(code)) {
        const std::string frame = Util::formatText(kWipeChipFormat, player + kWipeChipFirstPicture);
        for (const ChipDrop& drop : wipeBetChips(player, chips, area->getPosition()))
            dropChip(table, frame, drop, {kBetDropHeight, false, nullptr, nullptr, 0});
    }
    // Recorded outside the sprite check, so the bet counts even when its area has no sprite to
    // show chips on.
    m_wipebet_array.push_back({code, chips, 0});
    log("set area=%d  coinnum=%d", code, chips);
}

// Each tick handles every bubble on its own: one that is up is taken down, one that is down may
// appear by a random draw. The first tick outside the spinning state stops the timer and clears
// them all.
void RouletteScene::randomSerifu(float) {
    Node* board = getChildByTag(kTagView);
    if (!board) return;
    if (m_state != kStateSpinning) {
        unschedule(kTalkTimerKey);
        for (int b = 0; b < kBubbles; ++b) board->removeChildByTag(kFirstBubbleTag + b);
        return;
    }
    const std::vector<std::string> lines = Util::getRouletteTalkData();
    const Size w = board->getContentSize();
    const Vec2 anchors[kBubbles] = {{0, 0.5f}, {1, 0.5f}, {0, 0.5f}};
    const Vec2 places[kBubbles] = {{kBubbleInset, w.height / 2 + kBubbleLift},
                                   {w.width - kBubbleInset, w.height / 2},
                                   {kBubbleInset, w.height / 2 - kBubbleLift}};
    for (int b = 0; b < kBubbles; ++b) {
        const int tag = kFirstBubbleTag + b;
        if (board->getChildByTag(tag)) {
            board->removeChildByTag(tag);
            // A bubble just removed gets no draw in this tick, so it stays away at least until the
            // next one.
            continue;
        }
        if (!showsBubble(b, Util::getRand(kBubbleDrawMin, kBubbleDrawMax))) continue;
        // Bubble b speaks line b; with too few lines the bubble is left out rather than shown
        // empty.
        if (size_t(b) >= lines.size()) continue;
        Sprite* bubble = Sprite::createWithSpriteFrameName(kBubble);
        if (!bubble) continue;
        const bool mirrored = b == 1;
        bubble->setFlippedX(mirrored);
        bubble->setAnchorPoint(anchors[b]);
        bubble->setPosition(places[b]);
        board->addChild(bubble, kBubbleZ, tag);
        if (Label* line =
                Label::createWithTTF(lines[size_t(b)], Fonts::kGame, kBubbleLineFontSize)) {
            line->setColor({0, 0, 0});
            const Size s = bubble->getContentSize();
            line->setPosition(s.width / 2 - (mirrored ? kMirroredLineShift : 0), s.height / 2);
            bubble->addChild(line, 1);
        }
    }
}
