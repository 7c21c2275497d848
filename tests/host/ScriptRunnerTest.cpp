// The headless runner's state commands and checks, in process: scripts parsed with their
// errors by line, save data written through the game's accessors and checked back, the
// seed of every generator, labels and nodes found in the running scene.
#include <gtest/gtest.h>

#include <memory>

#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "host/common/ScriptRunner.h"
#include "state/Util.h"
#include "state/VisitorData.h"
#include "tests/support/Harness.h"
#include "ui/Fonts.h"

using namespace engine;
using host::ScriptRunner;
using testing_support::Harness;

namespace {

// Runs small scripts in process and compares their exit codes with the state they leave behind.
// The fixture opens the game's database and starts an empty scene; run() then builds a new runner
// whose first callback steps the harness by one frame, so a script acts on whatever scene the
// harness ran last. Tests prepare the save or the scene first, call run(), and then read the
// outcome through Util, KeyValueStore or the runner kept in runner_. The store is a singleton
// shared by the whole process, so the destructor drops it to keep values out of the next test.
class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        // Members are built before this body runs, so the harness already exists when the database
        // is opened and the scene is started.
        Util::init_db();
        harness_.run(Scene::create());
    }
    // The body runs before the members are destroyed, so the store goes while the harness still
    // stands.
    ~ScriptRunnerTest() override { KeyValueStore::destroyInstance(); }

    // Parses and runs a script; the exit code, kExitBadScript when it does not parse.
    int run(const std::string& script, bool layoutStrict = false) {
        // The second callback accepts any string and does nothing, so a step that relies on it
        // cannot fail for want of a real file.
        runner_ = std::make_unique<ScriptRunner>([this] { harness_.frames(1); },
                                                 [](const std::string&) { return true; });
        runner_->setLayoutStrict(layoutStrict);
        // A script that does not parse is not run at all, and its own exit code keeps a typing
        // slip in a test apart from a step that failed.
        if (!runner_->parse(script)) return ScriptRunner::kExitBadScript;
        return runner_->run(harness_.writableDir());
    }

    Harness harness_;
    // Outlives run() so that tests can still ask for layoutReports(). Declared after harness_, it
    // is destroyed first, while the harness its callback steps still exists.
    std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(ScriptRunnerTest, BadLinesAreNamedByTheirLineNumber) {
    // The lines cover absent and surplus arguments, unknown names, a negative seed, and numbers
    // that are not plain integers: a fraction, hexadecimal, and 99999999999, which is above the
    // 32-bit limit of 2147483647.
    const char* bad[] = {
        "set",
        "set money abc",
        "set money 99999999999",
        "set nothing 3",
        "set int onlyname",
        "set key onlyname",
        "set item 1",
        "set cleared",
        "seed -1",
        "seed 1 2",
        "expect-state money",
        "expect-state foo 1",
        "expect-int a b",
        "expect-key onlyname",
        "expect-item 1 x",
        "expect-text",
        "expect-node",
        "expect-no-node a b",
        "key space",
        "set money 1.5",
        "expect-state money 0x10",
        "expect-layout now",
    };
    for (const char* line : bad) {
        ScriptRunner runner([] {}, [](const std::string&) { return true; });
        EXPECT_FALSE(runner.parse(std::string("wait 0\n# fine\n") + line + "\n")) << line;
        // Exactly one error is expected, and the assertion stops the test before errors()[0] could
        // be read from an empty list.
        ASSERT_EQ(runner.errors().size(), 1u) << line;
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix test.
        EXPECT_EQ(runner.errors()[0].rfind("line 3: ", 0), 0u) << runner.errors()[0];
    }
}

TEST_F(ScriptRunnerTest, StatusSetsNeedARegisteredPlayer) {
    // No player has been registered here, so the line parses but fails when it runs. The integer
    // and the item below have no such need and succeed in the same state.
    EXPECT_EQ(run("set money 10\n"), ScriptRunner::kExitFailed);
    EXPECT_EQ(run("set int tutorial9 1\nset item 101 2\nexpect-item 101 2\n"),
              ScriptRunner::kExitOk);
}

