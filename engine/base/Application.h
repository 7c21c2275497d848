// The application object a game derives from. The host (desktop window, headless runner,
// tests) creates the game's object through the game's start hook, then calls launch once and
// background/foreground as the app loses and regains the screen. One instance per process.
#pragma once

namespace engine {

// Drawing-surface bits the game asks for before the surface exists.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;  // bits per channel
    int depth = 24;                              // depth buffer bits
    int stencil = 8;                             // stencil buffer bits
};

class Application {
public:
    // The instance the start hook created; null before.
    static Application* getInstance();
    virtual ~Application();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void initContextAttributes() {}

    static void setContextAttributes(const ContextAttributes& attributes);
    static ContextAttributes getContextAttributes();

protected:
    Application();
};

}  // namespace engine
