// The hand-over screen in front of the roulette. For now an empty screen.
#pragma once

#include "engine/scene/Scene.h"

class RouletteDummyScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static RouletteDummyScene* create();
    bool init() override;
};
