/*
 * Works out hand totals, the floors' opening and their bets from the arguments alone; the only
 * state is the random source, created on first use and shared by the table's draws until
 * setTableRandom replaces it.
 */
#include "casino/blackjack/BlackjackRules.h"

#include <utility>

namespace blackjack {

namespace {

constexpr int kFaceCardValue = 10;  // ten to king count this much
constexpr int kSoftAceBonus = 10;   // an ace counted as 11 instead of 1

constexpr int kFloor2ClearCount = 2;
constexpr int kFloor3ClearCount = 5;

constexpr BetOptions kFloorBets[kFloorCount] = {
    {100, 500},
    {1000, 5000},
    {10000, 50000},
};

RandomSource& currentRandom() {
    static RandomSource source = gameRandom();
    return source;
}

}  // namespace

const RandomSource& tableRandom() {
    return currentRandom();
}

void setTableRandom(RandomSource source) {
    // Assigns into the one shared object, so a reference obtained earlier from tableRandom() stays
    // valid and sees the new source.
    currentRandom() = source ? std::move(source) : gameRandom();
}

int getTotal(std::vector<int> ranks) {
    int total = 0;
    int aces = 0;
    for (int rank : ranks) {
        total += rank >= kFaceCardValue ? kFaceCardValue : rank;
        if (rank == kAce) ++aces;
    }
    // Aces are already in as 1. For ace, ace, 9 the sum is 11; the first ace lifts it to 21, and
    // the second would make 31, so it stays 1.
    for (int i = 0; i < aces; ++i) {
        if (total + kSoftAceBonus <= kBlackjackTotal) total += kSoftAceBonus;
    }
    return total;
}

bool isNatural(const Hand& hand) {
    return hand.size() == kNaturalCardCount && getTotal(hand) == kBlackjackTotal;
}

bool isBust(const Hand& hand) {
    return getTotal(hand) > kBlackjackTotal;
}

bool isHitRefused(const Hand& backedHand) {
    return getTotal(backedHand) == kBlackjackTotal;
}

int floorUnlockClearCount(int floor) {
    if (floor == 2) return kFloor2ClearCount;
    if (floor == 3) return kFloor3ClearCount;
    return 0;
}

bool isFloorOpen(int floor, int clearCount) {
    return clearCount >= floorUnlockClearCount(floor);
}

BetOptions betOptions(int floor) {
    if (floor < 1 || floor > kFloorCount) floor = 1;
    return kFloorBets[floor - 1];
}

}  // namespace blackjack
