/*
 * Checks how FileUtils finds, reads, replaces and removes files, using real directories on disk.
 * The fixture points the shared FileUtils at a scratch asset tree, and a second scratch directory
 * takes the written files. The lookup tests place files of the same name in several directories
 * and see which one wins. The write tests then provoke failures, from a missing directory to a
 * file-size limit, and check that the old content survives and that no extra entry stays behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "tests/engine_storage/TempDir.h"

using namespace engine;

namespace {

// Creates the missing parent directories first, because writeStringToFile does not. A failed
// ASSERT here leaves only this helper; the test that called it goes on, marked as failed.
void put(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, path)) << path;
}

// Counts files and directories directly inside dir without descending. The write tests use it to
// notice a temporary file left next to the target.
size_t entryCount(const std::string& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

// Points FileUtils at a scratch asset tree and restores the previous settings afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(assets.path().empty());
        savedRoot = files->getAssetRoot();
        savedOrder = files->getSearchResolutionsOrder();
        files->setAssetRoot(assets.path());
    }
    void TearDown() override {
        files->setAssetRoot(savedRoot);
        files->setSearchResolutionsOrder(savedOrder);
    }

    FileUtils* files = FileUtils::getInstance();
    TempDir assets;
    TempDir out;
    std::string savedRoot;
    std::vector<std::string> savedOrder;
};

}  // namespace

TEST_F(FileUtilsTest, SearchOrderFirstDirectoryWinsAndRootIsLast) {
    put(assets / "hd/both.png", "hd");
    put(assets / "sd/both.png", "sd");
    put(assets / "both.png", "root");
    put(assets / "sd/sdonly.png", "sd");
    put(assets / "rootonly.png", "root");
    put(assets / "hd/sub/deep.txt", "deep");
    // One name with a closing slash and one without: both forms must work.
    files->setSearchResolutionsOrder({"hd", "sd/"});

    EXPECT_EQ(files->getStringFromFile("both.png"), "hd");
    EXPECT_EQ(files->fullPathForFilename("both.png"), assets / "hd/both.png");
    EXPECT_EQ(files->getStringFromFile("sdonly.png"), "sd");
    EXPECT_EQ(files->getStringFromFile("rootonly.png"), "root");
    EXPECT_EQ(files->getStringFromFile("sub/deep.txt"), "deep");
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_FALSE(files->isFileExist("missing.png"));
    EXPECT_TRUE(files->isFileExist("sdonly.png"));
    // A directory can be found by name but is not a file to read.
    EXPECT_EQ(files->fullPathForFilename("sub"), assets / "hd/sub");
    // Found through the asset root, which is searched after the listed directories.
    EXPECT_EQ(files->fullPathForFilename("hd"), assets / "hd");
    EXPECT_FALSE(files->isFileExist("hd"));
    // Filled beforehand to show that a failed read empties the caller's buffer instead of leaving
    // old bytes in it.
    std::vector<uint8_t> data{1, 2, 3};
    EXPECT_FALSE(files->getDataFromFile("hd", data));
    EXPECT_TRUE(data.empty());

    files->setSearchResolutionsOrder({"sd"});
    EXPECT_EQ(files->getStringFromFile("both.png"), "sd");
    files->setSearchResolutionsOrder({});
    EXPECT_EQ(files->getStringFromFile("both.png"), "root");
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsIs) {
    put(out / "abs.txt", "absolute");
    // The same path again below the asset root, with its leading slash cut off. A lookup that put
    // the root in front of absolute names would read "shadow".
    put(assets / (out / "abs.txt").substr(1), "shadow");
    EXPECT_EQ(files->fullPathForFilename(out / "abs.txt"), out / "abs.txt");
    EXPECT_EQ(files->getStringFromFile(out / "abs.txt"), "absolute");
    EXPECT_EQ(files->getStringFromFile(out / "none.txt"), "");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithSlash) {
    const std::string saved = files->getWritablePath();
    files->setWritablePath(out / "a/b");
    EXPECT_EQ(files->getWritablePath(), out / "a/b/");
    EXPECT_TRUE(std::filesystem::is_directory(out / "a/b"));
    files->setWritablePath(saved);
}

TEST_F(FileUtilsTest, WriteReplacesWholeFileAndLeavesNoTemporary) {
    const std::string target = out / "save.bin";
    std::vector<uint8_t> bytes(300000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
    ASSERT_TRUE(files->writeDataToFile(bytes, target));
    EXPECT_EQ(files->getDataFromFile(target), bytes);
    // Five bytes over 300000: had the old file been overwritten without being shortened, its tail
    // would still follow the new text.
    ASSERT_TRUE(files->writeStringToFile("short", target));
    EXPECT_EQ(files->getStringFromFile(target), "short");
    ASSERT_TRUE(files->writeStringToFile("", target));
    EXPECT_TRUE(files->isFileExist(target));
    EXPECT_EQ(files->getStringFromFile(target), "");
    EXPECT_EQ(entryCount(out.path()), 1u);

    EXPECT_TRUE(files->removeFile(target));
    EXPECT_FALSE(files->isFileExist(target));
    EXPECT_FALSE(files->removeFile(target));
}

TEST_F(FileUtilsTest, FailedWritesKeepTheOldFile) {
    const std::string target = out / "keep.txt";
    put(target, "old content");
    std::filesystem::create_directory(out / "adir");

    // Four targets that cannot be written: an existing directory, a file in a missing directory, a
    // name ending in a slash and an empty name.
    EXPECT_FALSE(files->writeStringToFile("new", out / "adir"));
    EXPECT_TRUE(std::filesystem::is_directory(out / "adir"));
    EXPECT_FALSE(files->writeStringToFile("new", out / "nodir/file.txt"));
    EXPECT_FALSE(files->writeStringToFile("new", out / "sub/"));
    EXPECT_FALSE(files->writeStringToFile("new", ""));

    if (geteuid() != 0) {  // root writes into read-only directories anyway
        // Mode 0555 forbids new entries in the directory, yet keep.txt itself stays writable.
        // Writing straight into the old file would therefore succeed and lose its content. The
        // mode is restored afterwards so the directory can be cleaned up.
        ASSERT_EQ(chmod(out.path().c_str(), 0555), 0);
        EXPECT_FALSE(files->writeStringToFile("new content", target));
        ASSERT_EQ(chmod(out.path().c_str(), 0755), 0);
    }
    EXPECT_EQ(files->getStringFromFile(target), "old content");
    // The two entries are keep.txt and adir.
    EXPECT_EQ(entryCount(out.path()), 2u);
}

TEST_F(FileUtilsTest, FullDiskLeavesOldFileAndNoTemporary) {
    // A file-size limit in a child process makes writes fail part-way, as a full disk does.
    const std::string target = out / "big.txt";
    put(target, "old content");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process at the limit. Ignored, it lets the write fail
        // with an error that FileUtils has to handle.
        signal(SIGXFSZ, SIG_IGN);
        // The limit of 4096 bytes is reached well inside the 100000 bytes written, and it binds
        // only the child.
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool wrote = files->writeStringToFile(std::string(100000, 'x'), target);
        // Ends the child at once, so it does not return into gtest and run TearDown and the
        // remaining tests a second time.
        _exit(wrote ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to judge, so that case is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as a success";
    EXPECT_EQ(files->getStringFromFile(target), "old content");
    EXPECT_EQ(entryCount(out.path()), 1u);
}
