// Scene tests of the slot lobby and machine: a registered player with money, the loading
// scene's sheets, a recording sound backend, the virtual clock. A machine is entered as the
// lobby leaves it, through "slot_no"; its shuffle can be scripted.
#pragma once

#include <string>
#include <vector>

#include "casino/slot/SlotPlayScene.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "tests/support/GameFixture.h"

class SlotScene;

class SlotFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The machine of that value, built as the hand-over builds it; "tutorial9" seen unless asked.
    SlotPlayScene* enterMachine(int slotNo, bool firstVisit = false);
    SlotPlayScene* machine() const;
    SlotScene* lobby() const;
    engine::Node* runningLayer() const;

    // Presses a button of the machine body (24 start, 25 to 27 stop, 30 line).
    void press(int tag);
    void pressReturn();
    // Start, then stop reels 1, 2, 3, then waits for the settlement.
    void spinAndSettle();
    // Waits until the spin is settled (at most the seconds).
    bool settle(float seconds = 6);

    size_t effects(const std::string& name) const;
    size_t loopedEffects(const std::string& name) const;
    size_t commandCount(const std::string& word) const;
    static std::vector<std::string> labelTexts(engine::Node* node);
    static bool hasText(engine::Node* node, const std::string& text);
    static std::string slotText(int key);

    engine::RecordingAudioBackend* audio = nullptr;  // owned by the audio engine
};
