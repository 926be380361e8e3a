// The HUD while the fight runs: the hit counter's pulse and its tiers, the combo slot lights going
// off, a carrier turning with its crate or enemy, the combo button's offer, the action buttons'
// rule, the pads' looks, and the strips of the cut-in and of the boss warning scrolling in the
// frames that move them. Also the countdown and counter rules as tables.
#include <string>

#include "FightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/Box.h"
#include "rules/HudRules.h"

namespace {

class FightHudTest : public fighttest::FightSceneWideTest {
protected:
    // Design lengths to frame pixels, one helper per axis: SX(12) is 18 and SY(60) is 70.3125.
    // They scale lengths and node scales; for a point measured from the centre use At, which adds
    // the centre.
    float SX(float s) const { return s * 2001 / 1334; }
    float SY(float s) const { return s * 900 / 768; }
    // A crate of `type` carried by `carrier`, filed in the fight's list.
    Boxes* CarriedCrate(GamePlay* f, Character* carrier, int type, int id) {
        Box record;
        record.Id = id;
        record.Name = "Box_HK";
        record.Hp = 2;
        record.Type = type;
        record.Huong = FacingRight;
        Boxes* crate = Boxes::CreateCars(record);
        GamePlay::AddBoxNodes(f, crate);
        // The design scale is set first and SetAllScales then applies it.
        // ACarrierTurnsWithWhatItCarries relies on this 1.2 when it expects a width scale of
        // SX(1.2), or 1.8, with the sign flipped.
        crate->setScales(1.2f);
        crate->SetAllScales();
        // A tilt other than zero, so that a mirrored angle (-12) can be told from an untouched
        // one.
        crate->setRotation(12);
        f->ListBoxes.emplace_back(crate);
        // The id is the link from carrier to crate. A second call for the same carrier moves the
        // link on while the earlier crate stays in ListBoxes, so give each crate its own id.
        carrier->setIdBoxPick(id);
        return crate;
    }
};

// Both ends of the lower tiers are tried (1 and 6, 7 and 13, 14 and 20), then 21 and 99 for the
// open last one. From 20 to 21 the font stays the same and just the place and the scales change.
TEST(HudRulesTest, TheCounterGrowsItsStyleAtSevenFourteenAndTwentyOne) {
    const struct {
        int count;
        const char* font;
        HudRules::Pair at, grow;
    } rows[] = {
        {1, "fonts/RedFont.fnt", {-533, 115}, {1.35f, 1.25f}},     {6, "fonts/RedFont.fnt", {-533, 115}, {1.35f, 1.25f}},
        {7, "fonts/YellowFont.fnt", {-537, 112}, {1.45f, 1.35f}},  {13, "fonts/YellowFont.fnt", {-537, 112}, {1.45f, 1.35f}},
        {14, "fonts/ComboFont.fnt", {-537, 115}, {1.65f, 1.55f}},  {20, "fonts/ComboFont.fnt", {-537, 115}, {1.65f, 1.55f}},
        {21, "fonts/ComboFont.fnt", {-540, 116}, {1.8f, 1.7f}},    {99, "fonts/ComboFont.fnt", {-540, 116}, {1.8f, 1.7f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        const HudRules::CounterStyle style = HudRules::HitCounter(row.count);
        EXPECT_STREQ(style.Font, row.font);
        EXPECT_EQ(style.At, row.at);
        EXPECT_EQ(style.CountGrow, row.grow);
    }
    // The settled size of the word beside the count also steps up at 21, where the font gives no
    // sign of a new tier.
    EXPECT_EQ(HudRules::HitCounter(21).HitsSettle, (HudRules::Pair{1.15f, 1.0f}));
    EXPECT_EQ(HudRules::HitCounter(14).HitsSettle, (HudRules::Pair{1.0f, 0.9f}));
}

// Each row feeds one frame: seconds left, time gathered, frame length. From {3, 0.95} a frame of
// 0.1 reaches 1.05, so Left drops to 2 and Elapsed restarts at 0; the spare 0.05 is dropped, not
// carried over. Reaching exactly one second already counts as a step, and with 0 left the gathered
// time stays frozen.
TEST(HudRulesTest, TheCountdownStepsOnceASecondAndEndsAfterTheThird) {
    const struct {
        int left;
        float elapsed, dt;
        HudRules::Countdown next;
    } rows[] = {
        {0, 0.5f, 0.6f, {0, 0.5f, 0, false}},   // no countdown runs
        {4, 0.5f, 0.4f, {4, 0.9f, 0, false}},   // gathering
        {4, 0.9f, 0.1f, {3, 0, 2, false}},      // "2" one second after the reward
        {3, 0.95f, 0.1f, {2, 0, 1, false}},     // "1"
        {2, 0.99f, 0.02f, {1, 0, 0, true}},     // the third second: replay or revival
        {4, 0.0f, 5.0f, {3, 0, 2, false}},      // a long frame takes one step only
        {1, 0.99f, 0.02f, {0, 0, 0, true}},
    };
    for (const auto& row : rows) {
        const HudRules::Countdown got = HudRules::CountdownFrame(row.left, row.elapsed, row.dt);
        SCOPED_TRACE(row.left);
        EXPECT_EQ(got.Left, row.next.Left);
        EXPECT_FLOAT_EQ(got.Elapsed, row.next.Elapsed);
        EXPECT_EQ(got.Show, row.next.Show);
        EXPECT_EQ(got.Ends, row.next.Ends);
    }
}

// The four counts are the last of the first tier and the first of the other three. They share one
// fight, so each pulse must settle before the next count starts; the 0.26 s stepped per round
// covers that.
TEST_F(FightHudTest, TheHitCounterPulsesInItsTiersStyleAndShowsTheCountAtThePeak) {
    GamePlay* f = Open({.mode = 1, .map = 3});
    for (int count : {6, 7, 14, 21}) {
        SCOPED_TRACE(count);
        f->CountCombo = count;
        f->CountComboEffect();
        const HudRules::CounterStyle style = HudRules::HitCounter(count);
        EXPECT_EQ(f->HitCountLabel->getBMFontFilePath(), style.Font);
        EXPECT_EQ(f->HitsLabel->getBMFontFilePath(), "fonts/RedFont.fnt");
        EXPECT_EQ(f->HitCountLabel->getPosition(), At(style.At.x, style.At.y));
        // The new number is held back until the pulse peaks: still absent at 0 s and 0.04 s, shown
        // at 0.06 s together with the grown scale. Setting the text at once in CountComboEffect
        // would fail here.
        EXPECT_NE(f->HitCountLabel->getString(), std::to_string(count));
        h.frame(0.04f);
        EXPECT_NE(f->HitCountLabel->getString(), std::to_string(count));
        h.frame(0.02f);
        EXPECT_EQ(f->HitCountLabel->getString(), std::to_string(count));
        EXPECT_FLOAT_EQ(f->HitCountLabel->getScaleX(), SX(style.CountGrow.x));
        h.advance(0.2);
        EXPECT_FLOAT_EQ(f->HitCountLabel->getScaleX(), SX(style.CountSettle.x));
        EXPECT_FLOAT_EQ(f->HitCountLabel->getScaleY(), SY(style.CountSettle.y));
        EXPECT_FLOAT_EQ(f->HitsLabel->getScaleX(), SX(style.HitsSettle.x));
        EXPECT_EQ(f->HitCountLabel->getOpacity(), 255);
        EXPECT_FLOAT_EQ(f->HitComboBar->getPercentage(), 100);
        EXPECT_EQ(f->HitComboBar->getOpacity(), 255);
    }
}

TEST_F(FightHudTest, ResetActionBarPutsEveryLightOutAndTheLastThreeBackToTheAttackPicture) {
    GamePlay* f = Open({.mode = 1, .map = 3});
    // Stops the test before the loops below index a bar that is shorter than six.
    ASSERT_EQ(f->ActionBar.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // Every light gets a state the reset must visibly change or keep: shown, a picture of its
        // own, and a scale of 0.8 that differs from the 0.45 expected later.
        f->ActionBar[i]->setVisible(true);
        f->ActionBar[i]->setImage("Skill" + std::to_string(i) + ".png");
        Layout().SetScale(f->ActionBar[i].get(), 0.8f, 0.8f);
    }
    f->IndexActionBar = 5;
    f->ResetActionBar();
    EXPECT_EQ(f->IndexActionBar, 0);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(f->ActionBar[i]->isVisible());
        if (i >= 3) {
            EXPECT_EQ(f->ActionBar[i]->getImage(), "AttackBt.png");
            EXPECT_FLOAT_EQ(f->ActionBar[i]->getScaleX(), SX(0.45f));
            EXPECT_FLOAT_EQ(f->ActionBar[i]->getScaleY(), SY(0.45f));
        } else {
            EXPECT_EQ(f->ActionBar[i]->getImage(), "Skill" + std::to_string(i) + ".png");  // never a skill's
        }
    }
}

TEST_F(FightHudTest, ACarrierTurnsWithWhatItCarries) {
    GamePlay* f = Open({.mode = 1, .map = 3});
    Character* hero = f->Heroes[0].get();
    // The first flip to the left must be a real turn, because the crate is mirrored on a change of
    // side and not on every call.
    ASSERT_EQ(hero->getHuongHero(), FacingRight);
    {
        SCOPED_TRACE("an LV, NY or NV crate mirrors its angle");
        Boxes* crate = CarriedCrate(f, hero, BoxNY, 41);
        f->FlipXHero(hero, FacingLeft);
        EXPECT_EQ(hero->getHuongHero(), FacingLeft);
        EXPECT_LT(hero->getScaleX(), 0);
        EXPECT_FLOAT_EQ(crate->getRotation(), -12);
        EXPECT_EQ(crate->getHuongBox(), FacingRight);
        // Turning to the side it faces already leaves the crate alone.
        f->FlipXHero(hero, FacingLeft);
        EXPECT_FLOAT_EQ(crate->getRotation(), -12);
        f->FlipXHero(hero, FacingRight);
        EXPECT_FLOAT_EQ(crate->getRotation(), 12);
    }
    {
        SCOPED_TRACE("an HK or CC crate mirrors its facing");
        // The hero faces right again after the block above, so this flip is a real turn too.
        // Picking up crate 42 replaces the link to 41. For this type the sign goes to the facing
        // and the width scale, and the tilt keeps its 12.
        Boxes* crate = CarriedCrate(f, hero, BoxCC, 42);
        f->FlipXHero(hero, FacingLeft);
        EXPECT_EQ(crate->getHuongBox(), FacingLeft);
        EXPECT_FLOAT_EQ(crate->getScaleX(), -SX(1.2f));
        EXPECT_FLOAT_EQ(crate->getRotation(), 12);
    }
    {
        SCOPED_TRACE("a lifted enemy turns to the carrier's side, even when it faces that way already");
        hero->setIdBoxPick(0);
        Character* enemy = f->Enemies[1].get();
        enemy->setHuongHero(FacingRight);
        enemy->SetALLScale();
        hero->setIdLift(enemy->GetHeroId());
        const int otherFacing = f->Enemies[0]->getHuongHero();
        // The hero still faces left from the crate block, so neither flip here turns it, yet the
        // enemy must follow both times. An early return for an unchanged facing would suit a crate
        // but break this.
        f->FlipXHero(hero, FacingLeft);
        EXPECT_EQ(enemy->getHuongHero(), FacingLeft);
        EXPECT_LT(enemy->getScaleX(), 0);
        EXPECT_EQ(f->Enemies[0]->getHuongHero(), otherFacing);  // the others stay as they are
        enemy->setHuongHero(FacingRight);
        enemy->SetALLScale();
        f->FlipXHero(hero, FacingLeft);
        EXPECT_EQ(enemy->getHuongHero(), FacingLeft);
    }
}

TEST_F(FightHudTest, TheCutInsFreezeOrderPausesEnemiesAndHeroesAndThawsOneById) {
    GamePlay* f = Open({.mode = 1, .map = 3});
    f->PauseAllAction();
    for (const auto* list : {&f->Heroes, &f->Enemies})
        for (const auto& c : *list) EXPECT_TRUE(c->isPaused());
    // The id is looked up in the list passed in, so one fighter thaws while the rest stay paused
    // until ResumeAllAction.
    f->ResumeHeroById(f->Heroes[0]->GetHeroId(), f->Heroes);
    EXPECT_FALSE(f->Heroes[0]->isPaused());
    EXPECT_TRUE(f->Enemies[1]->isPaused());
    f->ResumeAllAction();
    for (const auto& c : f->Enemies) EXPECT_FALSE(c->isPaused());
}

TEST_F(FightHudTest, TheComboOfferEndsTwoAndAHalfSecondsAfterItsLastRenewal) {
    GamePlay* f = Open({.mode = 1, .map = 3});
    Character* hero = f->Heroes[0].get();
    hero->setcomboState(9);
    f->ShowComboBt(true, 255);
    EXPECT_EQ(f->ComboButton->getNormalImage()->getImage(), hero->GetImageSkill2());
    EXPECT_TRUE(f->ComboButton->isEnabled());
    h.advance(1.5);
    // Renewal restarts the full wait. The offer would have ended at 2.5 s; renewed at 1.5 s it is
    // still up at 3.9 s and gone by 4.1 s.
    f->ShowComboBt(true, 255);  // renewed
    h.advance(2.4);
    EXPECT_TRUE(f->ComboButton->isVisible());
    EXPECT_TRUE(f->ComboFrame->isVisible());
    h.advance(0.2);
    EXPECT_FALSE(f->ComboButton->isVisible());
    EXPECT_FALSE(f->ComboButton->isEnabled());
    EXPECT_FALSE(f->ComboFrame->isVisible());
    // Withdrawn at once.
    f->ShowComboBt(true, 255);
    h.advance(0.1);
    f->ShowComboBt(false, 0);
    EXPECT_FALSE(f->ComboButton->isVisible());
    EXPECT_EQ(f->ComboButton->getOpacity(), 0);
}

TEST_F(FightHudTest, TheActionButtonRuleSkipsACoolingSpecialAndHiddenButtons) {
    GamePlay* f = Open({.mode = 1, .map = 3});
    // With TimeSpecSkill above zero, switching the buttons on must leave the special one off; the
    // hidden pick-up button stays off for its own reason. Once the time is 0 the same call enables
    // the special button.
    f->TimeSpecSkill = 4;
    f->SpecButton->setEnabled(false);
    f->PickUpButton->setVisible(false);
    f->PickUpButton->setEnabled(false);
    f->ComboButton->setVisible(true);
    f->ShowActionBt(true);
    EXPECT_FALSE(f->SpecButton->isEnabled());
    EXPECT_FALSE(f->PickUpButton->isEnabled());
    EXPECT_TRUE(f->ComboButton->isEnabled());
    f->TimeSpecSkill = 0;
    f->ShowActionBt(true);
    EXPECT_TRUE(f->SpecButton->isEnabled());
    f->ShowActionBt(false);
    EXPECT_FALSE(f->SpecButton->isEnabled());
    EXPECT_FALSE(f->ComboButton->isEnabled());
}

TEST_F(FightHudTest, ThePadsRestAndWake) {
    GamePlay* f = Open({.mode = 12, .map = 45});
    f->ShowPadMove(true);
    h.advance(0.15);
    EXPECT_EQ(f->MovePadBase->getOpacity(), 255);
    EXPECT_FLOAT_EQ(f->MovePadBase->getScaleX(), SX(1.2f));
    EXPECT_EQ(f->MovePadBase->getLocalZOrder(), 9998);
    // Moves the thumb off centre, so the later check proves that resting brings it back to the
    // base.
    f->MovePadThumb->setPosition(f->MovePadBase->getPositionX() + 40, f->MovePadBase->getPositionY());
    f->ShowPadMove(false);
    f->ShowPadMove(false);  // twice is harmless
    h.advance(0.3);
    EXPECT_EQ(f->MovePadThumb->getPosition(), f->MovePadBase->getPosition());
    EXPECT_EQ(f->MovePadThumb->getOpacity(), 120);
    EXPECT_FLOAT_EQ(f->MovePadBase->getScaleX(), SX(0.75f));
    // The stacking changes with the state: the base sits at 9998 while awake, but at rest it goes
    // to 9999, above the thumb at 9998.
    EXPECT_EQ(f->MovePadBase->getLocalZOrder(), 9999);
    EXPECT_EQ(f->MovePadThumb->getLocalZOrder(), 9998);
    f->ShowPadTarget(false);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(f->AimPadBase->getScaleX(), SX(0.7f));
}

TEST_F(FightHudTest, TheCutInShowsItsStripsAndNameAndScrollsThemWhileTheFightIsHeld) {
    GamePlay* f = Open({.mode = 1, .map = 3});
    const float y = At(0, -100).y;
    // The height and the depth passed in place the whole cut-in: the strip lies 60 design units
    // above y, and the label, its bar and the brush sit 1, 2 and 5 below depth 500.
    f->ShowEffectSkill(true, y, 500);
    EXPECT_FLOAT_EQ(f->SpecBg1->getPositionY(), y + SY(60));
    EXPECT_EQ(f->SkillNameLabel->getLocalZOrder(), 499);
    EXPECT_EQ(f->SkillNameBar->getLocalZOrder(), 498);
    EXPECT_EQ(f->BannerBrushBar->getLocalZOrder(), 495);
    h.advance(0.2);
    EXPECT_TRUE(f->Dimmer->isVisible());
    EXPECT_EQ(f->Dimmer->getOpacity(), 150);
    EXPECT_EQ(f->SkillNameLabel->getPosition(), At(0, 120));
    // The fight is held during its start: each frame takes both strips 12 units left.
    const float x1 = f->SpecBg1->getPositionX();
    const float x2 = f->SpecBg2->getPositionX();
    h.frame();
    EXPECT_FLOAT_EQ(f->SpecBg1->getPositionX(), x1 - SX(12));
    EXPECT_FLOAT_EQ(f->SpecBg2->getPositionX(), x2 - SX(12));
    // One that has gone half a screen past the left edge goes 1346 units right of the other.
    f->SpecBg1->setPositionX(SX(-660));
    h.frame();
    EXPECT_FLOAT_EQ(f->SpecBg1->getPositionX(), f->SpecBg2->getPositionX() + SX(1346));

    // Hiding is gradual: the dimmer drops from 150 to 100 at once, and the nodes are invisible
    // 0.35 s later. The scales and percentages checked after that are the values hidden nodes are
    // left with.
    f->ShowEffectSkill(false, 0, 0);
    EXPECT_EQ(f->Dimmer->getOpacity(), 100);
    h.advance(0.35);
    EXPECT_FALSE(f->SpecBg1->isVisible());
    EXPECT_FALSE(f->SpecBg2->isVisible());
    EXPECT_FALSE(f->Dimmer->isVisible());
    EXPECT_FALSE(f->SkillNameLabel->isVisible());
    EXPECT_FLOAT_EQ(f->SkillNameLabel->getScaleX(), SX(10));
    EXPECT_FLOAT_EQ(f->BannerBrushBar->getScaleX(), SX(1.5f));
    EXPECT_FLOAT_EQ(f->BannerBrushBar->getPercentage(), 0);
    EXPECT_FLOAT_EQ(f->SkillNameBar->getPercentage(), 0);
}

TEST_F(FightHudTest, TheBossWarningScrollsButStandsStillUnderTheDialog) {
    GamePlay* f = Open({.mode = 1, .map = 11});
    // The warning is tested on a boss map, so a map that is not one should stop the test here.
    ASSERT_TRUE(f->IsBossMap);
    f->ShowWarningBoss(true);
    h.advance(0.5);
    EXPECT_EQ(f->BannerText->getImage(), "BossText.png");
    EXPECT_EQ(f->BannerText->getOpacity(), 255);
    EXPECT_FLOAT_EQ(f->WarnBrushBar->getPercentage(), 100);
    // Skulls and strips scroll at different speeds, 7 and 5 design units a frame (10.5 and 7.5
    // pixels), so one of each is followed.
    const float skull = f->SkullWarn1->getPositionX();
    const float warn = f->WarnStrip2->getPositionX();
    h.frame();
    EXPECT_FLOAT_EQ(f->SkullWarn1->getPositionX(), skull - SX(7));
    EXPECT_FLOAT_EQ(f->WarnStrip2->getPositionX(), warn - SX(5));
    f->ShowMessage(true);
    // Read after the dialog opens, so the half second that follows must add no movement at all.
    const float still = f->SkullWarn1->getPositionX();
    h.advance(0.5);
    EXPECT_FLOAT_EQ(f->SkullWarn1->getPositionX(), still);
    // The dialog is still open here: it stops the scrolling, but the warning must still fade out
    // and hide under it.
    f->ShowWarningBoss(false);
    h.advance(0.4);
    EXPECT_FALSE(f->SkullWarn1->isVisible());
    EXPECT_FALSE(f->BannerText->isVisible());
    EXPECT_EQ(f->WarnBrush->getOpacity(), 0);
}

}  // namespace
