// Fixture of the road tests: a shipped headless script run by the headless runner under
// --strict, with the game pointed at an in-process stand-in server, in a fresh temporary
// writable directory (kept when the test fails, with the runner's log and the shots).
// Header only: the including test program defines ZEL_BINARY_DIR and ZEL_SOURCE_DIR.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/StandInServerFixture.h"

class RoadFixture : public StandInServerFixture {
protected:
    void SetUp() override {
        StandInServerFixture::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("zelvorin-road-" + std::to_string(server->port()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "writable");
    }
    void TearDown() override {
        if (!HasFailure()) std::filesystem::remove_all(dir_);
        StandInServerFixture::TearDown();
    }

    // Runs assets/<script> with --strict, signing and asking with the stand-in server's salt and
    // access key; the runner's exit code.
    int runRoad(const std::string& script, const std::string& extraOptions = "") {
        const std::filesystem::path program =
            std::filesystem::path(ZEL_BINARY_DIR) / "zelvorin-headless";
        EXPECT_TRUE(std::filesystem::exists(program)) << program;
        const std::string command =
            "ZEL_GAME_API_SERVER=" + server->baseUrl() + " ZEL_PROMO_SERVER=" + server->promoUrl() +
            " ZEL_UPLOAD_SALT=" + kUploadSalt + " ZEL_PROMO_ACCESS_KEY=" + kPromoKey +
            " ZEL_WRITABLE_DIR=" + (dir_ / "writable").string() + " " + program.string() +
            " --strict " + extraOptions + " --script " ZEL_SOURCE_DIR "/assets/" + script +
            " --out " + outDir().string() + " >" + logPath().string() + " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status));
        return WEXITSTATUS(status);
    }
    std::filesystem::path outDir() const { return dir_ / "out"; }
    std::filesystem::path logPath() const { return dir_ / "log.txt"; }
    std::string log() const {
        std::ifstream in(logPath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dir_;  // the run's directory
};
