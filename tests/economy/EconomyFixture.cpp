/*
 * Brings the game to one known, quiet state before each economy test, and reads screens back by
 * walking their node trees. SetUp pins the clock, scripts the server's clock, starts the
 * registered player and clears the recorded calls and requests last, so a test counts its own
 * traffic. The work helpers run a scene and wait for its clock reply before handing it over. The
 * lookups begin at the first child of the running scene and give null or an empty list when
 * nothing is there.
 */
#include "tests/economy/EconomyFixture.h"

#include <functional>

#include "economy/WorkKeys.h"
#include "economy/WorkScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/label/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "state/GameIds.h"
#include "state/Util.h"

using namespace engine;

void EconomyFixture::SetUp() {
    GameFixture::SetUp();
    Clock::pin(kNow);
    useSheets({"pre_parts.plist", "parts1.plist", "parts2.plist", "parts3.plist", "items1.plist",
               "ending1.plist", "kyaba_parts1.plist"});
    audio = recordAudio();
    // Scripted before start-up, so a clock request made on the way already gets the pinned time.
    serverClockOff(0);
    startRegistered();
    // Start-up traffic has to end here, or late requests would land in the records after they are
    // cleared below.
    ASSERT_TRUE(waitForIdleNetwork());
    Util::setActionCount(0);
    Util::setKyabaYesterdayNo1(1, 3, 1000, Util::getDateInteger(-1), 1);
    for (const char* seen : {"tutorial15", "tutorial19", "tutorial20", "tutorial30"})
        Util::setUserDefaultInt(seen, 1);
    Util::setOnlyButton(ButtonId::kAll);
    // Today's scratch card is taken, so no daily event covers the screens.
    KeyValueStore::getInstance()->setIntegerForKey("last_scratch_day", Util::getDateInteger(0));
    java->clearRecords();
    server->clearRequests();
}

void EconomyFixture::TearDown() {
    // The backend and the pinned clock are global, so both are put back before the next test.
    Audio::getInstance()->setBackend(nullptr);
    Clock::reset();
    GameFixture::TearDown();
}

void EconomyFixture::serverClockOff(int seconds) {
    scriptClock(timeText(kNow + seconds, true));
}

void EconomyFixture::scriptClock(const std::string& body, int status) {
    standin::ScriptedReply reply;
    reply.body = body;
    reply.status = status;
    server->setScript("api/gettime.php", reply);
}

WorkScene* EconomyFixture::runWork() {
    Util::setCurrentScene(SceneId::kWork);
    // The count is taken before the scene exists because the scene asks for the time while it is
    // being created. Comparing with it, not with zero, lets one test run several work scenes.
    const size_t before = requestCount("api/gettime.php");
    harness->run(WorkScene::createScene());
    EXPECT_TRUE(waitFor([&] { return requestCount("api/gettime.php") > before; }));
    EXPECT_TRUE(waitForIdleNetwork());
    harness->frames(1);
    return runningWork();
}

WorkScene* EconomyFixture::runningWork() const {
    return dynamic_cast<WorkScene*>(runningLayer());
}

Node* EconomyFixture::runningLayer() const {
    Scene* scene = harness->runningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

Node* EconomyFixture::workChild(int tag) const {
    Node* layer = runningLayer();
    Node* bg = layer ? layer->getChildByTag(WorkNodeTag::kBackground) : nullptr;
    return bg ? bg->getChildByTag(tag) : nullptr;
}

std::string EconomyFixture::text(const std::string& table, int key) {
    return Util::getText(table).get(key);
}

std::vector<std::string> EconomyFixture::labelTexts(const Node* node) {
    std::vector<std::string> texts;
    std::function<void(const Node*)> walk = [&](const Node* n) {
        // A hidden node ends the walk for its whole subtree, so a visible label under a hidden
        // parent is not listed.
        if (!n->isVisible()) return;
        if (auto* label = dynamic_cast<const Label*>(n)) texts.push_back(label->getString());
        for (Node* child : n->getChildren()) walk(child);
    };
    if (node) walk(node);
    return texts;
}

bool EconomyFixture::showsText(const Node* node, const std::string& text) {
    // Compares whole labels: "3" is not found in a label reading "30".
    for (const std::string& shown : labelTexts(node))
        if (shown == text) return true;
    return false;
}

Node* EconomyFixture::menuItem(Node* node, int index) {
    int seen = 0;
    std::function<Node*(Node*)> walk = [&](Node* n) -> Node* {
        // The counter moves on menu items alone, parents before their children, so index 1 is the
        // second item met. An index past the last one gives null.
        if (dynamic_cast<MenuItem*>(n) && seen++ == index) return n;
        for (Node* child : n->getChildren())
            if (Node* found = walk(child)) return found;
        return nullptr;
    };
    return node ? walk(node) : nullptr;
}

size_t EconomyFixture::effects(const std::string& name) const {
    size_t n = 0;
    // Matches a part of the path, so a bare file name is enough.
    for (const auto& entry : audio->entriesOf(RecordingAudioBackend::Call::PlayEffect))
        if (entry.path.find(name) != std::string::npos) ++n;
    return n;
}
