#include "engine/base/Ref.h"

#include <cassert>

namespace eng {

Ref::~Ref() {
    if (weak_) {
        weak_->alive = false;
        if (weak_->weakCount == 0) delete weak_;
    }
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

WeakControl* Ref::weakControl() {
    if (!weak_) weak_ = new WeakControl();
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
