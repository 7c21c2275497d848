// The day's scratch card, brought in by the status bar's daily events. For now the card
// picture on a dark window-sized layer that swallows every touch: the first tap counts the
// day's card as scratched and goes back to the room.
#pragma once

#include "engine/scene/Scene.h"

class ScratchCardLayer : public engine::ColorLayer {
public:
    static constexpr uint8_t kDimming = 200;  // of 255
    static constexpr float kToRoomFadeSeconds = 2.5f;

    static ScratchCardLayer* create();
    bool init() override;

private:
    void scratch();

    bool scratched_ = false;  // the tap has been taken
};
