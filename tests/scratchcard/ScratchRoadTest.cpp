// The shipped scratch-card road under --strict: the card arriving in the room, an area half
// scratched, the result and the room after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/RoadFixture.h"

class ScratchRoadTest : public RoadFixture {};

TEST_F(ScratchRoadTest, TheCardComesIntoTheRoomPaysAndLeadsBackToTheRoom) {
    EXPECT_EQ(runRoad("scratch.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"01_card.png", "02_half_scratched.png", "03_result.png", "04_room_after.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}
