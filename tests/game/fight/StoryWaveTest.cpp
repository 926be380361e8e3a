// A story wave as the player fights it: the move pad (walking, running, the stage's edge, every
// way a steering touch ends), the attack button's combo with the hit counter and slot lights,
// critical hits, stuns and knock-downs, the special meter, a kneeling enemy lifted and thrown into
// another, grabs with their hits, finisher, throw and break-free, the combo skill and the area
// skill with their cut-ins (none for a beaten hero), a combo played on the keyboard through the
// controls mapping, and a key, a stick or a finger held still on the pad walking the hero on after
// a punch.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/InputMap.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "save/Database.h"

namespace {

using fighttest::kFrame;

class StoryWaveTest : public fighttest::FightSceneTest<1334, 768> {
protected:
    // A story fight of mode 1 on map 3 (grabs and lifts need map 2 or later) with Lee, started:
    // the controls live, the fight released. Only `enemies` enemies stay, idle on the stage.
    GamePlay* Fight(size_t enemies = 1, int mode = 1) {
        f = Open({.mode = mode, .map = 3, .level = 1, .hero = "Lee"});
        if (!f) return nullptr;
        Start();
        for (size_t i = enemies; i < f->Enemies.size(); ++i) f->Enemies[i]->DeleteHero();
        if (f->Enemies.size() > enemies) f->Enemies.resize(enemies);
        hero = f->Heroes[0].get();
        hero->SetPostions(At(-100, -200));
        hero->setheroActionState(StateReady);
        for (size_t i = 0; i < f->Enemies.size(); ++i) Place(i, 200 + 150 * static_cast<float>(i), -200);
        h.frame();
        return f;
    }

    // The fight's start: both sides run in, and 2.5 s later the controls are live.
    void Start() {
        for (int i = 0; i < 600 && f->IsHoldGame; ++i) h.frame();
        ASSERT_FALSE(f->IsHoldGame);
    }

    // Enemy i, idle and facing left, at a design offset from the centre. It only ever thinks of
    // guarding, so it stands where it is put.
    Character* Place(size_t i, float dx, float dy) {
        Character* e = f->Enemies[i].get();
        e->InitThink(100, 0, 0, 0);
        e->StopActionAll();
        e->SetPostions(At(dx, dy));
        e->SetVisiableHero(true);
        e->setIsLive(true);
        e->setheroActionState(StateIdle);
        f->FlipXHero(e, -1);
        return e;
    }

    // Hit points to spare, so blows land without beating it.
    static Character* Tough(Character* c) {
        c->SetTotalHeroHp(100000);
        c->SetHeroHp(100000);
        return c;
    }

    // A fight with one enemy that has just walked into the hero: both hold the grab.
    Character* Grabbed() {
        if (!Fight(1)) return nullptr;
        Character* e = Tough(Place(0, -70, -200));
        h.frame();
        return e;
    }

    // The move pad's centre and radius (frame pixels).
    eng::Vec2 Pad() const { return f->MovePadBase->getPosition(); }
    float Radius() const { return f->MovePadBase->getContentSize().width / 2; }

    // A press of the attack button, then frames until the hero takes the next press.
    void Attack() {
        ASSERT_TRUE(h.tapNode("AttackButton"));
        for (int i = 0; i < 60 && hero->getheroActionState() != StateIdle; ++i) h.frame();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) h.frame();
    }

    eng::EventDispatcher& Events() { return h.engine().events(); }

    // Whether the sound effect `file` has played.
    bool Played(const std::string& file) {
        for (const eng::Audio::Call& call : h.sounds())
            if (call.op == "playEffect" && call.file == file) return true;
        return false;
    }

    GamePlay* f = nullptr;
    Character* hero = nullptr;
};

// ---- the move pad

