#include "tests/bars/BarFixture.h"

#include <algorithm>
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/label/Label.h"
#include "engine/ui/Menu.h"
#include "ui/FooterMenuLayer.h"
#include "ui/HeaderMenuLayer.h"

using namespace engine;

void BarFixture::SetUp() {
    GameFixture::SetUp();
    pinNoon(kToday);
    useSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "kyaba_parts1.plist"});
    audio = recordAudio();
    startRegistered();
    ASSERT_TRUE(waitForIdleNetwork());
    Util::setLevel(3);
    Util::setMoney(100000);
    Util::setSyakin(1000000);
    Util::setGoldWing(5);
    Util::setActionCount(0);
    // Yesterday's club data is current, so no refresh is asked for.
    Util::setKyabaYesterdayNo1(1, 3, 1000, kYesterday, 1);
    java->clearRecords();
}

void BarFixture::TearDown() {
    Audio::getInstance()->setBackend(nullptr);
    Clock::reset();
    GameFixture::TearDown();
}

HeaderMenuLayer* BarFixture::buildBar(int sceneId, bool withMenu) {
    Util::setCurrentScene(sceneId);
    HeaderMenuLayer* bar = HeaderMenuLayer::create();
    EXPECT_NE(bar, nullptr);
    if (!bar) return nullptr;
    if (withMenu) bar->setMenu(true);
    runOnNewScene(bar, 13, 23);
    return bar;
}

FooterMenuLayer* BarFixture::buildFooter(int sceneId) {
    Util::setCurrentScene(sceneId);
    FooterMenuLayer* bar = FooterMenuLayer::create();
    EXPECT_NE(bar, nullptr);
    if (!bar) return nullptr;
    bar->setMenu(sceneId);
    runOnNewScene(bar, 12, 13);
    return bar;
}

void BarFixture::runOnNewScene(Node* bar, int z, int tag) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    layer->addChild(bar, z, tag);
    harness->run(scene);
}

Node* BarFixture::runningLayer() const {
    Scene* scene = harness->runningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

std::vector<Node*> BarFixture::childrenWithTag(Node* parent, int tag) {
    std::vector<Node*> found;
    if (!parent) return found;
    parent->sortChildren();
    for (Node* child : parent->getChildren())
        if (child->getTag() == tag) found.push_back(child);
    return found;
}

std::vector<std::string> BarFixture::labelTexts(Node* node) {
    std::vector<std::string> texts;
    if (!node) return texts;
    if (auto* label = dynamic_cast<Label*>(node)) texts.push_back(label->getString());
    for (Node* child : node->getChildren())
        for (const std::string& t : labelTexts(child)) texts.push_back(t);
    return texts;
}

std::string BarFixture::panelText(Node* dimmer) {
    if (!dimmer) return "";
    const std::vector<std::string> texts =
        labelTexts(dimmer->getChildByTag(HeaderMenuLayer::kTagPanel));
    return texts.empty() ? "" : texts.front();
}

Node* BarFixture::menuItem(Node* node, int index) {
    std::vector<Node*> items;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n) return;
        if (dynamic_cast<MenuItem*>(n)) items.push_back(n);
        for (Node* child : n->getChildren()) walk(child);
    };
    walk(node);
    return index < int(items.size()) ? items[index] : nullptr;
}

std::string BarFixture::text(int key) {
    return Util::getText("headermenutext").get(key);
}

size_t BarFixture::effects(const std::string& name) const {
    size_t n = 0;
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos) ++n;
    return n;
}

size_t BarFixture::commandCount(const std::string& word) const {
    const auto words = java->commandWords();
    return size_t(std::count(words.begin(), words.end(), word));
}
