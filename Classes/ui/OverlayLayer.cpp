/*
 * Swaps the current scene id for the overlay's own on opening and puts the old one back on
 * closing. close relies on initWithSceneId having saved that id.
 */
#include "ui/OverlayLayer.h"

#include "engine/scene/Director.h"
#include "state/Util.h"
#include "ui/SwallowingListener.h"

using namespace engine;

bool OverlayLayer::initWithSceneId(int sceneId) {
    const Size win = Director::getInstance()->getWinSize();
    if (!initWithColor(Color4B{0, 0, 0, kDimming}, win.width, win.height)) return false;
    setAnchorPositions(true);
    setAnchorPoint({0.5f, 0.5f});
    savedSceneId_ = Util::getCurrentScene();
    Util::setCurrentScene(sceneId);
    SwallowingListener::attach(this, [this](Touch*) { close(); });
    return true;
}

void OverlayLayer::close() {
    // Restored before the removal, which may free the layer and savedSceneId_ with it.
    Util::setCurrentScene(savedSceneId_);
    removeFromParent();
}