TEST_F(StoryWaveTest, APadHeldPastTheRimRunsAndTheStageStopsTheHeroAtItsEdge) {
    ASSERT_TRUE(Fight(0));
    const eng::Vec2 pad = Pad();
    // Inside the pad the hero walks at its speed toward the touch.
    h.down(1, pad.x + Radius() / 2, pad.y);
    EXPECT_EQ(hero->getheroActionState(), StateMoving);
    EXPECT_FLOAT_EQ(hero->getMoveX(), hero->getSpeed());
    EXPECT_EQ(hero->getHuongHero(), 1);
    // Dragged three radii out (and up) it runs at twice the pad speed, at 65 % up.
    h.move(1, pad.x + 3 * Radius(), pad.y + 3 * Radius());
    EXPECT_FLOAT_EQ(hero->getVelocity().x, 2);
    EXPECT_FLOAT_EQ(hero->getMoveX(), 2 * hero->getSpeed());
    EXPECT_FLOAT_EQ(hero->getMoveY(), 2 * hero->getSpeed() * 0.65f);
    h.advance(8);
    const eng::Vec2 centre = Layout().Centre();
    EXPECT_LE(hero->getPositionX(), centre.x + 600.5f);
    EXPECT_GT(hero->getPositionX(), centre.x + 500);
    EXPECT_LE(hero->getPositionY(), centre.y - 89.5f);
    // Dragged left it turns round.
    h.move(1, pad.x - 2 * Radius(), pad.y);
    EXPECT_EQ(hero->getHuongHero(), -1);
    h.up(1, pad.x - 2 * Radius(), pad.y);
    EXPECT_LE(hero->getheroActionState(), StateIdle);
}

TEST_F(StoryWaveTest, EveryWayASteeringTouchEndsStopsTheHero) {
    ASSERT_TRUE(Fight(0));
    const eng::Vec2 pad = Pad();
    const eng::Vec2 inside{pad.x + Radius() / 2, pad.y};
    const eng::Vec2 right{Layout().Centre().x + 300, pad.y};
    struct Case {
        const char* name;
        std::function<void(int id)> end;
    };
    const std::vector<Case> cases = {
        {"lifted on the left", [&](int id) { h.up(id, inside.x, inside.y); }},
        {"dragged right and lifted there",
         [&](int id) {
             h.move(id, right.x, right.y);
             h.up(id, right.x, right.y);
         }},
        {"cancelled by the system", [&](int id) { h.cancel(id, inside.x, inside.y); }},
        {"lifted while the fight is held",
         [&](int id) {
             f->IsHoldGame = true;
             h.up(id, inside.x, inside.y);
             f->IsHoldGame = false;
         }},
        {"lifted while the fight is stopped",
         [&](int id) {
             f->IsPauseGame = true;
             h.up(id, right.x, right.y);
             f->IsPauseGame = false;
         }},
        {"lifted while the fight's layer is paused",
         [&](int id) {
             f->pause();
             h.up(id, right.x, right.y);
             f->resume();
         }},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->SetPostions(At(-300, -200));
        h.down(id, inside.x, inside.y);
        ASSERT_EQ(hero->getheroActionState(), StateMoving);
        c.end(id);
        h.frame();
        const float x = hero->getPositionX();
        h.advance(0.5);
        EXPECT_NE(hero->getheroActionState(), StateMoving);
        EXPECT_FLOAT_EQ(hero->getPositionX(), x);
        EXPECT_EQ(f->MovePadBase->getLocalZOrder(), 9999);  // the pad's resting look
        ++id;
    }
}

// ---- blows

TEST_F(StoryWaveTest, AFullComboCountsItsHitsLightsItsSlotsAndEndsInAFinisher) {
    ASSERT_TRUE(Fight(1));
    Character* e = Tough(Place(0, -20, -200));
    ASSERT_EQ(hero->getMaxCombo(), 4);  // a level-1 hero
    for (int press = 1; press <= 4; ++press) {
        SCOPED_TRACE(press);
        Attack();
        EXPECT_EQ(f->CountCombo, press);
        EXPECT_EQ(f->HitCountLabel->getString(), std::to_string(press));
        EXPECT_EQ(f->IndexActionBar, press - 1);
        for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(f->ActionBar[static_cast<size_t>(slot)]->isVisible(), slot < press);
    }
    // The fourth hit was the finisher: the combo is done and the enemy is down.
    EXPECT_EQ(hero->getcomboState(), ComboFinished);
    EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
    EXPECT_LT(e->GetHeroHp(), 100000);
    // Two seconds after the last hit the counter closes.
    h.advance(2.1);
    EXPECT_EQ(f->CountCombo, 0);
    EXPECT_EQ(f->HitCountLabel->getString(), "0");
    EXPECT_EQ(hero->getcomboState(), ComboNone);
}

