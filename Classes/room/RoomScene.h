// The room, the home scene: in normal mode (SceneId 1) with the status and navigation bars,
// and a new player's first visit shows the tutorial that sends him to the casino; on the
// repayment day ("isHensai" set by the week-over switch, SceneId 10) with a status bar
// without buttons, no navigation bar and no tutorial. The room itself comes later.
#pragma once

#include "engine/scene/Scene.h"

class RoomScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static RoomScene* create();
    bool init() override;

    static constexpr int kTutorialZ = 17;

    bool isHensaiMode() const { return hensaiMode_; }
    bool isAllHensai() const { return allHensai_; }

private:
    void showTutorial();

    bool hensaiMode_ = false;  // "isHensai" when built (cleared)
    bool allHensai_ = false;   // "isAllHensai" when built (cleared)
};
