#pragma once

#include <string>

#include "FightTesting.h"
#include "engine/nodes/Sprite.h"
#include "shell/AdmobHelper.h"

namespace fighttest {

// A story fight on the design frame, past its start, driven by frames and the scripted host.
class StoryFightTest : public FightSceneTest<1334, 768> {
protected:
    // The fight opened from the hand-off keys and run past its start (released at 2.5 s), its
    // reward call-backs reaching the store.
    GamePlay* Released(const Fight& fight) {
        AdmobHelper::InstallRewardHandlers();
        GamePlay* f = Open(fight);
        h.advance(2.6);
        return f;
    }
    void Seconds(double seconds) { h.advance(seconds); }
    void Tap(const std::string& name) { ASSERT_TRUE(h.tapNode(name)) << name; }
    // The host pays the open offer's video in the next frame.
    void DeliverNextFrame(const char* video) { h.host().deliverOnFrame(h.director().frameNumber() + 1, video, 1); }
    // The continue offer taken: "Yes", the video paid, the countdown to its end.
    void TakeOffer() {
        h.advance(0.15);  // the dialog's buttons come in
        Tap("OkButton");
        DeliverNextFrame(AdmobHelper::kVideoRecover);
        h.advance(3.2);
    }
    template <class T>
    bool Showing() {
        for (eng::Node* child : h.scene()->getChildren())
            if (dynamic_cast<T*>(child)) return true;
        return false;
    }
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
            e->SetHeroHp(0);
            e->setheroActionState(StateGone);
            e->SetVisiableHero(false);
        }
    }
    // The picture the result banner shows.
    static std::string Banner(const GamePlay* f) { return f->BannerText->getImage(); }
    float X(float dx) const { return Layout().FromCentre(dx, 0).x; }
    float Y(float dy) const { return Layout().FromCentre(0, dy).y; }
};

}  // namespace fighttest
