// The slot-machine lobby. For now an empty screen.
#pragma once

#include "engine/scene/Scene.h"

class SlotScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SlotScene* create();
    bool init() override;
};
