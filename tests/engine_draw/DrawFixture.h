// Drawing tests: the harness's director with a 128 x 128 pixel frame, a 64 x 64 design size
// and content scale 2 (HD assets), drawn by the offscreen renderer (OpenGL, or software
// where none can be made). Screenshots compare with golden PNGs under a small tolerance; set
// ZEL_UPDATE_GOLDEN=1 to write them instead.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/SDLRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace draw_test {

class DrawTest : public ::testing::Test {
protected:
    static constexpr int kFramePixels = 128;
    static constexpr float kDesignUnits = 64;
    static constexpr float kContentScale = 2;

    void SetUp() override;
    void TearDown() override;

    // A scene with a solid background colour layer, run as the first scene.
    engine::Scene* runScene(engine::Color4B background = {40, 40, 40, 255});
    // Draws one frame without advancing the clock.
    void drawFrame();
    engine::Color4B pixel(int x, int y);
    // Compares the current frame with golden/NAME.png (or writes it when updating).
    void expectMatchesGolden(const std::string& name);

    std::unique_ptr<testing_support::Harness> harness_;
    std::unique_ptr<engine::SDLRenderer> renderer_;
    std::vector<uint8_t> pixels_;  // last read frame, RGBA
};

}  // namespace draw_test
