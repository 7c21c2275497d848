// Shared set-up of the master-data tests: a harness with its temporary writable directory,
// the built data.db copied there or a small database written by the test, and ownership
// helpers for the records the loaders hand out.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "tests/support/Harness.h"

// Takes over the caller's reference of a loaded record.
struct ReleaseRef {
    void operator()(engine::Ref* ref) const {
        if (ref) ref->release();
    }
};
template <typename T>
using Owned = std::unique_ptr<T, ReleaseRef>;

template <typename T>
Owned<T> own(T* record) {
    return Owned<T>(record);
}

template <typename T>
std::vector<Owned<T>> own(std::vector<T*> records) {
    std::vector<Owned<T>> owned;
    for (T* r : records) owned.emplace_back(r);
    return owned;
}

class MasterDataTest : public ::testing::Test {
protected:
    std::string dataDbPath() const { return harness.writableDir() + "data.db"; }
    std::string userDbPath() const { return harness.writableDir() + "app.db"; }

    void copyBuiltMasterData() {
        std::filesystem::copy_file(std::string(ZEL_ASSET_ROOT) + "/data.db", dataDbPath(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Runs SQL on a database of the writable directory (created when absent).
    static void exec(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(result, SQLITE_OK) << message;
    }
    void execData(const std::string& sql) { exec(dataDbPath(), sql); }

    testing_support::Harness harness;
};
