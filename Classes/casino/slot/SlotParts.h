// Small pieces the slot lobby and machine build from: the blinking tutorial arrow and a
// label in the game's font.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace SlotParts {

inline constexpr float kArrowShowSeconds = 1.0f;   // hidden until then
inline constexpr float kArrowBlinkSeconds = 0.5f;  // each fade, out and in

// Hides the arrow, shows it after a second, then lets it blink for ever.
void blinkForever(engine::Node* arrow);
// A label in the game's font tinted the colour; null when the font cannot be opened.
engine::Label* gameLabel(const std::string& text, float size, const engine::Color3B& colour);
// A popup's black, left-aligned text at that size, 20 points narrower than the panel width.
engine::Label* popupText(const std::string& text, float panelWidth, float size = 16);

}  // namespace SlotParts
