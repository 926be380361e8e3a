/*
 * Smart pointers over the intrusive count in Ref: RefPtr owns one reference for as long as it
 * points at an object, WeakPtr only watches through the shared WeakControl. Weak pointers count
 * themselves in weakCount, and whichever goes last, the object or its last WeakPtr, deletes the
 * control block. lock() turns a weak pointer into a strong one for the time the object is used.
 */
#pragma once

#include <cstddef>
#include <utility>

#include "engine/base/Ref.h"

namespace eng {

// A strong reference: retains while it holds the object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference rather than taking over the creation one: a fresh object goes from 1 to 2.
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { if (p_) p_->release(); }

    RefPtr& operator=(const RefPtr& o) { reset(o.p_); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = p_;
            p_ = o.p_;
            // Emptied before the release below, which may destroy the old object and run code that
            // sees either pointer.
            o.p_ = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* p) { reset(p); return *this; }

    void reset(T* p = nullptr) {
        // Retained before the old object is released, so resetting to the object already held
        // cannot drop its count to zero in between.
        if (p) p->retain();
        T* old = p_;
        p_ = p;
        if (old) old->release();
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

// A reference that does not keep the object alive and reads nullptr once it is gone.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* p) { assign(p); }
    WeakPtr(const WeakPtr& o) { copyFrom(o); }
    WeakPtr& operator=(const WeakPtr& o) {
        // Without the self check, drop() would clear the very fields copyFrom() is about to read.
        if (this != &o) { drop(); copyFrom(o); }
        return *this;
    }
    WeakPtr& operator=(T* p) { drop(); assign(p); return *this; }
    ~WeakPtr() { drop(); }

    T* get() const { return (ctl_ && ctl_->alive) ? p_ : nullptr; }
    RefPtr<T> lock() const { return RefPtr<T>(get()); }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    void assign(T* p) {
        if (!p) return;
        p_ = p;
        ctl_ = static_cast<Ref*>(p)->weakControl();
        ++ctl_->weakCount;
    }
    void copyFrom(const WeakPtr& o) {
        p_ = o.p_;
        ctl_ = o.ctl_;
        if (ctl_) ++ctl_->weakCount;
    }
    void drop() {
        // While the object still exists the block stays, even with no weak pointers left, because
        // the object points to it; ~Ref then deletes it.
        if (ctl_ && --ctl_->weakCount == 0 && ctl_->detached) delete ctl_;
        ctl_ = nullptr;
        p_ = nullptr;
    }

    T* p_ = nullptr;
    WeakControl* ctl_ = nullptr;
};

}  // namespace eng
