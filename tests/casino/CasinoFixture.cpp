#include "tests/casino/CasinoFixture.h"

#include <algorithm>
#include <functional>

#include "casino/BlackjackScene.h"
#include "casino/CasinoScene.h"
#include "engine/label/Label.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "ui/MessageLayer.h"

using namespace engine;

CasinoFixture::CasinoFixture()
    : MainSceneFixture({"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist", "blackjack1.plist",
                        "ending1.plist", "kyaba_parts1.plist"}) {}

void CasinoFixture::SetUp() {
    MainSceneFixture::SetUp();
    Util::setLevel(3);
    Util::setMoney(kStartMoney);
    Util::setActionCount(0);
    for (const char* tutorial : {"tutorial2", "tutorial10", "tutorial18", "tutorial37"})
        Util::setUserDefaultInt(tutorial, 1);
    store()->setIntegerForKey("last_scratch_day", kToday);
    java->clearRecords();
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
