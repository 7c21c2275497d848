// Scene tests of the story player, the bonus episode, the credits and the menus: a
// registered player, the sheets these screens draw from, sounds recorded, and helpers for
// the running layer, the stack and the hand-over keys.
#pragma once

#include <functional>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

class StoryFixture : public SceneFixture {
protected:
    void SetUp() override;

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    static engine::Director* director() { return engine::Director::getInstance(); }
    // The running scene's own layer as T, or null.
    template <typename T>
    T* layer() const {
        engine::Scene* scene = harness->runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    // Steps until the running scene's layer is T and no transition runs.
    template <typename T>
    bool arrivesAt(float seconds = 4) {
        return harness->advanceUntil([this] { return layer<T>() && !director()->isInTransition(); }, seconds);
    }
    // A plain scene under the pushed screens, then the scene made by make pushed over it.
    void runOverBase(const std::function<engine::Scene*()>& make);
    // Taps the visible node of that name.
    void press(const std::string& name);
    // Runs SQL on the writable master data.
    static void masterData(const char* sql);
    // The music the backend was asked to play, in order.
    std::vector<std::string> musicPlayed() const;
};