TEST_F(StoryWaveTest, EveryHitShowsItsDamageInThePlainOrTheCriticalFont) {
    ASSERT_TRUE(Fight(1));
    Character* e = Place(0, -20, -200);
    e->SetTotalHeroHp(100000);
    // Attack 200 against defence 30: a plain blow takes 170, a critical one half the attack more.
    hero->SetHeroAtk(200);
    hero->SetHeroCrit(50);
    e->SetHeroDef(30);
    int criticals = 0, plain = 0;
    for (int press = 0; press < 200; ++press) {
        hero->SetPostions({e->getPositionX() - 80, e->getPositionY()});
        e->SetHeroHp(100000);
        Attack();
        const std::string text = e->HitTextLabel->getString();
        const std::string font = e->HitTextLabel->getBMFontFilePath();
        if (font == Character::kCriticalHitFont) {
            EXPECT_EQ(text, "270");
            EXPECT_FLOAT_EQ(e->GetHeroHp(), 100000 - 270);
            ++criticals;
        } else {
            EXPECT_EQ(font, Character::kHitFont);
            EXPECT_EQ(text, "170");
            EXPECT_FLOAT_EQ(e->GetHeroHp(), 100000 - 170);
            ++plain;
        }
        if (e->getheroActionState() == StateKnockedDown) h.advance(2.6);  // a finisher
    }
    // One draw in ten (DefRate 4: 1 from 0 to 9) is critical; these are the harness's seed's.
    EXPECT_EQ(criticals, 22);
    EXPECT_EQ(plain, 200 - criticals);
    EXPECT_TRUE(Played("CritPunch.mp3"));
}

TEST_F(StoryWaveTest, ALightHitStunsTheEnemyAndAHeavyOneKnocksItDownUntilItGetsUp) {
    ASSERT_TRUE(Fight(1));
    Character* e = Tough(Place(0, -20, -200));
    ASSERT_TRUE(h.tapNode("AttackButton"));
    EXPECT_EQ(e->getheroActionState(), StateHurt);
    EXPECT_EQ(e->getHuongHero(), -1);  // turned toward the attacker
    h.advance(0.6);  // the longest stun is 0.5 s
    EXPECT_EQ(e->getheroActionState(), StateIdle);

    const float x = e->getPositionX();
    f->HeroGetHit(2, hero, e, false);
    EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
    h.advance(0.5);
    EXPECT_NEAR(e->getPositionX(), x + 200, 0.5f);  // slid along the attacker's facing
    h.advance(1.55);
    EXPECT_EQ(e->getheroActionState(), StateGettingUp);
    h.advance(0.5);
    EXPECT_LE(e->getheroActionState(), StateIdle);
}

TEST_F(StoryWaveTest, SpecialMeterGainsAddUpInOneFrameAndCloseTogether) {
    ASSERT_TRUE(Fight(2));
    Place(0, -40, -200);
    Place(1, -10, -200);
    for (const eng::RefPtr<Character>& e : f->Enemies) {
        Tough(e);
    }
    // One press lands on both enemies in one frame.
    Attack();
    h.advance(0.3);
    EXPECT_FLOAT_EQ(hero->ComboBar->getPercentage(), 16);
    // Two more hits a tenth of a second apart.
    f->HeroGetHit(1, hero, f->Enemies[0].get(), false);
    h.advance(0.1);
    f->HeroGetHit(1, hero, f->Enemies[1].get(), false);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(hero->ComboBar->getPercentage(), 32);
    // The meter stops at 100.
    for (int i = 0; i < 12; ++i) f->HeroGetHit(1, hero, f->Enemies[0].get(), false);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(hero->ComboBar->getPercentage(), 100);
}

// ---- the combo skill

void UnlockSpecials(std::initializer_list<int> types) {
    Database* db = Database::sharedDB();
    ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
    for (int type : types)
        EXPECT_TRUE(db->Execute("update DataSkills set Unlock = 'No' where HeroUsed = 'Lee' and SkillType = " +
                                std::to_string(type)));
    db->CloseDB();
}

