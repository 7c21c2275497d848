/*
 * Runs the headless program as a separate process against the fixture's server and returns its
 * exit code. Each run gets its own directory for saved data, output and log, which is deleted only
 * if the test had no failure.
 */
#include "tests/support/RoadFixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void RoadFixture::SetUp() {
    StandInServerFixture::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("zelvorin-road-" + std::to_string(server->port()));
    // A failed run leaves its directory behind and a port number can come round again, so old
    // contents are cleared first.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "writable");
}

void RoadFixture::TearDown() {
    if (!HasFailure()) std::filesystem::remove_all(dir_);
    StandInServerFixture::TearDown();
}

int RoadFixture::runRoad(const std::string& script, const std::string& extraOptions) {
    const std::filesystem::path program = std::filesystem::path(ZEL_BINARY_DIR) / "zelvorin-headless";
    EXPECT_TRUE(std::filesystem::exists(program)) << program;
    // The leading assignments set environment variables for this one command. extraOptions is
    // split by the shell, so it can hold several options.
    const std::string command = "ZEL_GAME_API_SERVER=" + server->baseUrl() + " ZEL_PROMO_SERVER=" +
                                server->promoUrl() + " ZEL_WRITABLE_DIR=" + (dir_ / "writable").string() + " " +
                                program.string() + " --strict " + extraOptions + " --script " ZEL_SOURCE_DIR
                                "/assets/" + script + " --out " + outDir().string() + " >" + logPath().string() +
                                " 2>&1";
    // This blocks until the runner ends. The result is a wait status, from which WEXITSTATUS takes
    // the exit code.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status);
}

std::string RoadFixture::log() const {
    std::ifstream in(logPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
