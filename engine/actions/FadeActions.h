// Opacity actions through Node::setOpacity/getOpacity (a colour layer's opacity is its
// colour's alpha, so fading one darkens or clears what lies under it). FadeTo goes from
// the opacity at its start to a fixed value; FadeIn ends at 255, FadeOut at 0, and each
// reverses into the other. Values round to the nearest byte and land exactly at t = 1.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    // Null when the duration is negative or not finite.
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t end_ = 255;    // opacity at the end
    uint8_t start_ = 255;  // opacity at start
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace engine
