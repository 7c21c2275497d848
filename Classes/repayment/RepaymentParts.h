// Pieces the repayment screens share: a full-screen background picture centred on the
// visible area, and a popup panel stretched from a frame; each an empty node of the
// expected size when its picture is missing, so the screen still works.
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace RepaymentParts {

// The image file centred on the visible area (anchor in the middle).
engine::Node* background(const std::string& file);
// A nine-slice of the frame, its own size times the factors, anchored in the middle.
engine::Node* panel(const std::string& frame, float widthFactor, float heightFactor);

}  // namespace RepaymentParts
