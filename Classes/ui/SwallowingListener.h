// A one-by-one touch listener that claims and swallows every touch that reaches its node,
// so nothing drawn beneath reacts; an optional handler hears each touch's end.
#pragma once

#include <functional>

namespace engine {
class Node;
class Touch;
class TouchListener;
}  // namespace engine

namespace SwallowingListener {

// Registered on the node with its scene-graph priority.
engine::TouchListener* attach(engine::Node* node,
                              std::function<void(engine::Touch*)> onEnded = nullptr);

}  // namespace SwallowingListener
