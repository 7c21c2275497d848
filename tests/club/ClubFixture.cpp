#include "tests/club/ClubFixture.h"

#include <ctime>

#include "club/KyabaFloorScene.h"
#include "club/KyabaScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"

using namespace engine;

void ClubFixture::SetUp() {
    GameFixture::SetUp();
    pinNoon(kToday);
    useSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "kyaba_parts1.plist", "ending1.plist"});
    auto backend = std::make_unique<RecordingAudioBackend>();
    audio = backend.get();
    Audio::getInstance()->setBackend(std::move(backend));
    startRegistered(kUno);
    ASSERT_TRUE(waitForIdleNetwork());
    server->clearRequests();
    Util::setLevel(5);
    Util::setMoney(30000);
    Util::setActionCount(0);
    for (const char* seen : {"tutorial11", "tutorial12", "tutorial14", "tutorial32"})
        Util::setUserDefaultInt(seen, 1);
    // Yesterday's club data is current: hostess 3 is club 1's number one.
    Util::setKyabaYesterdayNo1(1, 3, 1000, kYesterday, 1);
    Util::setCurrentScene(3);
    java->clearRecords();
}

void ClubFixture::TearDown() {
    Audio::getInstance()->setBackend(nullptr);
    Clock::reset();
    GameFixture::TearDown();
}

KyabaScene* ClubFixture::runEntrance() {
    harness->run(KyabaScene::createScene());
    return layer<KyabaScene>();
}

KyabaScene* ClubFixture::runList(int club) {
    KyabaScene* entrance = runEntrance();
    if (entrance) entrance->showList(club);
    harness->frames(1);
    return entrance;
}

KyabaFloorScene* ClubFixture::runTable(int kyabaNo) {
    store()->setIntegerForKey("kyaba_no", kyabaNo);
    harness->run(KyabaFloorScene::createScene());
    return layer<KyabaFloorScene>();
}

Node* ClubFixture::background() const {
    Scene* scene = harness->runningScene();
    Node* own = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    return own ? own->getChildByTag(1) : nullptr;
}

void ClubFixture::collect(Node* root, const std::function<void(Node*)>& visit) {
    if (!root) return;
    visit(root);
    root->sortChildren();
    for (Node* child : root->getChildren()) collect(child, visit);
}

std::vector<std::string> ClubFixture::labelTexts(Node* root) {
    std::vector<std::string> texts;
    for (Label* label : all<Label>(root)) texts.push_back(label->getString());
    return texts;
}

bool ClubFixture::hasText(Node* root, const std::string& text) {
    for (const std::string& shown : labelTexts(root))
        if (shown == text) return true;
    return false;
}

MenuItem* ClubFixture::itemOfFrame(Node* root, const std::string& frame) {
    SpriteFrame* wanted = SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    if (!wanted) return nullptr;
    for (MenuItemSprite* item : all<MenuItemSprite>(root)) {
        auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
        if (normal && normal->isFrameDisplayed(wanted)) return item;
    }
    return nullptr;
}

void ClubFixture::tapFrame(const std::string& frame) {
    MenuItem* item = itemOfFrame(harness->runningScene(), frame);
    ASSERT_NE(item, nullptr) << frame;
    harness->tap(item);
}

std::string ClubFixture::text(const std::string& table, int key) {
    return Util::getText(table).get(key);
}

size_t ClubFixture::effects(const std::string& name) const {
    size_t n = 0;
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos) ++n;
    return n;
}
