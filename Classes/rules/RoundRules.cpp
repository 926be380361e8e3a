/*
 * Decides the steps of a fight from numbers the caller keeps: Tick returns a new clock to be
 * passed back in on the next frame, and the other functions choose a text, a picture or the next
 * step.
 */
#include "rules/RoundRules.h"

RoundRules::Clock RoundRules::Tick(float second, int left, float dt) {
    Clock next{second + dt, left, false};
    if (next.Second < 1.0f) return next;
    next.Second = 0;
    next.Left = left - 1;
    next.Ticked = true;
    return next;
}

std::string RoundRules::TwoDigits(int value) {
    if (value >= 0 && value <= 9) return "0" + std::to_string(value);
    return std::to_string(value);
}

RoundRules::Offer RoundRules::ContinueOffer(bool timeOut) {
    if (timeOut) return {"CONTINUE PLAY", "WITH MORE 30 SECOND?", "Yes", "No"};
    return {"CONTINUE PLAY", "WITH 50% HERO HEATH", "Yes", "No"};
}

// Order matters: round 3 is settled before the later tests, so a timed mode wins there even on a
// boss map, and only later rounds reach BossOutro.
RoundRules::Next RoundRules::AfterWave(int mode, int round, bool bossMap) {
    if (round == 1 || round == 2) return Next::NextWave;
    const bool bossModes = mode == 1 || mode == 3;
    if (round == 3) return bossModes && bossMap ? Next::BossRound : Next::Victory;
    if (IsTimedStory(mode) && round >= 3) return Next::Victory;
    if (bossMap) return Next::BossOutro;
    return Next::Wait;
}

// The copies stand 2668 units apart and either may be the left one, hence both pairings.
bool RoundRules::WalkEnded(int round, float bg1, float bg2) {
    if (round % 2 == 0) return (bg1 <= -667 && bg2 <= 2001) || (bg2 <= -667 && bg1 <= 2001);
    return (bg1 <= -1667.5f && bg2 <= 1000.5f) || (bg2 <= -1667.5f && bg1 <= 1000.5f);
}

const char* RoundRules::BannerImage(int mode, int winGame, int timeLeft) {
    if (mode > 10) return timeLeft == 0 ? "TimeOutText.png" : "DefeatText.png";
    if (winGame >= 1) return "VictoryText.png";
    if (winGame < 0) return nullptr;
    return IsTimedStory(mode) && timeLeft == 0 ? "TimeOutText.png" : "DefeatText.png";
}
