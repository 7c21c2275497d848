// Rotation actions in degrees, positive clockwise: RotateTo/RotateBy turn in the plane
// (Node::setRotation); RotateYTo/RotateYBy turn about the vertical axis (setRotationY, the
// card turn). RotateTo goes straight from the start angle to the given angle, with no
// wrapping to the short way round, so it lands exactly on the angle asked for.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class RotateTo : public ActionInterval {
public:
    // Null when the duration is negative or not finite.
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    virtual float angleOf(const Node* target) const;
    virtual void setAngle(Node* target, float degrees) const;

    float end_ = 0;    // degrees
    float start_ = 0;  // degrees at start
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    virtual float angleOf(const Node* target) const;
    virtual void setAngle(Node* target, float degrees) const;

    float delta_ = 0;  // degrees over the whole action
    float start_ = 0;  // degrees at start
};

class RotateYTo : public RotateTo {
public:
    static RotateYTo* create(float duration, float degrees);
    RotateYTo* clone() const override;

protected:
    float angleOf(const Node* target) const override;
    void setAngle(Node* target, float degrees) const override;
};

class RotateYBy : public RotateBy {
public:
    static RotateYBy* create(float duration, float deltaDegrees);
    RotateYBy* clone() const override;
    RotateYBy* reverse() const override;

protected:
    float angleOf(const Node* target) const override;
    void setAngle(Node* target, float degrees) const override;
};

}  // namespace engine
