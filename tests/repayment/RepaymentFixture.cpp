/*
 * Brings a registered player to a known state and drives the result scene the way a player would,
 * by taps and elapsed time. A test opens the scene through openResult, which passes its input in
 * the key-value store, and then moves on with nextLine and press. The finders look nodes up by tag
 * in the running scene on each call and give null, or an empty string, when the node is not there.
 */
#include "tests/repayment/RepaymentFixture.h"

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "repayment/HensaiResultScene.h"
#include "repayment/HensaiResultType.h"
#include "repayment/UpgradeLayer.h"
#include "state/Util.h"
#include "ui/LabelRPG.h"

using namespace engine;

void RepaymentFixture::SetUp() {
    GameFixture::SetUp();
    Clock::pin(kNow);
    useSheets({"parts1.plist", "parts2.plist", "ending1.plist", "parts3.plist", "parts4.plist",
               "parts5.plist"});
    audio = recordAudio();
    startRegistered();
    // Registration has to finish before the values below are set, or its replies could arrive in
    // the middle of a test.
    ASSERT_TRUE(waitForIdleNetwork());
    Util::setLevel(5);
    Util::setMoney(100000);
    Util::setSyakin(500000);
    Util::setGoldWing(2);
    Util::setActionCount(0);
    // Marks the choice's tutorial as seen, so that its message does not cover the buttons; the
    // tutorial's own test sets this back to 0.
    Util::setUserDefaultInt("tutorial21", 1);
    java->clearRecords();
}

void RepaymentFixture::TearDown() {
    Audio::getInstance()->setBackend(nullptr);
    Clock::reset();
    GameFixture::TearDown();
}

// The hand-over must be stored before the scene is created, because createScene takes no
// arguments.
HensaiResultScene* RepaymentFixture::openResult(int resultType, int paid) {
    store()->setIntegerForKey(HensaiKeys::kResult, resultType);
    store()->setIntegerForKey(HensaiKeys::kMoney, paid);
    harness->run(HensaiResultScene::createScene());
    return layer<HensaiResultScene>();
}

std::string RepaymentFixture::shownLine() const {
    auto* scene = layer<HensaiResultScene>();
    Node* bg = scene ? scene->getChildByTag(HensaiResultScene::kBackgroundTag) : nullptr;
    auto* label =
        bg ? dynamic_cast<LabelRPG*>(bg->getChildByTag(HensaiResultScene::kLineTag)) : nullptr;
    if (!label) return "";
    label->showAllMessage();
    return label->getString();
}

void RepaymentFixture::nextLine() {
    // The wait comes before the tap, so a call right after a new line appears is not lost to the
    // lock.
    harness->advance(HensaiResultScene::kTapLockSeconds);
    harness->tap(Vec2{160, 100});
}

std::vector<std::string> RepaymentFixture::texts(const std::string& table,
                                                 const std::vector<int>& keys) {
    const TextTable all = Util::getText(table);
    std::vector<std::string> out;
    for (int key : keys) out.push_back(all.get(key));
    return out;
}

size_t RepaymentFixture::effectCount() const {
    return audio->entriesOf(RecordingAudioBackend::Call::PlayEffect).size();
}

UpgradeLayer* RepaymentFixture::choice() const {
    auto* scene = layer<HensaiResultScene>();
    return scene ? dynamic_cast<UpgradeLayer*>(scene->getChildByTag(HensaiResultScene::kUpgradeTag))
                 : nullptr;
}

// Gives null if eight taps do not bring the choice up, so callers assert on the result. The last
// short advance lets work that the choice puts off to its next frame happen, such as the tutorial.
UpgradeLayer* RepaymentFixture::reachChoice(int level, int clears, int debt) {
    Util::setLevel(level);
    Util::setClearCount(clears);
    Util::setSyakin(debt);
    openResult(HensaiResultType::kPaidWithMoney, 50000);
    for (int tap = 0; tap < 8 && !choice(); ++tap) nextLine();
    harness->advance(0.1f);
    return choice();
}

void RepaymentFixture::press(const std::string& name) {
    Node* button = harness->findByName(name);
    // A failed assertion leaves this helper alone: the test is marked failed, but the caller
    // carries on with its next line.
    ASSERT_NE(button, nullptr) << name;
    harness->tap(button);
}
