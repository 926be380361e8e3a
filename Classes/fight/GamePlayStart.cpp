// The start of a fight: the run-in of both sides, the HUD's slide into its slots, the start banner
// and, 2.5 s later, the release of the fight (controls, clock, traffic or the first runner lane).
#include <initializer_list>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"

namespace {

// The HUD blocks slide in over this long; the fight is released this long after the run-in starts.
constexpr double kSlideIn = 0.8;
// Must outlast the slide-in and the start banner. With no delay the longest banner part, the
// brush, takes 0.1 + 0.2 + 1.3 + 0.25 = 1.85 s.
constexpr double kRelease = 2.5;
// The flash of a slid-in HUD block, by slot.
constexpr eng::Vec2 kFlashMain{-530, 282};
constexpr eng::Vec2 kFlashOther{185, 287};

// Rests on the numbering of the modes: those up to 10 are story modes, the rest events. The number
// given to a new mode therefore decides its controls, counters and clock in StartGame.
bool IsStory(int mode) { return mode <= 10; }

}  // namespace

// ---- the run-in

void GamePlay::BeforGameStart() {
    // The run-in, the banner and the wait for the release all start together; none waits for
    // another to finish. The release is an action on this node, so stopping the node's actions
    // within those 2.5 s would leave the fight held.
    if (ModeGame == ModeCarRun) {
        RunInHeroCar();
    } else {
        RunInHeroes();
        if (ModeGame == ModeBeatRun || ModeGame == ModeNinja) RunInRunners();
        else RunInEnemies();
    }
    RunStartGame(0);
    runAction(eng::Sequence::create(eng::DelayTime::create(kRelease), eng::CallFunc::create([](eng::Node* node) {
                                        static_cast<GamePlay*>(node)->StartGame();
                                    })));
}

void GamePlay::RunInHeroCar() {
    const DesignLayout layout = DesignLayout::Current();
    // Without a hero car its HUD is skipped, but the lanes and the traffic below still set off.
    if (Cars* car = HeroCar.get()) {
        car->runWithDirection(GetRunPointHero(0, false), 0);
        const eng::Vec2 icon = GetLocalIconMove(0);
        // The car's picture sits 10 to the left of and 30 above the slot a hero's face would take;
        // the bars use the same slots as a hero's.
        car->AvatarSprite->runAction(
            eng::MoveTo::create(kSlideIn, {icon.x - layout.ScaleX(10), icon.y + layout.ScaleY(30)}));
        car->AvatarBarSprite->runAction(eng::MoveTo::create(kSlideIn, GetLocalBarMove(0)));
        for (eng::Node* bar : std::initializer_list<eng::Node*>{car->HpBarBack.get(), car->LostHpBar.get(),
                                                                car->HpBar.get()})
            bar->runAction(eng::MoveTo::create(kSlideIn, GetLocalProgressMove(0)));
        // The flash is put in place at once, without sliding.
        car->AvatarEffectSprite->setPosition(layout.FromCentre(kFlashMain));
    }
    // The runners of every lane set off; the traffic starts its wheels.
    for (auto* lane : {&Enemies, &EnemiesLane2, &EnemiesLane3})
        for (int i = 0; i < CountEnemy && static_cast<size_t>(i) < lane->size(); ++i) {
            // CountEnemy limits each lane, and the size test covers a shorter one: with a count of
            // 6 and 4 runners the loop stops after 4. Only the vertical speed is set here; the
            // horizontal one stays as it was.
            Character* runner = (*lane)[static_cast<size_t>(i)].get();
            runner->setheroActionState(StateMoving);
            runner->RunAction();
            runner->setMoveY(0);
        }
    for (const eng::RefPtr<Cars>& car : ListCars) {
        car->CarRunAction();
        car->setCarState(CarDriving);
    }
}

