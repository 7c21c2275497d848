// The black hand-over screen between the slot lobby and the machine: 0.2 s after the
// lobby's fade has brought it in, it replaces itself with the machine.
#pragma once

#include "engine/scene/Scene.h"

class SlotDummyScene : public engine::Layer {
public:
    static constexpr int kTagCover = 1;
    static constexpr float kHandOverSeconds = 0.2f;

    static engine::Scene* createScene();
    static SlotDummyScene* create();
    ~SlotDummyScene() override = default;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void changeScene(float);
};
