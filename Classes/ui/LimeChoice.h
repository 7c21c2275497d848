// Which hostess sends the day's message: yesterday's number one of the highest club level
// among the hostesses given gifts yesterday, else one of those drawn at random, else the
// hostess of the last gift unless that gift was made today.
#pragma once

#include <functional>
#include <random>
#include <vector>

struct LimeChoice {
    int no1GirlNo = 0;     // a number one given gifts yesterday (she adds a gold wing)
    int thanksGirlNo = 0;  // drawn from yesterday's gift list
    int girlNo = 0;        // the hostess who writes; 0: no message

    struct Inputs {
        std::vector<int> yesterdayGifts;     // hostesses given gifts yesterday
        std::function<int(int)> no1OfLevel;  // yesterday's number one of a club level, 0: none
        int lastGiftDate = 0;                // yyyymmdd, 0: never
        int lastGiftGirlNo = 0;              // 0: never
        int yesterday = 0;                   // yyyymmdd
    };
    // The random draw shuffles the list with the given generator.
    static LimeChoice choose(Inputs inputs, std::mt19937& generator);
    // A generator of its own, seeded like the master-data picks (the system's random device,
    // or fixed by a test's or script's seed).
    static std::mt19937 freshGenerator();
};
