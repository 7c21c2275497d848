/*
 * Ties a plain callback to the end of each touch the node's listener claims. The touch itself is
 * dropped, so the callback cannot tell where it happened.
 */
#include "ui/TapCatcher.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

using namespace engine;

void TapCatcher::attach(Node* node, std::function<void()> onTap) {
    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*) { return true; };
    // Called without a check, so onTap must not be empty.
    listener->onTouchEnded = [onTap = std::move(onTap)](Touch*) { onTap(); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}
