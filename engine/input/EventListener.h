// Listeners for touches (one by one, with claim and swallow) and for keys (the back key).
// A listener is attached to a node and hears events only while that node is on the running
// scene. Subclasses may override checkAvailable() and clone() (the game derives gestures).
#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

enum class KeyCode { Back, Menu, Other };

class EventListener : public Ref {
public:
    bool init() { return true; }
    virtual bool checkAvailable() const { return true; }
    virtual EventListener* clone() const = 0;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }
    // Added to the dispatcher and not removed since (removal with clean-up ends it).
    bool isRegistered() const { return registered_; }

protected:
    friend class EventDispatcher;
    Node* node_ = nullptr;  // the node it hears for (not retained)
    bool enabled_ = true;
    bool registered_ = false;
};

class TouchListener : public EventListener {
public:
    TouchListener() = default;
    static TouchListener* create();
    // Returning true claims the touch: moved, ended and cancelled then come here.
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    bool checkAvailable() const override { return bool(onTouchBegan); }
    TouchListener* clone() const override;

protected:
    void copyInto(TouchListener* other) const;

    bool swallow_ = false;
};

class KeyListener : public EventListener {
public:
    KeyListener() = default;
    static KeyListener* create();
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    KeyListener* clone() const override;

protected:
};

}  // namespace engine
