// Eases: wrap an interval action and reshape its progress t with a curve. The "back"
// curves overshoot (the inner action sees t outside [0, 1]) with the constant 1.70158;
// the in-out form uses 1.70158 * 1.525. Every curve maps 1 to exactly 1, so the inner
// action still lands exactly. Composites under an ease are expected to run forward only.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    // The curve: progress in, eased progress out.
    virtual float ease(float t) const = 0;
    // The inner action's reverse as an interval action, or null.
    ActionInterval* reversedInner() const;

    RefPtr<ActionInterval> inner_;  // the eased action
};

class EaseBackIn : public ActionEase {
public:
    // Null when the action is null.
    static EaseBackIn* create(ActionInterval* action);
    static float curve(float t);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override { return curve(t); }
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    static float curve(float t);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override { return curve(t); }
};

class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    static float curve(float t);
    EaseBackInOut* clone() const override;
    EaseBackInOut* reverse() const override;

protected:
    float ease(float t) const override { return curve(t); }
};

}  // namespace engine