void GamePlay::RunInHeroes() {
    const DesignLayout layout = DesignLayout::Current();
    for (size_t i = 0; i < Heroes.size(); ++i) {
        Character* hero = Heroes[i].get();
        const int slot = static_cast<int>(i);
        // In ModeBeatRun the goal is a fixed spot 70 below the centre; in other modes each slot
        // has its own place.
        const eng::Vec2 target = ModeGame == ModeBeatRun ? layout.FromCentre(0, -70) : GetRunPointHero(slot, false);
        // Each slot starts 0.3 s after the one before it, so the second hero sets off at 0.3 s.
        hero->runWithDirection(target, 0.3f * static_cast<float>(slot));
        // Set after runWithDirection, so that this is the state left standing whatever the run
        // itself sets.
        hero->setheroActionState(StateKnockedDown);  // neither steered nor hit while it runs in
        SlideInHud(hero, slot, slot);

        if (slot == 0) {
            hero->SetAllOrder(ModeGame == ModeBeatRun ? 1 : Character::DepthOrder(hero->getPositionY()));
        } else {
            // The stored goal is the place where this hero will stop. AIVipAction compares
            // position and goal, so once arrived the escorted person has no unfinished walk to go
            // on with.
            hero->setRandomMove(target);
            hero->SetAllOrder(Character::DepthOrder(hero->getPositionY()));
        }
    }
}

// The slot picks the resting places, while flashSlot picks only the flash, where any value but 0
// means the second spot. The parts are used without null tests, so the character's HUD must be
// built before this is called.
void GamePlay::SlideInHud(Character* c, int slot, int flashSlot) {
    c->FaceSkeleton->runAction(eng::MoveTo::create(kSlideIn, GetLocalIconMove(slot)));
    c->AvatarBarSprite->runAction(eng::MoveTo::create(kSlideIn, GetLocalBarMove(slot)));
    // The back, the lost-health bar and the health bar lie on top of each other, so they get the
    // same goal and the same time and stay aligned.
    for (eng::Node* bar : std::initializer_list<eng::Node*>{c->HpBarBack.get(), c->LostHpBar.get(), c->HpBar.get()})
        bar->runAction(eng::MoveTo::create(kSlideIn, GetLocalProgressMove(slot)));
    c->HpLabel->runAction(eng::MoveTo::create(kSlideIn, GetLocalLabelMove(slot)));
    for (eng::Node* meter : std::initializer_list<eng::Node*>{c->ComboBarBack.get(), c->ComboBar.get()})
        meter->runAction(eng::MoveTo::create(kSlideIn, GetLocalComboProgMove(slot)));
    c->AvatarEffectSprite->setPosition(DesignLayout::Current().FromCentre(flashSlot == 0 ? kFlashMain : kFlashOther));
}

void GamePlay::RunInRunners() {
    const DesignLayout layout = DesignLayout::Current();
    for (auto* lane : {&Enemies, &EnemiesLane2, &EnemiesLane3})
        for (int i = 0; i < CountEnemy && static_cast<size_t>(i) < lane->size(); ++i) {
            Character* runner = (*lane)[static_cast<size_t>(i)].get();
            runner->setheroActionState(StateMoving);
            runner->setHuongHero(FacingLeft);
            runner->SetALLScale();
            runner->RunAction();
            // Runners face left, so their horizontal speed is negative; with no vertical speed
            // they keep to their lane.
            runner->setMoveX(layout.ScaleX(-5));
            runner->setMoveY(0);
            runner->setVelocity({2, 0});
            runner->setIsRun(true);
        }
    // The rest belongs to ModeNinja: the ninjas' run-in and the hero's small health count.
    if (ModeGame != ModeNinja) return;
    for (int k = 0; k < CountSpecial && static_cast<size_t>(k) < EnemiesNinja.size(); ++k) {
        Character* ninja = EnemiesNinja[static_cast<size_t>(k)].get();
        // Only ninjas marked as throwers run in and are set live here; the others are left as they
        // are.
        if (!ninja->getIsThrower()) continue;
        // The facing gives the distance its sign: with a facing of -1 the ninja runs 1000 design
        // units to the left.
        const float dx = layout.ScaleX(1000) * static_cast<float>(ninja->getHuongHero());
        ninja->runWithDirection({ninja->getPositionX() + dx, ninja->getPositionY()}, 0);
        ninja->setIsLive(true);
    }
    // Every hit deals one point in this mode: the hero has five.
    if (static_cast<size_t>(IndexHero) < Heroes.size()) {
        Character* hero = Heroes[static_cast<size_t>(IndexHero)].get();
        hero->SetTotalHeroHp(5);
        hero->SetHeroHp(5);
        hero->HpLabel->setString("5");
    }
}

