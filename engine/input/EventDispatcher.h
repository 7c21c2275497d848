// Delivers touches and keys to listeners by scene-graph priority: the node drawn on top
// gets a touch first (reverse drawing order); two listeners on one node run in the order
// they were added. A swallowing listener that claims a touch stops its offer to others.
#pragma once

#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"

namespace engine {

class Node;

class EventDispatcher {
public:
    ~EventDispatcher();
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);
    void removeAll();
    size_t listenerCount() const { return listeners_.size(); }

    // Touch phases, in world coordinates, against the given scene.
    void touchBegan(Node* scene, int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id);
    // Cancels every touch in progress (scene change, input lock).
    void cancelAllTouches();
    void keyPressed(Node* scene, KeyCode code);
    void keyReleased(Node* scene, KeyCode code);

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };
    // Listeners of the scene's subtree, highest priority first.
    std::vector<EventListener*> listenersInPriority(Node* scene) const;
    void collect(Node* node, std::vector<Node*>& drawOrder) const;
    template <typename Fn>
    void finishTouch(int id, Fn&& deliver);

    std::vector<EventListener*> listeners_;  // retained, in registration order
    std::map<int, ActiveTouch> active_;      // touch id -> claimers
};

}  // namespace engine
