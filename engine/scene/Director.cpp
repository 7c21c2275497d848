/*
 * Advances the game one frame at a time and moves scenes on and off a stack. Scene requests
 * normally just fill the single slot pending_, which applyPendingChange empties late in mainLoop,
 * so a timer, action or input callback does not lose its scene while it runs. A fade puts its
 * incoming scene on the stack at once and is itself held in transition_, which blocks input and
 * decides what drawScene shows until advance reports the end. Touches, keys and closures wait in
 * queues that the next running frame swaps out.
 */
#include "engine/scene/Director.h"

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/View.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during exit still reach it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {}

// Defaulted here because the unique_ptr members need complete types, which the header only
// forward-declares.
Director::~Director() = default;

void Director::setView(View* view) {
    view_ = view;
    if (view) frameSize_ = view->getFrameSize();
}

void Director::setFrameSize(float width, float height) { frameSize_ = {width, height}; }

void Director::setContentScaleFactor(float scale) {
    // Written as a negation so that NaN is rejected along with zero and negative values.
    if (!(scale > 0)) return;
    contentScale_ = scale;
    TextureCache::getInstance()->setContentScale(scale);
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width <= 0 || height <= 0) return;
    designSize_ = {width, height};
    designSet_ = true;
}

Vec2 Director::convertToDesign(Vec2 p) const {
    // With a 640x1136 frame and a 320x568 design, pixel (320, 284) gives x = 320 * 320 / 640 = 160
    // and y = 568 - 284 * 568 / 1136 = 426.
    const Size win = getWinSize();
    return {p.x * win.width / frameSize_.width, win.height - p.y * win.height / frameSize_.height};
}

// --- Scenes -------------------------------------------------------------------------

