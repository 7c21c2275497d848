// Base classes of actions. An action is started on a target node, stepped once per frame
// by the action manager and removed when done. Interval actions map elapsed time to a
// progress t in [0, 1] and land exactly on t = 1 at the end; instant actions run once.
// An action started during a frame gets its first step in the next frame.
#pragma once

#include <concepts>
#include <cstddef>

#include "engine/base/Constants.h"
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy with the same parameters (not started).
    virtual Action* clone() const = 0;
    // The opposite action, where there is one; null otherwise.
    virtual Action* reverse() const { return nullptr; }
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called when the action is removed (done or stopped).
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets the progress t in [0, 1].
    virtual void update(float) {}
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;  // not retained; the manager keeps the pair consistent
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

protected:
    float duration_ = 0;  // seconds
};

// A step a composite (Sequence, Spawn) accepts: an action pointer, never a literal null, so
// a null-terminated list written out of habit fails to compile.
template <typename T>
concept CompositeStep = std::convertible_to<T, FiniteTimeAction*> && !std::same_as<T, std::nullptr_t>;

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0;  // seconds since start
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

}  // namespace engine
