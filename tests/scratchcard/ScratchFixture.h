// Scene tests of the daily scratch card: the shared scene fixture with the common sheets,
// yesterday's card used, and the card built straight onto a scene at rest, as the status
// bar would bring it.
#pragma once

#include <string>

#include "engine/platform/KeyValueStore.h"
#include "tests/support/SceneFixture.h"

class ScratchCardLayer;
class ScratchLayer;

class ScratchFixture : public SceneFixture {
protected:
    void SetUp() override;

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
    engine::Node* runningLayer() const;
    // The first menu item under a node (a popup's OK).
    static engine::Node* okButton(engine::Node* node);
};
