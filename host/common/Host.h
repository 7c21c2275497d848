// The shared part of the desktop window and the headless runner: SDL start-up, the
// renderer (a window's or an offscreen software one), the director's frame, design size,
// content scale and search order for the device, the asset and writable directories, and
// the first scene (the game's, through its launcher, or the engine demo).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/SDLRenderer.h"
#include "host/common/HostOptions.h"

struct SDL_Window;

namespace host {

class Host {
public:
    // Starts the game's application object and runs its first scene; false when it fails.
    // Until the game library provides one, hosts run the engine demo.
    using Launcher = std::function<bool()>;

    Host() = default;
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Desktop: a window of device size times the scale. Headless: an offscreen surface.
    bool start(const HostOptions& options, bool headless);
    // Runs the game through the launcher, or the demo when there is none.
    bool launch(const Launcher& launcher);
    // One frame of dt seconds (input already queued).
    void frame(float dt);
    void shutdown();

    engine::SDLRenderer* renderer() const { return renderer_.get(); }
    SDL_Window* window() const { return window_; }
    const HostOptions& options() const { return options_; }

    // Screen set-up of the engine demo, the same rules the game applies at launch: HD and
    // content scale 2 above 480 pixels high, design 320 x 568 above 960, else 320 x 480.
    static void configureScreen(int deviceWidth, int deviceHeight);

private:
    HostOptions options_;
    SDL_Window* window_ = nullptr;                    // owned, desktop only
    std::unique_ptr<engine::SDLRenderer> renderer_;
    bool sdlStarted_ = false;
};

}  // namespace host
