// The wing-pack scene, pushed over the running scene by the gold-wing offer. For now it
// records its scene id (15), shows a caption and a status bar without buttons and, on a
// tap, restores the saved id and pops.
#pragma once

#include "engine/scene/Scene.h"
#include "state/GameIds.h"

class BuyScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static BuyScene* create();
    bool init() override;

    static constexpr int kSceneId = SceneId::kBuy;

private:
    void close();

    int savedSceneId_ = 0;  // the scene id before the push
    bool closed_ = false;
};
