// The room, the home scene. For now an empty screen that the title leads to.
#pragma once

#include "engine/scene/Scene.h"

class RoomScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static RoomScene* create();
    bool init() override;
};
