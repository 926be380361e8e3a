// The boss round of a saga's boss map. After the third wave the boss walks in and talks, runs off
// the right edge, and his escort takes over for 42 s: traffic on the HK and CC maps, jumpers on
// the LV map, bomb throwers on the NY map, ninjas on the NV map. When the clock is out and the
// escort done, the boss walks back in with a taunt and is fought like a wave. Beaten, he gets up,
// says his parting lines and the hint to the next saga, and leaves; the fight is won.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/FightAI.h"
#include "fight/GamePlay.h"
#include "save/StoredKeys.h"

namespace {

// Starting value of TimeLeft for the escort phase, with traffic or special enemies alike.
// BossClockFrame takes one off per second, and StoryBossEscort runs it only while IsBossClock is
// set, so neither the opening talk nor the walk-in eats into it.
constexpr int kBossClock = 42;

// What the boss says on a boss map: the opening lines (the second and third with the label's x),
// the taunt when he comes back after the escort, the parting line and the hint to the next saga.
struct BossLines {
    // The first line has no x of its own: GoRoundBoss places it at a fixed 120 from the centre.
    const char* opening1;
    const char* opening2;
    // Design offset from the visible centre, not a screen coordinate; PlaceTalk converts it with
    // FromCentre when the text changes.
    float x2;
    const char* opening3;
    float x3;
    const char* comeback;
    const char* parting;
    const char* hint;
};

// Keyed by LastMap. A map without lines gives nullopt, so callers test the result before reading
// it; the talk then still runs through its timings, because those timings also drive the phases of
// the boss round.
std::optional<BossLines> LinesOf(int map) {
    switch (map) {
        case 11:
            return BossLines{"Oh! Here you are!", "I will beat you down.", 120, "Everyone! Crash him down.", 90,
                             "Hmm... Now my turn!", "Ok! You defeated me.", "You must go to Lasvergas."};
        case 22:
            return BossLines{"Do you want see me?", "Do you want a party?", 90, "Let's make some noise!", 90,
                             "I'm waiting for you!", "Ah! Music is too noisy.", "You must go to NewYork."};
        case 33:
            return BossLines{"Have you lost your way?", "Do you need time to relax?", 80, "It is funny time!", 120,
                             "Let party now...?", "Are you having enough fun?", "You must go to Ninja Village."};
        case 44:
            return BossLines{"I'm waiting for you!", "Did you really have a fight?", 70, "I want to break your neck.", 70,
                             "Are you still alive?", "Ack! Your neck is too hard!", "You must go to Center City."};
        case 55:
            return BossLines{"This is the end.", "I want beat you down.", 90, "It's show time.", 120,
                             "Are you still alive?", "You are really too strong!", "You must go to find her."};
        default:
            return std::nullopt;
    }
}

constexpr const char* kGirlLine = "You want meet that girl.";

// The x of a design offset from the visible centre.
float FromCentreX(float dx) { return DesignLayout::Current().FromCentre(dx, 0).x; }

// Accepts null, so callers can pass nodes the layout may not have created.
void SetShown(eng::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// The two button kinds share no setEnabled on Node, hence the casts. A null node or one of another
// kind fails both casts and is left alone.
void Enable(eng::Node* node, bool enabled) {
    if (auto* item = dynamic_cast<eng::MenuItemImage*>(node)) item->setEnabled(enabled);
    else if (auto* button = dynamic_cast<eng::Button*>(node)) button->setEnabled(enabled);
}

}  // namespace

// ---- the talk

void GamePlay::TalkBubbleRun(float delay) {
    using namespace eng;
    // The bubble fades on a clock separate from the text. With a delay of 2.0 it starts fading out
    // at 2.0 + 0.3 + 6.1 = 8.4 s, the moment the opening text's sequence ends; shorter talks hide
    // the bubble from their own callbacks before that.
    if (!TalkBubble) return;
    const DesignLayout layout = DesignLayout::Current();
    TalkBubble->runAction(Sequence::create(DelayTime::create(delay),
                                           Spawn::create(FadeIn::create(0.2), layout.ScaleAction(0.3, 1.25f, 1.1f)),
                                           DelayTime::create(6.1), FadeOut::create(0.2)));
}

// Changes text and place together, since each line has its own offset. The height stays 60 design
// units below the centre.
void GamePlay::PlaceTalk(const std::string& text, float x) {
    if (!TalkLabel) return;
    TalkLabel->setString(text);
    TalkLabel->setPosition(DesignLayout::Current().FromCentre(x, -60));
}

// ---- the opening

void GamePlay::GoRoundBoss() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // The beaten waves must go before the escort and the boss are created below, as the later
    // loops over Enemies treat whatever they find there as part of this round.
    Enemies.clear();
    ShowPadMove(false);
    ShowComboBt(false, 0);
    IsBossRound = true;
    IsGoNext = false;
    IsRoundOver = false;
    ShowWarningBoss(true);
    SetShown(TalkBubble.get(), true);
    SetShown(TalkLabel.get(), true);
    // Together with the visible bubble this flag tells StoryBossEscort that the opening talk is
    // still on. Hiding the bubble later, with the flag still set, is the signal for the boss to
    // leave.
    IsLockTouch = true;