void GamePlay::RunInEnemies() {
    const DesignLayout layout = DesignLayout::Current();
    // The bomb throwers of the LV and NV sagas walk in on their own in the story modes.
    const bool walkingThrowers = IsStory(ModeGame) && ((LastMap >= 12 && LastMap <= 22) || (LastMap >= 34 && LastMap <= 44));
    for (size_t i = 0; i < Enemies.size(); ++i) {
        Character* enemy = Enemies[i].get();
        // Like the heroes, enemies start in this state so that they take no part before the
        // release. Walking throwers get StateMoving further down, so this line has to come first.
        enemy->setheroActionState(StateKnockedDown);
        const float facing = static_cast<float>(enemy->getHuongHero());
        if (walkingThrowers && enemy->getIsThrower()) {
            enemy->setMoveX(layout.ScaleX(6) * facing);
            // StorySpecialEnemy turns a thrower into a jumper inside the arena only while this
            // mark is off, so it must be cleared before the walk in.
            enemy->setIsJumper(false);
            // The drawing order is the place in the list and not the height on the stage, just as
            // SpecialWalkIn sets it when the thrower comes back.
            enemy->SetAllOrder(static_cast<int>(i));
            enemy->setheroActionState(StateMoving);
            enemy->setMoveY(0);
            enemy->RunAction();
        } else {
            RunInEnemy(enemy, i, false);
        }
    }
}

// Runs one enemy in from where it stands, straight ahead along its facing. It must therefore have
// been placed 1000 design units short of its fighting spot.
void GamePlay::RunInEnemy(Character* enemy, size_t index, bool barsAlong) {
    // The waiting second half of a wave keeps state 16 off stage.
    if (!enemy->getIsLive()) return;
    const DesignLayout layout = DesignLayout::Current();
    const float facing = static_cast<float>(enemy->getHuongHero());
    const eng::Vec2 target{enemy->getPositionX() + layout.ScaleX(1000) * facing, enemy->getPositionY()};
    // The fourth enemy, index 3, sets off after 0.9 s.
    const float delay = 0.3f * static_cast<float>(index);
    enemy->runWithDirection(target, delay);
    // The bars wait for the same delay as the enemy and then take 1.5 s to a point 180 above its
    // goal, 10 farther on in its facing. An enemy whose bars do not move along is left out.
    if (barsAlong && enemy->getIsMoveBar()) {
        // Where the bars float over the enemy once it stands there.
        const eng::Vec2 over{target.x + layout.ScaleX(10) * facing, target.y + layout.ScaleY(180)};
        for (eng::Node* bar : std::initializer_list<eng::Node*>{enemy->HpBarBack.get(), enemy->LostHpBar.get(),
                                                                enemy->HpBar.get()})
            bar->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveTo::create(1.5, over)));
    }
    // Throwers keep the order they already have instead of one worked out from their height.
    if (!enemy->getIsThrower()) enemy->SetAllOrder(Character::DepthOrder(enemy->getPositionY()));
}

// ---- the start banner

