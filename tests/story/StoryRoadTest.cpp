// The story and menu roads under --strict: a new player's opening tapped through to the
// room; the status popup, the album with a replay, the bonus episode and its credits, and
// the other menu, with a shot of each screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/RoadFixture.h"

class StoryRoadTest : public RoadFixture {};

TEST_F(StoryRoadTest, ANewPlayerTapsThroughTheOpeningToTheRoom) {
    EXPECT_EQ(runRoad("story.script"), 0) << "see " << logPath();
    for (const char* shot : {"02_opening.png", "03_opening_second_picture.png", "04_room.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}

TEST_F(StoryRoadTest, TheMenusFromTheStatusPopupAndBack) {
    EXPECT_EQ(runRoad("menus.script"), 0) << "see " << logPath();
    for (const char* shot : {"03_status.png", "04_items.png", "06_album.png", "07_ending3.png", "08_bonus.png",
                             "10_credits.png", "11_other.png", "13_name_changed.png", "15_support.png", "18_room.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
}
