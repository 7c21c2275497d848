// The hand-over screen in front of the roulette: the casino background, dimmed, while the
// roulette's sheets load; as soon as its entry transition has finished it gives way to the
// roulette screen without a transition. It releases nothing when left.
#pragma once

#include "engine/scene/Scene.h"

class RouletteDummyScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static RouletteDummyScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    static constexpr int kTagBackground = 1;
};