    const DataHero bossRecord = GetNewDataBoss();
    Round = 4;
    for (Node* node : {static_cast<Node*>(AttackButton.get()), static_cast<Node*>(SpecButton.get())}) {
        SetShown(node, false);
        Enable(node, false);
    }
    for (Node* node : {static_cast<Node*>(SpecRing.get()), static_cast<Node*>(AttackIcon.get()),
                       static_cast<Node*>(SpecFrame.get())})
        SetShown(node, false);

    // The escort: special enemies on the LV, NY and NV maps, traffic on the others.
    const int specials = LastMap == 22 ? 12 : LastMap == 33 ? 7 : LastMap == 44 ? 11 : 0;
    // The chosen number is used again later: BossLeavesEscortEnters tells the walk-in styles apart
    // by 11 and 7, and StoryBossEscort compares the finished enemies with it. Changing a number
    // here means changing it there too.
    if (specials > 0) {
        TimeLeft = kBossClock;
        CountSpecial = specials;
        CountCars = 0;
        for (int k = 0; k < CountSpecial; ++k) InitCharacter(k, GetNewDataEnemy(k, true), false, true, false);
    } else {
        CountCars = 10;
        InitCar();
        IsRunCars = true;
        TimeLeft = kBossClock;
    }
    // The clock label shows the clock from the start.
    if (TimeLabel) TimeLabel->setString(std::to_string(TimeLeft));

