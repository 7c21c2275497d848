// The item shop over the running scene (SceneId 9 while open): a clerk sells items 1, 2,
// 4 and 5 for 3 gold wings each. A tap on an item asks first; too few wings open the
// gold-wing offer over the question. The clerk's bubble cycles: a line for 5 s, 5 s
// empty, then a random idle line. Closing restores the SceneId it found and refreshes
// what the place beneath needs.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

namespace engine {
class MenuItem;
}

class ShopScene : public engine::Layer {
public:
    ~ShopScene() override;
    static ShopScene* create();
    bool init() override;

    void askBuy(int itemNo);
    void showBuyWing();
    void showFukidashi(const std::string& text);
    void fukidashiTimer(float dt);

    int getPrice() const { return price; }
    const std::vector<std::string>& getClerkLines() const { return clerkLines; }

    static constexpr int kPrice = 3;  // gold wings per item
    static constexpr int kBackgroundTag = 1;
    static constexpr int kClerkTag = 2;
    static constexpr int kCounterTag = 3;
    static constexpr int kConfirmTag = 4;
    static constexpr int kStatusBarTag = 5;
    static constexpr int kConfirmPanelTag = 6;
    static constexpr int kGoldWingAskTag = 7;
    static constexpr int kBubbleTag = 8;
    static constexpr int kClerkZ = 1;
    static constexpr int kCounterZ = 2;
    static constexpr int kBubbleZ = 3;
    static constexpr int kCloseZ = 7;
    static constexpr int kStatusBarZ = 8;
    static constexpr int kConfirmZ = 9;
    static constexpr int kGoldWingAskZ = 10;
    static constexpr float kBubbleSeconds = 5.0f;  // a line shows, then as long empty
    static constexpr const char* kIdleTimerKey = "fukidashi";
    static constexpr const char* kCloseButtonName = "shop_close";

private:
    void buy(int itemNo, engine::Node* dimmer, engine::MenuItem* button);
    void close();
    engine::MenuItem* createItemButton(int itemNo);

    int price = kPrice;                   // gold wings per item
    std::vector<std::string> clerkLines;  // purchase line, opening line, idle lines
    TextTable texts;                      // "shoptext"
    int savedSceneId = 0;                 // the SceneId when the shop opened
    bool closed_ = false;
};
