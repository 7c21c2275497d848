// A random source that plays back a fixed list of values and records the ranges asked for.
// A value outside its range fails the test; running out throws, so no draw loop can hang.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "state/RandomSource.h"

class ScriptedRandom {
public:
    explicit ScriptedRandom(std::vector<int> values) : values_(std::move(values)) {}

    // The source to hand to the rules; it reads this object, which must outlive it.
    RandomSource source() {
        return [this](int min, int max) { return next(min, max); };
    }

    // The (min, max) of every draw, in order.
    const std::vector<std::pair<int, int>>& asked() const { return asked_; }
    size_t left() const { return values_.size() - used_; }

private:
    int next(int min, int max) {
        asked_.emplace_back(min, max);
        if (used_ == values_.size()) throw std::out_of_range("scripted draws used up");
        const int value = values_[used_++];
        EXPECT_TRUE(value >= min && value <= max)
            << "scripted " << value << " for a draw from " << min << " to " << max;
        return value;
    }

    std::vector<int> values_;  // the draws to give, in order
    size_t used_ = 0;          // draws given so far
    std::vector<std::pair<int, int>> asked_;
};