TEST_F(StoryWaveTest, TheComboButtonOffersASpecialOnlyWhereItCanPlay) {
    // The first fight makes the game's database; its skills are then opened for the second.
    ASSERT_TRUE(Open({.mode = 1, .map = 3}));
    UnlockSpecials({3, 4, 5});
    ASSERT_TRUE(Fight(1));
    Character* e = Tough(Place(0, -20, -200));
    ASSERT_EQ(hero->getMaxCombo(), 4);
    Attack();
    Attack();
    EXPECT_FALSE(f->ComboButton->isVisible());
    Attack();  // the third step: special 1 can follow
    EXPECT_TRUE(f->ComboButton->isVisible());
    EXPECT_TRUE(f->ComboButton->isEnabled());
    Attack();  // the fourth is this hero's finisher: nothing is left to offer
    EXPECT_FALSE(f->ComboButton->isVisible());
    EXPECT_EQ(hero->getcomboState(), ComboFinished);

    // A hero whose combo ends at its third step is never offered a special.
    h.advance(2.7);
    hero->setMaxCombo(3);
    hero->SetPostions({e->getPositionX() - 80, e->getPositionY()});
    e->setheroActionState(StateIdle);
    for (int press = 0; press < 3; ++press) {
        Attack();
        EXPECT_FALSE(f->ComboButton->isVisible());
    }
}

TEST_F(StoryWaveTest, TheComboButtonPlaysSpecialOneInACutInThreeHitsThenTheEnemyFalls) {
    ASSERT_TRUE(Open({.mode = 1, .map = 3}));
    UnlockSpecials({3});
    ASSERT_TRUE(Fight(2));
    Character* e = Place(0, -20, -200);
    Character* far = Place(1, 400, -200);
    Tough(e);
    Attack();
    Attack();
    Attack();
    ASSERT_TRUE(f->ComboButton->isVisible());
    const float hp = e->GetHeroHp();
    hero->SetPostions({e->getPositionX() - 80, e->getPositionY()});
    ASSERT_TRUE(h.tapNode("ComboButton"));
    EXPECT_TRUE(f->IsHoldGame);
    EXPECT_TRUE(far->isPaused());
    EXPECT_FALSE(hero->isPaused());
    EXPECT_EQ(f->SkillNameLabel->getString(), hero->GetSkill1Name());
    EXPECT_TRUE(f->ActionBar[3]->isVisible());  // the slot after the lit ones shows the special
    const float blow = hero->GetHeroAtk() * hero->GetSkill1Percent() / 100 - e->GetHeroDef();
    h.advance(0.1);
    EXPECT_EQ(e->getheroActionState(), StateHurt);
    h.advance(0.6);
    EXPECT_EQ(e->getheroActionState(), StateHurt);
    h.advance(0.6);
    EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
    const float taken = hp - e->GetHeroHp();
    // Three hits, each the base or a critical one.
    EXPECT_GE(taken, 3 * blow - 0.5f);
    EXPECT_LE(taken, 3 * (blow + hero->GetHeroAtk() * hero->GetSkill1Percent() / 100 * hero->GetHeroCrit() / 100) + 0.5f);
    h.advance(0.1);  // 1.25 s after the press the cut-in closes
    EXPECT_FALSE(f->IsHoldGame);
    EXPECT_FALSE(far->isPaused());
    EXPECT_EQ(hero->getcomboState(), ComboNone);
    EXPECT_FLOAT_EQ(far->GetHeroHp(), far->GetTotalHeroHp());
}

// ---- carrying and throwing

