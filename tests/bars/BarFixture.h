// Scene tests of the status and navigation bars: a registered player, the bar sheets loaded,
// a recording sound backend, and a pinned date; a bar is built on a plain scene under a
// chosen SceneId, as a main scene builds it.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneFixture.h"

class HeaderMenuLayer;
class FooterMenuLayer;
class ModalLayer;

class BarFixture : public SceneFixture {
protected:
    void SetUp() override;

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    // A new scene whose layer holds a status bar (z 13, tag 23) built under the SceneId.
    HeaderMenuLayer* buildBar(int sceneId, bool withMenu = true);
    // A navigation bar on a new scene under the SceneId.
    FooterMenuLayer* buildFooter(int sceneId);
    // Runs a new scene whose layer holds the bar.
    void runOnNewScene(engine::Node* bar, int z, int tag);
    // The layer of the running scene (its first child).
    engine::Node* runningLayer() const;
    // The bar's children with that tag, in drawing order.
    static std::vector<engine::Node*> childrenWithTag(engine::Node* parent, int tag);
    // The text of the first label on a popup's panel (tag 10 in the dimmer), "" without one.
    static std::string panelText(engine::Node* dimmer);
    // The menu item of that index under a node, depth first, or null.
    static engine::Node* menuItem(engine::Node* node, int index = 0);
    static std::string text(int key);
    // Formats a text of "headermenutext" as the bar does.
    template <typename... Args>
    static std::string text(int key, const Args&... args);
    std::vector<std::string> commandWords() const { return java->commandWords(); }
};

#include "state/Util.h"

template <typename... Args>
std::string BarFixture::text(int key, const Args&... args) {
    return Util::formatText(text(key), args...);
}
