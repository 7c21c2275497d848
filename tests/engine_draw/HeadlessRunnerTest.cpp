// The headless runner as a program: scripts in, exit codes and screenshots out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace draw_test {
namespace {

struct RunCase {
    // Becomes part of the test's name and of the directory's, so it must be unique and hold only
    // letters and digits.
    const char* name;
    const char* script;
    // In the cases below 0 means the script ran and its checks held, 1 that a check failed or a
    // key or text had no focused box, and 2 that the script itself was refused.
    int exitCode;
    const char* shot;  // file expected in the output directory, or null
};

class HeadlessRunnerTest : public ::testing::TestWithParam<RunCase> {
protected:
    void SetUp() override {
        // The case name and process id keep parallel runs apart. Removing the directory first
        // clears what an earlier run with the same id may have left, so an old screenshot cannot
        // satisfy a check.
        dir_ = std::filesystem::temp_directory_path() /
               ("zelvorin-headless-" + std::string(GetParam().name) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_P(HeadlessRunnerTest, ExitCodeAndShots) {
    const RunCase& c = GetParam();
    const std::filesystem::path program = std::filesystem::path(ZEL_BINARY_DIR) / "zelvorin-headless";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    const auto script = dir_ / "play.script";
    // The stream is a temporary, closed at the end of this statement, so the script is fully on
    // disk before the program starts.
    std::ofstream(script) << c.script;
    const std::string command = program.string() + " --demo --strict --device 320x480 --script " + script.string() + " --out " +
                                (dir_ / "out").string() + " >/dev/null 2>&1";
    // system returns a wait status rather than the exit code, so the code may be taken out only
    // once WIFEXITED holds.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    if (c.shot) {
        EXPECT_TRUE(std::filesystem::exists(dir_ / "out" / c.shot));
        // The size limit rules out an empty or barely started picture; what it shows is not
        // checked.
        EXPECT_GT(std::filesystem::file_size(dir_ / "out" / c.shot), 1000u);
    }
}

// wrongScene wants b.png as well as exit code 1, so a failed check must not stop the commands
// after it. dragKeyType shows that backspace takes a whole character, though each kana is three
// bytes in UTF-8: five kana lose the last and わ replaces it. It also shows that the space before #
// is not typed, or backspace would remove that space and leave は in the text.
INSTANTIATE_TEST_SUITE_P(
    Scripts, HeadlessRunnerTest,
    ::testing::Values(
        RunCase{"demo", "# comment\nwait 0.5\nexpect-scene DemoScene\ntap 160 70 # the button\nshot a.png\nquit\n", 0,
                "a.png"},
        RunCase{"wrongScene", "wait 0.1\nexpect-scene TitleScene\nshot b.png\n", 1, "b.png"},
        RunCase{"unknownCommand", "wait 0.1\njump 3\n", 2, nullptr},
        RunCase{"badNumber", "tap 10 abc\n", 2, nullptr},
        RunCase{"shotOutsideOut", "shot ../escape.png\n", 2, nullptr},
        RunCase{"dragKeyType",
                "drag 10 10 200 200 0.2\ntap 160 120 # the name box\ntype こんにちは # a comment\nkey backspace\n"
                "type わ\nexpect-text こんにちわ\nkey return\n"
                "key back\nwait 1\n",
                0, nullptr},
        RunCase{"typeWithNoBoxFocused", "wait 0.1\ntype abc\n", 1, nullptr},
        RunCase{"returnWithNoBoxFocused", "wait 0.1\nkey return\n", 1, nullptr},
        RunCase{"backspaceWithNoBoxFocused", "wait 0.1\nkey backspace\n", 1, nullptr},
        RunCase{"nodeChecks", "wait 0.1\nexpect-node DemoScene\nexpect-node EditBox\nexpect-no-node TitleScene\n", 0,
                nullptr},
        RunCase{"nodeCheckFails", "wait 0.1\nexpect-node TitleScene\n", 1, nullptr},
        RunCase{"badKey", "key enter\n", 2, nullptr}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// Holds the help text to the options and commands listed below, so renaming or dropping one of
// them has to be matched here.
TEST(HeadlessRunnerHelp, ListsTheOptionsAndEveryScriptCommand) {
    const std::filesystem::path program = std::filesystem::path(ZEL_BINARY_DIR) / "zelvorin-headless";
    FILE* pipe = ::popen((program.string() + " --help").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    // A line longer than 255 characters arrives in pieces, which are joined in out, so a word
    // split between two reads is still found.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // pclose also returns a wait status, and 0 means the program exited by itself with code 0.
    EXPECT_EQ(::pclose(pipe), 0);
    for (const char* word : {"--strict", "--writable", "set money|debt", "set key", "set item", "set cleared",
                             "seed N", "backspace", "expect-state", "expect-int", "expect-key", "expect-item",
                             "expect-text", "expect-node", "expect-no-node"})
        EXPECT_NE(out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace draw_test
