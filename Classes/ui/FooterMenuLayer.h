// The navigation bar at the bottom of the main scenes: casino, club, work and room. The
// current area's button is highlighted and inert; the casino and the work carry a badge when
// something waits there; nothing switches under a tutorial's lock on another button or in
// the room on the repayment day. A press blocks input and switches after the bounce.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class ActionInterval;
}

class FooterMenuLayer : public engine::ColorLayer {
public:
    static constexpr float kRaisedOnTallScreen = 60;  // above the banner ad on 320 x 568
    static constexpr float kTallScreenAbove = 480;    // window heights above this are tall
    static constexpr float kButtonGap = 5;

    static FooterMenuLayer* create();
    bool init() override;
    // Builds the four buttons (the area id is not read).
    void setMenu(int sceneId);
    // False in the room on the repayment day.
    bool isMove() const;
    engine::ActionInterval* createScaleAction();
};