TEST_F(StoryWaveTest, AKneelingEnemyIsLiftedAndThrownIntoAnother) {
    ASSERT_TRUE(Fight(2));
    Character* beaten = Place(0, -20, -200);
    Character* other = Tough(Place(1, 450, -200));
    beaten->SetHeroHp(1);
    beaten->setIsMoveBar(false);  // so the beating blow never flings it off (one time in four)
    Attack();
    beaten->setIsMoveBar(true);
    EXPECT_LE(beaten->GetHeroHp(), 0);
    h.advance(1.1);
    ASSERT_EQ(beaten->getheroActionState(), StateBeaten);  // kneeling
    EXPECT_EQ(f->CountSurrender, 1);

    // Next to it, the pick-up button offers it.
    hero->SetPostions({beaten->getPositionX() - 30, beaten->getPositionY()});
    h.frame();
    EXPECT_TRUE(f->PickUpButton->isVisible());
    EXPECT_EQ(f->IdBoxNear, beaten->GetHeroId());
    ASSERT_TRUE(h.tapNode("PickUpButton"));
    EXPECT_EQ(hero->getheroActionState(), StatePickUp);
    EXPECT_EQ(hero->getIdLift(), beaten->GetHeroId());
    EXPECT_EQ(beaten->getheroActionState(), StateLifted);
    h.advance(0.4);
    EXPECT_NEAR(beaten->getPositionY(), hero->getPositionY() + 132, 0.5f);  // above the hero's head

    // The throw knocks down the enemy in its lane.
    other->SetPostions({hero->getPositionX() + 150, hero->getPositionY()});
    const float hp = other->GetHeroHp();
    ASSERT_TRUE(h.tapNode("AttackButton"));
    EXPECT_EQ(hero->getIdLift(), 0);
    EXPECT_EQ(other->getheroActionState(), StateKnockedDown);
    const float atk = hero->GetHeroAtk(), halfDef = other->GetHeroDef() * 0.5f;
    const float taken = hp - other->GetHeroHp();
    EXPECT_TRUE(std::fabs(taken - (atk - halfDef)) < 0.01f ||
                std::fabs(taken - (atk + atk * hero->GetHeroCrit() / 100 - halfDef)) < 0.01f)
        << taken;
    EXPECT_EQ(f->CountSurrender, 0);
    h.advance(0.5);
    EXPECT_GE(beaten->getheroActionState(), StateBeaten);  // beaten for good
    h.advance(2.2);
    EXPECT_LE(other->getheroActionState(), StateIdle);  // back up
}

TEST_F(StoryWaveTest, PickUpTakesNoPressWhileTheHeroIsDownOrGettingUp) {
    ASSERT_TRUE(Fight(1));
    Character* e = Place(0, 60, -200);
    f->IdBoxNear = e->GetHeroId();
    f->HeroGetHit(2, e, hero, false);
    ASSERT_EQ(hero->getheroActionState(), StateKnockedDown);
    f->PickUpClick();
    EXPECT_EQ(hero->getheroActionState(), StateKnockedDown);
    EXPECT_EQ(hero->getIdLift(), 0);
    h.advance(2.1);
    ASSERT_EQ(hero->getheroActionState(), StateGettingUp);
    f->PickUpClick();
    EXPECT_EQ(hero->getheroActionState(), StateGettingUp);
    EXPECT_NE(e->getheroActionState(), StateLifted);
}

// ---- grabs

TEST_F(StoryWaveTest, AnEnemyWalkingIntoTheHeroIsGrabbedHitThreeTimesAndFinished) {
    Character* e = Grabbed();
    ASSERT_TRUE(e);
    ASSERT_EQ(hero->getheroActionState(), StateGrab);
    ASSERT_EQ(e->getheroActionState(), StateGrab);
    EXPECT_NEAR(e->getPositionX(), hero->getPositionX() + 60, 0.01f);
    const float atk = hero->GetHeroAtk() * 1.15f, def = e->GetHeroDef();
    const int steps[] = {ComboRequested, ComboStep1Done, ComboStep5Done};
    for (int hit = 0; hit < 3; ++hit) {
        SCOPED_TRACE(hit);
        const float hp = e->GetHeroHp();
        ASSERT_TRUE(h.tapNode("AttackButton"));
        EXPECT_EQ(hero->getcomboState(), steps[hit]);
        const float taken = hp - e->GetHeroHp();
        EXPECT_TRUE(std::fabs(taken - (atk - def)) < 0.01f ||
                    std::fabs(taken - (atk + hero->GetHeroAtk() * hero->GetHeroCrit() / 100 - def)) < 0.01f)
            << taken;
        // A press before the hero holds again does nothing.
        ASSERT_TRUE(h.tapNode("AttackButton"));
        EXPECT_FLOAT_EQ(hp - e->GetHeroHp(), taken);
        h.advance(0.45);
        EXPECT_EQ(hero->getheroActionState(), StateGrab);
    }
    h.advance(0.3);
    EXPECT_FLOAT_EQ(hero->ComboBar->getPercentage(), 24);
    // The fourth press is the finisher: the hold is over and the enemy is down.
    ASSERT_TRUE(h.tapNode("AttackButton"));
    EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
    EXPECT_EQ(e->getTimeGrab(), 0);
    EXPECT_EQ(hero->getTimeGrab(), 0);
    h.advance(0.5);
    EXPECT_LE(hero->getheroActionState(), StateIdle);
}

