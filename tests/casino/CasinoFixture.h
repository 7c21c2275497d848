// Scene tests of the casino hub and the blackjack table: the scene fixture with every
// sprite sheet of the start, a player with money at the start of a week, today's scratch
// card scratched, and the casino's tutorials read unless a test clears them.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

namespace engine {
class MenuItem;
}
class BlackjackScene;
class CasinoScene;

class CasinoFixture : public SceneFixture {
public:
    using SceneFixture::kToday;
    using SceneFixture::kYesterday;
    static constexpr int kStartMoney = 100000;

protected:
    void SetUp() override;

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    CasinoScene* runHub();
    BlackjackScene* runTable();
    // The layer of the running scene (its first child), when it is of that class.
    template <typename T>
    T* running() const {
        engine::Scene* scene = harness->runningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<T*>(scene->getChildren().front())
                   : nullptr;
    }
    static bool hasText(engine::Node* node, const std::string& text);
    // Taps the item and waits the seconds.
    void press(engine::Node* item, float seconds = 0.7f);
    // Taps through a tutorial window until it has gone.
    void readTutorial(engine::Node* window);
    size_t callCount(const std::string& method) const { return java->callsOf(method).size(); }
};
