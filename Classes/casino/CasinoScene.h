// The casino hub, the entrance to the three games. For now an empty screen with the status and
// navigation bars.
#pragma once

#include "engine/scene/Scene.h"

class CasinoScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static CasinoScene* create();
    bool init() override;
};
