// Intrusive reference counting. An object starts with one reference; autorelease() hands
// that reference to the pool, which the director drains once per frame. WeakRef observes
// an object without keeping it alive (used to drop callbacks whose owner has gone).
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release();
    Ref* autorelease();
    int getReferenceCount() const { return refCount_; }

    // A token that turns false when this object is destroyed.
    std::shared_ptr<const bool> aliveToken() const;

protected:
    Ref() = default;

private:
    int refCount_ = 1;                           // owners, including the pool
    mutable std::shared_ptr<bool> aliveToken_;   // made on first request
};

// Calls release() on every object handed to it when drained.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void add(Ref* object) { objects_.push_back(object); }
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Observes a Ref without owning it; get() is null once the object is gone.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(T* object)
        : object_(object), alive_(object ? object->aliveToken() : nullptr) {}
    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

// Holds one reference for its lifetime (a retaining smart pointer for fields).
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// The one way objects are made: allocates T, runs its init and autoreleases it; null (and
// nothing leaked) when init fails. Either createAndInit<T>(args...), which calls
// init(args...), or createAndInit<T>(fn) with fn(T&) running a named init:
//   return createAndInit<Sprite>([&](Sprite& s) { return s.initWithFile(file); });
template <typename T, typename Init>
    requires std::is_invocable_r_v<bool, Init&, T&>
T* createAndInit(Init&& init) {
    T* object = new T();
    if (!init(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <typename T, typename... Args>
    requires requires(T& object, Args&&... args) {
        { object.init(std::forward<Args>(args)...) } -> std::convertible_to<bool>;
    }
T* createAndInit(Args&&... args) {
    return createAndInit<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
}

}  // namespace engine
