// The result on the board: the wheel and the gauge cleared away, the computer bets judged,
// the first games' tutorials done, the board back with the final number's cell blinking, and
// every bettor's chips popping (lost) or giving way to piles of payout chips (won); then the
// result popup, once.
#include "casino/roulette/RouletteAreas.h"
#include "casino/roulette/RouletteChips.h"
#include "casino/roulette/RouletteGauge.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/Audio.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"

using namespace engine;
using namespace RouletteRules;

namespace {

constexpr const char* kPlayerChip = "chip1_roulette.png";
constexpr const char* kWipeChipFormat = "chip%d_roulette.png";
constexpr int kWipeChipFirstPicture = 2;
constexpr const char* kCell = "betarea1_2.png";
constexpr const char* kLoseChipSound = "losechip.mp3";
constexpr const char* kChipSound = "chip.mp3";
constexpr const char* kChipsSound = "chips.mp3";
constexpr const char* kTutorialsDone[] = {"tutorial1", "tutorial2", "tutorial3", "tutorial4",
                                          "tutorial5", "tutorial6", "tutorial7"};
constexpr float kReactionSeconds = 1.0f;
constexpr float kSlideBackDistance = -640;
constexpr float kSlideBackSeconds = 0.6f;
constexpr float kCellBlinkSeconds = 1.0f;
constexpr int kCellZ = 2;
constexpr int kTagLastGauge = 43;  // the gauge's nodes run from the red segment to here

// Grows, shrinks and goes; then the rest (may be null).
FiniteTimeAction* popAway(FiniteTimeAction* then) {
    std::vector<FiniteTimeAction*> steps{
        DelayTime::create(kLostPopDelaySeconds),
        EaseBackOut::create(ScaleTo::create(kLostGrowSeconds, kLostGrowScale)),
        EaseBackOut::create(ScaleTo::create(kLostShrinkSeconds, kLostShrinkScale))};
    // Placed before RemoveSelf because the sequence runs on the chip itself, and removing the chip
    // ends its actions.
    if (then) steps.push_back(then);
    steps.push_back(RemoveSelf::create());
    return Sequence::createWithArray(steps);
}

FiniteTimeAction* fadeAway() {
    return Sequence::create(DelayTime::create(kWonFadeDelaySeconds),
                            FadeOut::create(kWonFadeSeconds), RemoveSelf::create());
}

}  // namespace

void RouletteScene::showResult(bool win) {
    Node* board = getChildByTag(kTagView);
    Node* wheel = board ? board->getChildByTag(kTagWheel) : nullptr;
    Node* ball = board ? board->getChildByTag(kTagBall) : nullptr;
    Node* table = board ? board->getChildByTag(kTagTable) : nullptr;
    // All four nodes are checked before any is touched, so a missing one leaves the board as it
    // was.
    if (!wheel || !ball || !table) return;
    wheel->removeFromParent();
    ball->removeFromParent();
    board->removeChildByTag(kTagSpinHelp);

    // Marks the winners before any chips move, because settleWipeChips reads the mark at the end
    // of this method. A bet that misses is left as it is.
    for (WipeBet& bet : m_wipebet_array) {
        const std::vector<int> covered = hitNoCheck(bet.area);
        if (std::find(covered.begin(), covered.end(), m_stopno) != covered.end()) bet.won = 1;
    }
    // startLastAction stopped this timer on entering the gauge; here it starts again with a period
    // of 1 s.
    schedule([this](float dt) { wipeCharaMoveTimer(dt); }, kReactionTimerKey, kReactionSeconds);
    for (int tag = kGradeRed; tag <= kTagLastGauge; ++tag) board->removeChildByTag(tag);
    board->removeChildByTag(kTagGaugeBar);
    board->removeChildByTag(kTagNumberFrame);
    // The flags and the button setting are written as one group, and flags that are already set
    // are left alone.
    Util::transaction([] {
        for (const char* flag : kTutorialsDone)
            if (Util::getUserDefaultInt(flag) == 0) Util::setUserDefaultInt(flag, 1);
        Util::setOnlyButton(0);
    });
    if (Node* status = getChildByTag(kTagStatusBar)) status->setVisible(true);
    // A function and not one shared action, because an action can run on only one node at a time
    // and two nodes slide.
    auto slideBack = [] {
        return EaseBackOut::create(MoveBy::create(kSlideBackSeconds, {kSlideBackDistance, 0}));
    };
    table->runAction(slideBack());
    if (Node* help = board->getChildByTag(kTagHelpButton)) help->runAction(slideBack());

    // Number n sits at index n - 1, so 17 is at index 16. A number below the first or beyond the
    // list gets no blinking mark.
    if (m_stopno >= kFirstNumber && size_t(m_stopno) <= m_number_array.size()) {
        Sprite* cell = m_number_array[size_t(m_stopno) - 1];
        if (Sprite* mark = Sprite::createWithSpriteFrameName(kCell)) {
            const Size c = cell->getContentSize();
            mark->setPosition(c.width / 2 + 1, c.height / 2 - 1);
            cell->addChild(mark, kCellZ);
            mark->runAction(RepeatForever::create(Blink::create(kCellBlinkSeconds, 1)));
        }
    }
    // Just one of these two opens the result popup, and settleWipeChips does not open it, so it
    // appears once however many bettors there are.
    if (win)
        payPlayerChips(table);
    else
        popPlayerChips(table);
    for (size_t i = 0; i < m_wipebet_array.size(); ++i) settleWipeChips(table, int(i));
}

