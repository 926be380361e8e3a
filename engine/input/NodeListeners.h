#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"

namespace eng {

// One node's listeners (touch or key) in registration order, held by the event dispatcher. The
// first, and most nodes have only one, is kept in place, which spares an allocation per node.
template <class L>
class NodeListeners {
public:
    void add(L* l) {
        if (!first_) first_ = l;
        else more_.emplace_back(l);
    }
    // False when `l` is not one of them. The order of the others stays.
    bool remove(L* l) {
        if (first_ == l) {
            if (more_.empty()) {
                first_ = nullptr;
            } else {
                first_ = std::move(more_.front());
                more_.erase(more_.begin());
            }
            return true;
        }
        auto found = std::find_if(more_.begin(), more_.end(), [l](const RefPtr<L>& m) { return m == l; });
        if (found == more_.end()) return false;
        more_.erase(found);
        return true;
    }
    bool empty() const { return !first_; }
    size_t size() const { return first_ ? 1 + more_.size() : 0; }
    // Calls f(L*) for each, in registration order.
    template <class F>
    void forEach(F&& f) const {
        if (!first_) return;
        f(first_.get());
        for (const RefPtr<L>& l : more_) f(l.get());
    }

private:
    RefPtr<L> first_;
    std::vector<RefPtr<L>> more_;
};

}  // namespace eng
