/*
 * Objects delete themselves when their count reaches zero, and the pool gives back its references
 * in batches.
 */
#include "engine/base/Ref.h"

#include <cassert>

namespace engine {

Ref::~Ref() {
    if (aliveToken_) *aliveToken_ = false;
}

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

std::shared_ptr<const bool> Ref::aliveToken() const {
    // Made once and shared by every observer, so the destructor has a single flag to turn.
    if (!aliveToken_) aliveToken_ = std::make_shared<bool>(true);
    return aliveToken_;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Releasing may autorelease more objects; those wait for the next drain.
    std::vector<Ref*> batch;
    // Swapping first keeps the loop valid when a release adds to objects_.
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
}

}  // namespace engine
