// The slot lobby: locks decided at build, the press checks in their order, the refusal texts
// with their blue part, and the hand-over through "slot_no" and the black screen.
#include <gtest/gtest.h>

#include "casino/CasinoScene.h"
#include "casino/slot/SlotDummyScene.h"
#include "casino/slot/SlotScene.h"
#include "engine/label/Label.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/ui/Menu.h"
#include "state/Util.h"
#include "tests/slot/SlotFixture.h"

using namespace engine;

class SlotLobbyTest : public SlotFixture {
protected:
    void openLobby() {
        harness->run(SlotScene::createScene());
        ASSERT_NE(lobby(), nullptr);
        // Keeps a reference to the lobby, because lobby() yields null as soon as the fade puts
        // another scene in its place.
        shown = lobby();
    }
    // The lobby last opened, kept while a fade replaces it.
    Node* background() const { return shown->getChildByTag(SlotScene::kTagBackground); }
    MenuItem* machineButton(int stake) const {
        // The buttons are tagged with their stake and spread over two rows, so both are searched.
        for (int row : {SlotScene::kTagUpperRow, SlotScene::kTagLowerRow})
            if (Node* menu = background()->getChildByTag(row))
                if (Node* item = menu->getChildByTag(stake)) return dynamic_cast<MenuItem*>(item);
        return nullptr;
    }
    void pressMachine(int stake) {
        MenuItem* button = machineButton(stake);
        ASSERT_NE(button, nullptr);
        button->activate();
        harness->advance(0.4f);  // the bounce
    }
    // The refusal's message, "" without a popup.
    std::string refusal() const {
        Node* dimmer = background()->getChildByTag(SlotScene::kTagPopup);
        // Without a popup the text is empty, which lets the table of cases compare accepted and
        // refused presses in the same way.
        if (!dimmer) return "";
        const auto texts = labelTexts(dimmer->getChildByTag(SlotScene::kTagPanel));
        return texts.empty() ? "" : texts.front();
    }
    static int storedStake() {
        // The default of -1 tells an absent key from 0, the value left when no stake is waiting.
        return KeyValueStore::getInstance()->getIntegerForKey("slot_no", -1);
    }

    RefPtr<SlotScene> shown;
};

// The player's state before the press and what must come of it. A case with neither a refusal nor
// a hand-over is a press that the gate swallows.
struct PressCase {
    int stake;
    int tutorial9;
    int clears;
    int money;
    int refusalKey;  // 0: none
    bool handsOver;
};

class SlotLobbyPressTest : public SlotLobbyTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(SlotLobbyPressTest, ChecksTheGateThenTheClearsThenTheMoney) {
    const PressCase c = GetParam();
    // Starting from 0 makes a refused press visible: the stake must still be 0 afterwards.
    KeyValueStore::getInstance()->setIntegerForKey("slot_no", 0);
    Util::setUserDefaultInt("tutorial9", c.tutorial9);
    Util::setClearCount(c.clears);
    Util::setMoney(c.money);
    openLobby();
    pressMachine(c.stake);
    std::string expected;
    if (c.refusalKey == 7) {
        // The text carries the clears needed and those reached. For the 10000 machine with two
        // clears these are 3 and 2; the 50000 machine needs 6.
        const int needed = c.stake == 10000 ? 3 : 6;
        expected = Util::formatText(slotText(7), needed, c.clears);
    } else if (c.refusalKey == 8) {
        expected = Util::formatText(slotText(8), Util::formatNumber(c.stake));
    }
    EXPECT_EQ(refusal(), expected);
    EXPECT_EQ(storedStake(), c.handsOver ? c.stake : 0);
    EXPECT_EQ(shown->getChildByTag(SlotScene::kTagBlocker), nullptr);
}

// Several cases fail more than one check at once, so the expected text shows which check ran
// first. Six clears with exactly 50000 yen pass on the 50000 machine: both limits include their
// own value.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotLobbyPressTest,
    ::testing::Values(PressCase{1000, 0, 9, 100000, 0, false},  // the gate only clicks
                      PressCase{50000, 0, 0, 0, 0, false},      // the gate before the lock
                      PressCase{100, 0, 0, 100, 0, true},       // the 100 machine has no gate
                      PressCase{10000, 1, 0, 0, 7, false},      // clears before money
                      PressCase{10000, 1, 2, 100000, 7, false},
                      PressCase{10000, 1, 3, 100000, 0, true},
                      PressCase{50000, 1, 5, 100000, 7, false},
                      PressCase{50000, 1, 6, 50000, 0, true},
                      PressCase{1000, 1, 0, 999, 8, false},  // one yen short
                      PressCase{1000, 1, 0, 1000, 0, true}));

