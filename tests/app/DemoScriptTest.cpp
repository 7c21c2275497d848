// The shipped first-run script through the headless runner, with the game pointed at an
// in-process stand-in server: consent, nickname, registration, gauge, title.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/StandInServerFixture.h"

class DemoScriptTest : public StandInServerFixture {};

TEST_F(DemoScriptTest, FirstRunRoadEndsOnTheTitleWithAShotOfEachScreen) {
    const std::filesystem::path program = std::filesystem::path(ZEL_BINARY_DIR) / "zelvorin-headless";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zelvorin-demo-" + std::to_string(server->port()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "writable");
    const std::string command = "ZEL_GAME_API_SERVER=" + server->baseUrl() + " ZEL_PROMO_SERVER=" +
                                server->promoUrl() + " ZEL_WRITABLE_DIR=" + (dir / "writable").string() + " " +
                                program.string() + " --script " ZEL_SOURCE_DIR "/assets/demo.script --out " +
                                (dir / "out").string() + " >" + (dir / "log.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see " << (dir / "log.txt");
    for (const char* shot : {"01_loading.png", "02_consent.png", "03_nickname.png", "05_gauge.png", "06_title.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / "out" / shot)) << shot;
    EXPECT_EQ(server->requestsTo("api/create_user.php").size(), 1u);
    if (!HasFailure()) std::filesystem::remove_all(dir);
}
