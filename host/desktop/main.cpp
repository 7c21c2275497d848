// zelvorin [--device WxH] [--scale S]: the game (or the engine demo) in a window. The mouse
// is the touch (press, drag, release), Escape is the back key, closing the window ends.
// The keyboard types into the focused edit box (Backspace deletes, Return ends editing).
// Frames get the real time since the previous one.
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/scene/Director.h"
#include "host/common/Host.h"
#include "host/common/TextInput.h"

using engine::Director;

namespace {
constexpr double kMaxFrameSeconds = 0.25;  // a stall (a dragged window) counts as this long
constexpr int kMouseTouchId = 0;
}  // namespace

int main(int argc, char** argv) {
    host::HostOptions options;
    std::string error;
    if (!host::parseHostOptions(argc, argv, false, options, error)) {
        std::fprintf(stderr, "zelvorin: %s\n%s\n", error.c_str(), host::hostUsage(false).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", host::hostUsage(false).c_str());
        return 0;
    }
    host::Host app;
    if (!app.start(options, false) || !app.launch(nullptr)) {
        std::fprintf(stderr, "zelvorin: start-up failed (for a machine without a display, use "
                             "scripts/play --headless)\n");
        return 1;
    }
    Director* director = Director::getInstance();
    host::TextInput textInput;
    bool pressed = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    // Mouse positions come in device pixels (the renderer's logical size).
    auto designPoint = [director](float x, float y) { return director->convertToDesign({x, y}); };
    while (!director->isEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (textInput.handle(e)) continue;
            switch (e.type) {
                case SDL_QUIT: director->end(); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) {
                        pressed = true;
                        director->queueTouch(Director::TouchPhase::Began, kMouseTouchId,
                                             designPoint(float(e.button.x), float(e.button.y)));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (pressed)
                        director->queueTouch(Director::TouchPhase::Moved, kMouseTouchId,
                                             designPoint(float(e.motion.x), float(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && pressed) {
                        pressed = false;
                        director->queueTouch(Director::TouchPhase::Ended, kMouseTouchId,
                                             designPoint(float(e.button.x), float(e.button.y)));
                    }
                    break;
                case SDL_KEYDOWN:
                    if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat)
                        director->queueKey(engine::KeyCode::Back, true);
                    break;
                case SDL_KEYUP:
                    if (e.key.keysym.sym == SDLK_ESCAPE) director->queueKey(engine::KeyCode::Back, false);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pressed) {
                        pressed = false;
                        director->queueTouch(Director::TouchPhase::Cancelled, kMouseTouchId, {});
                    }
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.setFocused(false);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.setFocused(true);
                    break;
                default: break;
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = std::min(kMaxFrameSeconds, double(now - last) / frequency);
        last = now;
        app.frame(float(dt));
        textInput.sync();
        if (!director->isAnimating()) SDL_Delay(16);  // stopped: no vsync to pace the loop
    }
    app.shutdown();
    return 0;
}
