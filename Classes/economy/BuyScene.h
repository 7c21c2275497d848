// The wing-pack scene, pushed over the running scene by the gold-wing offer. For now it
// records its scene id (15), shows a caption and, on a tap, restores the saved id and pops.
#pragma once

#include "engine/scene/Scene.h"

class BuyScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static BuyScene* create();
    bool init() override;

    static constexpr int kSceneId = 15;

private:
    void close();

    int savedSceneId_ = 0;  // the scene id before the push
    bool closed_ = false;
};
