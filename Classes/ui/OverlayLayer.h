// A full-window layer over the running scene that stands for a menu under its own SceneId:
// it records the id while it is open, swallows every touch, and a tap restores the id that
// was current and removes the layer. Placed by its centre.
#pragma once

#include "engine/scene/Scene.h"

class OverlayLayer : public engine::ColorLayer {
public:
    static constexpr uint8_t kDimming = 150;  // of 255

    bool initWithSceneId(int sceneId);
    virtual void close();
    // The SceneId that was current when the overlay opened.
    int getSavedSceneId() const { return savedSceneId_; }

private:
    int savedSceneId_ = 0;  // SceneId current when opened
};