void Director::startScene(Scene* scene) {
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::finishScene(Scene* scene, bool cleanup) {
    scene->onExitTransitionDidStart();
    scene->onExit();
    if (cleanup) scene->cleanup();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    // With a scene already on the stack this becomes an ordinary replacement at the end of the
    // frame; an empty stack starts its scene at once.
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    pending_.kind = PendingChange::Kind::Replace;
    pending_.scene = scene;
    applyPendingChange();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    pending_ = {PendingChange::Kind::Replace, scene};
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    pending_ = {PendingChange::Kind::Push, scene};
}

void Director::popScene() { pending_ = {PendingChange::Kind::Pop, nullptr}; }

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::transitionFinished() { transition_ = nullptr; }

void Director::applyPendingChange() {
    if (pending_.kind == PendingChange::Kind::None) return;
    // The slot is emptied before any lifecycle hook runs, so a change requested by onEnter or
    // onExit is kept for the next call. The explicit reset is needed because moving an enum leaves
    // kind unchanged.
    PendingChange change = std::move(pending_);
    pending_ = {};

    if (transition_) {  // a new change completes the running fade at once
        // A fade cut short before its midpoint must still exit the old scene and enter the new
        // one, because the code below treats the top of the stack as a scene that has entered.
        if (!transition_->switched_) transition_->switchScenes();
        transition_->in_->onEnterTransitionDidFinish();
        transition_->out_ = nullptr;
        transition_ = nullptr;
    }
    dispatcher_->cancelAllTouches();

    auto* fade = dynamic_cast<FadeTransition*>(change.scene.get());
    switch (change.kind) {
        case PendingChange::Kind::Replace:
            if (fade) {
                // This reference keeps the outgoing scene alive after its stack slot is
                // overwritten, until begin stores it in the fade.
                RefPtr<Scene> out = stack_.empty() ? nullptr : stack_.back();
                if (stack_.empty()) {
                    stack_.push_back(fade->getInScene());
                } else {
                    stack_.back() = fade->getInScene();
                }
                transition_ = fade;
                fade->begin(out.get(), true);
            } else {
                if (!stack_.empty()) {
                    RefPtr<Scene> out = stack_.back();
                    finishScene(out.get(), true);
                    stack_.back() = change.scene;
                } else {
                    stack_.push_back(change.scene);
                }
                startScene(change.scene.get());
            }
            break;
        case PendingChange::Kind::Push:
            if (fade) {
                Scene* out = stack_.empty() ? nullptr : stack_.back().get();
                stack_.push_back(fade->getInScene());
                transition_ = fade;
                fade->begin(out, false);
            } else {
                // No cleanup here: the covered scene's timers and actions are only paused, ready
                // to resume when a pop calls startScene on it.
                if (!stack_.empty()) {
                    stack_.back()->onExitTransitionDidStart();
                    stack_.back()->onExit();
                }
                stack_.push_back(change.scene);
                startScene(change.scene.get());
            }
            break;
        case PendingChange::Kind::Pop:
            if (stack_.size() <= 1) {
                log("popScene on the last scene: ending");
                end();
                break;
            }
            {
                // Held so that the scene outlives pop_back; it exits before the scene below enters
                // again.
                RefPtr<Scene> out = stack_.back();
                finishScene(out.get(), true);
                stack_.pop_back();
                startScene(stack_.back().get());
            }
            break;
        case PendingChange::Kind::None:
            break;
    }
    // A fade of zero length runs both halves here, since advance(0) switches and finishes in one
    // call, and no frame is drawn with it.
    if (transition_ && transition_->getDuration() <= 0) {
        transition_->advance(0);
        transitionFinished();
    }
}

// --- Frame --------------------------------------------------------------------------

void Director::addFrameService(const std::string& name, std::function<void(float)> pump) {
    for (auto& s : services_)
        if (s.first == name) {
            s.second = std::move(pump);
            return;
        }
    services_.emplace_back(name, std::move(pump));
}

void Director::removeFrameService(const std::string& name) {
    for (auto it = services_.begin(); it != services_.end(); ++it)
        if (it->first == name) {
            services_.erase(it);
            return;
        }
}

void Director::driveClockMicroseconds() {
    constexpr double kMicrosPerSecond = 1e6;
    // Rounding keeps a sum such as 0.29999999 s at 300000 instead of 299999. The lambda may
    // capture this because the singleton is not destroyed.
    Clock::setMicrosecondsSource([this] { return int64_t(std::llround(totalTime_ * kMicrosPerSecond)); });
}

void Director::runOnMainLoop(std::function<void()> fn) { mainLoopQueue_.push_back(std::move(fn)); }

void Director::queueTouch(TouchPhase phase, int id, Vec2 designPoint) {
    input_.push_back({false, phase, id, designPoint, KeyCode::Other, false});
}

void Director::queueKey(KeyCode code, bool pressed) {
    input_.push_back({true, TouchPhase::Began, 0, {}, code, pressed});
}

void Director::handleInput() {
    std::deque<InputEvent> events;
    // Swapped out first, so events queued by a listener wait for the next frame. Those skipped
    // during a fade are dropped, not held back.
    events.swap(input_);
    for (const InputEvent& e : events) {
        if (transition_) continue;  // input is ignored during a fade
        Scene* scene = getRunningScene();
        if (e.isKey) {
            if (e.pressed) {
                dispatcher_->keyPressed(scene, e.key);
            } else {
                dispatcher_->keyReleased(scene, e.key);
            }
            continue;
        }
        switch (e.phase) {
            case TouchPhase::Began: dispatcher_->touchBegan(scene, e.id, e.point); break;
            case TouchPhase::Moved: dispatcher_->touchMoved(e.id, e.point); break;
            case TouchPhase::Ended: dispatcher_->touchEnded(e.id, e.point); break;
            case TouchPhase::Cancelled: dispatcher_->touchCancelled(e.id); break;
        }
    }
}

void Director::mainLoop(float dt) {
    // A stopped director returns before the clock moves, leaving queued input, closures and the
    // pending change for the first frame after startAnimation.
    if (!animating_) return;
    ++frames_;
    totalTime_ += dt;
    scheduler_->beginFrame();
    actionManager_->beginFrame();

    handleInput();
    scheduler_->update(dt);
    actionManager_->update(dt);
    if (transition_ && transition_->advance(dt)) transitionFinished();
    // Indexing, with the size read again each turn, survives a reallocation when a pump adds a
    // service; the added one runs in this same frame.
    for (size_t i = 0; i < services_.size(); ++i) {
        auto pump = services_[i].second;  // a pump may add or remove services
        pump(dt);
    }
    TextureCache::getInstance()->finishPreloads();
    std::vector<std::function<void()>> queued;
    // A closure that queues another one cannot prolong this loop: the new one lands in the emptied
    // queue for the next frame.
    queued.swap(mainLoopQueue_);
    for (auto& fn : queued) fn();

    applyPendingChange();
    AutoreleasePool::getInstance().drain();
    drawScene();
}

Scene* Director::getShownScene() const {
    if (transition_ && !transition_->hasSwitched() && transition_->getOutScene())
        return transition_->getOutScene();
    return getRunningScene();
}

void Director::drawScene() {
    if (!renderer_) return;
    const Size win = getWinSize();
    renderer_->setDesignScale(frameSize_.width / win.width, frameSize_.height / win.height);
    renderer_->beginFrame({0, 0, 0, 255});
    if (Scene* shown = getShownScene()) shown->visit(*renderer_, DrawContext{});
    if (transition_) renderer_->fillScreen({0, 0, 0, transition_->overlayAlpha()});
    renderer_->endFrame();
}

void Director::reset() {
    transition_ = nullptr;
    pending_ = {};
    input_.clear();
    mainLoopQueue_.clear();
    dispatcher_->cancelAllTouches();
    while (!stack_.empty()) {
        RefPtr<Scene> top = stack_.back();
        stack_.pop_back();
        // A scene covered by a push has already had onExit, so calling it again would unbalance
        // its enter and exit hooks.
        if (top->isRunning()) top->onExit();
        top->cleanup();
    }
    AutoreleasePool::getInstance().drain();
    scheduler_->unscheduleAll();
    actionManager_->removeAll();
    dispatcher_->removeAll();
    animating_ = true;
    ended_ = false;
    frames_ = 0;
    totalTime_ = 0;
    view_ = nullptr;
    designSize_ = {320, 568};
    designSet_ = false;
    frameSize_ = {640, 1136};
    // Goes through the setter so that the texture cache returns to 1 as well.
    setContentScaleFactor(1);
}

}  // namespace engine
