// The screenshot that a share post sends: a node drawn at the visible size and saved as
// "capture.png" in the writable directory without stalling the frame (the old file's cached
// texture is dropped first, so the new picture is read afresh).
#pragma once

#include <string>

namespace engine {
class Node;
}

namespace ShareCapture {

inline constexpr const char* kFile = "capture.png";

// The capture's full path in the writable directory.
std::string path();
// Draws the node (and what it holds) into a picture of the visible size and saves it; a
// failed save is logged. The save's outcome is dropped once the node is gone.
void save(engine::Node* root);

}  // namespace ShareCapture
