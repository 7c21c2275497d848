/*
 * Builds listeners and duplicates them; a clone takes over the callbacks and settings but not the
 * node or the registered state, so it has to be added to a dispatcher itself.
 */
#include "engine/input/EventListener.h"

namespace engine {

TouchListener* TouchListener::create() { return createAndInit<TouchListener>(); }

// Protected so that a subclass's clone() can reuse it for the inherited fields.
void TouchListener::copyInto(TouchListener* other) const {
    other->onTouchBegan = onTouchBegan;
    other->onTouchMoved = onTouchMoved;
    other->onTouchEnded = onTouchEnded;
    other->onTouchCancelled = onTouchCancelled;
    other->swallow_ = swallow_;
    other->enabled_ = enabled_;
}

TouchListener* TouchListener::clone() const {
    auto* l = TouchListener::create();
    copyInto(l);
    return l;
}

KeyListener* KeyListener::create() { return createAndInit<KeyListener>(); }

KeyListener* KeyListener::clone() const {
    auto* l = KeyListener::create();
    l->onKeyPressed = onKeyPressed;
    l->onKeyReleased = onKeyReleased;
    l->enabled_ = enabled_;
    return l;
}

}  // namespace engine
