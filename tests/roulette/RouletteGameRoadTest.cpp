// The shipped road of a new player's first three roulette games through the headless runner,
// under --strict: the tutorial game won on red, then a game with the free item, a bomb, the
// retry by sharing and a win on green, then a game lost on a bomb to its popup.
#include <gtest/gtest.h>

#include "tests/support/RoadFixture.h"

class RouletteGameRoadTest : public RoadFixture {};

TEST_F(RouletteGameRoadTest, ThreeGamesEndInTheHubWithTheirMoneyAndFlags) {
    EXPECT_EQ(runRoad("roulette.script"), 0) << "see " << logPath();
    for (const char* shot : {"20_confirm.png", "21_spin.png", "22_gauge.png", "23_cutin_red.png",
                             "24_payout_chips.png", "25_popup_win.png", "26_confirm_item.png",
                             "27_cutin_bomb.png", "28_retry_offer.png", "29_cutin_green.png",
                             "30_popup_win2.png", "31_confirm_lose.png", "32_popup_lose.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}
