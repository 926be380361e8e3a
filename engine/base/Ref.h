#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// Shared between a Ref and its WeakPtrs; outlives the object while weak pointers exist.
struct WeakControl {
    bool alive = true;      // false from the moment the object starts dying
    bool detached = false;  // the object's destructor has finished and no longer points here
    uint32_t weakCount = 0;
};

// Intrusive reference count. A new object starts with one reference owned by whoever made it;
// create() factories hand that reference to the autorelease pool, which drops it at the end of the
// frame unless something retained the object meanwhile.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refs_; }
    void release();
    Ref* autorelease();
    uint32_t referenceCount() const { return refs_; }

    WeakControl* weakControl();

protected:
    Ref() = default;

private:
    uint32_t refs_ = 1;
    bool dying_ = false;  // set once the last reference went; a retain/release pair then deletes nothing
    WeakControl* weak_ = nullptr;
};

// Objects waiting for the end of the frame to lose their creation reference.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far (objects added while draining wait for the next drain).
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Makes an object with new, runs its init(), and hands it to the pool; nullptr when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace eng

// The usual argument-less factory of a node class: `ENG_CREATE_FUNC(FirstLoad)`.
#define ENG_CREATE_FUNC(T) \
    static T* create() { return ::eng::makeAutoreleased<T>(); }
