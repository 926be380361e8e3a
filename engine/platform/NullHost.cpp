/*
 * Answers no to both questions and starts no video; each call only adds an entry to the log,
 * stamped with the last tick's time.
 */
#include "engine/platform/NullHost.h"

namespace eng {

bool NullHost::isVideoRequest() {
    record(time_, "isVideoRequest");
    return false;
}

bool NullHost::isComplete() {
    record(time_, "isComplete");
    return false;
}

void NullHost::showInterstitial() { record(time_, "showInterstitial"); }

void NullHost::showRewardedVideo(const std::string& video) { record(time_, "showVideo", video); }

void NullHost::openVideoChannel() { record(time_, "openVideoChannel"); }

}  // namespace eng