    InitCharacter(0, bossRecord, false, false, true);
    const std::optional<BossLines> lines = LinesOf(LastMap);
    // Iterates over a copy that holds its own references, so a change to Enemies during the loop
    // neither upsets the iteration nor frees a character in use.
    const CharacterList enemies = Enemies;
    for (const RefPtr<Character>& boss : enemies) {
        if (!boss->getIsBoss()) continue;
        const float stand = FromCentreX(550);
        // The hero is put to rest and turned towards the spot 550 right of centre where the boss
        // will stop, not towards the boss's present position. A hero already beyond that spot
        // faces left.
        if (Character* hero = ControlledHero()) {
            hero->IdleAction();
            hero->setheroActionState(StateIdle);
            const int facing = hero->getPositionX() > stand ? FacingLeft : FacingRight;
            hero->setHuongHero(facing);
            FlipXHero(hero, facing);
        }
        // The order is kept at 1 or more, and the text and bubble go one and two below it. At the
        // lowest value of 1 they get 0 and -1, so the boss is drawn over the text and the text
        // over the bubble.
        const int z = std::max(1, Character::DepthOrder(boss->getPositionY()));
        boss->SetAllOrder(z);
        boss->runWithDirection({stand, boss->getPositionY()}, 0.1f);
        // He carries no health during the escort phase; EndBossEscort fills it again from
        // GetTotalHeroHp when he comes back to fight.
        boss->SetHeroHp(0);
        if (!TalkBubble || !TalkLabel) continue;
        TalkBubble->setPosition(layout.FromCentre(290, -60));
        TalkLabel->setPosition(layout.FromCentre(120, -60));
        TalkBubble->setLocalZOrder(z - 2);
        TalkLabel->setLocalZOrder(z - 1);
        if (lines) TalkLabel->setString(lines->opening1);
        TalkBubbleRun(2.0f);
        // Pointers to members let one helper serve both the second and the third line. The lines
        // are captured by value because the callback runs seconds after this method has returned.
        auto say = [this, lines](const char* BossLines::*text, float BossLines::*x) {
            return CallFunc::create([this, lines, text, x] {
                if (lines) PlaceTalk(lines.value().*text, lines.value().*x);
                else if (TalkLabel) TalkLabel->setPosition(DesignLayout::Current().FromCentre(90, -60));
            });
        };
        // The text appears at 2.0 s, changes at 4.2 and 6.2 s, and is gone at 8.4 s. The last
        // callback hides the bubble, which lets StoryBossEscort get past its first check, so this
        // sequence has to run to its end.
        TalkLabel->runAction(Sequence::create(
            DelayTime::create(2.0), FadeIn::create(0.2), DelayTime::create(2.0), say(&BossLines::opening2, &BossLines::x2),
            DelayTime::create(2.0), say(&BossLines::opening3, &BossLines::x3), DelayTime::create(2.0),
            FadeOut::create(0.2), CallFunc::create([this] {
                // Opacity goes back to 0 as well, because the next talk makes both nodes visible
                // straight away and fades them in only after a delay. Left opaque, they would show
                // the old talk in the meantime.
                for (Node* node : {static_cast<Node*>(TalkBubble.get()), static_cast<Node*>(TalkLabel.get())}) {
                    node->setVisible(false);
                    node->setOpacity(0);
                }
            })));
    }
}

// ---- the escort phase

void GamePlay::StoryBossEscort(float dt) {
    // The phase is read from flags in this order: locked with the bubble showing is a talk, locked
    // without it is the hand-over, and unlocked with IsBossClock set is the escort itself.
    if (IsLockTouch && TalkBubble && TalkBubble->isVisible()) return;  // the opening talk is on
    if (IsLockTouch) {
        BossLeavesEscortEnters();
        return;
    }
    if (!IsBossClock) return;

    if (Character* hero = ControlledHero()) {
        hero->update(dt);
        hero->SetAllOrder(Character::DepthOrder(hero->getPositionY()));
    }
    BossClockFrame(dt);
    int done = 0;
    // The helpers count finished enemies or parked cars anew every frame, so one that is done has
    // to be counted again in each later frame for the total to be reached.
    if (CountCars >= 1 && !ListCars.empty()) done += BossCarsFrame(dt);
    if (CountSpecial >= 1) {
        if (LastMap == 22) done += BossJumpersFrame(dt);
        else if (LastMap == 44) done += BossNinjasFrame(dt);
        else done += BossThrowersFrame(dt);
    }
    // all_of is true for an empty list, which is why the condition below also asks that there are
    // cars.
    const bool allParked = std::all_of(ListCars.begin(), ListCars.end(),
                                       [](const eng::RefPtr<Cars>& car) { return car->GetActiveCar() == CarParked; });
    if (TimeLeft <= 0 && ((!ListCars.empty() && allParked) || done >= CountSpecial)) EndBossEscort();
    CheckWinGame(dt);
}

