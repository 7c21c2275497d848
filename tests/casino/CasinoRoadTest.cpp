// The shipped road into blackjack through the headless runner: past the title with the
// first tutorials read, the casino, the floors, the locked floor's notice, the table's
// tutorial, the bet popup and a bet of 100 yen, under --strict; and the blackjack road on
// from there through a round, the double-up and the result.
#include <gtest/gtest.h>

#include "tests/support/RoadFixture.h"

class CasinoRoadTest : public RoadFixture {};

TEST_F(CasinoRoadTest, TheRoadBetsAtTheFirstFloorWithAShotOfEachScreen) {
    EXPECT_EQ(runRoad("casino.script"), 0) << "see " << logPath();
    for (const char* shot : {"01_casino.png", "02_floors.png", "03_locked_floor.png",
                             "04_table_tutorial.png", "05_bet_popup.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}

TEST_F(CasinoRoadTest, TheBlackjackRoadWinsDoublesUpTwiceCollectsSharesAndQuits) {
    EXPECT_EQ(runRoad("blackjack.script"), 0) << "see " << logPath();
    for (const char* shot : {"06_item_armed.png", "07_win.png", "08_tutorial39.png",
                             "09_reveal1.png", "10_reveal2.png", "11_result.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
    EXPECT_TRUE(std::filesystem::exists(dir_ / "writable" / "capture.png"));
}
