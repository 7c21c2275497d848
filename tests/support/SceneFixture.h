// Fixture for scene tests on the headless harness: a registered player, the HD assets at
// content scale 2 with an empty frame cache (each suite loads the sheets it draws from), a
// recording sound backend, and a pinned date at noon with yesterday's club data current, so
// that a status bar's daily events stay quiet. Helpers read what a scene shows and asked.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "tests/support/GameFixture.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

class SceneFixture : public GameFixture {
protected:
    static constexpr int kToday = 20260315;
    static constexpr int kYesterday = 20260314;

    void SetUp() override;
    void TearDown() override;

    // Adds the sheets' frames to the frame cache.
    static void loadSheets(const std::vector<std::string>& sheets);
    // Every menu item under a node, depth first.
    static std::vector<engine::MenuItem*> menuItems(engine::Node* node);
    // Every label text under a node, depth first.
    static std::vector<std::string> labelTexts(engine::Node* node);
    // Sound effects played whose file name holds the name.
    size_t effects(const std::string& name) const;
    // Command words sent to the Java part.
    size_t commandCount(const std::string& word) const;

    engine::RecordingAudioBackend* audio = nullptr;  // owned by the audio engine
};
