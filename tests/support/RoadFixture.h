// Fixture for the shipped headless roads: an in-process stand-in server, a fresh directory
// for the save, the shots and the log, and the headless runner run on a road with --strict,
// the game pointed at the server.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/StandInServerFixture.h"

class RoadFixture : public StandInServerFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the road (a file name under assets/) with --strict; the runner's exit code.
    int runRoad(const std::string& script, const std::string& extraOptions = "");
    std::filesystem::path outDir() const { return dir_ / "out"; }
    std::filesystem::path logPath() const { return dir_ / "log.txt"; }
    std::string log() const;

    std::filesystem::path dir_;  // removed after a passing test
};
