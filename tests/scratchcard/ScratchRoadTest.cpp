// The shipped scratch-card road through the headless runner under --strict, against an
// in-process stand-in server: the card arriving in the room, an area half scratched, the
// result and the room after it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/StandInServerFixture.h"

class ScratchRoadTest : public StandInServerFixture {};

TEST_F(ScratchRoadTest, TheCardComesIntoTheRoomPaysAndLeadsBackToTheRoom) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("zelvorin-scratch-road-" + std::to_string(server->port()));
    fs::remove_all(dir);
    fs::create_directories(dir / "writable");
    const fs::path log = dir / "log.txt";
    const std::string command =
        "ZEL_GAME_API_SERVER=" + server->baseUrl() + " ZEL_PROMO_SERVER=" + server->promoUrl() +
        " ZEL_WRITABLE_DIR=" + (dir / "writable").string() + " " ZEL_BINARY_DIR
        "/zelvorin-headless --strict --script " ZEL_SOURCE_DIR "/assets/scratch.script --out " +
        (dir / "out").string() + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see " << log;
    for (const char* shot :
         {"01_card.png", "02_half_scratched.png", "03_result.png", "04_room_after.png"})
        EXPECT_TRUE(fs::exists(dir / "out" / shot)) << shot;
    if (!HasFailure()) fs::remove_all(dir);
}
