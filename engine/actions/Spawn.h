// Spawn: runs its actions at the same time on the same node; it lasts as long as the
// longest one, and each action gets t = 1 and stops in the frame its own time is up.
// An action that stops or removes the node ends the frame's pass. Depends on Action.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Actions run side by side (no trailing null: that does not compile). Null when an
    // action is null at run time.
    template <CompositeStep... Actions>
        requires(sizeof...(Actions) > 0)
    static Spawn* create(Actions... actions) {
        return createWithArray(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    // Every action reversed; null when one has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;

private:
    enum class State : uint8_t { Waiting, Running, Finished };
    void advanceTo(double time);

    std::vector<RefPtr<FiniteTimeAction>> actions_;  // run side by side
    std::vector<State> states_;                      // per action
    unsigned run_ = 0;                               // changes on every start and stop
};

}  // namespace engine
