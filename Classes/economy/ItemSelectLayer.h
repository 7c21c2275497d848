// The item chooser of the room, the slot machine and the blackjack table: a bar of the
// icons of the items the player owns that the place offers (a column in the room, a row at
// the tables), and the popup of one item with its picture, name, count and detail and the
// use and close buttons. Items 1 and 2 take effect in the room; the games' items are armed
// under "use_item_no" for their scene. Anchored at its middle: the caller places its centre.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

namespace engine {
class MenuItem;
}

namespace ItemBarStyle {
inline constexpr int kColumn = 1;
inline constexpr int kRow = 2;
}  // namespace ItemBarStyle

class ItemSelectLayer : public engine::ColorLayer {
public:
    static constexpr int kBarTag = 1;    // the icon menu
    static constexpr int kPopupTag = 2;  // the popup's dimmer, z 1
    static constexpr int kPanelTag = 3;  // in the dimmer, z 1
    static constexpr int kPopupZ = 1;
    static constexpr float kIconGap = 5;
    static constexpr float kUseFadeSeconds = 1.0f;  // to the new room after a room item

    static ItemSelectLayer* create();
    bool init() override;
    void update(float) override {}

    // The items a place (a SceneId) offers, in their order, owned or not.
    static std::vector<int> offeredItems(int kind);
    // The bar of the owned offered items in an ItemBarStyle; the content size follows it.
    void showItem(int kind, int style);
    // The popup of one item; nothing without its master-data row.
    void showPopup(int itemNo);

private:
    void use(int itemNo);
    void close();
    // Both buttons inert once either is pressed.
    bool takePress();
    void slideOut(std::function<void()> then);
    // After the slide: the room again for items 1 and 2, the game's own update for its item.
    void takeEffect(int itemNo);
    // The item the slot machine has at work (0: none).
    int slotActiveItem() const;

    TextTable texts_;                          // "itemtext"
    engine::MenuItem* useButton_ = nullptr;    // in the open popup
    engine::MenuItem* closeButton_ = nullptr;  // in the open popup
};
