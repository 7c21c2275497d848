#include "casino/roulette/RouletteChips.h"

#include <span>

#include "casino/roulette/RouletteAreas.h"

namespace RouletteRules {

namespace {

// Computer draws: up to `last` map to draw + `shift`.
struct DrawBand {
    int last;
    int shift;
    int lastCode;  // the kind's last area
};
constexpr DrawBand kDrawBands[] = {
    {18, 0, kLastNumber},  // numbers
    {24, 2, kLastColumn},  // columns 21 to 26
    {27, 6, kLastRow},     // rows 31 to 33
    {29, 13, kBlack},      // colours 41, 42
};

constexpr engine::Vec2 kStackOffsets[] = {{0, 0}, {-20, -10}, {20, -10}, {-10, 5}, {30, 5}};
constexpr engine::Vec2 kPileOffsets[] = {{0, 0}, {-20, -10}, {20, -10}, {-10, 5}, {30, 5}, {5, 10}};

constexpr float kFirstStackSeconds = 0.4f;  // stack s lands at 0.4 + 0.2 * s
constexpr float kStackGapSeconds = 0.2f;
constexpr float kLooseGapSeconds = 0.06f;
constexpr float kPauseAfterLoose = 0.4f;  // before the computer bets, after loose chips
constexpr float kWipeFirstChipSeconds = 0.1f;
constexpr int kWipeTagStep = 1000;  // player i's chips from (i + 3) * 1000
constexpr int kWipeTagFirstPlayer = 3;

constexpr float kFirstPileSeconds = 1.2f;  // pile s drops at 1.2 + 0.2 * s
constexpr float kPileGapSeconds = 0.2f;
constexpr float kLooseSeconds = 2.0f;
constexpr float kPlayerLastLooseSeconds = 2.8f;

int depthAt(float y) {
    return int(kDepthBase - y);
}

// Full stacks or piles beside a base point: pile s at its offset (the offsets repeat past
// the last), dropping at firstDelay + gap * s.
struct Piles {
    int count;
    int size;
    std::span<const engine::Vec2> offsets;
    float firstDelay;
    float gap;
};
template <typename TagOf>
void addPiles(std::vector<ChipDrop>& out, const Piles& piles, engine::Vec2 base, TagOf tagOf) {
    for (int s = 0; s < piles.count; ++s) {
        engine::Vec2 offset = piles.offsets[size_t(s) % piles.offsets.size()];
        float x = base.x + offset.x;
        float y = base.y + offset.y;
        float delay = piles.firstDelay + piles.gap * s;
        for (int k = 0; k < piles.size; ++k) {
            out.push_back({tagOf(s, k), {x, y + kChipGap * k}, depthAt(y), delay});
        }
    }
}

// A column of count chips on the base point, from `level` chips up.
template <typename TagOf, typename DelayOf>
void addColumn(std::vector<ChipDrop>& out, int count, engine::Vec2 base, int level, TagOf tagOf,
               DelayOf delayOf) {
    for (int j = 0; j < count; ++j) {
        out.push_back(
            {tagOf(j), {base.x, base.y + kChipGap * (level + j)}, depthAt(base.y), delayOf(j)});
    }
}

// Payout chips carry no tag.
constexpr auto kNoTag = [](auto...) { return 0; };

}  // namespace

int wipeBetArea(int draw, int playerArea) {
    for (const DrawBand& band : kDrawBands) {
        if (draw > band.last) continue;
        int code = draw + band.shift;
        if (code != playerArea) return code;
        return code == band.lastCode ? code - 1 : code + 1;
    }
    return kNoArea;
}

PlayerChips playerChips(int chipNum, engine::Vec2 area) {
    PlayerChips bet{{}, 0.0f};
    if (chipNum <= 0) return bet;
    int tens = chipNum / kStackSize;
    int ones = chipNum % kStackSize;
    addPiles(bet.chips, {tens, kStackSize, kStackOffsets, kFirstStackSeconds, kStackGapSeconds},
             area, [](int s, int k) { return kStackTagBase + s + kStackSize * k; });
    float looseStart = tens > 0 ? kFirstStackSeconds + kStackGapSeconds * (tens - 1) : 0.0f;
    int looseLevel = tens > 0 ? kStackSize : 0;  // on top of stack 0
    addColumn(
        bet.chips, ones, area, looseLevel, [](int j) { return kLooseTagBase + j; },
        [looseStart](int j) { return looseStart + kLooseGapSeconds * j; });
    if (ones > 0) bet.pauseAfterLast = kPauseAfterLoose;
    return bet;
}

std::vector<int> playerChipTags(int chipNum) {
    std::vector<int> tags;
    for (const ChipDrop& chip : playerChips(chipNum, {0, 0}).chips) tags.push_back(chip.tag);
    return tags;
}

int playerBaseTag(int chipNum) {
    return chipNum >= kStackSize ? kStackTagBase : kLooseTagBase;
}

int wipeChipTag(int player, int chip) {
    return (player + kWipeTagFirstPlayer) * kWipeTagStep + chip;
}

std::vector<ChipDrop> wipeBetChips(int player, int chips, engine::Vec2 area) {
    std::vector<ChipDrop> drops;
    addColumn(
        drops, chips, area, 0, [player](int j) { return wipeChipTag(player, j); },
        [](int j) { return kWipeFirstChipSeconds + kLooseGapSeconds * j; });
    return drops;
}

PayoutChips payoutChips(Bettor bettor, int payout, engine::Vec2 base) {
    PayoutChips result;
    if (payout <= 0) return result;
    bool player = bettor == Bettor::Player;
    int pileSize = player ? kPlayerPileSize : kComputerPileSize;
    int piles = payout / pileSize;
    int loose = payout - pileSize * piles;
    addPiles(result.piles, {piles, pileSize, kPileOffsets, kFirstPileSeconds, kPileGapSeconds},
             base, kNoTag);
    int looseLevel = piles > 0 ? pileSize : 0;  // on top of pile 0
    addColumn(result.loose, loose, base, looseLevel, kNoTag, [player, loose](int j) {
        if (!player) return kLooseSeconds + kLooseGapSeconds * j;
        return j == loose - 1 ? kPlayerLastLooseSeconds : kLooseSeconds;
    });
    return result;
}

}  // namespace RouletteRules