void GamePlay::RunStartGame(float delay) {
    using namespace eng;
    // Three parts overlap: a brush bar that fills from 0 to 100, the brush, and the text, the last
    // two starting 0.1 s later. Each ends in a fade-out of 0.25 s. The delay shifts all three
    // together, and a long one would push the banner past the release.
    const DesignLayout layout = DesignLayout::Current();
    BannerBrushBar->setPosition(layout.FromCentre(0, 50));
    BannerBrushBar->runAction(Sequence::create(DelayTime::create(delay),
                                               Spawn::create(FadeIn::create(0.25), ProgressFromTo::create(0.25, 0, 100)),
                                               DelayTime::create(1.2), FadeOut::create(0.25)));
    BannerBrush->setPosition(layout.FromCentre(0, 55));
    BannerBrush->runAction(Sequence::create(DelayTime::create(delay + 0.1),
                                            Spawn::create(FadeTo::create(0.2, 222), layout.ScaleAction(0.15, 1.5f)),
                                            DelayTime::create(1.3), FadeOut::create(0.25)));
    // Has to be shown again each time, because the end of its own sequence hides it.
    BannerText->setVisible(true);
    BannerText->runAction(Sequence::create(
        DelayTime::create(delay + 0.1), Spawn::create(FadeIn::create(0.3), layout.ScaleAction(0.2, 1.4f)),
        DelayTime::create(0.05), layout.ScaleAction(0.05, 1.7f), layout.ScaleAction(0.05, 1.5f),
        layout.ScaleAction(0.7, 1.6f), DelayTime::create(0.3), FadeOut::create(0.25), CallFunc::create([](Node* text) {
            // Left zoomed out and hidden, so the next banner zooms in again.
            DesignLayout::Current().SetScale(text, 10, 10);
            text->setVisible(false);
        })));
}

// ---- the release

void GamePlay::ShowAttackControls() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // Changes only opacity and size. Whether the button is visible and can be pressed is settled
    // in StartGame, which depends on the tutorials.
    AttackButton->runAction(Spawn::create(FadeTo::create(0.2, 140), layout.ScaleAction(0.2, 1.25f)));
    AttackIcon->runAction(Spawn::create(FadeIn::create(0.2), layout.ScaleAction(0.2, 1)));
}

void GamePlay::BringInMovePad() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // Only fades and scales; StartGame makes both parts visible right after this call.
    MovePadBase->runAction(Spawn::create(FadeTo::create(0.5, 200), layout.ScaleAction(0.2, 0.75f)));
    MovePadThumb->runAction(Spawn::create(FadeTo::create(0.2, 200), layout.ScaleAction(0.2, 1)));
}

void GamePlay::ShowActionControls(bool withSpecial) {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    ShowAttackControls();
    TimeSpecSkill = 10;  // the area skill is ready 10 s after the start
    // ModeBeatBox passes false and gets the attack button alone, though the skill timer above is
    // set there too.
    if (!withSpecial) return;
    SpecButton->runAction(Spawn::create(FadeTo::create(0.2, 140), layout.ScaleAction(0.2, 1)));
    for (Node* node : std::initializer_list<Node*>{SpecRing.get(), SpecFrame.get()})
        node->runAction(Spawn::create(FadeIn::create(0.2), layout.ScaleAction(0.2, 1)));
    for (Node* node : std::initializer_list<Node*>{SpecButton.get(), SpecRing.get(), SpecFrame.get()})
        node->setVisible(true);
}

void GamePlay::ShowEventCounters() {
    using namespace eng;
    for (Node* node : std::initializer_list<Node*>{PointsCaption.get(), PointsLabel.get(), CoinsCaption.get(),
                                                   CoinsLabel.get(), TargetCaption.get(), TargetLabel.get()}) {
        // Counters that were not created are skipped, so a mode may have only some of them.
        if (!node) continue;
        node->setVisible(true);
        node->runAction(FadeTo::create(0.2, 255));
    }
    if (CounterPanel) {
        CounterPanel->setVisible(true);
        // The panel stops at 180 of 255 and stays partly see-through behind the full-strength
        // labels.
        CounterPanel->runAction(FadeTo::create(0.2, 180));
    }
}

