#include "casino/roulette/RouletteChips.h"

#include <array>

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
    {18, 0, kLastNumber},   // numbers
    {24, 2, kLastColumn},   // columns 21 to 26
    {27, 6, kLastRow},      // rows 31 to 33
    {29, 13, kBlack},       // colours 41, 42
};

constexpr Point kStackOffsets[] = {{0, 0}, {-20, -10}, {20, -10}, {-10, 5}, {30, 5}};
constexpr Point kPileOffsets[] = {{0, 0}, {-20, -10}, {20, -10}, {-10, 5}, {30, 5}, {5, 10}};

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

template <size_t N>
Point offsetAt(const Point (&offsets)[N], int index) {
    return offsets[size_t(index) % N];
}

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

PlayerChips playerChips(int chipNum, Point area) {
    PlayerChips bet{{}, 0.0f};
    if (chipNum <= 0) return bet;
    int tens = chipNum / kStackSize;
    int ones = chipNum % kStackSize;
    for (int s = 0; s < tens; ++s) {
        Point offset = offsetAt(kStackOffsets, s);
        float x = area.x + offset.x;
        float y = area.y + offset.y;
        float delay = kFirstStackSeconds + kStackGapSeconds * s;
        for (int k = 0; k < kStackSize; ++k) {
            bet.chips.push_back(
                {kStackTagBase + s + kStackSize * k, {x, y + kChipGap * k}, depthAt(y), delay});
        }
    }
    float looseStart = tens > 0 ? kFirstStackSeconds + kStackGapSeconds * (tens - 1) : 0.0f;
    int looseLevel = tens > 0 ? kStackSize : 0;  // on top of stack 0
    for (int j = 0; j < ones; ++j) {
        bet.chips.push_back({kLooseTagBase + j, {area.x, area.y + kChipGap * (looseLevel + j)},
                             depthAt(area.y), looseStart + kLooseGapSeconds * j});
    }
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

std::vector<ChipDrop> wipeBetChips(int player, int chips, Point area) {
    std::vector<ChipDrop> drops;
    for (int j = 0; j < chips; ++j) {
        drops.push_back({wipeChipTag(player, j), {area.x, area.y + kChipGap * j}, depthAt(area.y),
                         kWipeFirstChipSeconds + kLooseGapSeconds * j});
    }
    return drops;
}

PayoutChips payoutChips(Bettor bettor, int payout, Point base) {
    PayoutChips result;
    if (payout <= 0) return result;
    int pileSize = bettor == Bettor::Player ? kPlayerPileSize : kComputerPileSize;
    int piles = payout / pileSize;
    int loose = payout - pileSize * piles;
    for (int s = 0; s < piles; ++s) {
        Point offset = offsetAt(kPileOffsets, s);
        float x = base.x + offset.x;
        float y = base.y + offset.y;
        float delay = kFirstPileSeconds + kPileGapSeconds * s;
        for (int k = 0; k < pileSize; ++k) {
            result.piles.push_back({0, {x, y + kChipGap * k}, depthAt(y), delay});
        }
    }
    int looseLevel = piles > 0 ? pileSize : 0;  // on top of pile 0
    for (int j = 0; j < loose; ++j) {
        float delay = kLooseSeconds + kLooseGapSeconds * j;
        if (bettor == Bettor::Player) {
            delay = j == loose - 1 ? kPlayerLastLooseSeconds : kLooseSeconds;
        }
        result.loose.push_back(
            {0, {base.x, base.y + kChipGap * (looseLevel + j)}, depthAt(base.y), delay});
    }
    return result;
}

}  // namespace RouletteRules
