#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Plays a frame animation on a sprite: it lasts n * delay; image k is set when the elapsed time
// reaches k * delay (image 0 at the first step) and the content size follows the image. The last
// image stays after the end, a stop leaves the image that was showing, every run starts at image 0.
// On a node that is not a sprite it only takes its time. Its node's stand-ins are see-through from
// its first run on (Node::setSeeThroughStandIn).
class Animate : public Action {
public:
    static Animate* create(Animation* animation);
    Action* clone() const override;
    double duration() const override { return animation_->getDuration(); }
    void start(Node* target) override;
    double step(double dt) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    Animate() = default;
    RefPtr<Animation> animation_;
    double elapsed_ = 0;
    size_t shown_ = 0;  // images set so far in this run
};

}  // namespace eng
