// The cookie jars' writer: save never waits for the disk, a newer text of a jar replaces
// one not yet written, flush and the destructor wait until every text is written.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/net/CookieJarWriter.h"

using engine::CookieJarWriter;

namespace {

// A disk that takes one write and then holds the next ones until released.
class HeldDisk {
public:
    CookieJarWriter::WriteFunction writer() {
        return [this](const std::string& path, const std::string& text) {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!writes_.empty()) {
                held_ = true;
                changed_.notify_all();
                changed_.wait(lock, [this] { return open_; });
            }
            writes_.emplace_back(path, text);
            changed_.notify_all();
            return true;
        };
    }
    bool waitUntilHolding() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return held_; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool waitForWrites(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5),
                                 [&] { return writes_.size() >= count; });
    }
    std::vector<std::pair<std::string, std::string>> writes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return writes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool held_ = false;  // a write waits for the release
    std::vector<std::pair<std::string, std::string>> writes_;
};

TEST(CookieJarWriterTest, SavesReturnWhileTheDiskWaitsAndOnlyTheNewestTextIsWritten) {
    HeldDisk disk;
    CookieJarWriter writer(disk.writer());
    writer.save("/jar", "a");
    ASSERT_TRUE(disk.waitForWrites(1));
    writer.save("/jar", "b");
    ASSERT_TRUE(disk.waitUntilHolding());  // the disk holds "b"
    writer.save("/jar", "c");
    writer.save("/other", "x");
    writer.save("/jar", "d");
    EXPECT_EQ(disk.writes().size(), 1u);
    disk.release();
    writer.flush();
    using Write = std::pair<std::string, std::string>;
    // "c" was replaced before the disk took it
    EXPECT_EQ(disk.writes(), (std::vector<Write>{{"/jar", "a"}, {"/jar", "b"}, {"/jar", "d"},
                                                 {"/other", "x"}}));
}

TEST(CookieJarWriterTest, TheEndWritesEveryJarLeft) {
    HeldDisk disk;
    std::thread opener;
    {
        CookieJarWriter writer(disk.writer());
        writer.save("/jar", "a");
        ASSERT_TRUE(disk.waitForWrites(1));
        writer.save("/jar", "b");
        ASSERT_TRUE(disk.waitUntilHolding());
        writer.save("/jar", "c");
        opener = std::thread([&disk] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            disk.release();
        });
    }  // the destructor waits for the held write
    opener.join();
    ASSERT_EQ(disk.writes().size(), 3u);
    EXPECT_EQ(disk.writes()[2].second, "c");
    CookieJarWriter idle(disk.writer());
    idle.flush();  // nothing handed over: no wait
}

}  // namespace
