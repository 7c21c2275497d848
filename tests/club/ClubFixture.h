// Scene tests of the cabaret club on the shared scene fixture: a player at life level 5 past
// the club's tutorials, with the sheets the club draws from; hostess 3 is yesterday's
// number one of the first club.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "tests/support/SceneFixture.h"

class KyabaScene;
class KyabaFloorScene;
class KyabaRankingScene;

class ClubFixture : public SceneFixture {
protected:
    static constexpr int kUno = 7;  // the player on the server

    void SetUp() override;

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    // Steps frames until the running layer is a T and no fade runs.
    template <typename T>
    T* waitForLayer(float seconds = 4) {
        harness->advanceUntil(
            [this] { return layer<T>() && !engine::Director::getInstance()->isInTransition(); },
            seconds);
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
    static bool hasText(engine::Node* root, const std::string& text);
    // The menu item whose normal image is the frame (its sprite frame's name), or null.
    static engine::MenuItem* itemOfFrame(engine::Node* root, const std::string& frame);
    void tapFrame(const std::string& frame);
    static std::string text(const std::string& table, int key);
};