TEST_F(ScriptRunnerTest, SetsWriteTheSaveAndChecksReadItBack) {
    Util::initUserStatus(7, "uuid-7", "tester");
    // The slot_no value is written with an extra blank in front and one behind, yet is expected
    // back without them, while the blank inside it stays. Item 102 and the key absent are not set
    // by the script: they must read as 0 and false.
    const std::string script =
        "set money 120000\nset debt 5000000\nset wings 30\nset level 3\nset actions 6\n"
        "set clears 2\nset streak 4\nset int tutorial9 1\nset item 101 3\nset cleared 2\n"
        "set key isHensai true\nset key hensai_money -250\nset key slot_no  夜の スロット \n"
        "expect-state money 120000\nexpect-state debt 5000000\nexpect-state wings 30\n"
        "expect-state level 3\nexpect-state actions 6\nexpect-state clears 2\nexpect-state streak "
        "4\n"
        "expect-int tutorial9 1\nexpect-item 101 3\nexpect-item 102 0\nexpect-key isHensai true\n"
        "expect-key hensai_money -250\nexpect-key slot_no 夜の スロット\nexpect-key absent false\n";
    EXPECT_EQ(run(script), ScriptRunner::kExitOk);
    // Reading through the game's own accessors as well means a mistake shared by a set and its
    // matching check would still show.
    EXPECT_EQ(Util::getMoney(), 120000);
    EXPECT_EQ(Util::getSyakin(), 5000000);
    EXPECT_EQ(Util::getRenzokuHensai(), 4);
    EXPECT_EQ(Util::getUserItemNum(101), 3);
    EXPECT_TRUE(Util::isClearLevel(2));
    // Setting the level to 3 does not mark it as cleared; "set cleared 2" touches level 2.
    EXPECT_FALSE(Util::isClearLevel(3));
    KeyValueStore* store = KeyValueStore::getInstance();
    EXPECT_TRUE(store->getBoolForKey("isHensai"));
    EXPECT_EQ(store->getIntegerForKey("hensai_money"), -250);
    EXPECT_EQ(store->getStringForKey("slot_no"), "夜の スロット");
}

TEST_F(ScriptRunnerTest, EachCheckThatDoesNotHoldFailsTheRun) {
    // The script sets money to 2 and slot_no to seven, so the first and last checks meet a
    // different value; the other four ask for things this test does not set.
    const char* failing[] = {
        "expect-state money 1",     "expect-int tutorial9 2",    "expect-item 101 1",
        "expect-key isHensai true", "expect-key hensai_money 3", "expect-key slot_no other",
    };
    Util::initUserStatus(7, "uuid-7", "tester");
    for (const char* check : failing)
        EXPECT_EQ(run(std::string("set money 2\nset key slot_no seven\n") + check + "\n"),
                  ScriptRunner::kExitFailed)
            << check;
}

TEST_F(ScriptRunnerTest, SeedRepeatsTheSharedDrawsAndTheMasterDataPicks) {
    // Reseeds and then takes twelve rounds of mixed draws. Since the kinds are interleaved in one
    // list, a generator left out of the seeding would make two lists differ.
    auto draws = [this] {
        EXPECT_EQ(run("seed 77\n"), ScriptRunner::kExitOk);
        std::vector<std::string> seen;
        for (int i = 0; i < 12; ++i) {
            seen.push_back(std::to_string(Util::getRand(0, 1000000)));
            seen.push_back(Util::getWifeTalk(1));
            for (const std::string& talk : Util::getRouletteTalkData()) seen.push_back(talk);
            // A null visitor adds nothing to the list. Otherwise the number is read before
            // release() gives up the reference held here.
            if (VisitorData* visitor = Util::getVisitorData(1)) {
                seen.push_back(std::to_string(visitor->getNo()));
                visitor->release();
            }
        }
        return seen;
    };
    const auto first = draws();
    EXPECT_EQ(draws(), first);
    EXPECT_EQ(run("seed 78\n"), ScriptRunner::kExitOk);
    // first[0] is the first number drawn after seed 77, so it is compared with the first draw
    // after seed 78, at the same position in the sequence.
    EXPECT_NE(Util::getRand(0, 1000000), std::stoi(first[0]));
}

