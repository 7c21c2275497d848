// One finger on the screen: id and locations in world coordinates (design units, y up).
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : id_(id), location_(location), previous_(location), start_(location) {}
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;           // finger id
    Vec2 location_;    // world, now
    Vec2 previous_;    // world, at the last move
    Vec2 start_;       // world, where the touch began
};

}  // namespace engine
