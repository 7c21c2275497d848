/*
 * Takes the data its caller has gathered and tries three sources in turn, stopping at the first
 * that gives a nonzero hostess number. The inputs arrive by value, so the shuffle reorders a
 * private list and not the caller's.
 */
#include "ui/LimeChoice.h"

#include <algorithm>

#include "state/Util.h"

namespace {
constexpr int kClubLevels[] = {3, 2, 1};  // the highest level wins
}

LimeChoice LimeChoice::choose(Inputs inputs, std::mt19937& generator) {
    LimeChoice choice;
    std::vector<int>& gifts = inputs.yesterdayGifts;
    for (int level : kClubLevels) {
        if (choice.no1GirlNo != 0) break;
        const int no1 = inputs.no1OfLevel ? inputs.no1OfLevel(level) : 0;
        if (no1 != 0 && std::find(gifts.begin(), gifts.end(), no1) != gifts.end())
            choice.no1GirlNo = no1;
    }
    // Skipped once a number one is found, so thanksGirlNo then stays 0 and the generator is not
    // advanced.
    if (choice.no1GirlNo == 0 && !gifts.empty()) {
        std::shuffle(gifts.begin(), gifts.end(), generator);
        choice.thanksGirlNo = gifts.front();
    }
    if (choice.no1GirlNo != 0) {
        choice.girlNo = choice.no1GirlNo;
    } else if (choice.thanksGirlNo != 0) {
        choice.girlNo = choice.thanksGirlNo;
    } else if (inputs.lastGiftDate <= inputs.yesterday) {
        // With no gift on record the date 0 passes the test, and the number 0 still means no
        // message.
        choice.girlNo = inputs.lastGiftGirlNo;  // a gift made today: no message
    }
    return choice;
}

std::mt19937 LimeChoice::freshGenerator() {
    return std::mt19937(Util::pickSeed());
}
