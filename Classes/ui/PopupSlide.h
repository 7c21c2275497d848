// A popup's way on and off the screen: it waits above the top edge, slides down to its
// resting height in 0.5 s with an ease-back-in-out, and leaves the same way before it is
// removed. The node is placed by its anchor (panels and layers that count their anchor).
#pragma once

#include <functional>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace PopupSlide {

inline constexpr float kSeconds = 0.5f;  // each slide, in or out

// The height at which the node stands wholly above a top edge: top + its content height.
float aboveTop(const engine::Node* node, float top);
// Places the node at (x, above the top edge) and slides it down to (x, restY).
void slideIn(engine::Node* node, float x, float restY, float top);
// Slides the node from where it stands up to (its x, above the top edge), then runs done
// (which may remove the node or its parent; may be empty).
void slideOut(engine::Node* node, float top, std::function<void()> done);

}  // namespace PopupSlide
