// The basic actions: body and portrait animations with their loop flags and follow-ups, the
// sounds under the sound flag, and the few states and flags the actions set.
#include <set>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/actions/Blink.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"

using fighttest::FightTest;
using fighttest::Nodes;

namespace {

using Request = eng::SkeletonNode::Request;

// The body's requests since the log was last cleared.
std::vector<Request> Body(Character* c) {
    // The log is copied, so a list taken here keeps its entries when the test clears or adds to
    // the skeleton's requests later.
    const auto& r = c->HeroSkeleton->getRequests();
    return {r.begin(), r.end()};
}

// A request that is not queued replaces what was playing, so this check fits an action's main
// animation. Follow-ups have the queued flag set and are compared field by field in the tests. The
// animation name is streamed because many calls come from loops over tables.
void ExpectSet(const Request& r, const std::string& animation, bool loop) {
    EXPECT_EQ(r.animation, animation);
    EXPECT_EQ(r.loop, loop) << animation;
    EXPECT_FALSE(r.queued) << animation;
}

// Something running on the body, for the actions that must stop it.
void KeepBodyBusy(Character* c) { c->HeroSkeleton->runAction(eng::MoveBy::create(5.0, {100, 0})); }

// One character goes through the whole table, so each pass first puts back what the checks rely
// on: a known state, a running body action and an empty request log. The state must still be 4
// afterwards, which shows that these actions leave it to their callers.
TEST_F(FightTest, EachSingleAnimationActionStopsTheBodyAndPlaysItsAnimation) {
    struct Case {
        void (Character::*action)();
        const char* animation;
        bool loop;
    };
    // Three rows share Lee_Idle and differ in the loop flag: Idle1Action repeats it, while the two
    // hold actions play it once.
    const Case cases[] = {
        {&Character::PickUpAction, "Lee_Lift", false},
        {&Character::BeLiftAction, "Lee_Belift", true},
        {&Character::LiftWalkAction, "Lee_Liftwalking", true},
        {&Character::ThrowAction, "Lee_Throw", false},
        {&Character::BeThrowAction, "Lee_Bethrow", false},
        {&Character::GrabAction, "Lee_Grab", false},
        {&Character::GrabComboAction, "Lee_Grab_Combo", false},
        {&Character::FinishGrabAction, "Lee_Grab_Finish", false},
        {&Character::GrabThrowAction, "Lee_Grab_Throw", false},
        {&Character::BeGrabAction, "Lee_Begrab", true},
        {&Character::BeGrabThrowAction, "Lee_Begrabthrow", false},
        {&Character::BreakGrabAction, "Lee_Breakgrab", false},
        {&Character::LahetAction, "Lee_LaHet", true},
        {&Character::Idle1Action, "Lee_Idle", true},
        {&Character::HoldAction, "Lee_Idle", false},
        {&Character::HoldAttackAction, "Lee_Idle", false},
        {&Character::FlashAction, "Lee_Combo_1_2", false},
    };
    Character* c = Hero("Lee");
    Frames(1);  // ready turned idle
    for (const Case& k : cases) {
        SCOPED_TRACE(k.animation);
        c->setheroActionState(4);
        // Without a running action the later count of zero would hold even if the action stopped
        // nothing.
        KeepBodyBusy(c);
        c->HeroSkeleton->clearRequests();
        (c->*k.action)();
        const std::vector<Request> body = Body(c);
        // This has to be an ASSERT because body[0] is read next. It leaves the whole test on
        // failure, so the rows after a failing one are not run.
        ASSERT_EQ(body.size(), 1u);
        ExpectSet(body[0], k.animation, k.loop);
        EXPECT_EQ(c->HeroSkeleton->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(c->getheroActionState(), 4);
        EXPECT_FALSE(c->getIsRun() || c->get_IsWalk());
    }
}

// Unlike the single-animation actions, these write the run and walk flags, and RunOutAction also
// changes the state, from 3 to 22. The other three must leave the state at the 3 set beforehand.
TEST_F(FightTest, MovingStancesSetTheirFlags) {
    struct Case {
        void (Character::*action)();
        const char* animation;
        bool run, walk;
        int state;
    };
    const Case cases[] = {
        {&Character::WalkAction, "Lee_Walk", false, true, 3},
        {&Character::RunAction, "Lee_Run", true, false, 3},
        {&Character::RunOutAction, "Lee_Run_Outmap", true, false, 22},
        {&Character::IdleAction, "Lee_Idle", false, false, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.animation);
        Character* c = Hero("Lee");
        stage->Combatants.clear();
        c->setheroActionState(3);
        // Both flags start as the opposite of what the row expects, so an action that forgets to
        // write one of them fails. For WalkAction the start is run true and walk false, and the
        // end must be run false and walk true.
        c->setIsRun(!k.run);
        c->set_IsWalk(!k.walk);
        KeepBodyBusy(c);
        c->HeroSkeleton->clearRequests();
        (c->*k.action)();
        const std::vector<Request> body = Body(c);
        ASSERT_EQ(body.size(), 1u);
        ExpectSet(body[0], k.animation, true);
        EXPECT_EQ(c->getIsRun(), k.run);
        EXPECT_EQ(c->get_IsWalk(), k.walk);
        EXPECT_EQ(c->getheroActionState(), k.state);
        EXPECT_EQ(c->HeroSkeleton->getNumberOfRunningActions(), 0u);
    }
}

// The ten frames move the animation clock away from zero. Only then does a time of 0 after the
// second call prove that the same animation was set again and not skipped as already playing.
TEST_F(FightTest, TwoWalksInARowRestartTheLoop) {
    Character* c = Hero("Lee");
    c->WalkAction();
    Frames(10);
    c->HeroSkeleton->clearRequests();
    c->WalkAction();
    EXPECT_EQ(Body(c).size(), 1u);
    EXPECT_EQ(c->HeroSkeleton->getCurrentTime(), 0.0f);
}

// The moves checked here run on the character node and on its shadow, not on the skeleton, so the
// body checks in the tables above would not notice if they went on.
TEST_F(FightTest, RunningOffStopsTheMovesOfBodyAndShadow) {
    Character* c = Hero("Lee");
    c->runWithDirection(c->getPosition() + eng::Vec2(300, 0), 0);
    c->RunOutAction();
    EXPECT_EQ(c->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(c->ShadowSprite->getNumberOfRunningActions(), 0u);
}

// Either a positive lift id or a box id is enough for the carrying idle: {2, 0} and {0, 3} both
// give Lee_Lift_Idle. A lift id of -1 counts as carrying nothing, just like 0.
TEST_F(FightTest, IdleWhileCarryingHoldsTheLoad) {
    struct Case {
        int idLift, idBox;
        const char* animation;
    };
    for (const Case& k : {Case{0, 3, "Lee_Lift_Idle"}, Case{2, 0, "Lee_Lift_Idle"}, Case{0, 0, "Lee_Idle"},
                          Case{-1, 0, "Lee_Idle"}}) {
        Character* c = Hero("Lee");
        c->setIdLift(k.idLift);
        c->setIdBoxPick(k.idBox);
        c->IdleAction();
        EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), k.animation) << k.idLift << "," << k.idBox;
        EXPECT_TRUE(c->HeroSkeleton->isCurrentLoop());
    }
}

TEST_F(FightTest, StopActionAllAndHideAction) {
    Character* c = Hero("Lee");
    c->MoveEffectHero(1.0f, 10, 0);
    KeepBodyBusy(c);
    // Shown by hand so that HideAction, further down, has a visible sprite to hide.
    c->BuiRunSprite->setVisible(true);
    c->StopActionAll();
    for (eng::Node* n : Nodes{c, c->ShadowSprite.get(), c->HeroSkeleton.get()})
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << n->getName();
    // StopActionAll has just emptied the body's actions, so a new one is needed to show that
    // HideAction stops them as well.
    KeepBodyBusy(c);
    c->HideAction();
    EXPECT_EQ(c->HeroSkeleton->getNumberOfRunningActions(), 0u);
    for (eng::Node* n : Nodes{c->HeroSkeleton.get(), c->ShadowSprite.get(), c->BuiRunSprite.get(),
                              c->BuiWalkSprite.get()})
        EXPECT_FALSE(n->isVisible()) << n->getName();
    // Hiding works on the parts and leaves the character node itself visible.
    EXPECT_TRUE(c->isVisible());
}

TEST_F(FightTest, BlinkingTakesThreeSecondsAndEndsVisible) {
    Character* c = Hero("Lee");
    Frames(1);
    c->BlinkAction();
    Frames(5);  // within the first half of the first 0.3 s slice: hidden
    EXPECT_FALSE(c->HeroSkeleton->isVisible());
    // With the five frames before it this is about 1.58 s, roughly the middle of the blink. The
    // body may be shown or hidden here, so only the animation is checked.
    Seconds(1.5);
    EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Lee_Idle");  // the animation goes on
    Seconds(1.45);  // 3.03 s: the blink and the 0.01 s fade are over
    EXPECT_TRUE(c->HeroSkeleton->isVisible());
    EXPECT_EQ(c->HeroSkeleton->getOpacity(), 255);
    EXPECT_EQ(c->HeroSkeleton->getNumberOfRunningActions(), 0u);
}

// Only a boss's stars are in the fight's layer; they show while it is held in the intro.
TEST_F(FightTest, AStunnedEnemyLoopsItsStunUnderTurningStars) {
    Character* c = Make("Boss_CC", {100, -200}, false);
    c->setIsBoss(true);
    Place(c);
    c->setheroActionState(15);
    c->setTimeStun(5);
    // The stars are expected two above the order given here, hence 402 further down.
    c->SetAllOrder(400);
    c->StunAction();
    ExpectSet(Body(c).back(), "Boss_CC_Stun", true);
    EXPECT_TRUE(c->StunSprite->isVisible());
    EXPECT_EQ(c->StunSprite->getPosition(), c->getPosition() + eng::Vec2(0, 130));
    EXPECT_EQ(c->StunSprite->getLocalZOrder(), 402);
    // The stars turn for as long as the stun lasts.
    std::set<std::string> seen;
    // 90 frames are 1.5 s. The set keeps each image name once, so its size counts the different
    // pictures of the turn however often they come round.
    for (int i = 0; i < 90; ++i) {
        h.frame();
        seen.insert(c->StunSprite->getImage());
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_TRUE(c->StunSprite->isVisible());
}

// The girl's stun plays once and she has no star sprite at all, so code that touches StunSprite
// must allow for null. Lee's stun loops like an enemy's.
TEST_F(FightTest, TheStunnedGirlOnlyReels) {
    Character* girl = Hero("Girl");
    girl->StunAction();
    ExpectSet(Body(girl).back(), "Girl_Stun", false);
    EXPECT_FALSE(girl->StunSprite);
    // Another player-side combatant has no stars to show either.
    Character* lee = Hero("Lee");
    lee->StunAction();
    ExpectSet(Body(lee).back(), "Lee_Stun", true);
}

TEST_F(FightTest, AHurtHeroFlinchesInBodyPortraitAndVoice) {
    Character* c = Hero("Lee");
    Frames(1);
    std::set<int> variants;
    // The variant is picked inside HurtAction, so the test repeats until both have shown up. If
    // the two were equally likely and independent, twelve passes would miss one of them in 2 of
    // 4096 runs.
    for (int i = 0; i < 12; ++i) {
        c->HeroSkeleton->clearRequests();
        c->FaceSkeleton->clearRequests();
        h.engine().audio().clearCalls();
        KeepBodyBusy(c);
        c->HurtAction();
        EXPECT_EQ(c->HeroSkeleton->getNumberOfRunningActions(), 0u);
        const std::vector<Request> body = Body(c);
        ASSERT_EQ(body.size(), 1u);
        // Anything but Lee_Hit_2 counts as variant 1, and ExpectSet then rejects an unknown name.
        // Portrait and sound are checked against the same k, so the three must agree on one
        // variant.
        const int k = body[0].animation == "Lee_Hit_2" ? 2 : 1;
        variants.insert(k);
        ExpectSet(body[0], k == 2 ? "Lee_Hit_2" : "Lee_Hit_1", false);
        const auto& face = c->FaceSkeleton->getRequests();
        ASSERT_EQ(face.size(), 2u);
        ExpectSet(face[0], k == 2 ? "Lee_Face_Hit_2" : "Lee_Face_Hit_1", false);
        EXPECT_EQ(face[1].animation, "Lee_Face_Idle");
        EXPECT_TRUE(face[1].queued);
        EXPECT_FALSE(face[1].loop);
        // The hit face stays for half a second before the queued idle face takes over. After a
        // knock-down the delay is 2.5.
        EXPECT_EQ(face[1].delay, 0.5f);
        EXPECT_EQ(Effects(), std::vector<std::string>{k == 2 ? "Lee_Hit02.mp3" : "Lee_Hit01.mp3"});
    }
    EXPECT_EQ(variants.size(), 2u);  // both flinches come up

    // The portrait flashes: in over 0.05 s, held 0.45 s, out over 0.1 s.
    c->AvatarEffectSprite->setOpacity(0);
    c->HurtAction();
    // Three frames are 0.05 s, the end of the fade in. The next checks fall at 0.48 s, just before
    // the hold ends at 0.5 s, and at 0.6 s, when the fade out is complete.
    Frames(3);
    EXPECT_EQ(c->AvatarEffectSprite->getOpacity(), 255);
    Seconds(0.43);
    EXPECT_EQ(c->AvatarEffectSprite->getOpacity(), 255);
    Seconds(0.12);
    EXPECT_EQ(c->AvatarEffectSprite->getOpacity(), 0);
}

// Both enemy flinches share one sound file, unlike the hero's two. Five frames are enough for the
// hero's portrait flash to reach full opacity, so an opacity still at 0 shows that no flash was
// started.
TEST_F(FightTest, AHurtEnemyOnlyFlinchesAndCries) {
    Character* c = Enemy("Enemy1_HK");
    c->FaceSkeleton->clearRequests();
    c->AvatarEffectSprite->setOpacity(0);
    c->HurtAction();
    const std::string body = c->HeroSkeleton->getCurrentAnimation();
    EXPECT_TRUE(body == "Enemy1_HK_Hit_1" || body == "Enemy1_HK_Hit_2") << body;
    EXPECT_TRUE(c->FaceSkeleton->getRequests().empty());
    EXPECT_EQ(Effects(), std::vector<std::string>{"Enemy1_HK_Hit.wav"});
    Frames(5);
    EXPECT_EQ(c->AvatarEffectSprite->getOpacity(), 0);
}

TEST_F(FightTest, AThrowerHitInItsPoseShowsItsBodyAgain) {
    Character* c = Make("Enemy1_HK", {200, -200}, false);
    c->setIsThrower(true);
    c->InitThrow("HK");
    Place(c);
    // The middle of a throw is set up by hand: the body is hidden and the special sprite plays in
    // its place. A hit must undo both halves, or the character would stay invisible or be drawn
    // twice.
    c->HeroSkeleton->setVisible(false);
    c->SpecialHeroSprite->setVisible(true);
    c->SpecialHeroSprite->runAction(c->getThrowHeroAnimate());
    c->HurtAction();
    EXPECT_TRUE(c->HeroSkeleton->isVisible());
    EXPECT_FALSE(c->SpecialHeroSprite->isVisible());
    EXPECT_EQ(c->SpecialHeroSprite->getNumberOfRunningActions(), 0u);

    // A knock-down does the same.
    c->HeroSkeleton->setVisible(false);
    c->SpecialHeroSprite->setVisible(true);
    c->FallDownAction();
    EXPECT_TRUE(c->HeroSkeleton->isVisible());
    EXPECT_FALSE(c->SpecialHeroSprite->isVisible());
}

TEST_F(FightTest, WithTheSoundOffNoActionPlaysASound) {
    SetMusic(false);
    Character* hero = Hero("Lee");
    Character* enemy = Enemy("Enemy1_HK");
    for (Character* c : {hero, enemy}) {
        c->HurtAction();
        c->FallDownAction();
        c->GiveUpAction();
    }
    // Leaves time for a sound started with a delay to show up in the log.
    Seconds(1);
    EXPECT_TRUE(Effects().empty());
    // The looks still change.
    EXPECT_EQ(hero->HeroSkeleton->getCurrentAnimation(), "Lee_Die");
    // A result of 0 from rfind with position 0 means the name starts with this prefix, so either
    // hit face passes. It is still showing after one second because the knock-down queues the idle
    // face with a delay of 2.5.
    EXPECT_EQ(hero->FaceSkeleton->getCurrentAnimation().rfind("Lee_Face_Hit_", 0), 0u);
}

TEST_F(FightTest, AKnockedDownEnemyFallsTheFirstWay) {
    Character* c = Enemy("Enemy1_HK");
    // For a hero, style 1 selects the _2 animations. An enemy must keep the value yet ignore it,
    // so the plain Giveup and Getup are expected below.
    c->setFallStyle(1);
    c->BuiRunSprite->setVisible(true);
    c->BuiRunSprite->runAction(c->getBuiRunAnimate());
    c->FallDownAction();
    ExpectSet(Body(c).back(), "Enemy1_HK_Giveup", false);
    EXPECT_EQ(c->getFallStyle(), 1);  // kept
    EXPECT_FALSE(c->BuiRunSprite->isVisible());
    EXPECT_FALSE(c->BuiWalkSprite->isVisible());
    EXPECT_EQ(c->BuiRunSprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Effects(), std::vector<std::string>{"Enemy1_HK_Die.wav"});
    // It always gets up the first way too.
    c->GetUpAction();
    ExpectSet(Body(c).back(), "Enemy1_HK_Getup", false);
    EXPECT_EQ(c->getheroActionState(), 17);
}

TEST_F(FightTest, AKnockedDownHeroGetsUpTheWayItFell) {
    Character* c = Hero("Lee");
    std::set<int> styles;
    for (int i = 0; i < 12; ++i) {
        h.engine().audio().clearCalls();
        c->FaceSkeleton->clearRequests();
        c->FallDownAction();
        // FallDownAction chooses the style and GetUpAction reads it again, so the field must
        // survive between the two calls. Style 1 pairs Lee_Giveup_2 with Lee_Getup_2; the other
        // style pairs the plain names.
        const int style = c->getFallStyle();
        styles.insert(style);
        ExpectSet(Body(c).back(), style == 1 ? "Lee_Giveup_2" : "Lee_Giveup", false);
        const auto& face = c->FaceSkeleton->getRequests();
        ASSERT_EQ(face.size(), 2u);
        ExpectSet(face[0], style == 1 ? "Lee_Face_Hit_2" : "Lee_Face_Hit_1", false);
        EXPECT_EQ(face[1].animation, "Lee_Face_Idle");
        EXPECT_TRUE(face[1].queued);
        EXPECT_EQ(face[1].delay, 2.5f);
        EXPECT_EQ(Effects(), std::vector<std::string>{"Lee_Die.mp3"});
        c->GetUpAction();
        ExpectSet(Body(c).back(), style == 1 ? "Lee_Getup_2" : "Lee_Getup", false);
        EXPECT_EQ(c->getheroActionState(), 17);
    }
    EXPECT_EQ(styles.size(), 2u);
}

// Giving up has two stages: state 19 at once, then after a short wait a final state that depends
// on the kind. Bosses and heroes end in 21, while a plain enemy goes to 22 and runs off the map.
TEST_F(FightTest, GivingUpEndsByKind) {
    struct Case {
        const char* what;
        int mode;
        bool hero, boss;
        int missionBosses, endState;
        bool barsFade;
    };
    // The two boss rows differ in mode alone: the boss counter rises to 1 in mode 1 and stays 0 in
    // mode 12.
    const Case cases[] = {
        {"story boss", 1, false, true, 1, 21, true},
        {"lane boss", 12, false, true, 0, 21, true},
        {"plain enemy", 1, false, false, 0, 22, true},
        {"hero", 1, true, false, 0, 21, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetMode(k.mode);
        // The store is shared by the rows, so the counter is reset or the story boss's 1 would
        // carry over into the next row.
        h.store().setInteger(kMissionBoss, 0);
        // The three enemy rows use the same Boss_NY, so the boss flag set below makes the
        // difference between them, not the name.
        Character* c = k.hero ? Hero("Lee") : Enemy("Boss_NY");
        c->setIsBoss(k.boss);
        c->setIndexAttack(4);
        c->MoveEffectHero(2.0f, 100, 0);
        c->GiveUpAction();
        EXPECT_EQ(c->getIndexAttack(), 0);
        EXPECT_EQ(c->getheroActionState(), 19);
        EXPECT_EQ(c->getNumberOfRunningActions(), 1u);  // the move was stopped; the wait runs
        ExpectSet(Body(c).back(), c->GetHeroName() + "_Die", false);
        EXPECT_EQ(h.store().getInteger(kMissionBoss), k.missionBosses);
        // The two checks bracket the wait: still 19 at 0.38 s, changed by 0.43 s.
        Seconds(0.38);
        EXPECT_EQ(c->getheroActionState(), 19);
        Seconds(0.05);
        EXPECT_EQ(c->getheroActionState(), k.endState);
        if (k.endState == 22) {
            EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Boss_NY_Run_Outmap");
        }
        // Now 0.58 s after the call, when the bars of the three enemy rows must have faded out
        // completely.
        Seconds(0.15);
        for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->LostHpBar.get(), c->HpBar.get()})
            EXPECT_EQ(bar->getOpacity(), k.barsFade ? 0 : 255) << bar->getName();
    }
}

// The bars are still opaque at 1.45 s and gone by 1.65 s, much later than after giving up. The
// state stays 19, so kneeling does not lead on to running off by itself within that time.
TEST_F(FightTest, ASurrenderingEnemyKneelsAndItsBarsFadeLater) {
    Character* c = Enemy("Enemy1_HK");
    c->setIndexAttack(3);
    c->SurrenderAction();
    EXPECT_EQ(c->getIndexAttack(), 0);
    EXPECT_EQ(c->getheroActionState(), 19);
    ExpectSet(Body(c).back(), "Enemy1_HK_Surrender", true);
    Seconds(1.45);
    EXPECT_EQ(c->HpBar->getOpacity(), 255);
    Seconds(0.2);
    for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->LostHpBar.get(), c->HpBar.get()})
        EXPECT_EQ(bar->getOpacity(), 0) << bar->getName();
    EXPECT_EQ(c->getheroActionState(), 19);
}

