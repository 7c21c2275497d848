// The shipped road into the cabaret club through the headless runner, under --strict, with
// yesterday's gifts of three other players on the stand-in server: the entrance and its
// tutorial, the locked second floor, the first floor's list with its number one, the
// ranking, a profile and the table, back to the entrance.
#include <gtest/gtest.h>

#include "engine/net/FormBody.h"
#include "tests/support/RoadFixture.h"

class ClubRoadTest : public RoadFixture {
protected:
    // A player registered on the server who gave to a first-floor hostess yesterday.
    void seedGift(const std::string& name, int girlNo, int money) {
        engine::FormBody body;
        body.add("uuid", "seed-" + name).add("name", name);
        const Result created = post("api/create_user.php", body.str().substr(1));
        ASSERT_EQ(created.status, 200);
        server->seedYesterdayGift(std::stoi(created.body), 1, girlNo, money);
    }
};

TEST_F(ClubRoadTest, TheRoadVisitsATableAndComesBackWithAShotOfEachScreen) {
    seedGift("ひろし", 3, 12000);
    seedGift("たかし", 3, 8000);
    seedGift("ゆうた", 1, 5000);
    EXPECT_EQ(runRoad("club.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"01_room.png", "02_entrance_tutorial.png", "03_entrance.png",
          "04_locked_second_floor.png", "05_second_floor_list.png", "06_first_floor_list.png",
          "07_ranking_list.png", "08_ranking_page.png", "09_profile.png", "10_table_tutorial.png",
          "11_table_talk.png", "12_back_at_the_entrance.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
    const auto ranking = server->requestsTo("api/kyaba_getRanking.php");
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_NE(ranking[0].body.find("&level=1&gno=3&type=2"), std::string::npos) << ranking[0].body;
}
