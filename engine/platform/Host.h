#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// The host that owns adverts and rewarded videos. The game names its videos ("coins", "energy",
// "speed", "double", "replay", "recover"); a finished video is reported through the reward
// handler, which the engine runs on the main thread in phase 4 of a frame.
class Host {
public:
    using RewardHandler = std::function<void(const std::string& video, int amount)>;
    struct Call {
        double time;
        std::string op;     // "showInterstitial", "showVideo", "openVideoChannel", ...
        std::string video;  // for showVideo
    };

    virtual ~Host() = default;
    virtual bool isVideoRequest() = 0;
    virtual bool isComplete() = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewardedVideo(const std::string& video) = 0;
    virtual void openVideoChannel() = 0;
    // Called by the engine at the start of every frame, before its input, with that frame's game
    // time (what a call made during the frame counts from).
    virtual void frameStarted(double gameTime) {}
    // Called by the engine once per frame (phase 4) with the game time.
    virtual void tick(double gameTime) {}

    void setRewardHandler(RewardHandler h) { reward_ = std::move(h); }
    const std::vector<Call>& calls() const { return calls_; }

protected:
    void record(double time, const std::string& op, const std::string& video = {}) {
        calls_.push_back({time, op, video});
    }
    void deliver(const std::string& video, int amount) {
        if (reward_) reward_(video, amount);
    }

private:
    RewardHandler reward_;
    std::vector<Call> calls_;
};

}  // namespace eng