// Runs again on every frame until the delayed callback at the end clears IsLockTouch, so both the
// boss loop and the walk-in check whether their work has already been done.
void GamePlay::BossLeavesEscortEnters() {
    using namespace eng;
    bool sentOff = false;
    for (const RefPtr<Character>& boss : Enemies) {
        // Only a boss standing in StateReady is sent off. Setting StateIdle takes him out of the
        // state this loop looks for.
        if (!boss->getIsBoss() || boss->getheroActionState() != StateReady) continue;
        boss->setheroActionState(StateIdle);
        boss->setHuongHero(FacingRight);
        FlipXHero(boss.get(), FacingRight);
        boss->runWithDirection({FromCentreX(1550), boss->getPositionY()}, 0);
        boss->setIsLive(false);
        sentOff = true;
    }
    const float handOver = sentOff && CountSpecial > 0 ? 2.5f : 1.0f;
    auto enter = [this] {
        if (CountSpecial < 1) return;
        const DesignLayout layout = DesignLayout::Current();
        for (const RefPtr<Character>& e : Enemies) {
            // The live flag marks an enemy as already started. Since this callback can be queued
            // by several frames, the check keeps a later one from setting the same enemy walking
            // again.
            if (!e->getIsThrower() || e->getIsLive()) continue;
            e->setIsLive(true);
            const float facing = static_cast<float>(e->getHuongHero());
            // These are the counts GoRoundBoss gives maps 44 and 33. Those enemies run a fixed
            // 1000 design units the way they face; the 12 of map 22 take the other branch and walk
            // until BossJumpersFrame stops them or makes them jump.
            if (CountSpecial == 11 || CountSpecial == 7) {
                e->runWithDirection({e->getPositionX() + layout.ScaleX(1000) * facing, e->getPositionY()}, 0);
            } else {
                // Walking in on its own steps.
                e->setheroActionState(StateMoving);
                e->setVelocity({0, 0});
                e->setMoveX(layout.ScaleX(5.75f) * facing);
                e->setMoveY(0);
                e->RunAction();
                // StateMoving together with ThinkNone is what BossJumpersFrame recognises as
                // walking in. With another thinking state the enemy would go to AIJumpAction
                // instead.
                e->setAIControl(ThinkNone);
            }
        }
    };
    runAction(Sequence::create(DelayTime::create(0.5), CallFunc::create(enter), DelayTime::create(handOver),
                               CallFunc::create([this] {
                                   // Both flags have to change: clearing the lock ends the
                                   // hand-over calls, and without IsBossClock StoryBossEscort
                                   // would return before updating the hero or the escort.
                                   IsLockTouch = false;
                                   IsBossClock = true;
                               })));
}

void GamePlay::BossClockFrame(float dt) {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // Frame times add up until a full second is reached, so the number changes at most once per
    // frame, however long the frame was.
    TimeSecond += dt;
    if (TimeLabel && TimeLabel->getOpacity() == 0 && TimeLeft >= 1)
        TimeLabel->runAction(Spawn::create(FadeIn::create(0.15), layout.ScaleAction(0.3, 1.15f, 1.0f)));
    if (TimeSecond < 1) return;
    TimeSecond = 0;
    const int before = TimeLeft;
    // The count goes on below 0 while the last enemies finish, which is why the end of the phase
    // is tested with <= 0. The fade-in above asks for at least 1, so it does not bring the label
    // back after the tick from 1 to 0 has faded it out.
    TimeLeft -= 1;
    if (!TimeLabel) return;
    TimeLabel->setString(fightai::TwoDigits(TimeLeft));
    TimeLabel->runAction(Sequence::create(layout.ScaleAction(0.1, 1.2f, 1.2f), layout.ScaleAction(0.3, 1.15f, 1.0f)));
    if (before <= 1) TimeLabel->runAction(FadeOut::create(0.2));
}

