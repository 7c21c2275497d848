// Scene tests of the daily scratch card: a registered player with 5 gold wings on a pinned
// day, the HD pictures with the common sheets, a recording sound backend, and the card
// built straight onto a scene as the status bar would bring it, at rest.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/KeyValueStore.h"
#include "tests/support/GameFixture.h"

class ScratchCardLayer;
class ScratchLayer;

class ScratchFixture : public GameFixture {
protected:
    static constexpr int kToday = 20260315;
    static constexpr int kYesterday = 20260314;
    static constexpr int kTomorrow = 20260316;

    void SetUp() override;
    void TearDown() override;

    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    // A new card on a new running scene, placed at the window's centre.
    ScratchCardLayer* runCard();
    ScratchLayer* area(ScratchCardLayer* card, int tag) const;
    // Begins an area: a touch at its centre that moves by a point and lifts.
    void begin(ScratchLayer* area);
    // Scratches an area fully with one diagonal drag across it.
    void scratchFully(ScratchLayer* area);
    // The mark number (1 to 4) the area shows, 0 for none of them.
    static int markShown(ScratchLayer* area);
    static std::string text(int key);
    // Every label text under a node, depth first.
    static std::vector<std::string> labelTexts(engine::Node* node);
    engine::Node* runningLayer() const;

    engine::RecordingAudioBackend* audio = nullptr;  // owned by the audio engine
};
