// The screen of a device too small to play: one message, nothing else, until the app ends.
#pragma once

#include "engine/scene/Scene.h"

class NotPlayScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static NotPlayScene* create();
    bool init() override;

    static constexpr int kMessageTag = 1;
    static constexpr float kFontSize = 20;
};
