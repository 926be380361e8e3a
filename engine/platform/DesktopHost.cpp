/*
 * Plays the part of an advert host on game time alone. showRewardedVideo only notes the video and
 * when it is due; a later tick finds it due, pays it and hands the amount to deliver. One video at
 * most is pending, and without ticks nothing is paid.
 */
#include "engine/platform/DesktopHost.h"

#include "engine/base/Notices.h"

namespace eng {

std::map<std::string, int> DesktopHost::defaultRewards() {
    return {{"coins", 150}, {"energy", 1}, {"speed", 1800}, {"double", 1}, {"replay", 1}, {"recover", 1}};
}

DesktopHost::DesktopHost(Notices& notices, std::map<std::string, int> rewards, bool videos)
    : notices_(notices), rewards_(std::move(rewards)), videos_(videos) {}

int DesktopHost::rewardFor(const std::string& video) const {
    auto it = rewards_.find(video);
    return it == rewards_.end() ? 1 : it->second;
}

void DesktopHost::showInterstitial() {
    record(time_, "showInterstitial");
    notices_.verbose("host: interstitial advert");
}

void DesktopHost::openVideoChannel() {
    record(time_, "openVideoChannel");
    notices_.verbose("host: video channel opened");
}

void DesktopHost::showRewardedVideo(const std::string& video) {
    record(time_, "showVideo", video);
    if (!videos_) {
        notices_.verbose("host: rewarded video \"" + video + "\" asked for, but videos are off");
        return;
    }
    if (playing_) {
        notices_.verbose("host: rewarded video \"" + video + "\" asked for while \"" + playing_->video + "\" plays; ignored");
        return;
    }
    complete_ = false;
    // A video shown at game time 10.0 is due at 12.0.
    playing_ = Playing{video, time_ + kVideoSeconds};
    notices_.verbose("host: rewarded video \"" + video + "\" playing");
}

void DesktopHost::tick(double gameTime) {
    time_ = gameTime;
    // A hair of tolerance: 120 frames of 1/60 s must reach two seconds.
    if (!playing_ || gameTime + 1e-9 < playing_->due) return;
    // The video is taken out and playing_ cleared before deliver runs, so a show made during
    // delivery starts a new video instead of being ignored. complete_ is set first too, so it
    // already reads true there.
    Playing done = std::move(*playing_);
    playing_.reset();
    complete_ = true;
    int amount = rewardFor(done.video);
    record(time_, "reward", done.video);
    notices_.verbose("host: rewarded video \"" + done.video + "\" finished, pays " + std::to_string(amount));
    deliver(done.video, amount);
}

}  // namespace eng
