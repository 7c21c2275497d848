// What the benchmarks that draw share: the headless renderer of a 640 x 1136 device (OpenGL
// on SDL's offscreen video driver, software where no OpenGL can be made) and a frame timed as
// the player waits for it, on the wall clock from its start until its pixels are done.
// Each prints the renderer's name on its last line (renderer=NAME).
// Header only: each benchmark is its own program.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/render/SDLRenderer.h"

namespace HeadlessFrame {

inline constexpr int kWidth = 640, kHeight = 1136;  // pixels
inline constexpr double kBudgetMs = 1000.0 / 60;

// SDL's video on the offscreen driver and PNG decoding, once per program.
inline void startVideo() {
    engine::SDLRenderer::preferOffscreenVideoDriver();
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
}

// startVideo(), then the renderer; null (said under the benchmark's name) when none could be made.
inline std::unique_ptr<engine::SDLRenderer> startRenderer(const char* name) {
    startVideo();
    auto renderer = engine::SDLRenderer::createOffscreen(kWidth, kHeight);
    if (!renderer) std::fprintf(stderr, "%s: no renderer\n", name);
    return renderer;
}

inline double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Wall milliseconds of the step until the renderer has finished its pixels.
template <typename Step>
double timed(engine::SDLRenderer& renderer, Step&& step) {
    const double start = wallMs();
    step();
    renderer.finish();
    return wallMs() - start;
}

}  // namespace HeadlessFrame
