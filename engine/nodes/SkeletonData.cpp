#include "engine/nodes/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace eng {

namespace {

// The largest "time" number among the keys at any depth. Walks with its own stack so a deeply
// nested file cannot exhaust the call stack.
double largestTime(const nlohmann::json& root) {
    double best = 0;
    std::vector<const nlohmann::json*> todo{&root};
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        if (j->is_object()) {
            for (auto it = j->begin(); it != j->end(); ++it) {
                if (it.key() == "time" && it->is_number()) {
                    double t = it->get<double>();
                    if (std::isfinite(t)) best = std::max(best, t);
                } else if (it->is_structured()) {
                    todo.push_back(&*it);
                }
            }
        } else if (j->is_array()) {
            for (const auto& e : *j)
                if (e.is_structured()) todo.push_back(&e);
        }
    }
    return best;
}

}  // namespace

SkeletonData::SkeletonData(std::string name, std::map<std::string, float> durations, bool fromFile)
    : name_(std::move(name)), durations_(std::move(durations)), fromFile_(fromFile) {}

SkeletonData SkeletonData::fromJson(const std::string& name, const std::string& json, bool* ok) {
    auto fail = [&] {
        if (ok) *ok = false;
        return SkeletonData(name, {}, false);
    };
    nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) return fail();
    std::map<std::string, float> durations;
    auto anims = root.find("animations");
    if (anims != root.end()) {
        if (!anims->is_object()) return fail();
        for (auto it = anims->begin(); it != anims->end(); ++it)
            durations[it.key()] = static_cast<float>(largestTime(*it));
    }
    if (ok) *ok = true;
    return SkeletonData(name, std::move(durations), true);
}

float SkeletonData::duration(const std::string& anim) const {
    auto it = durations_.find(anim);
    return it == durations_.end() ? kDefaultDuration : it->second;
}

}  // namespace eng
