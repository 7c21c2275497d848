/*
 * Puts the game into a known state, runs the casino hub or the blackjack table on it, and offers
 * helpers to find texts, tap items and read a tutorial to its end. The run methods return null if
 * the new scene's first layer is not of the expected class. Tests change settings after SetUp and
 * before starting a scene.
 */
#include "tests/casino/CasinoFixture.h"

#include <algorithm>

#include "casino/blackjack/BlackjackScene.h"
#include "casino/CasinoScene.h"
#include "state/Util.h"
#include "ui/MessageLayer.h"

using namespace engine;

void CasinoFixture::SetUp() {
    SceneFixture::SetUp();
    loadSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist",
                "blackjack1.plist", "ending1.plist", "kyaba_parts1.plist"});
    Util::setLevel(3);
    Util::setMoney(kStartMoney);
    Util::setActionCount(0);
    for (const char* tutorial : {"tutorial2", "tutorial10", "tutorial18", "tutorial37"})
        Util::setUserDefaultInt(tutorial, 1);
    store()->setIntegerForKey("last_scratch_day", kToday);
    // Done last, so that calls made during the set-up do not count in a test's expectations.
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

bool CasinoFixture::hasText(Node* node, const std::string& text) {
    const std::vector<std::string> texts = labelTexts(node);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void CasinoFixture::press(Node* item, float seconds) {
    // Ends this helper only: the test goes on after a null item, with the failure recorded.
    ASSERT_NE(item, nullptr);
    harness->tap(item);
    harness->advance(seconds);
}

void CasinoFixture::readTutorial(Node* window) {
    // Keeps the window alive once it leaves the scene, so that its parent can still be asked for
    // below.
    RefPtr<Node> keep(window);
    // The limit makes a window that never closes fail the check below instead of looping forever.
    for (int i = 0; i < 20 && window->getParent(); ++i) {
        harness->advance(0.8f);
        harness->tap(window->getChildByTag(MessageLayer::kWindowTag));
    }
    harness->advance(0.6f);
    EXPECT_EQ(window->getParent(), nullptr) << "the tutorial is still up";
}
