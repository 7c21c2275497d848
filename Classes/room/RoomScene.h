// The room, the home scene. For now an empty screen that the title and the opening lead
// to; a new player's first visit shows the tutorial that sends him to the casino.
#pragma once

#include "engine/scene/Scene.h"

class RoomScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static RoomScene* create();
    bool init() override;

    static constexpr int kTutorialZ = 17;

private:
    void showTutorial();
};
