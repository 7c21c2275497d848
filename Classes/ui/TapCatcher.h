// A full-screen layer's touch handling: a listener that claims and swallows every touch, so
// nothing beneath reacts, and runs the callback when a touch ends.
#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace TapCatcher {
void attach(engine::Node* node, std::function<void()> onTap);
}