// Sends the cars out in volleys and returns how many are parked at the end of the frame. IsRunCars
// opens a volley and the last car in the list closes it, so a car that parks early waits for the
// next one.
int GamePlay::BossCarsFrame(float dt) {
    const DesignLayout layout = DesignLayout::Current();
    const float cx = layout.Centre().x, cy = layout.Centre().y;
    Character* hero = ControlledHero();
    const std::vector<eng::RefPtr<Cars>> cars = ListCars;
    int parked = 0;
    for (size_t i = 0; i < cars.size(); ++i) {
        Cars* car = cars[i].get();
        const bool last = i + 1 == cars.size();
        // Cars are staggered by their index: the first starts 1100 design units from the centre,
        // the second 1500, the third 1900, so they do not all arrive together.
        const float d = layout.ScaleX(1100 + 400 * static_cast<float>(i));
        car->update(dt);
        if (car->GetActiveCar() == CarParked && car->getTimeActive() <= 0 && IsRunCars && TimeLeft >= 1) {
            car->SetActiveCar(CarDriveThrough);
            car->setCarState(CarDriving);
            const float heroY = hero ? hero->getPositionY() : cy - layout.ScaleY(225);
            eng::Vec2 at;
            if (IndexLayout <= 3) {
                const eng::Vec2 pattern = GetPostionCar(IndexLayout, static_cast<int>(i));
                // Pattern offsets are measured from the lead car. It comes first in the loop, so
                // when the volley starts as a whole its new position is already set when the
                // others read it.
                const float base = i > 0 ? cars[0]->getPositionX() : cx + layout.ScaleX(1100);
                at = {base + pattern.x, pattern.y};
            } else if (FindCarPostion(heroY, static_cast<int>(i))) {
                const float y = ShiftedCarLane(heroY);
                const float side = fightai::Random().rangeInt(0, 1) == 1 ? 1.0f : -1.0f;
                at = {cx + d * side, y};
            } else {
                at = {cx + d, heroY - layout.ScaleY(15)};
            }
            car->SetPostions(at);
            if (last) {
                IsRunCars = false;
                parked = 0;
            }
            car->setTimeActive(5);
            // Lower lanes get a higher order and are drawn in front. At unit scale, a lane 240
            // below the centre gives 240 - 90 - 3 = 147, times ten 1470.
            car->SetLocalOrder(10 * static_cast<int>(std::trunc(cy - layout.ScaleY(90) - at.y - layout.ScaleY(3))));
        }
        if (car->GetActiveCar() == CarDriveThrough) {
            if (hero) CarHitContact(hero, car);
            // A left-driving car parks once it is 1100 past the centre. The zero time matters
            // because a launch asks for a parked car whose time has run out.
            if (car->getCarHuong() < 0 && car->getPositionX() <= cx - layout.ScaleX(1100)) {
                car->SetActiveCar(CarParked);
                car->setTimeActive(0);
            }
            // The next volley is called when the last car nears the middle. With fewer than 8
            // seconds left none is called, so the road can empty before the clock is out.
            if (last && !IsRunCars && car->getPositionX() <= cx + layout.ScaleX(500) && TimeLeft >= 8) {
                // The next volley.
                IndexLayout = fightai::Random().rangeInt(0, 3);
                IsRunCars = true;
            }
        }
        if (car->GetActiveCar() == CarParked) ++parked;
    }
    return parked;
}

