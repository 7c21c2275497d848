// Scene tests of the work, the item list, the wing packs and the shop: a registered player
// at level 5 with 30,000 yen and 5 gold wings, the game's sheets in the frame cache, a
// recording sound backend, a pinned wall clock, and the stand-in server's clock answering
// with that time. The work tutorials are marked seen unless a test clears them.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameFixture.h"

class WorkScene;

class EconomyFixture : public GameFixture {
protected:
    static constexpr time_t kNow = 1773576000;  // 2026-03-15 12:00:00 UTC

    void SetUp() override;
    void TearDown() override;

    // The server's clock answers with the device time moved by that many seconds.
    void serverClockOff(int seconds);
    void scriptClock(const std::string& body, int status = 200);
    // Runs a new work scene under SceneId 8 and waits for its clock reply.
    WorkScene* runWork();
    WorkScene* runningWork() const;
    // The layer of the running scene.
    engine::Node* runningLayer() const;
    engine::Node* workChild(int tag) const;  // a child of the work background
    static std::string text(const std::string& table, int key);
    // Every visible label text under a node, depth first.
    static std::vector<std::string> labelTexts(const engine::Node* node);
    static bool showsText(const engine::Node* node, const std::string& text);
    // The menu item of that index under a node, depth first, or null.
    static engine::Node* menuItem(engine::Node* node, int index = 0);
    size_t effects(const std::string& name) const;

    engine::RecordingAudioBackend* audio = nullptr;  // owned by the audio engine
};
