// Colour (tint) action through Node::setColor: TintTo goes from the colour at its start to
// a fixed colour, each channel rounded to the nearest byte, landing exactly at t = 1.
// Colour does not pass to children unless the node cascades it. Depends on Action.h.
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class TintTo : public ActionInterval {
public:
    // Null when the duration is negative or not finite.
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B end_;    // colour at the end
    Color3B start_;  // colour at start
};

}  // namespace engine
