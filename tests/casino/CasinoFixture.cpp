#include "tests/casino/CasinoFixture.h"

#include <algorithm>
#include <ctime>
#include <functional>

#include "casino/BlackjackScene.h"
#include "casino/CasinoScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/MessageLayer.h"

using namespace engine;

void CasinoFixture::SetUp() {
    GameFixture::SetUp();
    std::tm noon{};
    noon.tm_year = kToday / 10000 - 1900;
    noon.tm_mon = kToday / 100 % 100 - 1;
    noon.tm_mday = kToday % 100;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    Clock::pin(std::mktime(&noon));
    Director::getInstance()->setContentScaleFactor(2);
    FileUtils::getInstance()->setSearchResolutionsOrder({"HD", "moc", "sound/bgm", "sound/se", "particle"});
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->removeSpriteFrames();
    for (const char* sheet : {"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist", "blackjack1.plist",
                              "ending1.plist", "kyaba_parts1.plist"})
        frames->addSpriteFramesWithFile(sheet);
    auto backend = std::make_unique<RecordingAudioBackend>();
    audio = backend.get();
    Audio::getInstance()->setBackend(std::move(backend));
    startRegistered();
    ASSERT_TRUE(waitForIdleNetwork());
    Util::setLevel(3);
    Util::setMoney(kStartMoney);
    Util::setActionCount(0);
    // Yesterday's club data is current, so no refresh is asked for.
    Util::setKyabaYesterdayNo1(1, 3, 1000, kYesterday, 1);
    for (const char* tutorial : {"tutorial2", "tutorial10", "tutorial18", "tutorial37"})
        Util::setUserDefaultInt(tutorial, 1);
    store()->setIntegerForKey("last_scratch_day", kToday);
    java->clearRecords();
}

void CasinoFixture::TearDown() {
    Audio::getInstance()->setBackend(nullptr);
    Clock::reset();
    GameFixture::TearDown();
}

CasinoScene* CasinoFixture::runHub() {
    harness->run(CasinoScene::createScene());
    return running<CasinoScene>();
}

BlackjackScene* CasinoFixture::runTable() {
    harness->run(BlackjackScene::createScene());
    return running<BlackjackScene>();
}

std::vector<MenuItem*> CasinoFixture::menuItems(Node* node) {
    std::vector<MenuItem*> items;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n) return;
        n->sortChildren();
        if (auto* item = dynamic_cast<MenuItem*>(n)) items.push_back(item);
        for (Node* child : n->getChildren()) walk(child);
    };
    walk(node);
    return items;
}

std::vector<std::string> CasinoFixture::labelTexts(Node* node) {
    std::vector<std::string> texts;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n) return;
        if (auto* label = dynamic_cast<Label*>(n)) texts.push_back(label->getString());
        for (Node* child : n->getChildren()) walk(child);
    };
    walk(node);
    return texts;
}

bool CasinoFixture::hasText(Node* node, const std::string& text) {
    const std::vector<std::string> texts = labelTexts(node);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void CasinoFixture::press(Node* item, float seconds) {
    ASSERT_NE(item, nullptr);
    harness->tap(item);
    harness->advance(seconds);
}

void CasinoFixture::readTutorial(Node* window) {
    RefPtr<Node> keep(window);
    for (int i = 0; i < 20 && window->getParent(); ++i) {
        harness->advance(0.8f);
        harness->tap(window->getChildByTag(MessageLayer::kWindowTag));
    }
    harness->advance(0.6f);
    EXPECT_EQ(window->getParent(), nullptr) << "the tutorial is still up";
}

size_t CasinoFixture::effects(const std::string& name) const {
    size_t n = 0;
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos) ++n;
    return n;
}

size_t CasinoFixture::commandCount(const std::string& word) const {
    const auto words = java->commandWords();
    return size_t(std::count(words.begin(), words.end(), word));
}
