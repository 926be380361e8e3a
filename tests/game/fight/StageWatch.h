#pragma once

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "fight/Character.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"

namespace fighttest {

// Watches a fight's combatants frame by frame for one that stands off the stage while it is in
// play: beyond an edge by more than `slack` design units, and not coming in (a combatant walking
// in from off the stage gets nearer every frame). Waiting to be sent in, given up, gone or
// running off is out of play. It keeps the longest such stay and who made it.
class StageWatch {
public:
    explicit StageWatch(float slack = 25) : slack_(slack) {}

    // One frame at game time `now` (of the heroes only, when `heroesOnly`); a fight that is held
    // or stopped does not count.
    void Frame(GamePlay* f, double now, bool heroesOnly = false) {
        if (f->IsHoldGame || f->IsPauseGame || f->IsIntro) {
            stays_.clear();
            return;
        }
        const DesignLayout layout = DesignLayout::Current();
        const float cx = layout.Centre().x, edge = layout.ScaleX(600), slack = layout.ScaleX(slack_);
        std::map<const Character*, Stay> seen;  // only those in the lists now
        const GamePlay::CharacterList none;
        const GamePlay::CharacterList* enemies = heroesOnly ? &none : &f->Enemies;
        const GamePlay::CharacterList* heroes = &f->Heroes;
        for (const GamePlay::CharacterList* list : {heroes, enemies}) {
            for (const eng::RefPtr<Character>& c : *list) {
                Stay& stay = seen[c.get()] = stays_[c.get()];
                const float off = std::fabs(c->getPositionX() - cx);
                const int state = c->getheroActionState();
                const bool inPlay = c->GetHeroHp() > 0 && c->getIsLive() && c->isVisible() && state != StateBeaten &&
                                    state != StateGone && state != StateRunningOff;
                const bool comingIn = off < stay.off;
                stay.off = off;
                if (!inPlay || off <= edge + slack || comingIn) {
                    stay.since = -1;
                    continue;
                }
                if (stay.since < 0) stay.since = now;
                if (now - stay.since > longest_) {
                    longest_ = now - stay.since;
                    char what[200];
                    std::snprintf(what, sizeof what, "%s at x %.1f, y %.1f in state %d from %.1f s",
                                  c->getName().c_str(), c->getPositionX(), c->getPositionY(), state, stay.since);
                    worst_ = what;
                }
            }
        }
        stays_ = std::move(seen);
    }
    // The longest stay off the stage in play, in seconds of game time, and who made it.
    double Longest() const { return longest_; }
    const std::string& Worst() const { return worst_; }

private:
    struct Stay {
        float off = 1e9f;  // distance from the middle at the last frame
        double since = -1;
    };
    float slack_;
    std::map<const Character*, Stay> stays_;
    double longest_ = 0;
    std::string worst_;
};

}  // namespace fighttest