void RouletteScene::popPlayerChips(Node* table) {
    // Waits as long as popAway does at its start, so the sound falls together with the growing of
    // the chips. The sound setting is read at that moment, not now.
    runAction(Sequence::create(DelayTime::create(kLostPopDelaySeconds), CallFunc::create([] {
                                   if (Util::isSE())
                                       Audio::getInstance()->playEffect(kLoseChipSound);
                               })));
    const std::vector<int> tags = playerChipTags(m_chipnum);
    // The last chip carries the popup in its own sequence, so the popup waits for that chip to
    // grow and shrink first.
    Node* last = tags.empty() ? nullptr : table->getChildByTag(tags.back());
    for (int tag : tags) {
        Node* chip = table->getChildByTag(tag);
        if (chip && chip != last) chip->runAction(popAway(nullptr));
    }
    // Built once and used by just one of the two branches below, on the chip or on the scene.
    FiniteTimeAction* popup = Sequence::create(DelayTime::create(kLostPopupWaitSeconds),
                                               CallFunc::create([this] { showResultPop(false); }));
    if (last) {
        last->runAction(popAway(popup));
    } else {  // the chips are gone: the popup keeps its time
        runAction(Sequence::create(
            DelayTime::create(kLostPopDelaySeconds + kLostGrowSeconds + kLostShrinkSeconds),
            popup));
    }
}

void RouletteScene::payPlayerChips(Node* table) {
    Vec2 base;
    // The payout lands where the bet lay. If the bottom chip is gone, the position of the bet area
    // is used.
    if (Node* first = table->getChildByTag(playerBaseTag(m_chipnum)))
        base = first->getPosition();
    else if (Node* area = betAreaSprite(m_betarea))
        base = area->getPosition();
    for (int tag : playerChipTags(m_chipnum))
        if (Node* chip = table->getChildByTag(tag)) chip->runAction(fadeAway());

    // The payout is counted in chips: 5 chips at a rate of 18 ask payoutChips for 90, which come
    // back as piles and loose chips.
    const PayoutChips payout = payoutChips(Bettor::Player, m_chipnum * m_rate, base);
    for (const ChipDrop& drop : payout.piles)
        dropChip(table, kPlayerChip, drop, {kPayoutDropHeight, true, kChipSound, nullptr, 0});
    // The first loose chip brings the sound and the last one opens the popup on landing; a single
    // loose chip does both.
    for (size_t j = 0; j < payout.loose.size(); ++j) {
        ChipFall fall{kPayoutDropHeight, false, j == 0 ? kChipsSound : nullptr, nullptr, 0};
        if (j + 1 == payout.loose.size()) fall.landed = [this] { showResultPop(true); };
        dropChip(table, kPlayerChip, payout.loose[j], fall);
    }
    // With no loose chip there is no landing to open the popup, so a timer on the scene does it.
    if (payout.loose.empty())
        runAction(Sequence::create(DelayTime::create(kPayoutWaitWithoutLoose),
                                   CallFunc::create([this] { showResultPop(true); })));
}

void RouletteScene::settleWipeChips(Node* table, int player) {
    const WipeBet& bet = m_wipebet_array[size_t(player)];
    // Gathers only the chips that are still on the table, so the steps below need no null checks.
    std::vector<Node*> chips;
    for (int j = 0; j < bet.chips; ++j)
        if (Node* chip = table->getChildByTag(wipeChipTag(player, j))) chips.push_back(chip);
    // A lost bet pops with no follow-up, as the popup depends on the player's own chips alone.
    if (bet.won != 1) {
        for (Node* chip : chips) chip->runAction(popAway(nullptr));
        return;
    }
    // Same rule as for the player: the first chip found gives the place, and the bet area is used
    // when none is left.
    Vec2 base;
    if (!chips.empty())
        base = chips.front()->getPosition();
    else if (Node* area = betAreaSprite(bet.area))
        base = area->getPosition();
    for (Node* chip : chips) chip->runAction(fadeAway());
    // Computer player 0 gets chip2_roulette.png and player 1 chip3_roulette.png, since picture 1
    // is the player's own chip.
    const std::string frame = Util::formatText(kWipeChipFormat, player + kWipeChipFirstPicture);
    const PayoutChips payout = payoutChips(Bettor::Computer, areaRate(bet.area) * bet.chips, base);
    // These chips fall from the same height as the player's but without a sound, so only the
    // player's payout is heard.
    for (const ChipDrop& drop : payout.piles)
        dropChip(table, frame, drop, {kPayoutDropHeight, true, nullptr, nullptr, 0});
    for (const ChipDrop& drop : payout.loose)
        dropChip(table, frame, drop, {kPayoutDropHeight, false, nullptr, nullptr, 0});
}