int GamePlay::BossJumpersFrame(float dt) {
    const DesignLayout layout = DesignLayout::Current();
    const float cx = layout.Centre().x;
    // Chooses the active thrower once for the frame, before any of them moves or thinks.
    CheckIndexBoomer(Enemies);
    Character* hero = ControlledHero();
    const CharacterList enemies = Enemies;
    int done = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
        Character* e = enemies[i].get();
        e->update(dt);
        const float x = e->getPositionX();
        const int facing = e->getHuongHero();
        if (e->getIsJumper()) {
            if (e->getIsThrower() && e->getheroActionState() == StateMoving && e->getAIControl() == ThinkNone) {
                // Walking in: it jumps at the hero as it passes, or stops past it.
                if (hero) {
                    // The reach is a quarter more than the hero's attack range. With a range of
                    // 100 it is 125: an enemy facing right at dx -130 has yet to arrive, at -120
                    // it jumps, and at 130 it has passed him and stops.
                    const float span = 1.25f * hero->getRangeAtk(), dx = x - hero->getPositionX();
                    if (std::fabs(dx) <= span) {
                        // A knocked-down hero is no target, so the enemy simply walks on through
                        // this frame.
                        if (hero->getheroActionState() != StateKnockedDown) GetJumpTarget(e, hero);
                    } else if ((facing >= 1 && dx > span) || (facing < 1 && dx < -span)) {
                        e->setheroActionState(StateReady);
                        e->setVelocity({0, 0});
                        e->setMoveX(0);
                        e->setAIControl(ThinkNone);
                    }
                }
            } else {
                AIJumpAction(e, Heroes);
            }
            JumpContact(e, Heroes);
            AIFinishThink(e, dt);
            continue;
        }
        // Off stage means 800 beyond the centre in the direction it faces, so an enemy that has
        // just been placed on the far side and is walking in does not count as gone.
        const bool offStage = (facing >= 1 && x >= cx + layout.ScaleX(800)) || (facing < 1 && x <= cx - layout.ScaleX(800));
        if (e->getIsBoss()) continue;
        if (!offStage) {
            // One that was leaving after its leap and was stood still on the stage (the continue
            // offer stands everyone still) runs on off it, or the escort would never end.
            const int state = e->getheroActionState();
            if (e->getIsLive() && e->GetHeroHp() > 0 && (state == StateIdle || state == StateReady)) e->RunOutAction();
            continue;
        }
        if (TimeLeft <= 8) {
            // Done for this round.
            e->setIsLive(false);
            // Without the jumper mark it skips the branch above and is counted here again next
            // frame while it stays off stage. Without the thrower mark EndBossEscort does not send
            // it walking out a second time.
            e->setIsThrower(false);
            e->setIsJumper(false);
            e->setheroActionState(StateRunningOff);
            e->SetVisiableHero(true);
            e->SetHeroHp(0);
            ++done;
            continue;
        }
        // Back from the other side.
        e->setIsLive(true);
        // Both marks, with StateMoving and ThinkNone below, put it back into the walking-in branch
        // on the next frame.
        e->setIsThrower(true);
        e->setIsJumper(true);
        // It turns round and starts on the side it left by. One that went off to the right gets
        // -1, is placed at +2300 and walks left with a negative step.
        const int back = -facing;
        e->setHuongHero(back);
        e->setAIControl(ThinkNone);
        e->SetPostions(layout.FromCentre(back < 0 ? 2300 : -2300, -60));
        FlipXHero(e, back);
        e->setVelocity({0, 0});
        e->setMoveX(layout.ScaleX(5.5f) * static_cast<float>(back));
        e->SetAllOrder(static_cast<int>(i));
        e->setheroActionState(StateMoving);
    }
    return done;
}

// Updates everyone but lets only those marked as jumpers think and hit. An enemy in StateGone is
// counted in every frame, so the total holds until all of them have gone.
int GamePlay::BossNinjasFrame(float dt) {
    const CharacterList enemies = Enemies;
    int done = 0;
    for (const eng::RefPtr<Character>& e : enemies) {
        e->update(dt);
        // Chosen anew after each update, because that update may have changed who is nearest to
        // the hero.
        CheckIndexBoomer(Enemies);
        if (e->getIsJumper()) {
            AIJumpAction(e.get(), Heroes);
            JumpContact(e.get(), Heroes);
            AIFinishThink(e.get(), dt);
        }
        if (e->getheroActionState() == StateGone) {
            e->SetHeroHp(0);
            ++done;
        }
    }
    return done;
}

int GamePlay::BossThrowersFrame(float dt) {
    const CharacterList enemies = Enemies;
    int done = 0;
    for (const eng::RefPtr<Character>& e : enemies) {
        // The boss is no thrower and is passed over here. A thrower in StateMoving is skipped
        // altogether, with no update, thinking or count, until it leaves that state.
        if (!e->getIsThrower() || e->getheroActionState() == StateMoving) continue;
        e->update(dt);
        CheckIndexBoomer(Enemies);
        AIBoomerAction(e.get(), Heroes);
        AIFinishThink(e.get(), dt);
        if (e->getheroActionState() == StateGone) {
            e->SetHeroHp(0);
            ++done;
        }
    }
    return done;
}

