// The slot machines' shipped road under --strict: the lobby, the 100-yen machine, five paid
// spins, the item tutorial and item 203 from the bar, the help pages, the way back and the
// locked 10,000 machine, with a shot of each screen; the jackpot chance and the fever road;
// the slam mini game's road.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/RoadFixture.h"

class SlotRoadTest : public RoadFixture {};

TEST_F(SlotRoadTest, TheLobbyTheMachineItsItemAndHelpAndTheLockedMachineWithAShotOfEach) {
    EXPECT_EQ(runRoad("slot.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"01_lobby.png", "02_machine.png", "03_reels_running.png", "04_result.png", "05_five_lines.png",
          "06_item_tutorial.png", "07_item_popup.png", "08_item_active.png", "09_help_page1.png",
          "10_help_page2.png", "11_locked_machine.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}

TEST_F(SlotRoadTest, TheJackpotChanceWithItsTutorialThenTheFeverOfferOnTheFourthVisit) {
    EXPECT_EQ(runRoad("slot_modes.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"03_chance_banner.png", "04_chance_tutorial.png", "05_chance_counter.png",
          "07_fever_offer.png", "08_fever_banner.png", "09_fever_counter.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}

TEST_F(SlotRoadTest, ASlamRespinsTheReachReelAndACaughtOneEndsTheVisit) {
    EXPECT_EQ(runRoad("slot_slam.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"01_slam_tutorial.png", "02_slam_strip.png", "03_slam_respin.png", "04_slam_caught.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}
