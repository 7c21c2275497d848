/*
 * Puts a slot lobby or machine on the harness and drives it through its own menu items. SetUp
 * leaves a player with money and no jackpot pools, enterMachine stores the stake and runs the
 * scene, and the press helpers act on the machine then running. The lookups go through
 * runningLayer afresh on each call, so they follow scene changes and yield null while another
 * layer is up. A spin needs start, three stops and a wait for settlement, in that order.
 */
#include "tests/slot/SlotFixture.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "casino/slot/SlotScene.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"

using namespace engine;

void SlotFixture::SetUp() {
    SceneFixture::SetUp();
    loadSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist", "items1.plist", "ending1.plist",
                "kyaba_parts1.plist", "blackjack1.plist"});
    Util::setMoney(100000);
    Util::setActionCount(0);
    for (const char* seen : {"tutorial8", "tutorial9", "tutorial34"}) Util::setUserDefaultInt(seen, 1);
    // No pools on the server, so no Jackpot symbols, unless a test gives a machine its pool.
    for (int stake : {100, 1000, 5000, 10000, 50000}) server->setJackpotPool(stake, 0);
}

SlotPlayScene* SlotFixture::enterMachine(int slotNo, bool firstVisit) {
    if (firstVisit) Util::setUserDefaultInt("tutorial9", 0);
    // The stake has to be stored before the scene is created, because the machine reads it on
    // entry.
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

// Needs a running machine, since its body is looked up straight away. The frame after the
// activation lets the press take effect.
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
    // A machine that has left the screen does not count as settled, so the wait then runs out and
    // gives false.
    return harness->advanceUntil([this] { return machine() && !machine()->isSpinning(); }, seconds);
}

RandomSource SlotFixture::keepOrder() {
    // The counter is shared so that copies of the returned callable continue one sequence. Draws
    // with INT_MAX as maximum give 0, 1, 2 and so on, wrapping to 0 after kReelLength - 1.
    auto drawn = std::make_shared<int>(0);
    return [drawn](int min, int max) { return max == INT_MAX ? (*drawn)++ % kReelLength : min; };
}

size_t SlotFixture::loopedEffects(const std::string& name) const {
    size_t n = 0;
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos && entry.loop) ++n;
    return n;
}

bool SlotFixture::hasText(Node* node, const std::string& text) {
    const auto texts = labelTexts(node);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string SlotFixture::slotText(int key) {
    return Util::getText("slottext").get(key);
}
