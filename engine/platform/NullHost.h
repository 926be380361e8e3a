#pragma once

#include "engine/platform/Host.h"

namespace eng {

// The host when the program has none: no videos, nothing completes; every call is recorded.
class NullHost : public Host {
public:
    bool isVideoRequest() override;
    bool isComplete() override;
    void showInterstitial() override;
    void showRewardedVideo(const std::string& video) override;
    void openVideoChannel() override;
    void tick(double gameTime) override { time_ = gameTime; }

private:
    double time_ = 0;
};

}  // namespace eng
