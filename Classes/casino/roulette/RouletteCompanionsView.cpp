// The reaction window's characters on the board: the player and the table's three computer
// players, and their reaction timer (fidgets while betting, trembles during the spin, cheers
// or sulks at the result).
#include <algorithm>

#include "casino/roulette/RouletteCompanions.h"
#include "casino/roulette/RouletteScene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "state/Util.h"

using namespace engine;
using namespace RouletteRules;

namespace {

// The longest action a tick starts is the 0.8 s cheer, so each one ends before the next tick adds
// another.
constexpr float kReactionSeconds = 1.0f;

// Up by the height and back down, each move taking the step time.
FiniteTimeAction* bob(float height, float stepSeconds) {
    // The two moves cancel out, which keeps a character from drifting off its line over many
    // ticks. A slow bob takes 0.3 + 0.3 = 0.6 s.
    return Sequence::create(MoveBy::create(stepSeconds, {0, height}),
                            MoveBy::create(stepSeconds, {0, -height}));
}

}  // namespace

void RouletteScene::setWipeChara() {
    Node* board = getChildByTag(kTagView);
    Node* wipe = board ? board->getChildByTag(kTagWipe) : nullptr;
    if (!wipe) return;
    const float w = wipe->getContentSize().width;
    for (int i = 0; i < kCharacters; ++i) {
        Sprite* character =
            Sprite::createWithSpriteFrameName(characterPicture(i, m_tableno, Mood::Normal));
        if (!character) continue;
        // Anchored at the bottom middle, so characterX gives the centre of the figure and y 0
        // stands it on the window's lower edge.
        character->setAnchorPoint({0.5f, 0});
        character->setPosition(characterX(i, w), 0);
        // The tag is the only link to the timer, which looks each character up again on every tick
        // and skips one that was not created.
        wipe->addChild(character, kCharacterZ, kTagFirstCharacter + i);
    }
    schedule([this](float dt) { wipeCharaMoveTimer(dt); }, kReactionTimerKey, kReactionSeconds);
}

void RouletteScene::wipeCharaMoveTimer(float) {
    Node* board = getChildByTag(kTagView);
    Node* wipe = board ? board->getChildByTag(kTagWipe) : nullptr;
    if (!wipe) return;
    bool won[kCharacters] = {};
    const std::vector<int> covered = hitNoCheck(m_betarea);
    won[0] = std::find(covered.begin(), covered.end(), m_stopno) != covered.end();
    // Slot 0 is the player, so bet i belongs to character i + 1. Surplus bets are ignored, and a
    // character without a bet counts as not having won.
    for (size_t i = 0; i < m_wipebet_array.size() && i + 1 < kCharacters; ++i)
        won[i + 1] = m_wipebet_array[i].won != 0;

    // One draw serves all four. An 8 leaves the player normal while computer players 1 and 3 bob
    // slowly and 2 bobs fast.
    const int r = Util::getRand(kReactionDrawMin, kReactionDrawMax);
    log("r_num = %d", r);
    for (int i = 0; i < kCharacters; ++i) {
        auto* character = dynamic_cast<Sprite*>(wipe->getChildByTag(kTagFirstCharacter + i));
        if (!character) continue;
        // The branches rely on the numeric order of the states: below spinning is betting, above
        // it is the result. The won flags are read only in the result branches.
        if (m_state < kStateSpinning) {
            switch (fidgetFor(i, r)) {
                case Fidget::BobSlow:
                    character->runAction(bob(kBobHeight, kBobSlowSeconds));
                    break;
                case Fidget::BobFast:
                    character->runAction(bob(kBobHeight, kBobFastSeconds));
                    break;
                case Fidget::Normal:
                    Util::replaceSpriteImageFromCache2(
                        character, characterPicture(i, m_tableno, Mood::Normal));
                    break;
            }
        } else if (m_state == kStateSpinning) {
            // One tremble lasts two moves, 0.06 s for the player, and the character then rests
            // until the next tick.
            character->runAction(bob(kTrembleHeight, trembleSeconds(i)));
        } else if (won[i]) {
            Util::replaceSpriteImageFromCache2(character,
                                               characterPicture(i, m_tableno, Mood::Won));
            character->runAction(
                JumpBy::create(kCheerSeconds, {0, 0}, kCheerJumpHeight, kCheerJumps));
        } else {
            Util::replaceSpriteImageFromCache2(character,
                                               characterPicture(i, m_tableno, Mood::Lost));
        }
    }
}