TEST_F(ScriptRunnerTest, TextAndNodeChecksSeeOnlyTheVisibleTree) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->addChild(Label::createWithTTF("所持金\n¥1,000", Fonts::kGame, 16));
    Label* hidden = Label::createWithTTF("secret", Fonts::kGame, 16);
    hidden->setName("hiddenLabel");
    hidden->setVisible(false);
    layer->addChild(hidden);
    Sprite* coin = Sprite::create();
    coin->setName("coin");
    layer->addChild(coin);
    // Set before the next sprite is created, so that its picture is looked up with this resolution
    // order.
    FileUtils::getInstance()->setSearchResolutionsOrder({"HD"});
    layer->addChild(Sprite::create("demo_popup.png"));
    // Replaces the fixture's empty scene once the tree is complete; the checks below search this
    // one.
    harness_.run(scene);

    struct Case {
        const char* check;
        int exitCode;
    };
    // A node can be found by its name, by its class with or without the namespace, or by its
    // picture. The hidden label gives opposite results for expect-node and expect-no-node, so
    // hidden counts as not there.
    const Case cases[] = {
        {"expect-text ¥1,000", ScriptRunner::kExitOk},
        {"expect-text 所持金¥1,000", ScriptRunner::kExitOk},  // line breaks left out
        {"expect-text secret", ScriptRunner::kExitFailed},
        {"expect-text ¥2,000", ScriptRunner::kExitFailed},
        {"expect-node coin", ScriptRunner::kExitOk},
        {"expect-node Sprite", ScriptRunner::kExitOk},
        {"expect-node engine::Label", ScriptRunner::kExitOk},
        {"expect-node demo_popup.png", ScriptRunner::kExitOk},  // by its picture
        {"expect-node demo_button.png", ScriptRunner::kExitFailed},
        {"expect-node hiddenLabel", ScriptRunner::kExitFailed},
        {"expect-no-node hiddenLabel", ScriptRunner::kExitOk},
        {"expect-no-node coin", ScriptRunner::kExitFailed},
        {"expect-no-node EditBox", ScriptRunner::kExitOk},
    };
    for (const Case& c : cases) EXPECT_EQ(run(std::string(c.check) + "\n"), c.exitCode) << c.check;
}

TEST_F(ScriptRunnerTest, ALayoutReportFailsExpectLayoutAlwaysAndAShotOnlyWhenStrict) {
    Scene* scene = Scene::create();
    // Labels share x = 160, so the y value alone decides whether two of them collide.
    auto addLabel = [scene](const char* text, float y) {
        Label* label = Label::createWithTTF(text, Fonts::kGame, 16);
        label->setPosition(160, y);
        scene->addChild(label);
    };
    addLabel("止まった場所", 250);
    harness_.run(scene);
    EXPECT_EQ(run("expect-layout\nshot a.png\n", true), ScriptRunner::kExitOk);
    EXPECT_EQ(runner_->layoutReports(), 0);

    // Only 6 units below the first label (250 against 244) with text of size 16, so the two
    // overlap and give one report.
    addLabel("配当2倍", 244);
    EXPECT_EQ(run("expect-layout\n"), ScriptRunner::kExitFailed);
    // Without strictness the shot still counts the report but does not fail the run.
    EXPECT_EQ(run("shot a.png\n"), ScriptRunner::kExitOk);
    EXPECT_EQ(runner_->layoutReports(), 1);
    EXPECT_EQ(run("shot a.png\nshot b.png\n", true), ScriptRunner::kExitFailed);
    // The count belongs to one runner and run() makes a new one, so this is 2 for the two shots
    // and not 3. It also shows that a strict run goes on to the second shot after the first has
    // reported.
    EXPECT_EQ(runner_->layoutReports(), 2);
}

}  // namespace
