/*
 * Brings up SDL, the directories and the renderer, starts a first scene and takes everything down
 * again. start must succeed before launch, and frame then advances the director once per call. The
 * director is lent the renderer that Host owns, so shutdown detaches it before destroying it.
 * gameRunning_ is set by a successful game launch alone, so focus changes do nothing for the demo
 * or a custom launcher.
 */
#include "host/common/Host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "app/StartHook.h"
#include "engine/base/Application.h"
#include "engine/base/Constants.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"
#include "host/common/DemoScene.h"
#include "host/javapart/DesktopJavaPart.h"

#ifndef ZEL_ASSET_ROOT
#define ZEL_ASSET_ROOT "assets"
#endif

using namespace engine;

namespace host {
namespace {

constexpr float kHdThreshold = 480;      // pixels high above which the screen is HD
constexpr float kTallThreshold = 960;    // pixels high above which the design is 320 x 568
constexpr const char* kWindowTitle = "Zelvorin";

// The environment variable wins even in a headless run. Otherwise such a run writes under its
// output directory and stays out of the user's data. A variable set to an empty string counts as
// unset.
std::string defaultWritableDir(bool headless, const std::string& outDir) {
    if (const char* env = std::getenv("ZEL_WRITABLE_DIR"); env && *env) return env;
    if (headless) return (std::filesystem::path(outDir) / "writable").string();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "zelvorin").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local/share/zelvorin").string();
    return (std::filesystem::temp_directory_path() / "zelvorin").string();
}

}  // namespace

Host::Host() = default;
Host::~Host() { shutdown(); }

void Host::configureScreen(int deviceWidth, int deviceHeight) {
    Director* director = Director::getInstance();
    director->setFrameSize(float(deviceWidth), float(deviceHeight));
    // Both limits are exclusive: a screen 480 high is still SD, one 960 high is HD with the 480
    // design, and one 1136 high gets the 568 design.
    const bool hd = deviceHeight > kHdThreshold;
    director->setContentScaleFactor(hd ? kHdContentScale : kSdContentScale);
    director->setDesignResolutionSize(320, deviceHeight > kTallThreshold ? 568 : 480);
    // The resolution directory comes first, so its version of a file is found before one of the
    // same name in the shared directories.
    FileUtils::getInstance()->setSearchResolutionsOrder(
        {hd ? "HD" : "SD", "moc", "sound/bgm", "sound/se", "particle"});
}

bool Host::start(const HostOptions& options, bool headless) {
    options_ = options;
    if (headless) {
        // Drivers are chosen during SDL_Init, so both settings must be made before it. The final 0
        // keeps an audio driver already set in the environment.
        SDLRenderer::preferOffscreenVideoDriver();
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("host: SDL_Init failed: %s", SDL_GetError());
        return false;
    }
    // Set at once, so that shutdown also closes SDL when a later step of start fails.
    sdlStarted_ = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    FileUtils* files = FileUtils::getInstance();
    // The option comes first, then the environment variable, then the path built in at compile
    // time.
    std::string assets = options.assetRoot;
    if (assets.empty()) {
        const char* env = std::getenv("ZEL_ASSET_ROOT");
        assets = env && *env ? env : ZEL_ASSET_ROOT;
    }
    if (!std::filesystem::is_directory(assets)) {
        log("host: asset directory %s not found (build first, or pass --assets)", assets.c_str());
        return false;
    }
    files->setAssetRoot(assets);
    files->setWritablePath(options.writableDir.empty() ? defaultWritableDir(headless, options.outDir)
                                                       : options.writableDir);

    const int w = options.deviceWidth, h = options.deviceHeight;
    if (headless) {
        renderer_ = SDLRenderer::createOffscreen(w, h);
    } else {
        // Set before the renderer exists, because SDL reads this hint when textures are created.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(1, int(w * options.windowScale)),
                                   std::max(1, int(h * options.windowScale)), SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            log("host: cannot open a window: %s", SDL_GetError());
            return false;
        }
        // The renderer gets the device size, not the window size, so the window scale doesn't
        // affect layout.
        renderer_ = SDLRenderer::createForWindow(window_, w, h, true);
    }
    if (!renderer_) return false;
    Director* director = Director::getInstance();
    director->setFrameSize(float(w), float(h));
    director->setRenderer(renderer_.get());
    if (headless) director->driveClockMicroseconds();  // scripts run on the virtual clock
    return true;
}

bool Host::launch(const Launcher& launcher) {
    // A launcher replaces both demo and game and must do its own screen set-up; configureScreen is
    // called here for the demo alone.
    if (launcher) return launcher();
    if (!options_.demo) return launchGame();
    configureScreen(options_.deviceWidth, options_.deviceHeight);
    Scene* demo = DemoScene::createScene();
    if (!demo) return false;
    Director::getInstance()->runWithScene(demo);
    return true;
}

bool Host::launchGame() {
    const std::string settings = FileUtils::getInstance()->getAssetRoot() + "/settings.ini";
    // A missing settings file is logged and the launch goes on.
    if (!Settings::getInstance().load(settings)) log("host: no settings file %s", settings.c_str());
    // Created before the start hook, so it is already there when game code first runs.
    javaPart_ = std::make_unique<DesktopJavaPart>();
    zelvorin_main(nullptr);
    // Looked up after the hook has run; without an application object the launch fails.
    Application* game = Application::getInstance();
    if (!game) return false;
    game->initContextAttributes();
    gameRunning_ = game->applicationDidFinishLaunching();
    return gameRunning_;
}

void Host::setFocused(bool focused) {
    // Repeated reports are dropped, so background and foreground calls alternate. Changes before
    // the game runs are not remembered.
    if (!gameRunning_ || focused == focused_) return;
    focused_ = focused;
    Application* game = Application::getInstance();
    if (!game) return;
    if (focused) {
        game->applicationWillEnterForeground();
    } else {
        game->applicationDidEnterBackground();
    }
}

void Host::frame(float dt) { Director::getInstance()->mainLoop(dt); }

void Host::shutdown() {
    ScreenCapture::getInstance()->shutdown();  // finishes the files being saved
    Director* director = Director::getInstance();
    if (renderer_) {
        // The scene and the objects waiting in the autorelease pool go while the renderer still
        // exists, since they may hold its textures.
        director->reset();
        director->setRenderer(nullptr);
        AutoreleasePool::getInstance().drain();
        renderer_.reset();
    }
    javaPart_.reset();
    gameRunning_ = false;
    // The window goes after the renderer that draws into it, and SDL itself last. Cleared members
    // and flags let the destructor call this again after an explicit shutdown.
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
        sdlStarted_ = false;
    }
}

}  // namespace host