TEST_F(FightTest, AJumperNeverKneelsButRunsOff) {
    Character* c = Enemy("Enemy3_NV");
    c->setIsJumper(true);
    c->SurrenderAction();
    EXPECT_EQ(c->getheroActionState(), 22);
    // The whole log is searched, not just the current animation, because a kneel that was replaced
    // at once by the run would otherwise go unnoticed.
    for (const Request& r : Body(c)) EXPECT_NE(r.animation, "Enemy3_NV_Surrender");
    EXPECT_EQ(c->HeroSkeleton->getCurrentAnimation(), "Enemy3_NV_Run_Outmap");
    Seconds(1.6);  // the bars still fade while it runs
    EXPECT_EQ(c->HpBar->getOpacity(), 0);
}

TEST_F(FightTest, APlayerSideSurrenderShowsNoKneelAndKeepsItsBars) {
    Character* c = Hero("Lee");
    Frames(1);
    // Cleared after the first frame so that the ready and idle requests are gone and an empty log
    // means the surrender itself asked for nothing.
    c->HeroSkeleton->clearRequests();
    c->SurrenderAction();
    EXPECT_EQ(c->getheroActionState(), 19);
    EXPECT_TRUE(Body(c).empty());
    // Past the 1.65 s at which a surrendering enemy's bars are already gone.
    Seconds(1.7);
    EXPECT_EQ(c->HpBar->getOpacity(), 255);
}

}  // namespace
