// The story scene: the opening, the endings and the game over. For now it takes the
// hand-over of the opening ("isOpening") and, in the opening, shows a caption that a tap
// leaves for the room through a 0.75 s fade.
#pragma once

#include "engine/scene/Scene.h"

class StoryScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static StoryScene* create();
    bool init() override;

    // The opening was asked for by the title ("isOpening" was true when built).
    bool isOpening() const { return opening_; }

    static constexpr float kToRoomFadeSeconds = 0.75f;

private:
    void showOpening();
    void goToRoom();

    bool opening_ = false;  // read from "isOpening", which is cleared
    bool leaving_ = false;  // the fade to the room was asked for
};