TEST_F(StoryWaveTest, AHeldEnemyBreaksFreeAfterTwoSecondsAndASwipeThrowsItOverTheShoulder) {
    Character* e = Grabbed();
    ASSERT_TRUE(e);
    ASSERT_EQ(hero->getheroActionState(), StateGrab);
    const float x = hero->getPositionX();
    h.advance(1.9);
    EXPECT_EQ(hero->getheroActionState(), StateGrab);
    h.advance(0.15);
    // Broken free: the hero is knocked back along the enemy's facing (left).
    EXPECT_EQ(hero->getheroActionState(), StateKnockedDown);
    h.advance(0.5);
    EXPECT_NEAR(hero->getPositionX(), x - 150, 0.5f);
    EXPECT_EQ(e->getTimeGrab(), 0);

    // A second grab; a swipe away from the enemy throws it to the hero's other side.
    h.advance(2.5);
    Place(0, 0, -200);
    hero->setheroActionState(StateIdle);
    e->SetPostions({hero->getPositionX() + 30, hero->getPositionY()});
    h.frame();
    ASSERT_EQ(hero->getheroActionState(), StateGrab);
    h.advance(0.4);
    const eng::Vec2 pad = Pad();
    h.down(7, pad.x, pad.y);
    h.move(7, pad.x - 2 * Radius(), pad.y);
    EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
    EXPECT_LT(e->GetHeroHp(), 100000);
    h.up(7, pad.x - 2 * Radius(), pad.y);
    h.advance(0.5);
    EXPECT_LT(e->getPositionX(), hero->getPositionX());  // flown over the shoulder
    EXPECT_EQ(hero->getHuongHero(), -1);                 // and the hero turned after it
}

// ---- the area skill

TEST_F(StoryWaveTest, TheAreaSkillFreezesTheFightKnocksDownWhoStandsNearAndCoolsDown) {
    ASSERT_TRUE(Fight(2));
    Character* near = Place(0, 50, -200);
    Character* far = Place(1, 400, -200);
    for (Character* e : {near, far}) {
        Tough(e);
    }
    f->TimeSpecSkill = 0.001f;
    h.frame();
    ASSERT_TRUE(f->SpecButton->isEnabled());
    ASSERT_TRUE(h.tapNode("SpecButton"));
    EXPECT_TRUE(f->IsHoldGame);
    EXPECT_EQ(hero->getheroActionState(), StateAreaSkill);
    EXPECT_TRUE(far->isPaused());
    EXPECT_FALSE(f->SpecButton->isEnabled());
    EXPECT_EQ(f->SpecButton->getOpacity(), 140);
    EXPECT_FLOAT_EQ(f->TimeSpecSkill, 10);
    EXPECT_EQ(f->SkillNameLabel->getString(), hero->GetAoeName());
    EXPECT_TRUE(f->SpecBg1->isVisible());  // the cut-in
    h.advance(0.4);
    EXPECT_EQ(near->getheroActionState(), StateKnockedDown);
    EXPECT_LT(near->GetHeroHp(), 100000);
    EXPECT_FLOAT_EQ(far->GetHeroHp(), 100000);
    h.advance(0.8);
    EXPECT_FALSE(f->IsHoldGame);
    EXPECT_LE(hero->getheroActionState(), StateIdle);
    EXPECT_FALSE(far->isPaused());
    // Ten seconds of fight after the hold the button works again (the hold stops the clock).
    h.advance(9.6);
    EXPECT_FALSE(f->SpecButton->isEnabled());
    h.advance(0.4);
    EXPECT_TRUE(f->SpecButton->isEnabled());
    EXPECT_EQ(f->SpecButton->getOpacity(), 255);
    EXPECT_FLOAT_EQ(f->SpecRing->getPercentage(), 100);
}

// ---- the keyboard

