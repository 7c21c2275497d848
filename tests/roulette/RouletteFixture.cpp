#include "tests/roulette/RouletteFixture.h"

#include <algorithm>
#include <ctime>
#include <functional>

#include "casino/roulette/RouletteDummyScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/MessageLayer.h"

using namespace engine;

void RouletteFixture::SetUp() {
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
    for (const char* sheet : {"pre_parts.plist", "parts1.plist", "parts2.plist", "items1.plist",
                              "ending1.plist", "kyaba_parts1.plist"})
        frames->addSpriteFramesWithFile(sheet);
    auto backend = std::make_unique<RecordingAudioBackend>();
    audio = backend.get();
    Audio::getInstance()->setBackend(std::move(backend));
    startRegistered();
    ASSERT_TRUE(waitForIdleNetwork());
    Util::setMoney(kStartMoney);
    Util::setActionCount(0);
    // Yesterday's club data is current, so no refresh is asked for.
    Util::setKyabaYesterdayNo1(1, 3, 1000, kYesterday, 1);
    java->clearRecords();
}

void RouletteFixture::TearDown() {
    Audio::getInstance()->setBackend(nullptr);
    Clock::reset();
    GameFixture::TearDown();
}

RouletteScene* RouletteFixture::open() {
    harness->run(RouletteDummyScene::createScene());  // as the casino opens it
    harness->frames(1);
    return running();
}

RouletteScene* RouletteFixture::running() const {
    Scene* scene = harness->runningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<RouletteScene*>(scene->getChildren().front());
}

Node* RouletteFixture::view(const std::string& path) const {
    RouletteScene* scene = running();
    Node* node = scene ? scene->getChildByTag(RouletteScene::kTagView) : nullptr;
    size_t start = 0;
    while (node && start < path.size()) {
        const size_t slash = path.find('/', start);
        const std::string tag = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = node->getChildByTag(std::stoi(tag));
        start = slash == std::string::npos ? path.size() : slash + 1;
    }
    return node;
}

void RouletteFixture::chooseTable(int table) {
    Node* menu = view(std::to_string(RouletteScene::kTagTableMenuFirst + table - 1));
    ASSERT_NE(menu, nullptr);
    harness->tap(menu->getChildByTag(RouletteScene::kTagTableButton));
    harness->advance(0.5f);
}

RouletteScene* RouletteFixture::openBoard(int table, bool firstGame) {
    const int done = firstGame ? 0 : 1;
    for (const char* flag : {"tutorial3", "tutorial4", "tutorial5"}) Util::setUserDefaultInt(flag, done);
    RouletteScene* scene = open();
    if (firstGame) finishTutorial();
    chooseTable(table);
    return scene;
}

void RouletteFixture::tapArea(Node* area) {
    harness->tap(area);
    harness->advance(0.2f);
}

Node* RouletteFixture::entryPanel() const {
    return view(std::to_string(RouletteScene::kTagPopup) + "/" + std::to_string(RouletteScene::kTagPanel));
}

void RouletteFixture::enterChips(const std::string& text, int button) {
    Node* panel = entryPanel();
    ASSERT_NE(panel, nullptr);
    auto* box = dynamic_cast<EditBox*>(panel->getChildByTag(RouletteScene::kTagEntryBox));
    ASSERT_NE(box, nullptr);
    box->setText(text);
    const std::vector<MenuItem*> items = menuItems(panel);
    ASSERT_EQ(items.size(), 2u);
    harness->tap(items[button]);
}

std::string RouletteFixture::entryError() const {
    Node* panel = entryPanel();
    auto* error = panel ? dynamic_cast<Label*>(panel->getChildByTag(RouletteScene::kTagEntryError)) : nullptr;
    return error ? error->getString() : "<none>";
}

std::vector<MenuItem*> RouletteFixture::menuItems(Node* node) {
    std::vector<MenuItem*> items;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n) return;
        if (auto* item = dynamic_cast<MenuItem*>(n)) items.push_back(item);
        for (Node* child : n->getChildren()) walk(child);
    };
    walk(node);
    return items;
}

std::vector<std::string> RouletteFixture::labelTexts(Node* node) {
    std::vector<std::string> texts;
    if (!node) return texts;
    if (auto* label = dynamic_cast<Label*>(node)) texts.push_back(label->getString());
    for (Node* child : node->getChildren())
        for (const std::string& t : labelTexts(child)) texts.push_back(t);
    return texts;
}

std::string RouletteFixture::text(int key) { return Util::getText("roulettetext").get(key); }

size_t RouletteFixture::effects(const std::string& name) const {
    size_t n = 0;
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos) ++n;
    return n;
}

size_t RouletteFixture::commandCount(const std::string& word) const {
    const auto words = java->commandWords();
    return size_t(std::count(words.begin(), words.end(), word));
}

bool RouletteFixture::hasFrame(const std::string& name) {
    return SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
}

void RouletteFixture::finishTutorial() {
    std::function<MessageLayer*(Node*)> find = [&](Node* n) -> MessageLayer* {
        if (!n) return nullptr;
        if (auto* m = dynamic_cast<MessageLayer*>(n)) return m;
        for (Node* child : n->getChildren())
            if (MessageLayer* m = find(child)) return m;
        return nullptr;
    };
    for (int i = 0; i < 30; ++i) {
        MessageLayer* message = find(harness->runningScene());
        if (!message) return;
        if (!message->isClosing()) harness->tap(message->getChildByTag(MessageLayer::kWindowTag));
        harness->advance(0.8f);
    }
    ADD_FAILURE() << "the tutorial window stayed";
}
