#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"

namespace eng {

class SkeletonData;

// A skeleton-animated node over shared skeleton data (several nodes may play one data set). One
// track (0) holds the current entry and a queue of follow-ups.
// - setAnimation starts its entry at time 0, even when that animation already plays, and drops
//   the queue.
// - addAnimation appends an entry that becomes current when the clock of the entry before it
//   reaches the delay; time beyond the delay carries into the new entry. A delay <= 0 counts from
//   the end of the entry before it: the delay becomes that entry's duration plus the (zero or
//   negative) delay, never below 0. On an empty track the delay counts from the call.
// - Entry clocks advance by dt in the action phase after the engine's actions (the node's
//   animation clock), only while the node is in the running scene and not paused; calls made
//   before it enters take effect from its first frame there. Like an action, an entry that
//   becomes current by a call during frame N first advances in frame N+1. stopAllActions never
//   touches the track. A non-looping entry that has run out stays current, its clock going on.
// - Every setAnimation and addAnimation call is also kept, as asked (the delay as given), in a
//   request log of the latest kMaxRequests calls, for tests and tools that check what was asked.
// Without art it is drawn as a stand-in figure about its origin (the anchor point), posed after the
// current animation, with the skeleton's name above it, with the node's opacity and transform (a
// negative x scale mirrors it). The content size is its box for touches and bounds only.
// Anchor (0.5, 0.5).
class SkeletonNode : public Node {
public:
    static constexpr Size kDefaultSize{100, 200};

    struct Entry {
        std::string animation;
        bool loop = false;
        float delay = 0;  // for queued entries: the resolved delay (seconds on the previous clock)
    };

    // One setAnimation (queued false) or addAnimation (queued true) call on track 0.
    struct Request {
        std::string animation;
        bool loop = false;
        bool queued = false;
        float delay = 0;      // as given to addAnimation; 0 for setAnimation
        uint64_t frame = 0;   // the director's frame number at the call
    };
    static constexpr size_t kMaxRequests = 64;

    // The skeleton of that name from the resources ("<name>.json").
    static SkeletonNode* create(const std::string& skeletonName);
    static SkeletonNode* createWithData(std::shared_ptr<SkeletonData> data);
    static SkeletonNode* createWithData(std::shared_ptr<SkeletonData> data, const Size& size);
    SkeletonNode();
    ~SkeletonNode() override;
    bool init() override;
    const char* kindName() const override { return "SkeletonNode"; }
    // "anim=<name or none> loop=<0|1> queue=<n>".
    std::string describe() const override;

    // Track 0 only; other tracks are ignored.
    void setAnimation(int track, const std::string& animation, bool loop);
    void addAnimation(int track, const std::string& animation, bool loop, float delay);
    void clearTracks();

    const std::shared_ptr<SkeletonData>& getSkeletonData() const { return data_; }
    bool hasCurrent() const { return hasCurrent_; }
    // "" without a current entry.
    const std::string& getCurrentAnimation() const { return current_.animation; }
    float getCurrentTime() const { return time_; }
    bool isCurrentLoop() const { return current_.loop; }
    // Length of the current animation (the data's, or the default for unknown names); 0 without.
    float getCurrentDuration() const;
    const std::deque<Entry>& getQueue() const { return queue_; }
    // The latest requests, oldest first (calls for other tracks are not kept).
    const std::deque<Request>& getRequests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

    void advanceAnimation(float dt) override;
    void draw(Canvas& canvas, const Affine& transform) override;

private:
    void promoteDue();
    void record(const std::string& animation, bool loop, bool queued, float delay);

    std::shared_ptr<SkeletonData> data_;
    bool hasCurrent_ = false;
    Entry current_;
    float time_ = 0;       // clock of the current entry
    float idleTime_ = 0;   // time since an entry was queued on an empty track
    std::deque<Entry> queue_;
    std::deque<Request> requests_;
    uint64_t startFrame_ = 0;  // frame of the call that last set the track going
};

}  // namespace eng