TEST_F(StoryWaveTest, ABeatenHeroPlaysNoAreaSkillAndTheContinueOfferOpens) {
    ASSERT_TRUE(Fight(1));
    Character* e = Place(0, 60, -200);
    f->TimeSpecSkill = 0.001f;
    h.frame();
    ASSERT_TRUE(f->SpecButton->isEnabled());
    // The last of the hero's hit points go to a heavy blow; the skill is pressed as it falls.
    hero->SetHeroHp(1);
    f->HeroGetHit(2, e, hero, false);
    ASSERT_FLOAT_EQ(hero->GetHeroHp(), 0);
    ASSERT_TRUE(h.tapNode("SpecButton"));
    EXPECT_NE(hero->getheroActionState(), StateAreaSkill);
    EXPECT_FALSE(f->IsHoldGame);
    // The hero stays out of the fight, and the offer to bring it back opens.
    for (int i = 0; i < 600 && !f->IsShowMessage; ++i) h.frame();
    EXPECT_TRUE(f->IsShowMessage);
    EXPECT_TRUE(f->IsRecoverMessage);
    EXPECT_FLOAT_EQ(hero->GetHeroHp(), 0);
}

TEST_F(StoryWaveTest, TheKeyboardWalksTheHeroAndPlaysACombo) {
    ASSERT_TRUE(Fight(1));
    Character* e = Tough(Place(0, 200, -200));
    eng::InputMap& keys = eng::InputMap::instance();
    keys.press("Right", Events());
    h.frame();
    EXPECT_EQ(hero->getheroActionState(), StateMoving);
    EXPECT_LT(hero->getVelocity().length(), 1.2f);  // walking
    keys.press("Left Shift", Events());
    h.frame();
    EXPECT_GT(hero->getVelocity().length(), 1.2f);  // running
    keys.release("Left Shift", Events());
    while (e->getPositionX() - hero->getPositionX() > 90) h.frame();
    keys.release("Right", Events());
    h.frame();
    const float x = hero->getPositionX();
    h.advance(0.3);
    EXPECT_FLOAT_EQ(hero->getPositionX(), x);  // the last key let go stops the hero
    for (int press = 1; press <= 4; ++press) {
        keys.press("J", Events());
        h.frame();
        keys.release("J", Events());
        h.frame();
        for (int i = 0; i < 60 && hero->getheroActionState() != StateIdle; ++i) h.frame();
        EXPECT_EQ(f->CountCombo, press);
    }
    EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
}

