// The card's one draw over many seeds: three distinct losing areas among the other five,
// every pair left winning equally likely, and with two further picks a card pays 1 wing in
// 3 of 10, 2 in 6 and 3 in 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "room/ScratchDraw.h"

TEST(ScratchDrawTest, PaysOneTwoOrThreeWingsInThreeSixAndOneOfTen) {
    const std::vector<int> others = {1000, 1001, 1002, 1004, 1005};  // 1003 scratched first
    const std::set<int> picks = {1000, 1005};                        // the player's next two
    constexpr int kCards = 20000;
    std::map<int, int> byWings;
    std::map<std::set<int>, int> byWinningPair;
    for (int seed = 0; seed < kCards; ++seed) {
        std::mt19937 generator(seed);
        const std::vector<int> losing = ScratchDraw::losingAreas(others, generator);
        ASSERT_EQ(losing.size(), 3u);
        std::set<int> winning(others.begin(), others.end());
        for (int tag : losing) ASSERT_EQ(winning.erase(tag), 1u) << tag;
        ++byWinningPair[winning];
        int wings = 1;
        for (int tag : picks) wings += winning.count(tag) ? 1 : 0;
        ++byWings[wings];
    }
    EXPECT_EQ(byWinningPair.size(), 10u);
    for (const auto& [pair, count] : byWinningPair) EXPECT_NEAR(count / double(kCards), 0.1, 0.01);
    EXPECT_NEAR(byWings[1] / double(kCards), 0.3, 0.015);
    EXPECT_NEAR(byWings[2] / double(kCards), 0.6, 0.015);
    EXPECT_NEAR(byWings[3] / double(kCards), 0.1, 0.01);
}
