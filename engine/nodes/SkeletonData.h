#pragma once

#include <map>
#include <string>

namespace eng {

// What the engine knows of a skeleton: its animation names and their lengths in seconds, read
// from "<name>.json", which holds exactly {"animations": {"Idle": 1.6667, "Punch": 0.4}}. A
// skeleton without a file plays any animation name for the default length.
class SkeletonData {
public:
    static constexpr float kDefaultDuration = 0.5f;

    SkeletonData(std::string name, std::map<std::string, float> durations, bool fromFile);
    // Reads the "animations" object of animation name -> length in seconds; nothing else in the
    // file is read. Text that is not JSON, or a file without an "animations" object, gives an
    // empty table that is not from a file (every animation then gets the default). A length that
    // is negative or not a number leaves that animation out, so it too plays for the default.
    // *problem becomes "" for a file read whole, else what went wrong and what the game does
    // instead, for the one notice naming the file.
    static SkeletonData fromJson(const std::string& name, const std::string& json, std::string* problem = nullptr);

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
