/*
 * Parses a skeleton's table of animation lengths and answers length queries from it. Parsing never
 * fails outright: unusable text yields an empty table, unusable entries are left out, and duration
 * covers both cases with the default length.
 */
#include "engine/nodes/SkeletonData.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

namespace {

std::string defaultLength() {
    std::ostringstream out;
    out << SkeletonData::kDefaultDuration << " s";
    return out.str();
}

}  // namespace

SkeletonData::SkeletonData(std::string name, std::map<std::string, float> durations, bool fromFile)
    : name_(std::move(name)), durations_(std::move(durations)), fromFile_(fromFile) {}

SkeletonData SkeletonData::fromJson(const std::string& name, const std::string& json, std::string* problem) {
    if (problem) problem->clear();
    // With exceptions off, bad text gives a discarded value, which is not an object and so falls
    // into the branch below.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    auto anims = root.is_object() ? root.find("animations") : root.end();
    if (!root.is_object() || anims == root.end() || !anims->is_object()) {
        if (problem)
            *problem = R"(not a readable skeleton ({"animations": {"Name": seconds}}); every animation lasts )" +
                       defaultLength();
        return SkeletonData(name, {}, false);
    }
    std::map<std::string, float> durations;
    int bad = 0;
    std::string firstBad;
    for (auto it = anims->begin(); it != anims->end(); ++it) {
        // A length too large for a float is as unusable as a negative one.
        float seconds = it->is_number() ? static_cast<float>(it->get<double>()) : -1.0f;
        // Zero is a valid length; the -1 that stands for a non-number is rejected here with real
        // negatives.
        if (std::isfinite(seconds) && seconds >= 0) {
            durations[it.key()] = seconds;
        } else if (bad++ == 0) {
            // nlohmann's default objects are sorted by key, so this is the first bad name
            // alphabetically, not by place in the text.
            firstBad = it.key();
        }
    }
    if (bad > 0 && problem)
        *problem = std::to_string(bad) + (bad == 1 ? " animation" : " animations") + " (the first \"" + firstBad +
                   "\") without a length in seconds; " + (bad == 1 ? "it lasts " : "they last ") + defaultLength();
    // Still marked as read from a file, even if every entry was bad.
    return SkeletonData(name, std::move(durations), true);
}

float SkeletonData::duration(const std::string& anim) const {
    auto it = durations_.find(anim);
    return it == durations_.end() ? kDefaultDuration : it->second;
}

}  // namespace eng
