// The page viewer for the terms of use or the privacy policy ("page_no" 2), pushed over
// another scene; its close button pops it. Nothing in the game opens it yet.
#pragma once

#include "engine/scene/Scene.h"

class WebScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static WebScene* create();
    bool init() override;

    static constexpr int kPagePrivacyPolicy = 2;
    static constexpr int kWebViewTag = 1;
    static constexpr int kCloseMenuTag = 2;
    static constexpr float kBottomStrip = 50;        // design units left under the page
    static constexpr float kCloseButtonOffsetX = 10;  // design units right of the middle
};
