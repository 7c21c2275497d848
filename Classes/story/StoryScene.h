// The story scene: the opening, the endings and the game over. For now it takes the
// hand-over of the opening ("isOpening") and shows an empty screen.
#pragma once

#include "engine/scene/Scene.h"

class StoryScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static StoryScene* create();
    bool init() override;

    // The opening was asked for by the title ("isOpening" was true when built).
    bool isOpening() const { return opening_; }

private:
    bool opening_ = false;  // read from "isOpening", which is cleared
};
