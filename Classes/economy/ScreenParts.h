// Pieces the work, item-list, wing-pack and shop screens share: the full-screen background
// picture and the back button's press (input blocked, the bounce, then the way back).
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace ScreenParts {

// The image file centred on the visible area as the layer's child (z 0); an empty node of
// the visible size stands in when the file is missing, so the screen still lays out.
engine::Node* addBackground(engine::Node* layer, const std::string& file, int tag);
// The press sound, an invisible blocker over the layer, the button's bounce, then done.
void pressBack(engine::Node* layer, engine::Node* button, std::function<void()> done);

}  // namespace ScreenParts
