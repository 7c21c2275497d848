// The status and navigation bars as a main scene adds them, at the room's z-orders and tags.
#pragma once

namespace engine {
class Node;
}
class FooterMenuLayer;
class HeaderMenuLayer;

namespace MainBars {

inline constexpr int kStatusBarZ = 13;
inline constexpr int kStatusBarTag = 23;
inline constexpr int kNavigationBarZ = 12;
inline constexpr int kNavigationBarTag = 13;

// A status bar on the scene's layer, with its shop and status buttons when asked; null when
// it could not be made.
HeaderMenuLayer* addStatusBar(engine::Node* layer, bool withMenu);
// A navigation bar on the scene's layer with its four buttons; null when it could not be made.
FooterMenuLayer* addNavigationBar(engine::Node* layer, int areaSceneId);

// Both, each with its buttons: a main area's screen.
void addBoth(engine::Node* layer, int areaSceneId);

}  // namespace MainBars
