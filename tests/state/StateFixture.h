// A fresh writable directory and asset tree per test: the save files, the key-value store
// and the sample master data live there; the wall clock is restored after each test.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class StateFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the asset root (folders created).
    void writeAsset(const std::string& name, const std::string& bytes);
    // A small master-data database made here, written as the asset "data.db".
    void writeSampleMasterData();
    std::string readFile(const std::string& path) const;
    std::string writablePath() const { return writable_; }

    // One query on "app.db": the first column of each row as text.
    std::vector<std::string> query(const std::string& sql) const;
    // Runs statements on "app.db" through a connection of its own, as another program would.
    void execute(const std::string& sql) const;
    // Pins the wall clock at a local date and time.
    static time_t pinLocal(int year, int month, int day, int hour = 12, int minute = 0);

private:
    std::string root_;      // temporary directory of the test
    std::string writable_;  // writable path, with '/'
    std::string assets_;    // asset root, with '/'
    std::string savedWritable_;
    std::string savedAssets_;
    std::vector<std::string> savedOrder_;
};
