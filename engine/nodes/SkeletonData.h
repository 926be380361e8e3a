#pragma once

#include <map>
#include <string>

namespace eng {

// What the engine knows of a skeleton: its animation names and their lengths, read from
// "<name>.json" (the largest key time of each animation). A skeleton without a file plays any
// animation name for the default length.
class SkeletonData {
public:
    static constexpr float kDefaultDuration = 0.5f;

    SkeletonData(std::string name, std::map<std::string, float> durations, bool fromFile);
    // Reads the "animations" object: each animation lasts as long as the largest "time" found
    // anywhere inside it (0 when it has no keys). Text that is not JSON, or a file whose
    // "animations" is not an object, gives an empty table that is not from a file (every
    // animation then gets the default) and *ok false. A file without "animations" is read as one
    // with none.
    static SkeletonData fromJson(const std::string& name, const std::string& json, bool* ok = nullptr);

    const std::string& name() const { return name_; }
    bool fromFile() const { return fromFile_; }
    bool hasAnimation(const std::string& anim) const { return durations_.count(anim) != 0; }
    // Length of an animation; the default for names the file does not list.
    float duration(const std::string& anim) const;
    const std::map<std::string, float>& durations() const { return durations_; }

private:
    std::string name_;
    std::map<std::string, float> durations_;
    bool fromFile_ = false;
};

}  // namespace eng
