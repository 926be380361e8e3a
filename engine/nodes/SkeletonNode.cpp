/*
 * Keeps the playback state of a skeleton: one current animation, a queue of followers and a
 * bounded log of requests. setAnimation replaces everything at once, while addAnimation appends an
 * entry with a delay. The animation clock registered in init drives advanceAnimation, which adds
 * time and lets promoteDue move due entries from the queue to current. Drawing passes only names
 * and the origin to the canvas, not the playing time.
 */
#include "engine/nodes/SkeletonNode.h"

#include <algorithm>

#include "engine/nodes/Canvas.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/nodes/SkeletonData.h"

namespace eng {

SkeletonNode* SkeletonNode::create(const std::string& skeletonName) {
    std::shared_ptr<SkeletonData> data;
    if (Engine* e = Engine::current()) data = e->resources().skeleton(skeletonName);
    if (!data) data = std::make_shared<SkeletonData>(skeletonName, std::map<std::string, float>{}, false);
    return createWithData(std::move(data));
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<SkeletonData> data) {
    return createWithData(std::move(data), kDefaultSize);
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<SkeletonData> data, const Size& size) {
    SkeletonNode* node = makeAutoreleased<SkeletonNode>();
    // A null table is replaced by an empty one, so each animation of such a node lasts the default
    // length.
    node->data_ = data ? std::move(data) : std::make_shared<SkeletonData>("", std::map<std::string, float>{}, false);
    node->setContentSize(size);
    return node;
}

SkeletonNode::SkeletonNode() {
    anchor_ = {0.5f, 0.5f};
    contentSize_ = kDefaultSize;
}

SkeletonNode::~SkeletonNode() = default;

bool SkeletonNode::init() {
    if (!Node::init()) return false;
    registerAnimationClock();
    return true;
}

void SkeletonNode::setAnimation(int track, const std::string& animation, bool loop) {
    // Only track 0 exists here; requests for other tracks are dropped without being logged.
    if (track != 0) return;
    record(animation, loop, false, 0);
    hasCurrent_ = true;
    current_ = Entry{animation, loop, 0};
    time_ = 0;
    idleTime_ = 0;
    queue_.clear();
    // Marks the frame so that advanceAnimation skips it: the new animation stays at time 0 until
    // the next frame.
    startFrame_ = Director::currentFrame();
}

void SkeletonNode::addAnimation(int track, const std::string& animation, bool loop, float delay) {
    if (track != 0) return;
    record(animation, loop, true, delay);
    if (delay <= 0) {
        // Counted from the end of the entry before it.
        const Entry* before = !queue_.empty() ? &queue_.back() : (hasCurrent_ ? &current_ : nullptr);
        const float previous = before && data_ ? data_->duration(before->animation) : 0.0f;
        // After an entry of 0.5 s, a delay of -0.1 becomes 0.4 and one of -2 becomes 0. A positive
        // delay is kept as given, counted from the start of the entry before it.
        delay = std::max(0.0f, previous + delay);
    }
    // The first entry on an empty track waits on idleTime_, which must start from zero here.
    if (!hasCurrent_ && queue_.empty()) {
        idleTime_ = 0;
        startFrame_ = Director::currentFrame();
    }
    queue_.push_back(Entry{animation, loop, delay});
    // An entry already due starts now, without waiting for a frame: on an empty track a delay of 0
    // makes it current at once.
    promoteDue();
}

void SkeletonNode::record(const std::string& animation, bool loop, bool queued, float delay) {
    // Dropping the oldest request first keeps the log from growing beyond its limit.
    if (requests_.size() >= kMaxRequests) requests_.pop_front();
    requests_.push_back(Request{animation, loop, queued, delay, Director::currentFrame()});
}

// The request log survives a clear.
void SkeletonNode::clearTracks() {
    hasCurrent_ = false;
    current_ = Entry{};
    time_ = 0;
    idleTime_ = 0;
    queue_.clear();
}

float SkeletonNode::getCurrentDuration() const {
    return hasCurrent_ && data_ ? data_->duration(current_.animation) : 0.0f;
}

void SkeletonNode::advanceAnimation(float dt) {
    if (startFrame_ == Director::currentFrame()) return;
    // time_ runs on past the animation's length, looping or not, because queued delays are
    // measured against it.
    if (hasCurrent_) time_ += dt;
    else if (!queue_.empty()) idleTime_ += dt;
    promoteDue();
}

// Makes every queued entry whose delay has run out current, in order, carrying the time over.
void SkeletonNode::promoteDue() {
    while (!queue_.empty()) {
        const float clock = hasCurrent_ ? time_ : idleTime_;
        // Copied out because pop_front destroys the entry before the delay is used again.
        const float delay = queue_.front().delay;
        if (clock < delay) break;
        current_ = queue_.front();
        queue_.pop_front();
        hasCurrent_ = true;
        // With time_ at 0.6 and queued delays of 0.4 and 0.1, the first entry starts at 0.2, which
        // is enough for the second to follow at 0.1 in the same call.
        time_ = clock - delay;
        idleTime_ = 0;
    }
}

void SkeletonNode::draw(Canvas& canvas, const Affine& transform) {
    // Skeleton art is drawn about the skeleton's origin, the node's anchor point.
    const Vec2 origin{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    canvas.drawSkeletonPlaceholder(data_ ? data_->name() : std::string(), current_.animation, origin, transform,
                                   opacity_);
}

std::string SkeletonNode::describe() const {
    return "anim=" + (hasCurrent_ ? current_.animation : std::string("none")) + " loop=" +
           (hasCurrent_ && current_.loop ? "1" : "0") + " queue=" + std::to_string(queue_.size());
}

}  // namespace eng
