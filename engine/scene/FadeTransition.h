// A scene change that fades through black. The duration is the whole change: the outgoing
// scene keeps running and drawing while the black rises over it for the first half, then
// the incoming scene enters and the black clears over it for the second half.
// Lifecycle: outgoing onExitTransitionDidStart at the start, onExit at the midpoint;
// incoming onEnter at the midpoint, onEnterTransitionDidFinish at the end.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class FadeTransition : public Scene {
public:
    FadeTransition() = default;
    static FadeTransition* create(float duration, Scene* scene);
    bool initWithDuration(float duration, Scene* scene);

    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }
    bool hasSwitched() const { return switched_; }
    // Alpha of the black overlay now (0 clear, 255 black).
    uint8_t overlayAlpha() const;

private:
    friend class Director;
    // Called by the director: outgoing is null for a first scene; cleanupOut is false when
    // the outgoing scene stays on the stack (a push).
    void begin(Scene* outgoing, bool cleanupOut);
    // Advances the fade; returns true when it has finished.
    bool advance(float dt);
    void switchScenes();

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    float duration_ = 0;       // seconds, whole fade
    double elapsed_ = 0;       // seconds since begin
    bool switched_ = false;    // the incoming scene has entered
    bool cleanupOut_ = true;   // the outgoing scene is cleaned up at the midpoint
};

}  // namespace engine
