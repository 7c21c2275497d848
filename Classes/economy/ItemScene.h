// The item list, pushed over the running scene: two tabs, the ordinary items (numbers
// below 100) and the hostesses' items (above 100), each in up to three rows with the count
// owned; a hostess item nobody has given yet is a black silhouette. A tap opens the item's
// name and description; the back button pops the screen.
#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

class ItemData;

class ItemScene : public engine::Layer {
public:
    ~ItemScene() override;
    static engine::Scene* createScene();
    static ItemScene* create();
    bool init() override;

    void showItems();
    void showKyabaitems();
    // Type 1: the entry of the ordinary list at that index, type 2: of the hostess list.
    void showItemPopup(int type, int index);

    static constexpr int kBackgroundTag = 1;
    static constexpr int kPopupTag = 2;
    static constexpr int kPopupPanelTag = 3;
    static constexpr int kPopupZ = 4;
    static constexpr int kTitleBarZ = 1;
    static constexpr uint8_t kBackgroundOpacity = 120;
    static constexpr int kOrdinaryType = 1;
    static constexpr int kHostessType = 2;

private:
    void showTab(int type);
    engine::Node* createCell(int type, int index, bool lowLabels);
    void goBack(engine::Node* button);
    const std::vector<ItemData*>& listOf(int type) const;

    std::vector<ItemData*> items;       // numbers below 100, ascending (owned)
    std::vector<ItemData*> kyabaItems;  // numbers above 100, ascending (owned)
    TextTable texts;                    // "itemtext"
};
