/*
 * Builds autoreleased animations; the version taking images sets its delay through
 * setDelayPerUnit(), which turns a negative one into 0.
 */
#include "engine/actions/Animation.h"

namespace eng {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::create(const std::vector<std::string>& images, float delay) {
    Animation* a = create();
    a->images_ = images;
    a->setDelayPerUnit(delay);
    return a;
}

}  // namespace eng
