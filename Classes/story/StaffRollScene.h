// The credits after the bonus episode, in its place on the scene stack: five pictures
// behind eight lines that scroll up one every 5 s to their own music; "END" stops in the
// middle, and from 8 s later the first tap pops back to the album.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

class StaffRollScene : public engine::ColorLayer {
public:
    static engine::Scene* createScene();
    static StaffRollScene* create();
    bool init() override;

    void showNextImage();
    void showNextMessage(float dt);

    bool isTouchEnabled() const { return m_is_touch_enable; }
    size_t picturesLeft() const { return m_image_array.size(); }

    static constexpr float kLineInterval = 5.0f;
    static constexpr float kLineRiseSeconds = 10.0f;
    static constexpr float kEndArriveSeconds = 5.0f;
    static constexpr float kChangeFade = 0.5f;
    static constexpr float kChangeWait = 0.25f;
    static constexpr float kLineFont = 18;
    static constexpr float kEndFont = 30;
    static constexpr int kPictureZ = 1;
    static constexpr int kBlockerZ = 2;
    static constexpr int kLineZ = 3;
    static constexpr int kPictureTag = 1;
    static constexpr int kLinesHeldBack = 3;   // lines without a picture of their own
    static constexpr float kSecondsPerLine = 8.0f;
    static constexpr const char* kMusic = "Brutal_Nightmare.mp3";

private:
    void leave();

    std::vector<std::string> m_image_array;    // pictures to come, the next first
    std::vector<std::string> m_message_array;  // lines to come, the next first
    bool m_is_touch_enable = false;            // a tap leaves
    float m_image_delay = 0;                   // seconds each picture stays before its change
    bool left_ = false;                        // the way back was taken
};
