// The shared part of the desktop window and the headless runner: SDL start-up, the
// renderer (a window's, or the offscreen one), the director's frame, design size, content
// scale and search order for the device, the asset and writable directories, the settings
// file, the desktop Java part, and the first scene: the game through its start hook and
// launch callback, or the engine demo (--demo).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/SDLRenderer.h"
#include "host/common/HostOptions.h"

struct SDL_Window;
class DesktopJavaPart;

namespace host {

class Host {
public:
    // Starts something else than the game (tests); false when it fails.
    using Launcher = std::function<bool()>;

    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Desktop: a window of device size times the scale. Headless: the offscreen renderer.
    bool start(const HostOptions& options, bool headless);
    // Runs the launcher when given, else the demo with --demo, else the game: the settings
    // file of the asset root, one desktop Java part, the start hook, the launch callback.
    bool launch(const Launcher& launcher);
    // Desktop window focus: lost sends the game to the background, regained brings it back.
    void setFocused(bool focused);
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
    bool launchGame();

    HostOptions options_;
    SDL_Window* window_ = nullptr;                    // owned, desktop only
    std::unique_ptr<engine::SDLRenderer> renderer_;
    bool sdlStarted_ = false;
    bool gameRunning_ = false;  // the game's application object was launched
    bool focused_ = true;       // the window has the focus (the game is in the foreground)
    std::unique_ptr<DesktopJavaPart> javaPart_;
};

}  // namespace host
