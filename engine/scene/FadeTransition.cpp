/*
 * Hands the screen from one scene to another in two equal halves. begin starts the outgoing
 * scene's exit, then advance adds up time and calls switchScenes at the midpoint; with no outgoing
 * scene, begin switches at once.
 */
#include "engine/scene/FadeTransition.h"

#include <algorithm>

#include "engine/base/Constants.h"

namespace engine {

FadeTransition* FadeTransition::create(float duration, Scene* scene) {
    return createAndInit<FadeTransition>(
        [&](FadeTransition& t) { return t.initWithDuration(duration, scene); });
}

bool FadeTransition::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    duration_ = std::max(0.0f, duration);
    in_ = scene;
    return true;
}

void FadeTransition::begin(Scene* outgoing, bool cleanupOut) {
    out_ = outgoing;
    cleanupOut_ = cleanupOut;
    elapsed_ = 0;
    switched_ = false;
    if (out_) {
        out_->onExitTransitionDidStart();
    } else {
        switchScenes();
    }
}

void FadeTransition::switchScenes() {
    switched_ = true;
    if (out_) {
        out_->onExit();
        if (cleanupOut_) out_->cleanup();
    }
    in_->onEnter();
    out_ = nullptr;  // covered: a replaced scene is released here, a pushed one stays stacked
}

bool FadeTransition::advance(float dt) {
    elapsed_ += dt;
    // One large dt can pass both thresholds, so the incoming scene then enters and finishes in the
    // same call.
    if (!switched_ && elapsed_ + kTimeEpsilon >= duration_ / 2) switchScenes();
    if (elapsed_ + kTimeEpsilon >= duration_) {
        in_->onEnterTransitionDidFinish();
        out_ = nullptr;
        return true;
    }
    return false;
}

uint8_t FadeTransition::overlayAlpha() const {
    if (duration_ <= 0) return 0;
    const double half = duration_ / 2;
    // In a 1 s fade, 0.25 s gives 0.25 / 0.5 = 0.5, alpha 128; 0.75 s gives the same from 1 - 0.25
    // / 0.5.
    double level = switched_ ? 1.0 - (elapsed_ - half) / half : elapsed_ / half;
    level = std::clamp(level, 0.0, 1.0);
    return uint8_t(level * 255 + 0.5);
}

}  // namespace engine
