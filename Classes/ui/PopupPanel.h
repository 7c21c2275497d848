// A popup's parts: its dimmer (a ModalLayer over the visible area, whatever its parent's
// place), and its panel: a nine-slice "popup.png" scaled from its frame, added to its dimmer
// above the top edge and sliding down to the dimmer's middle (PopupSlide). Without the frame
// an empty node of no size stands in, so the popup's contents still show.
#pragma once

namespace engine {
class Label;
class Node;
}  // namespace engine
class ModalLayer;

namespace PopupPanel {

// A dimmer centred on the visible area, added to the parent; null when it cannot be made.
ModalLayer* addDimmer(engine::Node* parent, int z, int tag);
engine::Node* slideIn(engine::Node* dimmer, float widthScale, float heightScale, int z, int tag);
// Adds the label (when there is one) centred at x on the parent with its top edge at top;
// returns its bottom edge (top without a label).
float addBelow(engine::Node* parent, engine::Label* label, float x, float top);

}  // namespace PopupPanel