// A key, a stick or a finger that stays put on the pad sends no moves: once the punch is over the
// hero must walk on by itself, and only a pad let go during the punch leaves it standing.
TEST_F(StoryWaveTest, APadHeldStillThroughAPunchWalksTheHeroOnAfterIt) {
    ASSERT_TRUE(Fight(0));
    eng::InputMap& keys = eng::InputMap::instance();
    const eng::Vec2 inside{Pad().x + Radius() / 2, Pad().y};
    struct Case {
        const char* name;
        std::function<void()> holdBefore;  // the pad held while the hero walks, before the punch
        std::function<void()> duringPunch;
        std::function<void()> letGo;
        bool walksOn;
    };
    const std::vector<Case> cases = {
        {"the Right key held", [&] { keys.press("Right", Events()); }, [] {},
         [&] { keys.release("Right", Events()); }, true},
        {"the Right key pressed only during the punch", [] {}, [&] { keys.press("Right", Events()); },
         [&] { keys.release("Right", Events()); }, true},
        {"the stick held right", [&] { keys.setStick("left", {0.5f, 0}, Events()); }, [] {},
         [&] { keys.setStick("left", {}, Events()); }, true},
        {"a finger resting on the pad", [&] { h.queueTouch(eng::EventDispatcher::TouchPhase::Began, 1, inside.x, inside.y); },
         [] {}, [&] { h.queueTouch(eng::EventDispatcher::TouchPhase::Ended, 1, inside.x, inside.y); }, true},
        {"the Right key let go during the punch", [&] { keys.press("Right", Events()); },
         [&] { keys.release("Right", Events()); }, [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->SetPostions(At(-300, -200));
        c.holdBefore();
        Frames(10);
        keys.press("J", Events());
        h.frame();
        keys.release("J", Events());
        h.frame();
        ASSERT_GE(hero->getheroActionState(), StateAttack);  // the punch
        c.duringPunch();
        for (int i = 0; i < 120 && hero->getheroActionState() > StateMoving; ++i) h.frame();
        ASSERT_LE(hero->getheroActionState(), StateMoving);  // the punch is over
        h.frame();
        const float x = hero->getPositionX();
        h.advance(0.3);
        if (c.walksOn) {
            EXPECT_EQ(hero->getheroActionState(), StateMoving);
            EXPECT_GT(hero->getPositionX(), x + 10);
        } else {
            EXPECT_LE(hero->getheroActionState(), StateIdle);
            EXPECT_FLOAT_EQ(hero->getPositionX(), x);
        }
        // Letting go stops it as ever.
        c.letGo();
        h.frame();
        const float stopped = hero->getPositionX();
        h.advance(0.3);
        EXPECT_FLOAT_EQ(hero->getPositionX(), stopped);
        EXPECT_EQ(f->MovePadBase->getLocalZOrder(), 9999);
    }
}

TEST_F(StoryWaveTest, TheKeyboardThrowsAHeldEnemyByRunningAwayFromIt) {
    Character* e = Grabbed();
    ASSERT_TRUE(e);
    ASSERT_EQ(hero->getheroActionState(), StateGrab);
    h.advance(0.4);
    eng::InputMap& keys = eng::InputMap::instance();
    keys.press("Left Shift", Events());
    keys.press("Left", Events());
    h.frame();
    EXPECT_EQ(e->getheroActionState(), StateKnockedDown);
    keys.release("Left", Events());
    keys.release("Left Shift", Events());
    h.advance(0.5);
    EXPECT_LT(e->getPositionX(), hero->getPositionX());
}

// ---- the wave's own rules

TEST_F(StoryWaveTest, WaitingEnemiesEnterTogetherWhenOneIsLeftFighting) {
    f = Open({.mode = 1, .map = 3, .level = 1, .hero = "Lee"});
    ASSERT_TRUE(f);
    Start();
    std::vector<Character*> waiting;
    for (const eng::RefPtr<Character>& e : f->Enemies)
        if (!e->getIsLive()) waiting.push_back(e.get());
    ASSERT_GE(waiting.size(), 2u);
    h.frame();
    for (Character* e : waiting) EXPECT_FALSE(e->getIsLive());  // the live half still fights
    // All but one of the live enemies are beaten.
    int live = 0;
    for (const eng::RefPtr<Character>& e : f->Enemies)
        if (e->getIsLive() && live++ > 0) e->SetHeroHp(0);
    h.frame();
    for (Character* e : waiting) {
        EXPECT_TRUE(e->getIsLive());
        EXPECT_EQ(e->getheroActionState(), StateKnockedDown);  // running in
    }
}

TEST_F(StoryWaveTest, AnEmptyWaveOrTeamSkipsTheirSteps) {
    ASSERT_TRUE(Fight(0, 3));
    // An empty wave is over at once and the next one is made off stage: the stage stays empty.
    EXPECT_EQ(f->Round, 2);
    EXPECT_TRUE(f->IsRoundOver);
    ASSERT_FALSE(f->Enemies.empty());
    const float cx = Layout().Centre().x;
    for (const eng::RefPtr<Character>& e : f->Enemies) {
        EXPECT_FALSE(e->isVisible()) << e->getName();
        EXPECT_EQ(e->getheroActionState(), StateBeaten) << e->getName();  // waiting
        EXPECT_GT(std::fabs(e->getPositionX() - cx), 667) << e->getName();
    }
    f->Enemies.clear();
    h.advance(0.5);
    Attack();  // a miss
    EXPECT_TRUE(Played("PunchMiss.mp3"));

    // Without a team the buttons do nothing at all.
    f->Heroes.clear();
    h.advance(0.2);
    struct Seen {
        bool hold, pause, special;
        float specTime;
        size_t sounds;
    };
    auto seen = [&] {
        return Seen{f->IsHoldGame, f->IsPauseGame, f->SpecButton->isEnabled(), f->TimeSpecSkill, h.sounds().size()};
    };
    const Seen before = seen();
    f->AttackClick();
    f->PickUpClick();
    f->ComboClick();
    f->SpecClick();
    const Seen after = seen();
    EXPECT_EQ(after.hold, before.hold);
    EXPECT_FALSE(after.hold);
    EXPECT_EQ(after.pause, before.pause);
    EXPECT_EQ(after.special, before.special);
    EXPECT_EQ(after.specTime, before.specTime);
    EXPECT_EQ(after.sounds, before.sounds);
    EXPECT_EQ(f->Round, 2);
}

}  // namespace
