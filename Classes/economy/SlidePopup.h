// The popups of the work scene, the item list and the shop: a dimmer that swallows every
// touch, centred at a point of its parent, holding a nine-slice "popup.png" panel of a given
// scale that slides in from above; closing slides the panel out and then removes the
// dimmer, once, however often it is asked.
#pragma once

#include <functional>

#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace SlidePopup {

struct Tags {
    int dimmerZ;    // in the parent
    int dimmerTag;
    int panelTag;   // in the dimmer, z 1
};

// The panel (null when no dimmer could be made). A missing picture gives an empty panel of
// the usual size, so that the popup can still be closed.
engine::Node* open(engine::Node* parent, engine::Vec2 at, float widthScale, float heightScale,
                   const Tags& tags);
// Slides the dimmer's panel out, removes the dimmer, then runs then (may be empty).
void close(engine::Node* dimmer, int panelTag, std::function<void()> then = nullptr);

}  // namespace SlidePopup
