// A random source that hands out given values in order; running dry fails the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "casino/slot/SlotRandom.h"
#include "casino/slot/SlotSymbol.h"

class ScriptedRandom : public SlotRandom {
public:
    std::deque<int> shuffleDraws;  // for the reel shuffle
    std::deque<int> rands;         // for getRand, each checked against its range

    int shuffleDraw() override {
        if (shuffleDraws.empty()) {
            ADD_FAILURE() << "no shuffle draw left";
            return 0;
        }
        int value = shuffleDraws.front();
        shuffleDraws.pop_front();
        return value;
    }

    int getRand(int min, int max) override {
        if (rands.empty()) {
            ADD_FAILURE() << "no draw left for " << min << ".." << max;
            return min;
        }
        int value = rands.front();
        rands.pop_front();
        EXPECT_GE(value, min);
        EXPECT_LE(value, max);
        return value;
    }

    // Shuffle draws that leave every strip as it was: cell n swaps with itself.
    void keepOrder(int reels) {
        for (int r = 0; r < reels; ++r) {
            for (int n = 0; n < kReelLength; ++n) shuffleDraws.push_back(n);
        }
    }
};
