// The room, the home scene: in normal mode (SceneId 1) with the status and navigation bars;
// on the repayment day ("isHensai" set by the week-over switch, SceneId 10) with a status
// bar without buttons and no navigation bar. The room itself comes later.
#pragma once

#include "engine/scene/Scene.h"

class RoomScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static RoomScene* create();
    bool init() override;

    bool isHensaiMode() const { return hensaiMode_; }
    bool isAllHensai() const { return allHensai_; }

private:
    bool hensaiMode_ = false;  // "isHensai" when built (cleared)
    bool allHensai_ = false;   // "isAllHensai" when built (cleared)
};
