#pragma once

#include <string>

#include "FightTesting.h"
#include "engine/nodes/Sprite.h"
#include "screens/loading/ChangeScene.h"
#include "screens/result/EndGame.h"
#include "save/AdmobHelper.h"

namespace fighttest {

// A story fight on the design frame, past its start, driven by frames and the scripted host.
class StoryFightTest : public FightSceneTest<1334, 768> {
protected:
    int HostCalls(const std::string& op) const {
        int n = 0;
        for (const eng::Host::Call& call : h.hostCalls())
            if (call.op == op) ++n;
        return n;
    }
    // A combatant out of the fight as a beaten hero is: no hit points, given up.
    static void Fell(Character* c) {
        c->SetHeroHp(0);
        c->setheroActionState(StateBeaten);
    }
    // Every enemy of the wave beaten and gone (its waiting half too).
    static void ClearWave(GamePlay* f) {
        for (const auto& e : f->Enemies) {
            // Whatever it was doing (a hit's recovery, a thought) is over.
            e->StopActionAll();
            e->setAIControl(ThinkNone);
            e->setTimeFinish(0);
            e->SetHeroHp(0);
            e->setheroActionState(StateGone);
            e->SetVisiableHero(false);
        }
    }
    // The result screen, once the loading screen that the fight opened has run; nullptr when
    // something else shows.
    EndGame* ResultScreen() {
        h.advance(ChangeScene::kDuration + 0.1);
        for (eng::Node* child : h.scene()->getChildren())
            if (auto* screen = dynamic_cast<EndGame*>(child)) return screen;
        return nullptr;
    }
    // The picture the result banner shows.
    static std::string Banner(const GamePlay* f) { return f->BannerText->getImage(); }
    float X(float dx) const { return Layout().FromCentre(dx, 0).x; }
    float Y(float dy) const { return Layout().FromCentre(0, dy).y; }
};

}  // namespace fighttest
