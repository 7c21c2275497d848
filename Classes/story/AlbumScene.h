// The album of endings, pushed from the status popup: ten buttons, one per life level
// (rows 10 9 down to 2 1), that replay a reached ending through the story player or name
// the level of one not reached yet, and the bonus button that opens the bonus episode
// once all ten are reached. The first visit shows its tutorial.
#pragma once

#include "engine/scene/Scene.h"
#include "state/TextTable.h"

namespace engine {
class Label;
}

class AlbumScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static AlbumScene* create();
    bool init() override;

    void showErrorPopup(int level);

    static constexpr int kEndings = 10;
    static constexpr int kBackgroundTag = 1;
    static constexpr int kPopupTag = 2;
    static constexpr int kPanelTag = 3;
    static constexpr int kPopupZ = 4;
    static constexpr int kTutorialZ = 4;
    static constexpr float kStoryFadeSeconds = 1.0f;
    static constexpr float kTutorialDelay = 0.1f;
    static constexpr const char* kEndingButtonName = "album_ending%d";
    static constexpr const char* kBonusButtonName = "album_bonus";
    static constexpr const char* kReturnButtonName = "album_return";
    static constexpr const char* kOkButtonName = "album_ok";

private:
    void addEndingRows(engine::Node* bg, float titleY, float titleHeight);
    void onEnding(int level);
    void showLockedPopup();
    // The popup's panel with its message label, or null without the background.
    engine::Node* openPopup(engine::Label* message);
    void showTutorial();

    TextTable texts;  // "albumtext"
};
