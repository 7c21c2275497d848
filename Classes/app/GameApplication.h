// The game's application object: screen set-up and the first scene at launch, the frame
// loop stopped in the background, and on return the resume checks and the hand-overs the
// Java part or a platform callback left in the key-value store.
#pragma once

#include "engine/base/Application.h"

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initContextAttributes() override;

    static constexpr const char* kViewTitle = "My Game";
    static constexpr double kFrameInterval = 1.0 / 60;  // seconds per frame
    static constexpr float kHdMinHeight = 480;          // pixels high above which the screen is HD
    static constexpr float kTallMinHeight = 960;        // pixels high above which the design is 320 x 568
    static constexpr float kDesignWidth = 320;          // design units
    static constexpr float kDesignHeightTall = 568;     // design units
    static constexpr float kDesignHeight = 480;         // design units
};
