// Repeat runs an action a whole number of times, RepeatForever until it is stopped. Each
// pass restarts the inner action from the node's state at that moment and lands exactly
// (t = 1) before the next begins with the rest of the frame's time. An inner action of
// zero length runs every pass in one frame (Repeat) or once per frame (RepeatForever).
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    // Null when the action is null or times is 0.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    void advanceTo(double time);

    RefPtr<FiniteTimeAction> inner_;  // the repeated action
    unsigned times_ = 1;              // passes
    double passLength_ = 0;           // seconds per pass
    double total_ = 0;                // seconds, all passes
    unsigned pass_ = 0;               // index of the running pass
    bool innerStarted_ = false;       // the running pass has had startWithTarget
    unsigned run_ = 0;                // changes on every start and stop
};

class RepeatForever : public Action {
public:
    // Null when the action is null.
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;  // the repeated action
    double passElapsed_ = 0;          // seconds into the running pass
    unsigned run_ = 0;                // changes on every start and stop
};

}  // namespace engine
