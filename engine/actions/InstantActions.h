// Instant actions: each does its one thing when stepped (in a sequence, the moment the
// step before it ends). CallFunc runs a closure, CallFuncN a closure given the node; Show,
// Hide and Place set visibility or position; RemoveSelf removes the node from its parent
// with clean-up (its actions stop), which is safe while the action manager is stepping.
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    // Null when the closure is empty.
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);

    CallFunc* clone() const override;
    // Runs the same closure (so a reversed sequence still calls it).
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void()> fn_;
};

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    RemoveSelf* clone() const override { return create(); }
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override { return create(position_); }
    void update(float t) override;

private:
    Vec2 position_;  // where the node goes, design units
};

}  // namespace engine
