// The work's shipped road under --strict: a shift with taps on the wife, item 1 from the
// shop, a quick end paid with wings from the packs, the pay doubled by item 5, with a shot of
// each screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/RoadFixture.h"

class WorkRoadTest : public RoadFixture {};

TEST_F(WorkRoadTest, AShiftEndedWithBoughtWingsPaysDoubleWithAShotOfEach) {
    EXPECT_EQ(runRoad("work.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"03_work_start.png", "05_work_running.png", "06_wife_taps.png", "09_shop_confirm.png",
          "13_wing_packs.png", "16_item_question.png", "17_pay.png", "18_room.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
    EXPECT_EQ(server->requestsTo("api/gettime.php").size(), 3u);  // start-up and two work scenes
}
