// The shipped first-run script through the headless runner, with the game pointed at an
// in-process stand-in server: consent, nickname, registration, gauge, title, the opening
// and the room's first tutorial; under --strict, once with every asset and once with a
// sound taken away.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/RoadFixture.h"

class DemoScriptTest : public RoadFixture {};

TEST_F(DemoScriptTest, FirstRunRoadReachesTheCasinoWithAShotOfEachScreen) {
    EXPECT_EQ(runRoad("demo.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"01_loading.png", "02_consent.png", "03_nickname.png", "05_gauge.png", "06_title.png",
          "07_opening.png", "08_tutorial.png", "09_tutorial_second.png", "10_room_bars.png",
          "11_exit_confirmation.png", "12_casino.png"})
        EXPECT_TRUE(std::filesystem::exists(outDir() / shot)) << shot;
    EXPECT_EQ(server->requestsTo("api/create_user.php").size(), 1u);
}

TEST_F(DemoScriptTest, StrictRoadFailsWhenTheGameMissesASound) {
    const std::filesystem::path assets = dir_ / "assets";
    std::filesystem::copy(ZEL_ASSET_ROOT, assets, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(assets / "sound" / "se" / "infl.mp3"));
    EXPECT_EQ(runRoad("demo.script", "--assets " + assets.string()), 1);
    EXPECT_NE(log().find("missing sound infl.mp3"), std::string::npos) << log();
}
