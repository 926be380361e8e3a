#include "engine/base/Ref.h"

#include <cassert>

namespace eng {

Ref::~Ref() {
    if (weak_) {
        weak_->alive = false;
        weak_->detached = true;
        if (weak_->weakCount == 0) delete weak_;
    }
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ != 0 || dying_) return;
    // Dead to weak references before any destructor of the object runs: a lock() from a derived or
    // a child's destructor then finds nothing instead of retaining an object on its way out.
    dying_ = true;
    if (weak_) weak_->alive = false;
    delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

WeakControl* Ref::weakControl() {
    if (!weak_) {
        weak_ = new WeakControl();
        weak_->alive = !dying_;
    }
    return weak_;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
}

}  // namespace eng
