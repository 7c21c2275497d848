// The part-time work. For now an empty screen with the status and navigation bars.
#pragma once

#include "engine/scene/Scene.h"

class WorkScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static WorkScene* create();
    bool init() override;
};
