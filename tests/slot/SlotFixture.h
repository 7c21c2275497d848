// Scene tests of the slot lobby and machine on the shared scene fixture: a player with money,
// the loading scene's sheets, the tutorials past and no jackpot pool on the server. A machine
// is entered as the lobby leaves it, through "slot_no"; its shuffle can be scripted.
#pragma once

#include <string>
#include <vector>

#include "casino/slot/SlotPlayScene.h"
#include "tests/support/SceneFixture.h"

class SlotScene;

class SlotFixture : public SceneFixture {
protected:
    void SetUp() override;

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

    // Every shuffle draw leaves its cell in place and every other draw is its minimum, so the
    // strips keep their template order, all reels stand alike and no reach turns into a chance.
    static RandomSource keepOrder();

    size_t loopedEffects(const std::string& name) const;
    static bool hasText(engine::Node* node, const std::string& text);
    static std::string slotText(int key);
};
