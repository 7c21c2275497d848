// Sequence: runs its steps one after another on the same node. When a frame crosses a
// step's end, that step gets t = 1 and stops, and the next one starts and gets the rest
// of the frame's time at once; steps of zero length (instants, DelayTime(0)) that fall on
// a boundary run in that frame. A step may stop or remove the node: the pass ends there.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Steps in running order (no trailing null: that does not compile). Null when a step
    // is null at run time.
    template <CompositeStep... Steps>
        requires(sizeof...(Steps) > 0)
    static Sequence* create(Steps... steps) {
        return createWithArray(std::vector<FiniteTimeAction*>{steps...});
    }
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& steps);
    bool init(const std::vector<FiniteTimeAction*>& steps);

    Sequence* clone() const override;
    // The reversed steps in reverse order; null when a step has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override;

    size_t getStepCount() const { return steps_.size(); }

private:
    // Brings every step up to `time` seconds from the sequence's start.
    void advanceTo(double time);

    std::vector<RefPtr<FiniteTimeAction>> steps_;  // in running order
    std::vector<double> starts_;                   // seconds from the start to each step's start
    double total_ = 0;                             // seconds, the sum of the steps
    size_t current_ = 0;                           // index of the running step
    bool currentStarted_ = false;                  // the running step has had startWithTarget
    unsigned run_ = 0;                             // changes on every start and stop
};

}  // namespace engine
