#include "engine/actions/Animate.h"

#include "engine/nodes/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* a = new Animate();
    a->animation_ = animation;
    a->autorelease();
    return a;
}

Action* Animate::clone() const { return create(animation_.get()); }

void Animate::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    shown_ = 0;
    // Frame by frame pictures are effects over the play (dust, sparks, flashes): stand-ins for
    // their missing art let the play show through.
    if (target) target->setSeeThroughStandIn(true);
}

double Animate::step(double dt) {
    elapsed_ += dt;
    const auto& images = animation_->getImages();
    const double delay = animation_->getDelayPerUnit();
    size_t reached = shown_;
    while (reached < images.size() && elapsed_ >= delay * reached) ++reached;
    if (reached != shown_) {
        shown_ = reached;
        // Only the newest image reached shows; images passed within one long frame change nothing.
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setImage(images[shown_ - 1]);
    }
    double total = duration();
    if (elapsed_ >= total) {
        done_ = true;
        return elapsed_ - total;
    }
    return 0;
}

}  // namespace eng