void GamePlay::StartGame() {
    using namespace eng;
    const DesignLayout layout = DesignLayout::Current();
    // The cast turns a negative index into a huge one, so it too fails the size test and gives
    // null. The uses of hero below are guarded for that reason.
    Character* hero = static_cast<size_t>(IndexHero) < Heroes.size() ? Heroes[static_cast<size_t>(IndexHero)].get()
                                                                     : nullptr;
    if (IsStory(ModeGame)) {
        // The range test needs ModeQuest3 to ModeQuest5 to be numbered in a row.
        if (MarkerLabel && ModeGame >= ModeQuest3 && ModeGame <= ModeQuest5) {
            MarkerLabel->setVisible(true);
            if (ModeGame == ModeQuest5) {
                // Over the escorted person: the member of the side that is not controlled.
                const size_t other = IndexHero == 0 ? 1 : 0;
                // The escorted person is found by position in a side of two: index 1 if the hero
                // is 0, otherwise index 0. If there is no such member, the marker stays where it
                // was.
                if (other < Heroes.size())
                    MarkerLabel->setPosition(Heroes[other]->getPositionX(),
                                             Heroes[other]->getPositionY() + layout.ScaleY(175));
            } else {
                if (hero)
                    MarkerLabel->setPosition(
                        hero->getPositionX() + layout.ScaleX(20) * static_cast<float>(hero->getHuongHero()),
                        hero->getPositionY() + layout.ScaleY(175));
                // In ModeQuest3 and ModeQuest4 the marker stands over the controlled hero,
                // slightly ahead of it, and the change button is opened as well; GoNextRound
                // closes it again between waves.
                ChangeButton->setVisible(true);
                ChangeButton->setEnabled(true);
            }
        }
        ShowActionControls(true);
    } else {
        switch (ModeGame) {
            case ModeCarDodge:
                if (hero) {
                    // The run-in's actions are cleared first, so that what is left of them does
                    // not mix with the run started here.
                    hero->StopActionAll();
                    hero->setheroActionState(StateReady);
                    hero->RunAction();
                }
                IsRunCars = true;
                break;
            case ModeBeatRun:
                if (hero) hero->setheroActionState(StateReady);
                TargetCaption->setString("Enemy");
                layout.SetScale(PickUpButton.get(), 1.2f, 1.2f);
                // Only the first lane is opened at the start, here and in the other two modes that
                // set this flag.
                IsRunLane1 = true;
                break;
            case ModeBeatBox:
                ShowActionControls(false);
                TargetCaption->setString("Box");
                break;
            case ModeNinja:
                if (hero) {
                    // The reach is replaced by 160 design units for this mode, whatever the hero
                    // brought along.
                    hero->setRangeAtk(layout.ScaleX(160));
                    hero->setheroActionState(StateReady);
                }
                IsRunLane1 = true;
                TargetCaption->setString("Enemy");
                ShowActionControls(true);
                break;
            case ModeCarRun:
                if (HeroCar) HeroCar->SetActiveCar(CarDriveThrough);
                TargetCaption->setString("Enemy");
                IsRunLane1 = true;
                break;
            default:
                break;
        }
        // Comes after the switch so that the captions already have their words when they fade in.
        ShowEventCounters();
    }
    // The clock shows in the modes that have one.
    if (!IsStory(ModeGame) || ModeGame == ModeQuest2 || ModeGame == ModeQuest4 || ModeGame == ModeQuest5)
        TimeLabel->runAction(Spawn::create(FadeIn::create(0.15), layout.ScaleAction(0.3, 1.15f, 1.0f)));

    // The controls were brought in above for every story mode, so the special button must be
    // hidden again here. The early return leaves the pad and the pause button untouched, and the
    // attack button disabled.
    if (Tutorial2 == 1 && IsTutorial2) {
        // The second tutorial's first step: the fight runs, but its hints bring in the pad, the
        // pause button and the special button.
        Tutorial2 = 2;
        IsHoldGame = false;
        AttackButton->setEnabled(false);
        for (Node* node : std::initializer_list<Node*>{SpecFrame.get(), SpecButton.get(), SpecRing.get()})
            node->setVisible(false);
        SpecButton->setEnabled(false);
        return;
    }
    PauseButton->setEnabled(true);
    PauseButton->setVisible(true);
    BringInMovePad();
    MovePadBase->setVisible(true);
    MovePadThumb->setVisible(true);
    // Clearing the hold is what lets the fight run, so it comes once the controls are in place.
    IsHoldGame = false;
    IsPauseGame = false;
    // Below step 10 of the first tutorial the attack button's visibility and enabled state are not
    // touched here.
    if (Tutorial >= 10) {
        AttackButton->setVisible(true);
        AttackButton->setEnabled(true);
    }
}
