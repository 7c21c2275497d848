// The casino hub, the entrance to the three games: three large buttons over the dimmed
// casino picture, the status and navigation bars, the fever-day animation on the slot
// button, the badge on the blackjack button, a native ad that drops in from the top and the
// first two casino tutorials. Building it counts the day's first visit for the analytics.
// A game button that passes its gate blocks the hub and switches at once after its bounce.
#pragma once

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

namespace engine {
class MenuItemSprite;
class Node;
}  // namespace engine

class CasinoScene : public engine::ColorLayer {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kTitleBarTag = 4;
    static constexpr int kStatusBarTag = 5;
    static constexpr int kNavigationBarTag = 6;
    static constexpr int kBackgroundZ = 0;
    static constexpr int kNavigationBarZ = 3;
    static constexpr int kStatusBarZ = 4;
    static constexpr int kTitleBarZ = 5;
    static constexpr int kTutorialZ = 6;
    static constexpr uint8_t kBackgroundOpacity = 150;

    static engine::Scene* createScene();
    static CasinoScene* create();

    void onExit() override;
    bool init() override;

    const TextTable& getTexts() const { return texts; }

private:
    engine::Node* addTitleBar(engine::Node* background, engine::Node* statusBar);
    // A game button's menu on the background, centred at the point; null without its
    // picture. A press passes when Util::isOnlyButton(gate) holds; gate 0 has no such test.
    engine::MenuItemSprite* addGameButton(engine::Node* background, const char* frame, int gate,
                                          engine::Scene* (*next)(), float x, float y);
    void pressGameButton(engine::MenuItemSprite* item, int gate, engine::Scene* (*next)());
    void addFeverAnimation(engine::MenuItemSprite* slotButton);
    void showNativeAd(engine::Node* background);
    void countDailyVisit(int today);

    TextTable texts;  // "casinotext"
};
