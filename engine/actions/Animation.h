#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// A frame animation: image names shown one after another, `delay` seconds each.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<std::string>& images, float delay);

    void addSpriteFrameWithFile(const std::string& image) { images_.push_back(image); }
    void setDelayPerUnit(float delay) { delay_ = delay < 0 ? 0 : delay; }
    float getDelayPerUnit() const { return delay_; }
    const std::vector<std::string>& getImages() const { return images_; }
    // n images times the delay.
    double getDuration() const { return static_cast<double>(delay_) * images_.size(); }

private:
    Animation() = default;
    std::vector<std::string> images_;
    float delay_ = 0;
};

}  // namespace eng
