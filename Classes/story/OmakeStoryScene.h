// The bonus episode, pushed from the album: timed steps from the master data, each with
// its full-screen picture, music, sound and an optional typed line; taps do nothing. An
// effect-1 step leads to the next through black; the last step fades the music out. When
// the steps run out the credits take the episode's place.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

class OmakeStoryData;

class OmakeStoryScene : public engine::ColorLayer {
public:
    ~OmakeStoryScene() override;
    static engine::Scene* createScene();
    static OmakeStoryScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void showNextMessage();
    // False when the name is the picture on show or there is no picture.
    bool changeSceneImage(const std::string& name);
    void fadeOutBackgroundMusic();

    const std::string& getImageName() const { return m_image_name; }
    size_t stepsLeft() const { return m_story_data_array.size(); }

    static constexpr int kPictureZ = 1;
    static constexpr int kBoxZ = 2;
    static constexpr int kLineZ = 4;
    static constexpr int kBlockerZ = 5;
    static constexpr int kPictureTag = 1;
    static constexpr int kBoxTag = 2;
    static constexpr int kLineTag = 4;
    static constexpr float kLineDelay = 0.75f;
    static constexpr float kEffectFade = 0.5f;  // each way, with the same wait between
    static constexpr float kCreditsFade = 0.75f;
    static constexpr float kMusicStepSeconds = 0.5f;
    static constexpr float kMusicStep = 0.1f;
    static constexpr int kFadeEffect = 1;

private:
    void toCredits();

    std::string m_image_name;                          // the picture on show
    std::vector<OmakeStoryData*> m_story_data_array;   // steps to come, the next first (owned)
    bool leaving_ = false;                             // the credits were asked for
};
