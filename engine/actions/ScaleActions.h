// Scale actions on both axes. ScaleTo goes from the scale at its start to fixed factors;
// ScaleBy multiplies the start scale and reverses with the inverse factors. Both land
// exactly on their end scale at t = 1. Depends on Action.h and Node's setScale.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    // Null when the duration is negative or not finite.
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1, endY_ = 1;      // end factors
    float startX_ = 1, startY_ = 1;  // factors at start
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    bool init(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // Null when a factor is 0 (no inverse).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    float factorX_ = 1, factorY_ = 1;  // multipliers of the start scale
};

}  // namespace engine
