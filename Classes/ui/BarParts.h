// Small pieces the status bar, its popups and the navigation bar build from: labels in the
// game's font, a frame that may be missing, the "budge.png" badge on a button's corner and
// the press sound.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace BarParts {

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};

// A label in the game's font; null when the font cannot be opened.
engine::Label* create(const std::string& text, float size, engine::Color4B color);
// The frame as a sprite, or an empty node of no size when no frame has that name.
engine::Node* frameOrEmpty(const std::string& frameName);
// Adds "budge.png" centred a quarter of its size in from the image's upper right corner.
void addBadge(engine::Node* image);
// "infl.mp3" when sound effects are on.
void playPressSound();

}  // namespace BarParts
