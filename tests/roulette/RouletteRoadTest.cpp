// The shipped road of a new player to the roulette's chip entry through the headless runner,
// under --strict: the table choice, a locked table, the board, the help pages and the entry.
#include <gtest/gtest.h>

#include "tests/support/RoadFixture.h"

class RouletteRoadTest : public RoadFixture {};

TEST_F(RouletteRoadTest, ANewPlayerReachesTheChipEntryWithNothingPaid) {
    EXPECT_EQ(runRoad("roulette_board.script"), 0) << "see " << logPath();
    for (const char* shot : {"11_table_choice.png", "12_table2_locked.png", "13_board_tutorial.png",
                             "14_help_page1.png", "15_help_page2.png", "16_help_page3.png",
                             "17_chip_entry.png", "18_chip_refused.png", "19_chip_taken.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}