TEST_F(SlotLobbyTest, TheLocksAreDecidedWhenTheLobbyIsBuilt) {
    // Must be set before the lobby is built. Two clears fall short of both 3 and 6, so both dear
    // machines carry a lock.
    Util::setClearCount(2);
    openLobby();
    auto locked = [this](int stake) {
        auto* item = dynamic_cast<MenuItemSprite*>(machineButton(stake));
        return item && item->getNormalImage()->getChildByTag(SlotScene::kTagLock) != nullptr;
    };
    EXPECT_TRUE(locked(10000));
    EXPECT_TRUE(locked(50000));
    EXPECT_FALSE(locked(100));
    EXPECT_FALSE(locked(5000));
}

TEST_F(SlotLobbyTest, TheRefusalShowsBlueOnlyBetweenTheLastBrackets) {
    Util::setMoney(0);
    openLobby();
    pressMachine(5000);
    Node* dimmer = background()->getChildByTag(SlotScene::kTagPopup);
    ASSERT_NE(dimmer, nullptr);
    Label* label = nullptr;
    // Stops at the first child that is a label. If there is none, the last cast leaves null and
    // the assertion below catches it.
    for (Node* child : dimmer->getChildByTag(SlotScene::kTagPanel)->getChildren())
        if ((label = dynamic_cast<Label*>(child))) break;
    ASSERT_NE(label, nullptr);
    const auto letters = Util::getOneChara(label->getString());
    int open = -1, close = -1;
    for (int i = 0; i < int(letters.size()); ++i) {
        // Later brackets overwrite earlier ones, so the last pair remains. In "a[b]c[d]" open
        // becomes 5 and close 7, and only letter 6 may be blue; the brackets themselves stay
        // outside.
        if (letters[i] == "[") open = i;
        if (letters[i] == "]") close = i;
    }
    ASSERT_LT(open, close);
    const Color3B tint = label->getColor();  // multiplies every letter
    EXPECT_TRUE(tint.r == 255 && tint.g == 255 && tint.b == 255);
    for (int i = 0; i < int(letters.size()); ++i) {
        Sprite* letter = label->getLetter(i);
        if (!letter) continue;
        const bool blue = i > open && i < close;
        EXPECT_EQ(letter->getColor().b == 255 && letter->getColor().r == 0, blue) << i;
    }
}

TEST_F(SlotLobbyTest, TheChosenStakeIsStoredBeforeTheFadeAndTheMachineFollows) {
    openLobby();
    pressMachine(100);
    // The stake is already stored when the press helper returns, while the lobby is still fading
    // out.
    EXPECT_EQ(storedStake(), 100);
    harness->advance(2.5f);
    EXPECT_NE(dynamic_cast<SlotDummyScene*>(runningLayer()), nullptr);
    // The black scene stands between lobby and machine for a moment. On entry the machine takes
    // the stake and puts the stored value back to 0.
    harness->advance(0.3f);
    ASSERT_NE(machine(), nullptr);
    EXPECT_EQ(machine()->getDenomination(), 100);
    EXPECT_EQ(storedStake(), 0);
}

TEST_F(SlotLobbyTest, TheFirstVisitPointsAtTheHundredYenMachine) {
    Util::setUserDefaultInt("tutorial8", 0);
    openLobby();
    Node* arrow = background()->getChildByTag(SlotScene::kTagArrow);
    ASSERT_NE(arrow, nullptr);
    // The arrow exists from the start but stays hidden for about a second, so its presence alone
    // proves nothing.
    EXPECT_FALSE(arrow->isVisible());
    harness->advance(1.1f);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_LT(arrow->getPositionX(),
              background()->getChildByTag(SlotScene::kTagLowerRow)->getPositionX());
}

TEST_F(SlotLobbyTest, TheBackButtonReturnsAtOnce) {
    openLobby();
    auto* back = dynamic_cast<MenuItem*>(
        background()->getChildByTag(SlotScene::kTagBack)->getChildren().front());
    ASSERT_NE(back, nullptr);
    back->activate();
    // No long fade here: 0.4 s is enough for the casino to be the running layer.
    harness->advance(0.4f);
    EXPECT_NE(dynamic_cast<CasinoScene*>(runningLayer()), nullptr);
}
