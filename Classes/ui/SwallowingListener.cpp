/*
 * Builds a swallowing touch listener, ties it to a node's place in the scene graph and returns it
 * to the caller. The began handler has to return true, since a touch that is not claimed gets no
 * end event.
 */
#include "ui/SwallowingListener.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

using namespace engine;

TouchListener* SwallowingListener::attach(Node* node, std::function<void(Touch*)> onEnded) {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*) { return true; };
    listener->onTouchEnded = std::move(onEnded);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          node);
    return listener;
}