void GamePlay::EndBossEscort() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // With the lock set and the bubble shown again, StoryBossEscort returns at its first check, so
    // the hand-over is not started a second time during the taunt.
    IsLockTouch = true;
    IsBossClock = false;
    SetShown(TalkBubble.get(), true);
    SetShown(TalkLabel.get(), true);
    IsPauseGame = true;
    ListCars.clear();  // they stay where they are, and hit nobody any more
    if (TimeLabel) TimeLabel->setString("0");

    Character* hero = ControlledHero();
    if (hero) {
        hero->StopActionAll();
        ShowPadMove(false);
        ShowComboBt(false, 0);
        hero->setheroActionState(StateIdle);
        hero->IdleAction();
    }
    if (TimeLabel)
        TimeLabel->runAction(Sequence::create(layout.ScaleAction(0.1, 1.2f, 1.2f), layout.ScaleAction(0.3, 1.15f, 1.0f),
                                              FadeOut::create(0.2)));

    const std::optional<BossLines> lines = LinesOf(LastMap);
    const CharacterList enemies = Enemies;
    for (const RefPtr<Character>& e : enemies) {
        if (e->getIsBoss()) {
            // He walks back in, whole again, for the hero.
            e->setIsLive(true);
            // He takes the main attack slot against the controlled hero at once, so the slot is
            // already held when the fight begins.
            e->setIndexAttack(AttackMain);
            if (hero) e->setIdEnemy(hero->GetHeroId());
            e->SetHeroHp(e->GetTotalHeroHp());
            e->setHuongHero(FacingLeft);
            FlipXHero(e.get(), FacingLeft);
            e->runWithDirection({FromCentreX(550), e->getPositionY()}, 0.1f);
            if (!TalkBubble || !TalkLabel) continue;
            TalkBubble->setPosition(layout.FromCentre(290, -60));
            TalkLabel->setPosition(layout.FromCentre(120, -60));
            if (lines) TalkLabel->setString(lines->comeback);
            TalkBubbleRun(2.0f);
            // The taunt takes 2.0 + 0.2 + 2.0 + 0.2 = 4.4 s, and EndBossRound hangs on its end:
            // that call unlocks the controls and lifts the pause set above.
            TalkLabel->runAction(Sequence::create(DelayTime::create(2.0), FadeIn::create(0.2), DelayTime::create(2.0),
                                                  FadeOut::create(0.2), CallFunc::create([this] { EndBossRound(); })));
        } else if (e->getIsThrower()) {
            // The escort leaves the way it came.
            e->setIsLive(false);
            const int back = -e->getHuongHero();
            e->setHuongHero(back);
            FlipXHero(e.get(), back);
            // Earlier actions are stopped before the way out is queued, or an unfinished run would
            // pull the enemy along with the new MoveTo.
            e->StopActionAll();
            e->setheroActionState(StateGone);
            e->RunAction();
            const Vec2 to{e->getPositionX() + layout.ScaleX(1000) * static_cast<float>(back), e->getPositionY()};
            e->runAction(Sequence::create(MoveTo::create(1.5, to), CallFunc::create([](Node* node) {
                                              static_cast<Character*>(node)->setheroActionState(StateGone);
                                          })));
            // The shadow gets a move of its own with the same 1.5 s, ending 50 design units above
            // the character's target, so the two travel side by side.
            e->ShadowSprite->runAction(MoveTo::create(1.5, {to.x, to.y + layout.ScaleY(50)}));
        }
    }
}

// Undoes the locks of the boss round. IsBossRound, IsLockTouch and IsPauseGame are cleared
// together, after which the boss is fought with the usual controls.
void GamePlay::EndBossRound() {
    SetShown(TalkBubble.get(), false);
    SetShown(TalkLabel.get(), false);
    IsBossRound = false;
    IsLockTouch = false;
    IsPauseGame = false;
    SetShown(SpecRing.get(), true);
    SetShown(AttackButton.get(), true);
    Enable(AttackButton.get(), true);
    SetShown(SpecButton.get(), true);
    // The special button that shows works again once it has cooled down.
    if (TimeSpecSkill <= 0) Enable(SpecButton.get(), true);
    SetShown(AttackIcon.get(), true);
}

// ---- the outro

