// The room's shipped road under --strict: the first door and its tutorial, the visit, item
// 2 used and the lucky room, with a shot of each screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/RoadFixture.h"

class RoomRoadTest : public RoadFixture {};

TEST_F(RoomRoadTest, TheFirstVisitItemTwoAndTheLuckyRoomWithAShotOfEach) {
    EXPECT_EQ(runRoad("room.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"02_room.png", "03_door_tutorial.png", "05_visitor.png", "06_result.png", "07_answer.png",
          "09_item_popup.png", "10_lucky_room.png", "12_lucky_visitor.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}
