#include "tests/slot/SlotFixture.h"

#include <algorithm>

#include "casino/slot/SlotScene.h"
#include "engine/audio/Audio.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"

using namespace engine;

void SlotFixture::SetUp() {
    GameFixture::SetUp();
    Director::getInstance()->setContentScaleFactor(2);
    FileUtils::getInstance()->setSearchResolutionsOrder(
        {"HD", "moc", "sound/bgm", "sound/se", "particle"});
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->removeSpriteFrames();
    for (const char* sheet : {"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist",
                              "items1.plist", "ending1.plist", "kyaba_parts1.plist"})
        frames->addSpriteFramesWithFile(sheet);
    auto backend = std::make_unique<RecordingAudioBackend>();
    audio = backend.get();
    Audio::getInstance()->setBackend(std::move(backend));
    startRegisteredAndSettle();
    Util::setMoney(100000);
    Util::setActionCount(0);
    for (const char* seen : {"tutorial8", "tutorial9", "tutorial34"})
        Util::setUserDefaultInt(seen, 1);
    java->clearRecords();
}

void SlotFixture::TearDown() {
    Audio::getInstance()->setBackend(nullptr);
    GameFixture::TearDown();
}

SlotPlayScene* SlotFixture::enterMachine(int slotNo, bool firstVisit) {
    if (firstVisit) Util::setUserDefaultInt("tutorial9", 0);
    KeyValueStore::getInstance()->setIntegerForKey("slot_no", slotNo);
    harness->run(SlotPlayScene::createScene());
    return machine();
}

Node* SlotFixture::runningLayer() const {
    Scene* scene = harness->runningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

SlotPlayScene* SlotFixture::machine() const {
    return dynamic_cast<SlotPlayScene*>(runningLayer());
}

SlotScene* SlotFixture::lobby() const {
    return dynamic_cast<SlotScene*>(runningLayer());
}

void SlotFixture::press(int tag) {
    Node* body = machine()->getChildByTag(SlotPlayScene::kTagBody);
    Node* menu = body->getChildByTag(SlotPlayScene::kTagButtonMenu);
    auto* item = dynamic_cast<MenuItem*>(menu->getChildByTag(tag));
    ASSERT_NE(item, nullptr) << "button " << tag;
    item->activate();
    harness->frames(1);
}

void SlotFixture::pressReturn() {
    Node* body = machine()->getChildByTag(SlotPlayScene::kTagBody);
    Node* menu = body->getChildByTag(SlotPlayScene::kTagBottomMenu);
    auto* item = dynamic_cast<MenuItem*>(menu->getChildByTag(SlotPlayScene::kTagReturnButton));
    ASSERT_NE(item, nullptr);
    item->activate();
    harness->frames(1);
}

void SlotFixture::spinAndSettle() {
    press(SlotPlayScene::kTagStart);
    for (int reel = 0; reel < kReelCount; ++reel) {
        harness->advance(0.3f);
        press(SlotPlayScene::kTagStopFirst + reel);
    }
    EXPECT_TRUE(settle());
}

bool SlotFixture::settle(float seconds) {
    return harness->advanceUntil([this] { return machine() && !machine()->isSpinning(); }, seconds);
}

size_t SlotFixture::effects(const std::string& name) const {
    size_t n = 0;
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos) ++n;
    return n;
}

size_t SlotFixture::loopedEffects(const std::string& name) const {
    size_t n = 0;
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos && entry.loop) ++n;
    return n;
}

size_t SlotFixture::commandCount(const std::string& word) const {
    const auto words = java->commandWords();
    return size_t(std::count(words.begin(), words.end(), word));
}

std::vector<std::string> SlotFixture::labelTexts(Node* node) {
    std::vector<std::string> texts;
    if (!node) return texts;
    if (auto* label = dynamic_cast<Label*>(node)) texts.push_back(label->getString());
    for (Node* child : node->getChildren())
        for (const std::string& t : labelTexts(child)) texts.push_back(t);
    return texts;
}

bool SlotFixture::hasText(Node* node, const std::string& text) {
    const auto texts = labelTexts(node);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string SlotFixture::slotText(int key) {
    return Util::getText("slottext").get(key);
}
