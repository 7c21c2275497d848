// The card's one draw over many seeds: the five later marks are the winning mark twice and
// the losing marks 2, 3 and 4 once, every arrangement equally likely, and a card pays 1 wing
// in 3 of 10, 2 in 6 and 3 in 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "room/ScratchDraw.h"

TEST(ScratchDrawTest, PaysOneTwoOrThreeWingsInThreeSixAndOneOfTen) {
    constexpr int kCards = 30000;
    std::map<int, int> byWings;
    std::map<std::vector<int>, int> byArrangement;
    for (int seed = 0; seed < kCards; ++seed) {
        std::mt19937 generator(seed);
        const std::vector<int> marks = ScratchDraw::drawMarks(generator);
        std::vector<int> sorted = marks;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 1, 2, 3, 4}));
        ++byArrangement[marks];
        ++byWings[ScratchDraw::wingsOf(marks)];
    }
    EXPECT_EQ(byArrangement.size(), 60u);  // 5! / 2!
    for (const auto& [marks, count] : byArrangement)
        EXPECT_NEAR(count / double(kCards), 1.0 / 60, 0.005);
    EXPECT_NEAR(byWings[1] / double(kCards), 0.3, 0.015);
    EXPECT_NEAR(byWings[2] / double(kCards), 0.6, 0.015);
    EXPECT_NEAR(byWings[3] / double(kCards), 0.1, 0.01);
    EXPECT_EQ(ScratchDraw::wingsOf({1, 1, 2, 3, 4}), 3);
    EXPECT_EQ(ScratchDraw::wingsOf({2, 3, 1, 1, 4}), 1);
}
