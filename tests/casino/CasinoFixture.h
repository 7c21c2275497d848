// Scene tests of the casino hub and the blackjack table: a registered player with money,
// every sprite sheet of the start loaded, a recording sound backend, a pinned date, and
// the tutorials of the casino read unless a test clears them.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameFixture.h"

namespace engine {
class MenuItem;
}
class BlackjackScene;
class CasinoScene;

class CasinoFixture : public GameFixture {
public:
    static constexpr int kToday = 20260315;
    static constexpr int kYesterday = 20260314;
    static constexpr int kStartMoney = 100000;

protected:

    void SetUp() override;
    void TearDown() override;

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    CasinoScene* runHub();
    BlackjackScene* runTable();
    // The layer of the running scene (its first child), when it is of that class.
    template <typename T>
    T* running() const {
        engine::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren().front()) : nullptr;
    }
    // Every menu item under the node, depth first.
    static std::vector<engine::MenuItem*> menuItems(engine::Node* node);
    // Every label text under the node, depth first.
    static std::vector<std::string> labelTexts(engine::Node* node);
    static bool hasText(engine::Node* node, const std::string& text);
    // Taps the item and waits the seconds.
    void press(engine::Node* item, float seconds = 0.7f);
    // Taps through a tutorial window until it has gone.
    void readTutorial(engine::Node* window);
    size_t effects(const std::string& name) const;
    size_t commandCount(const std::string& word) const;
    size_t callCount(const std::string& method) const { return java->callsOf(method).size(); }

    engine::RecordingAudioBackend* audio = nullptr;  // owned by the audio engine
};
