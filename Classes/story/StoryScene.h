// The story player: the opening, the ending of a life level, a game-over story or an
// album replay, step by step from the master data. The mode comes from the hand-over keys
// ("isAlbum" with "level", "isOpening", "isGameOver"; none for the ending of the current
// life level), each cleared once read. A tap shows the next step's face and typed line;
// a new picture comes in through black first. At the end: back to the album, to the room,
// to the title, or to the debt roulette.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

class StoryData;

class StoryScene : public engine::Layer {
public:
    enum class Mode { Ending, Opening, GameOver, Album };

    ~StoryScene() override;
    static engine::Scene* createScene();
    static StoryScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void showNextMessage();
    // False when the name is the picture on show or there is no picture.
    bool changeSceneImage(const std::string& name);

    Mode getMode() const { return mode_; }
    bool isOpening() const { return m_is_opening; }
    bool isGameOverStory() const { return m_is_game_over; }
    const std::string& getImageName() const { return m_image_name; }
    size_t stepsLeft() const { return m_story_data_array.size(); }
    bool isTouchLocked() const { return m_is_touch_lock; }

    static constexpr float kEndFadeSeconds = 0.75f;
    static constexpr float kPictureFadeSeconds = 0.75f;  // each way
    static constexpr float kTapLockSeconds = 0.5f;
    static constexpr int kRestartLevel = 5;
    static constexpr int kRestartMoney = 30000;
    static constexpr int kRichRestartMoney = 70000;  // after more than four clears
    static constexpr int kRichRestartAbove = 4;
    static constexpr int kGameOverBase = 90;  // game-over stories are 91 to 93
    static constexpr int kGameOverStories = 3;
    static constexpr uint8_t kBackgroundOpacity = 100;
    static constexpr int kPictureZ = 1;
    static constexpr int kBoxZ = 2;
    static constexpr int kFaceZ = 3;
    static constexpr int kLineZ = 4;
    static constexpr int kBlockerZ = 5;
    static constexpr int kBoxTag = 2;
    static constexpr int kPictureTag = 1;
    static constexpr int kButtonTag = 3;
    static constexpr int kFaceTag = 3;
    static constexpr int kLineTag = 4;
    static constexpr const char* kButtonName = "story_button";

private:
    void readMode();
    // Level 5 and the new money as one save group; the debt stays.
    static void restartAfterGameOver();
    std::string pictureName(const StoryData* step) const;
    void addButton(engine::Node* background, engine::Node* box);
    void onTap();
    void endStory();
    void backToAlbum();

    std::string m_image_name;                     // the picture on show
    std::vector<StoryData*> m_story_data_array;   // steps to come, the next first (owned)
    bool m_is_touch_lock = false;
    bool m_is_album = false;
    bool m_is_opening = false;
    bool m_is_game_over = false;
    Mode mode_ = Mode::Ending;
    int storyId_ = 0;
    bool ended_ = false;  // the way out was taken
    engine::Node* background_ = nullptr;  // child
};
