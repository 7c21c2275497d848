// The slot lobby: five machines by stake (the upper row 10,000 and 50,000, locked until
// enough cleared games; the lower row 100, 1,000 and 5,000), the fever banner, the first
// visit's message with its arrow at the 100-yen machine, the back button, and the two
// refusals (not yet open, too little money). A chosen stake goes under "slot_no" and the
// lobby fades to the hand-over screen.
#pragma once

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

namespace engine {
class MenuItem;
class MenuItemSprite;
class Node;
}  // namespace engine

class SlotScene : public engine::ColorLayer {
public:
    // Children of the lobby layer.
    static constexpr int kTagBackground = 1;     // z 0
    static constexpr int kTagStatusBar = 3;      // z 4
    static constexpr int kTagNavigationBar = 4;  // z 3
    static constexpr int kTagBlocker = 5;        // the invisible press blocker
    // Children of the background.
    static constexpr int kTagTitleBar = 2;  // z 2
    static constexpr int kTagPopup = 5;     // a popup's dimmer, z 5
    static constexpr int kTagPanel = 6;     // in the dimmer, z 1
    static constexpr int kTagUpperRow = 7;  // the menus of the machines
    static constexpr int kTagLowerRow = 8;
    static constexpr int kTagArrow = 9;          // the first visit's arrow
    static constexpr int kTagBack = 10;          // the back button's menu
    static constexpr int kTagLock = 11;          // on a locked machine's images
    static constexpr float kFadeSeconds = 2.5f;  // to the hand-over screen

    static engine::Scene* createScene();
    static SlotScene* create();
    bool init() override;

    // The refusals: a machine not yet open (10000 or 50000), too little money for a stake.
    void showDoNotPlayAndClose(int stake);
    void cantPlayLowMoney(int stake);
    // The press of a machine, as its button runs it.
    void pressMachine(int stake, engine::MenuItem* button);

private:
    void buildTitleBar(engine::Node* background);
    void buildMachines(engine::Node* background);
    engine::MenuItemSprite* machineButton(int stake);
    void showTutorial(engine::Node* background);
    void buildBackButton(engine::Node* background);
    void addBlocker();
    void showRefusal(const std::string& text);

    TextTable m_texts;      // "slottext"
    float m_lowerRowY = 0;  // the lower row's centre in the background
};
