/*
 * Builds a new scale action on each call; every round ends at 1.0, so a finished bounce leaves the
 * button at normal scale.
 */
#include "ui/BarBounce.h"

#include "engine/actions/Actions.h"

using namespace engine;

namespace {
constexpr float kUp = 1.03f;
constexpr float kDown = 0.97f;
constexpr float kRest = 1.0f;
}  // namespace

ActionInterval* BarBounce::create() {
    return Repeat::create(
        Sequence::create(ScaleTo::create(kStepSeconds, kUp), ScaleTo::create(kStepSeconds, kDown),
                         ScaleTo::create(kStepSeconds, kRest)),
        kTimes);
}
