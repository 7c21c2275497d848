// The popups of the work scene, the item list and the shop: the kit's dimmer over the
// visible area with a "popup.png" panel of a given scale sliding in from above; closing
// slides the panel out and then removes the dimmer, once, however often it is asked.
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace SlidePopup {

struct Tags {
    int dimmerZ;  // in the parent
    int dimmerTag;
    int panelTag;  // in the dimmer, z 1
};

// The panel; null when no dimmer could be made.
engine::Node* open(engine::Node* parent, float widthScale, float heightScale, const Tags& tags);
// Slides the dimmer's panel out, removes the dimmer, then runs then (may be empty).
void close(engine::Node* dimmer, int panelTag, std::function<void()> then = nullptr);

}  // namespace SlidePopup