void GamePlay::EndBossEvent() {
    using namespace eng;
    ShowPadMove(false);
    ShowComboBt(false, 0);
    ShowWarningBoss(false);
    SetShown(AttackButton.get(), false);
    Enable(AttackButton.get(), false);
    SetShown(SpecButton.get(), false);
    SetShown(SpecRing.get(), false);
    Enable(SpecButton.get(), false);
    IsPauseGame = false;
    // Input stays locked from here to the change of scene; nothing in the outro releases it.
    IsLockTouch = true;
    SetShown(AttackIcon.get(), false);

    const float stand = FromCentreX(550);
    const CharacterList enemies = Enemies;
    for (const RefPtr<Character>& boss : enemies) {
        if (!boss->getIsBoss()) continue;
        if (Character* hero = ControlledHero()) {
            hero->IdleAction();
            hero->setheroActionState(StateIdle);
        }
        // The fight is won: beaten, he gets up for his parting lines.
        boss->StandUpBeaten();
        boss->setheroActionState(StateIdle);
        boss->GetUpAction();
        // He faces the spot 550 right of centre that he is about to walk to, so a boss standing
        // beyond it turns left.
        const int facing = boss->getPositionX() >= stand ? FacingLeft : FacingRight;
        boss->setHuongHero(facing);
        FlipXHero(boss.get(), facing);
        // Captures a counted reference, so the boss outlives his place in any list until the
        // callback has run. He rises for 1 s and walks for 2 s, and the parting talk starts at 3
        // s.
        runAction(Sequence::create(DelayTime::create(1.0), CallFunc::create([b = boss] {
                                       b->GetUpAction();
                                       b->runWithDirection(DesignLayout::Current().FromCentre(550, -225), 0);
                                   }),
                                   DelayTime::create(2.0), CallFunc::create([this] { BossPartingTalk(); })));
    }
}

void GamePlay::BossPartingTalk() {
    using namespace eng;
    // A counted reference again, because the last part of the talk uses the boss seconds after
    // this method returns.
    RefPtr<Character> boss;
    for (const RefPtr<Character>& e : Enemies)
        if (e->getIsBoss()) {
            boss = e;
            break;
        }
    Character* hero = ControlledHero();
    if (boss && hero) {
        // Face to face.
        const bool bossRight = boss->getPositionX() >= hero->getPositionX();
        boss->setHuongHero(bossRight ? FacingLeft : FacingRight);
        FlipXHero(boss.get(), boss->getHuongHero());
        hero->setHuongHero(bossRight ? FacingRight : FacingLeft);
        FlipXHero(hero, hero->getHuongHero());
    }
    const std::optional<BossLines> lines = LinesOf(LastMap);
    // The win is stored before the scene changes, so it is already recorded when the victory scene
    // comes up.
    auto win = [this] {
        eng::Engine::get().store().setInteger(kUserWinGame, 1);
        MoveSceneVictory();
    };
    if (!TalkBubble || !TalkLabel) {
        // Without a bubble or label the win still comes at the same moment: the sequence below
        // adds up to 1.0 + 0.2 + 2.0 + 2.0 + 0.2 + 1.5 = 6.9 s.
        runAction(Sequence::create(DelayTime::create(6.9), CallFunc::create(win)));
        return;
    }
    SetShown(TalkBubble.get(), true);
    SetShown(TalkLabel.get(), true);
    if (lines) TalkLabel->setString(lines->parting);
    TalkBubbleRun(1.0f);
    // Builds the callback for either the girl line or the hint. On a map without lines the hint
    // step keeps the text that is already showing.
    auto say = [this, lines](bool hint) {
        return CallFunc::create([this, lines, hint] {
            if (lines) PlaceTalk(hint ? lines->hint : kGirlLine, 90);
            else PlaceTalk(hint ? TalkLabel->getString() : kGirlLine, 90);
        });
    };
    TalkLabel->runAction(Sequence::create(
        DelayTime::create(1.0), FadeIn::create(0.2), say(false), DelayTime::create(2.0), say(true), DelayTime::create(2.0),
        FadeOut::create(0.2), CallFunc::create([this, boss] {
            for (Node* node : {static_cast<Node*>(TalkBubble.get()), static_cast<Node*>(TalkLabel.get())}) {
                node->setVisible(false);
                node->setOpacity(0);
            }
            // He walks off only once the text has gone, at 5.4 s, and has the remaining 1.5 s to
            // leave before the victory scene.
            if (boss) {
                boss->setHuongHero(FacingRight);
                FlipXHero(boss.get(), FacingRight);
                boss->runWithDirection(DesignLayout::Current().FromCentre(1550, -225), 0.1f);
            }
        }),
        DelayTime::create(1.5), CallFunc::create(win)));
}
