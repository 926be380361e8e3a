#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/platform/Host.h"

namespace eng {

class Notices;

// The host of the desktop program: no adverts, and rewarded videos that "play" for two seconds of
// game time and then pay their amount. Interstitials and the video channel are only recorded (and
// told with --verbose).
class DesktopHost : public Host {
public:
    static constexpr double kVideoSeconds = 2.0;

    // The amounts paid by name: coins 150, energy 1, speed 1800 (seconds), double 1, replay 1,
    // recover 1.
    static std::map<std::string, int> defaultRewards();

    // `rewards` maps a video name to its amount; names it lacks pay 1. With `videos` false no video
    // is ever ready and a show pays nothing.
    explicit DesktopHost(Notices& notices, std::map<std::string, int> rewards = defaultRewards(), bool videos = true);

    bool isVideoRequest() override { return videos_; }
    // True from a video's delivery until the next show.
    bool isComplete() override { return complete_; }
    void showInterstitial() override;
    // Starts a video that pays 2.0 s of game time after the frame it was shown in (counted from
    // that frame's game time), at the first tick that reaches that time. A show while a video is
    // still playing is recorded and ignored: that video goes on and pays once.
    void showRewardedVideo(const std::string& video) override;
    void openVideoChannel() override;
    // The game time of the frame now starting: shows during it count from there.
    void frameStarted(double gameTime) override { time_ = gameTime; }
    // The game time of the frame (phase 4); pays a video that is due.
    void tick(double gameTime) override;

    int rewardFor(const std::string& video) const;
    bool isPlaying() const { return playing_.has_value(); }
    double gameTime() const { return time_; }

private:
    struct Playing {
        std::string video;
        double due;
    };

    Notices& notices_;
    std::map<std::string, int> rewards_;
    bool videos_;
    bool complete_ = false;
    std::optional<Playing> playing_;
    double time_ = 0;  // the game time of the current (or last) frame
};

}  // namespace eng
