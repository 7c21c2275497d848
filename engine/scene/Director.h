// The director owns the frame loop and the scene stack. mainLoop(dt) runs, in order:
// queued input, timers, actions, a running fade, frame services (HTTP completions and
// other hand-overs to the main thread), the pending scene change, the autorelease pool,
// then drawing. Every scene change asked during a frame is applied at its end; of two
// requests in one frame the later wins. Input is ignored while a fade runs.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventListener.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class FadeTransition;
class Node;
class Renderer;
class Scene;
class Scheduler;
class View;

class Director {
public:
    static Director* getInstance();

    // --- Screen ---------------------------------------------------------------------
    // The drawing surface; setting one also sets the frame size.
    void setView(View* view);
    View* getView() const { return view_.get(); }
    // Output size in pixels (the window or offscreen surface).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // Design resolution fitted exactly (stretched) to the frame.
    void setDesignResolutionSize(float width, float height);
    // Before a design resolution is set, the window size is the frame size in pixels.
    Size getDesignResolutionSize() const { return getWinSize(); }
    Size getWinSize() const { return designSet_ ? designSize_ : frameSize_; }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Also gives the scale to the texture cache, for the textures it decodes.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return contentScale_; }
    // Converts a pixel position (origin top-left, y down) to design units (y up).
    Vec2 convertToDesign(Vec2 framePoint) const;
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Background and foreground: a stopped director skips its frames.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the host to close; the host checks isEnded() after each frame.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // --- Scenes ---------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // The scene at the top of the stack (the incoming one while a fade runs).
    Scene* getRunningScene() const;
    // The scene the screen shows: the outgoing one until a fade switches, else the running one.
    Scene* getShownScene() const;
    size_t getSceneCount() const { return stack_.size(); }
    bool isInTransition() const { return transition_.get() != nullptr; }
    FadeTransition* getTransition() const { return transition_.get(); }

    // --- Frame ----------------------------------------------------------------------
    void mainLoop(float dt);
    uint64_t getFrameCount() const { return frames_; }
    double getTotalTime() const { return totalTime_; }
    // Clock::microseconds() follows the virtual frame time from now on (tests, headless).
    void driveClockMicroseconds();
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void drawScene();

    // Services pumped once a frame after actions (HTTP completions, the Java stand-in).
    void addFrameService(const std::string& name, std::function<void(float)> pump);
    void removeFrameService(const std::string& name);
    // Runs a closure on the main loop at the next frame's service step.
    void runOnMainLoop(std::function<void()> fn);

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return dispatcher_.get(); }

    // --- Input (queued; handled at the start of the next frame) -----------------------
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void queueTouch(TouchPhase phase, int id, Vec2 designPoint);
    void queueKey(KeyCode code, bool pressed);

    // Ends every scene, timer, action and listener; back to a fresh director (tests).
    void reset();

private:
    friend class FadeTransition;
    Director();
    ~Director();

    struct PendingChange {
        enum class Kind { None, Replace, Push, Pop } kind = Kind::None;
        RefPtr<Scene> scene;
    };
    struct InputEvent {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 point;
        KeyCode key;
        bool pressed;
    };
    void handleInput();
    void applyPendingChange();
    void startScene(Scene* scene);
    void finishScene(Scene* scene, bool cleanup);
    void transitionFinished();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    Renderer* renderer_ = nullptr;  // not owned
    RefPtr<View> view_;

    std::vector<RefPtr<Scene>> stack_;   // bottom first
    RefPtr<FadeTransition> transition_;  // running fade, if any
    PendingChange pending_;
    std::deque<InputEvent> input_;
    std::vector<std::pair<std::string, std::function<void(float)>>> services_;
    std::vector<std::function<void()>> mainLoopQueue_;

    Size frameSize_{640, 1136};   // pixels
    Size designSize_{320, 568};   // design units
    bool designSet_ = false;      // a design resolution was given
    float contentScale_ = 1;      // asset pixels per design unit
    double animationInterval_ = 1.0 / 60;  // seconds per frame
    bool displayStats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t frames_ = 0;         // frames run
    double totalTime_ = 0;        // seconds of virtual time
};

}  // namespace engine
