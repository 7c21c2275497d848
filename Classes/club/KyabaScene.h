// The cabaret club's entrance. For now an empty screen with the status and navigation bars.
#pragma once

#include "engine/scene/Scene.h"

class KyabaScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static KyabaScene* create();
    bool init() override;
};
