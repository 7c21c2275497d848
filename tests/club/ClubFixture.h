// Scene tests of the cabaret club: a registered player at life level 5 past the club's
// tutorials, the game's sheets loaded, a recording sound backend, a pinned date with
// yesterday's club data current, and the in-process stand-in server.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "tests/support/GameFixture.h"

class KyabaScene;
class KyabaFloorScene;
class KyabaRankingScene;

class ClubFixture : public GameFixture {
protected:
    static constexpr int kToday = 20260315;
    static constexpr int kYesterday = 20260314;
    static constexpr int kUno = 7;

    void SetUp() override;
    void TearDown() override;

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    // Steps frames until the running layer is a T and no fade runs.
    template <typename T>
    T* waitForLayer(float seconds = 4) {
        harness->advanceUntil(
            [this] { return layer<T>() && !engine::Director::getInstance()->isInTransition(); }, seconds);
        return layer<T>();
    }

    KyabaScene* runEntrance();
    // The entrance with a club's hostess list.
    KyabaScene* runList(int club);
    // The table of the hostess, as the entrance hands her over.
    KyabaFloorScene* runTable(int kyabaNo);
    engine::Node* background() const;  // tag 1 of the running layer
    // Every node under the root that is a T, depth first.
    template <typename T>
    static std::vector<T*> all(engine::Node* root) {
        std::vector<T*> found;
        collect(root, [&](engine::Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) found.push_back(t);
        });
        return found;
    }
    static void collect(engine::Node* root, const std::function<void(engine::Node*)>& visit);
    static std::vector<std::string> labelTexts(engine::Node* root);
    static bool hasText(engine::Node* root, const std::string& text);
    // The menu item whose normal image is the frame (its sprite frame's name), or null.
    static engine::MenuItem* itemOfFrame(engine::Node* root, const std::string& frame);
    void tapFrame(const std::string& frame);
    static std::string text(const std::string& table, int key);
    size_t effects(const std::string& name) const;

    engine::RecordingAudioBackend* audio = nullptr;  // owned by the audio engine
};
