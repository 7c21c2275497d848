// The story scene, a stand-in for the story player: it takes the mode from the hand-over
// keys ("isOpening" from the title, "isGameOver" from the repayment result, neither for the
// ending of the current life level), clears the key it finds and shows the mode's caption.
// The game over restarts the player as the scene is built. A tap ends the story through a
// 0.75 s fade: the opening to the room, the game over to the title (SceneId 1), an ending
// to the debt roulette.
#pragma once

#include "engine/scene/Scene.h"

class StoryScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static StoryScene* create();
    bool init() override;

    // The opening was asked for by the title ("isOpening" was true when built).
    bool isOpening() const { return opening_; }
    // The game over was asked for by the repayment result ("isGameOver" was true).
    bool isGameOverStory() const { return gameOver_; }

    static constexpr float kEndFadeSeconds = 0.75f;
    static constexpr int kRestartLevel = 5;
    static constexpr int kRestartMoney = 30000;
    static constexpr int kRichRestartMoney = 70000;  // after more than four clears
    static constexpr int kRichRestartAbove = 4;

private:
    // Level 5 and the new money as one save group; the debt stays.
    static void restartAfterGameOver();
    void showCaption(const char* caption);
    void endStory();

    bool opening_ = false;   // read from "isOpening", which is cleared
    bool gameOver_ = false;  // read from "isGameOver", which is cleared
    bool leaving_ = false;   // the fade out of the story was asked for
};
