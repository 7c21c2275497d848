// Scene tests of the launch, loading and title: the real scenes on the headless harness
// against the in-process stand-in server, with the fake Java part answering the device id.
#pragma once

#include <string>

#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameFixture.h"

class AppFixture : public GameFixture {
protected:
    void SetUp() override;

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    // A node by a tag path under the scene's layer ("4/10"); null when absent.
    engine::Node* find(const std::string& path) const;
    // Text of a label found by a tag path under the scene's layer ("4/10").
    std::string labelText(const std::string& path) const;
    // The text of a key of a text table.
    static std::string text(const std::string& table, int key);
    // Runs the loading scene as the first scene.
    void runLoading();
    // Consent given, not registered: the nickname popup is up at once.
    void openNicknamePopup();
    // Types the name into the nickname box and presses OK.
    void submitNickname(const std::string& name);
    // Steps frames until the running scene's layer is a T.
    template <typename T>
    bool waitForScene(double realSeconds = 5.0) {
        return waitFor([this] { return layer<T>() != nullptr && !engine::Director::getInstance()->isInTransition(); },
                       realSeconds);
    }
};
