#pragma once

#include <string>

#include "FightTesting.h"

namespace fighttest {

// A story fight past its start, on the design frame, whose combatants the AI tests place and give
// the thoughts they need.
class AIFightTest : public FightSceneTest<1334, 768> {
protected:
    // The fight opened and released; only the first `enemies` enemies of its wave are kept (the
    // others are taken out), every hero standing idle at its place.
    GamePlay* Started(const Fight& fight, size_t enemies) {
        f = Open(fight);
        if (!f) return nullptr;
        for (int i = 0; i < 600 && f->IsHoldGame; ++i) h.frame();
        if (f->IsHoldGame) return nullptr;
        for (size_t i = enemies; i < f->Enemies.size(); ++i) f->Enemies[i]->DeleteHero();
        if (f->Enemies.size() > enemies) f->Enemies.resize(enemies);
        hero = f->Heroes.empty() ? nullptr : f->Heroes[0].get();
        if (hero) Put(hero, 0, -200, 1);
        return f;
    }

    // A combatant idle at a design offset from the centre, facing `facing`, in play.
    Character* Put(Character* c, float dx, float dy, int facing) {
        c->StopActionAll();
        c->SetPostions(At(dx, dy));
        c->SetVisiableHero(true);
        c->setIsLive(true);
        c->setheroActionState(StateIdle);
        c->setAIControl(ThinkNone);
        c->setTimeFinish(0);
        f->FlipXHero(c, facing);
        return c;
    }
    Character* Enemy(size_t i, float dx, float dy, int facing = -1) { return Put(f->Enemies[i].get(), dx, dy, facing); }

    // Deals a deck of one thought: it thinks nothing else.
    static Character* Only(Character* c, int thought) {
        c->InitThink(thought == ThinkWait ? 100 : 0, thought == ThinkMove ? 100 : 0, thought == ThinkCombo ? 100 : 0,
                     thought == ThinkSpecialCombo ? 100 : 0);
        return c;
    }
    // From now on it thinks only `thought`: idle, its thought under way dropped.
    static Character* Rethink(Character* c, int thought) {
        Only(c, thought);
        c->setheroActionState(StateIdle);
        c->setTimeFinish(0);
        return c;
    }
    static Character* Tough(Character* c) {
        c->SetTotalHeroHp(1e7f);
        c->SetHeroHp(1e7f);
        return c;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) h.frame();
    }
    // Frames until `done` holds (at most `seconds` of them); whether it did.
    template <class Done>
    bool Until(Done done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            h.frame();
        }
        return done();
    }
    double Now() { return h.director().gameTime(); }

    GamePlay* f = nullptr;
    Character* hero = nullptr;
};

}  // namespace fighttest
