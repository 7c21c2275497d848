// The shipped roads through the headless runner, with the game pointed at an in-process
// stand-in server: the first run (consent, nickname, registration, gauge, title, the opening
// and the room's first tutorial) under --strict, once with every asset and once with a sound
// taken away; and the work road (a shift, the shop, the wing packs, the doubled pay).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/StandInServerFixture.h"

class DemoScriptTest : public StandInServerFixture {
protected:
    void SetUp() override {
        StandInServerFixture::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("zelvorin-demo-" + std::to_string(server->port()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "writable");
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir_);
        StandInServerFixture::TearDown();
    }

    // Runs a shipped road with --strict; the runner's exit code.
    int runRoad(const std::string& extraOptions = "", const std::string& script = "demo.script") {
        const std::filesystem::path program =
            std::filesystem::path(ZEL_BINARY_DIR) / "zelvorin-headless";
        EXPECT_TRUE(std::filesystem::exists(program)) << program;
        const std::string command =
            "ZEL_GAME_API_SERVER=" + server->baseUrl() + " ZEL_PROMO_SERVER=" + server->promoUrl() +
            " ZEL_WRITABLE_DIR=" + (dir_ / "writable").string() + " " + program.string() +
            " --strict " + extraOptions + " --script " ZEL_SOURCE_DIR "/assets/" + script + " --out " +
            (dir_ / "out").string() + " >" + logPath().string() + " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status));
        return WEXITSTATUS(status);
    }
    std::filesystem::path logPath() const { return dir_ / "log.txt"; }
    std::string log() const {
        std::ifstream in(logPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;
};

TEST_F(DemoScriptTest, FirstRunRoadReachesTheCasinoWithAShotOfEachScreen) {
    EXPECT_EQ(runRoad(), 0) << "see " << logPath();
    for (const char* shot :
         {"01_loading.png", "02_consent.png", "03_nickname.png", "05_gauge.png", "06_title.png",
          "07_opening.png", "08_tutorial.png", "09_tutorial_second.png", "10_room_bars.png",
          "11_exit_confirmation.png", "12_casino.png"})
        EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / shot)) << shot;
    EXPECT_EQ(server->requestsTo("api/create_user.php").size(), 1u);
}

TEST_F(DemoScriptTest, StrictRoadFailsWhenTheGameMissesASound) {
    const std::filesystem::path assets = dir_ / "assets";
    std::filesystem::copy(ZEL_ASSET_ROOT, assets, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(assets / "sound" / "se" / "infl.mp3"));
    EXPECT_EQ(runRoad("--assets " + assets.string()), 1);
    EXPECT_NE(log().find("missing sound infl.mp3"), std::string::npos) << log();
}

TEST_F(DemoScriptTest, WorkRoadEarnsADoublePayWithWingsBoughtOnTheWay) {
    EXPECT_EQ(runRoad("", "work.script"), 0) << "see " << logPath();
    for (const char* shot :
         {"03_work_start.png", "05_work_running.png", "06_wife_taps.png", "09_shop_confirm.png",
          "13_wing_packs.png", "16_item_question.png", "17_pay.png", "18_room.png"})
        EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / shot)) << shot;
    EXPECT_EQ(server->requestsTo("api/gettime.php").size(), 3u);  // start-up and two work scenes
}
