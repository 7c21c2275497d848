/*
 * Routes touches and keys to listeners attached to scene nodes, topmost node first. The order is
 * worked out afresh for each touch start and key event by walking the scene in draw order and
 * reversing it. A touch start is offered down that order, and the listeners that claim it are
 * stored under the touch id; moves, ends and cancels then go straight to those claimers. Callbacks
 * may change the registrations, so delivery works on retained copies and checks registered_ before
 * each call.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

EventDispatcher::~EventDispatcher() { removeAll(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        log("event listener added twice; ignored");
        return;
    }
    if (!listener->checkAvailable()) {
        log("event listener has no callback; ignored");
        return;
    }
    // The list owns one reference, given back in removeEventListener.
    listener->retain();
    listener->node_ = node;
    listener->registered_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    // Open touches forget the listener too, so it hears no end or cancel for touches it had
    // claimed.
    for (auto& [id, active] : active_) {
        auto& c = active.claimers;
        c.erase(std::remove_if(c.begin(), c.end(),
                               [&](const RefPtr<TouchListener>& p) { return p.get() == listener; }),
                c.end());
    }
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Comes last because it may delete the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    // Gathered first, because removeEventListener erases from the list being walked.
    std::vector<EventListener*> doomed;
    for (auto* l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (auto* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAll() {
    // A copy, since each removal shrinks listeners_.
    auto all = listeners_;
    for (auto* l : all) removeEventListener(l);
    active_.clear();
}

// Appends the subtree in drawing order: children with negative z, the node itself, then the rest.
// Children with z -1, 0 and 2 give -1, node, 0, 2, so input reaches them as 2, 0, node, -1. The
// early stop at the first non-negative z relies on the children being sorted.
void EventDispatcher::collect(Node* node, std::vector<Node*>& drawOrder) const {
    node->sortChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], drawOrder);
    drawOrder.push_back(node);
    for (; i < children.size(); ++i) collect(children[i], drawOrder);
}

std::vector<EventListener*> EventDispatcher::listenersInPriority(Node* scene) const {
    std::vector<EventListener*> ordered;
    if (!scene || listeners_.empty()) return ordered;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    // Listeners on the same node keep the order in which they were added.
    for (auto* l : listeners_) byNode[l->node_].push_back(l);
    std::vector<Node*> drawOrder;
    collect(scene, drawOrder);
    // Last drawn is on top, so the walk runs backwards. Listeners whose node is not under this
    // scene are never reached and get nothing.
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        auto found = byNode.find(*it);
        if (found == byNode.end()) continue;
        ordered.insert(ordered.end(), found->second.begin(), found->second.end());
    }
    return ordered;
}

void EventDispatcher::touchBegan(Node* scene, int id, Vec2 location) {
    // A reused id means the earlier touch never finished; its claimers get a cancel before the new
    // touch starts.
    if (active_.count(id)) touchCancelled(id);
    // A new Ref counts 1 and RefPtr raises it to 2, so the release below brings it back to 1.
    ActiveTouch active{RefPtr<Touch>(new Touch(id, location)), {}};
    active.touch->release();  // RefPtr holds the only reference
    // Hold the listeners for the whole offer: a callback may remove any of them.
    std::vector<RefPtr<EventListener>> held;
    for (auto* l : listenersInPriority(scene)) held.emplace_back(l);
    for (auto& l : held) {
        auto* touchListener = dynamic_cast<TouchListener*>(l.get());
        // registered_ is read again here because an earlier callback in this loop may have removed
        // this listener.
        if (!touchListener || !touchListener->registered_ || !touchListener->isEnabled()) continue;
        // Returning true claims the touch; a listener without this callback can never claim one.
        if (!touchListener->onTouchBegan || !touchListener->onTouchBegan(active.touch.get())) continue;
        active.claimers.emplace_back(touchListener);
        // A swallowing claimer hides the touch from everything beneath it; other claimers let the
        // offer go on.
        if (touchListener->isSwallowTouches()) break;
    }
    // An unclaimed touch is not stored, so its later moves and end are ignored.
    if (!active.claimers.empty()) active_[id] = std::move(active);
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    it->second.touch->moveTo(location);
    auto claimers = it->second.claimers;  // copies keep them alive during callbacks
    // Held separately because a callback may cancel this touch and erase its entry.
    auto touch = it->second.touch;
    for (auto& l : claimers)
        if (l->registered_ && l->isEnabled() && l->onTouchMoved) l->onTouchMoved(touch.get());
}

// Takes the touch out of active_ before any callback runs, so a callback that starts or cancels
// the same id cannot disturb this delivery. The local copy keeps the touch and its claimers alive
// until the loop ends.
template <typename Fn>
void EventDispatcher::finishTouch(int id, Fn&& deliver) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    ActiveTouch active = std::move(it->second);
    active_.erase(it);
    for (auto& l : active.claimers)
        if (l->registered_) deliver(l.get(), active.touch.get());
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    // Lifting at the last known location leaves the touch as the latest move set it.
    if (!(it->second.touch->getLocation() == location)) it->second.touch->moveTo(location);
    finishTouch(id, [](TouchListener* l, Touch* t) {
        if (l->isEnabled() && l->onTouchEnded) l->onTouchEnded(t);
    });
}

// Unlike an end, a cancel also reaches disabled listeners, so one disabled in mid-touch can still
// drop its state.
void EventDispatcher::touchCancelled(int id) {
    finishTouch(id, [](TouchListener* l, Touch* t) {
        if (l->onTouchCancelled) l->onTouchCancelled(t);
    });
}

void EventDispatcher::cancelAllTouches() {
    // Ids are copied because each cancel erases from active_; one already finished by a callback
    // is skipped.
    std::vector<int> ids;
    for (auto& [id, a] : active_) ids.push_back(id);
    for (int id : ids) touchCancelled(id);
}

// Keys are neither claimed nor swallowed: every enabled key listener in the scene hears them,
// topmost first.
void EventDispatcher::keyPressed(Node* scene, KeyCode code) {
    std::vector<RefPtr<EventListener>> held;
    for (auto* l : listenersInPriority(scene)) held.emplace_back(l);
    for (auto& l : held)
        if (auto* k = dynamic_cast<KeyListener*>(l.get()); k && k->registered_ && k->isEnabled() &&
                                                            k->onKeyPressed)
            k->onKeyPressed(code);
}

// Works from the scene as it is now, so a listener added since the press hears the release alone.
void EventDispatcher::keyReleased(Node* scene, KeyCode code) {
    std::vector<RefPtr<EventListener>> held;
    for (auto* l : listenersInPriority(scene)) held.emplace_back(l);
    for (auto& l : held)
        if (auto* k = dynamic_cast<KeyListener*>(l.get()); k && k->registered_ && k->isEnabled() &&
                                                            k->onKeyReleased)
            k->onKeyReleased(code);
}

}  // namespace engine
