// Hit feedback: the hit points and the HP number, the HP and lost-HP bars running to the new HP
// (from wherever the last hit left them), the floating bars of enemies, the opacity bands, the hit
// number with its font, and the hit spark.
#include <string>
#include <utility>
#include <vector>

#include "FightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "rules/CharacterRules.h"

using fighttest::FightTest;
using fighttest::Nodes;
using fighttest::WideFightTest;

namespace {

// A combatant of exactly 1000 HP (a hero's passive skill raises its record's).
Character* OfThousand(Character* c) {
    c->SetTotalHeroHp(1000);
    c->SetHeroHp(1000);
    return c;
}

TEST(CharacterRulesTest, TheHpBarsOpacityBands) {
    struct Case {
        float percent, opacity;
    };
    for (const Case& k : {Case{100, 255}, Case{61, 255}, Case{60.01f, 255}, Case{60, 170}, Case{45, 170},
                          Case{30.01f, 170}, Case{30, 120}, Case{20, 120}, Case{15.01f, 120}, Case{15, 70},
                          Case{1, 70}, Case{0, 70}}) {
        EXPECT_EQ(CharacterRules::HpOpacity(k.percent), k.opacity) << k.percent;
        EXPECT_EQ(Character::GetColorHp(k.percent), k.opacity) << k.percent;
    }
}

TEST_F(FightTest, AHitOnAHeroLowersItsHpAndTheHudBarsFollow) {
    Character* c = OfThousand(Hero("Lee"));  // 1000 HP
    Frames(1);
    c->ActionHpEffect(250.7f, false);
    EXPECT_FLOAT_EQ(c->GetHeroHp(), 749.3f);
    EXPECT_EQ(c->HpLabel->getString(), "749");
    // The HP bar runs there in 0.2 s; the lost-HP bar waits 0.3 s and follows in 0.4 s.
    Seconds(0.1);
    EXPECT_LT(c->HpBar->getPercentage(), 100);
    EXPECT_GT(c->HpBar->getPercentage(), 74.93f);
    Seconds(0.12);
    EXPECT_FLOAT_EQ(c->HpBar->getPercentage(), 74.93f);
    EXPECT_EQ(c->HpBar->getOpacity(), 255);
    EXPECT_EQ(c->LostHpBar->getPercentage(), 100);
    Seconds(0.3);
    EXPECT_GT(c->LostHpBar->getPercentage(), 74.93f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(c->LostHpBar->getPercentage(), 74.93f);
    // A hero's bars sit in the HUD: never moved, the frame never faded.
    EXPECT_EQ(c->HpBarBack->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(c->HpBarBack->getOpacity(), 255);
}

TEST_F(FightTest, HitsThatCrossABandFadeTheHpBar) {
    struct Case {
        float hpBefore, damage;
        int opacity;
    };
    // Of 1000 HP: 61 % to 60 %, to exactly 30 %, to exactly 15 %, to nothing.
    for (const Case& k : {Case{610, 10, 170}, Case{400, 100, 120}, Case{200, 50, 70}, Case{610, 0, 255}}) {
        Character* c = OfThousand(Hero("Lee"));
        c->SetHeroHp(k.hpBefore);
        c->HpBar->setPercentage(k.hpBefore / 10);
        c->ActionHpEffect(k.damage, false);
        Seconds(0.25);
        EXPECT_EQ(c->HpBar->getOpacity(), k.opacity) << k.hpBefore << " - " << k.damage;
    }
}

TEST_F(FightTest, DamageBeyondTheHpLeavesExactlyNothing) {
    Character* c = OfThousand(Hero("Lee"));
    c->ActionHpEffect(5000, false);
    EXPECT_EQ(c->GetHeroHp(), 0.0f);
    EXPECT_EQ(c->HpLabel->getString(), "0");
    Seconds(0.8);
    EXPECT_EQ(c->HpBar->getPercentage(), 0.0f);
    EXPECT_EQ(c->LostHpBar->getPercentage(), 0.0f);
    EXPECT_EQ(c->HpBar->getOpacity(), 70);
}

TEST_F(FightTest, NoDamageStillRestartsTheBars) {
    Character* c = OfThousand(Hero("Lee"));
    c->ActionHpEffect(0, false);
    EXPECT_EQ(c->GetHeroHp(), 1000.0f);
    EXPECT_EQ(c->HpBar->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(c->LostHpBar->getNumberOfRunningActions(), 1u);
    Seconds(0.8);
    EXPECT_EQ(c->HpBar->getPercentage(), 100.0f);
}

TEST_F(FightTest, ACombatantWithoutMaximumHpShowsEmptyBars) {
    Character* c = Hero("Lee");
    c->SetTotalHeroHp(0);
    c->SetHeroHp(0);
    c->ActionHpEffect(10, false);
    Seconds(0.8);
    EXPECT_EQ(c->HpBar->getPercentage(), 0.0f);
    EXPECT_EQ(c->LostHpBar->getPercentage(), 0.0f);
}

TEST_F(FightTest, ANewHitCutsTheLastOneShortAndRunsOnFromWhereTheBarsStand) {
    // Each frame's percents of the two bars while the game runs `seconds`.
    auto track = [&](Character* c, double seconds) {
        std::vector<std::pair<float, float>> seen;
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            h.frame();
            seen.emplace_back(c->HpBar->getPercentage(), c->LostHpBar->getPercentage());
        }
        return seen;
    };
    for (bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating bars" : "HUD bars");
        Character* c = OfThousand(floating ? Enemy("Enemy1_HK") : Hero("Lee"));
        c->ActionHpEffect(500, false);  // to 50 %
        Seconds(floating ? 0.2 : 0.1);  // the HP bar is half-way
        const float hpNow = c->HpBar->getPercentage();
        const float lostNow = c->LostHpBar->getPercentage();
        ASSERT_GT(hpNow, 50);
        ASSERT_LT(hpNow, 100);
        c->ActionHpEffect(100, false);  // to 40 %
        EXPECT_EQ(c->HpBar->getPercentage(), hpNow);
        const auto seen = track(c, 1.0);
        // Never back up to the old start, never jumping straight to the end.
        for (const auto& [hp, lost] : seen) {
            EXPECT_LE(hp, hpNow);
            EXPECT_LE(lost, lostNow);
        }
        EXPECT_GT(seen.front().first, 40);
        EXPECT_EQ(seen.front().second, lostNow);
        EXPECT_FLOAT_EQ(seen.back().first, 40);
        EXPECT_FLOAT_EQ(seen.back().second, 40);
        EXPECT_EQ(c->HpLabel->getString(), "400");
    }
}

TEST_F(WideFightTest, AnEnemysFloatingBarsShowOverItsHeadForAHit) {
    Character* c = Enemy("Enemy1_HK");
    c->setHuongHero(-1);
    for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->HpBar.get(), c->LostHpBar.get()}) bar->setOpacity(0);
    c->ActionHpEffect(100, false);
    const eng::Vec2 over = c->getPosition() + eng::Vec2(-10.0f * 2001 / 1334, 180.0f * 900 / 768);
    for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->HpBar.get(), c->LostHpBar.get()})
        EXPECT_EQ(bar->getPosition(), over) << bar->getName();
    Seconds(0.12);
    EXPECT_EQ(c->HpBarBack->getOpacity(), 255);
    EXPECT_EQ(c->LostHpBar->getOpacity(), 255);
    EXPECT_EQ(c->HpBar->getOpacity(), 255);  // the band of where it stood (100 %)
    // After a small hit the bars stay shown.
    Seconds(3);
    EXPECT_FLOAT_EQ(c->HpBar->getPercentage(), 90);
    EXPECT_FLOAT_EQ(c->LostHpBar->getPercentage(), 90);
    for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->HpBar.get(), c->LostHpBar.get()})
        EXPECT_EQ(bar->getOpacity(), 255) << bar->getName();
}

TEST_F(FightTest, ABigHitShowsTheFloatingBarsLongerThenFadesThem) {
    Character* c = Enemy("Enemy1_HK");
    c->SetHeroHp(500);
    c->HpBar->setPercentage(50);
    c->LostHpBar->setPercentage(50);
    for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->HpBar.get(), c->LostHpBar.get()}) bar->setOpacity(0);
    c->ActionHpEffect(300, true);  // 50 % to 20 %
    Seconds(0.22);  // faded in to the band it stood in, and just starting to run
    EXPECT_NEAR(c->HpBar->getOpacity(), 170, 5);
    EXPECT_NEAR(c->HpBar->getPercentage(), 50, 1.5f);
    Seconds(0.4);  // 0.62 s: the HP bar is there, in its new band
    EXPECT_FLOAT_EQ(c->HpBar->getPercentage(), 20);
    EXPECT_EQ(c->HpBar->getOpacity(), 120);
    EXPECT_EQ(c->LostHpBar->getPercentage(), 50);
    Seconds(0.7);  // 1.32 s: the lost bar is there too
    EXPECT_FLOAT_EQ(c->LostHpBar->getPercentage(), 20);
    Seconds(0.86);  // 2.18 s: still shown
    for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->HpBar.get(), c->LostHpBar.get()})
        EXPECT_GT(bar->getOpacity(), 0) << bar->getName();
    Seconds(0.1);  // 2.28 s: all three gone
    for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->HpBar.get(), c->LostHpBar.get()})
        EXPECT_EQ(bar->getOpacity(), 0) << bar->getName();
}

TEST_F(FightTest, ABigHitOnAHeroRunsTheHudBarsSlower) {
    Character* c = OfThousand(Hero("Lee"));
    c->ActionHpEffect(500, true);
    Seconds(0.3);
    EXPECT_GT(c->HpBar->getPercentage(), 50);
    Seconds(0.12);
    EXPECT_FLOAT_EQ(c->HpBar->getPercentage(), 50);
    EXPECT_EQ(c->LostHpBar->getPercentage(), 100);
    Seconds(0.3);  // 0.72 s: the lost bar is on its way
    EXPECT_LT(c->LostHpBar->getPercentage(), 100);
    EXPECT_GT(c->LostHpBar->getPercentage(), 50);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(c->LostHpBar->getPercentage(), 50);
    EXPECT_EQ(c->HpBar->getOpacity(), 170);
}

TEST_F(FightTest, TheDelayedHpUpdateShowsAfterItsDelay) {
    Character* c = OfThousand(Hero("Lee"));
    const std::string before = c->HpLabel->getString();
    c->ActionHpEffects(400, 0.5f);
    EXPECT_EQ(c->GetHeroHp(), 600.0f);
    Seconds(0.45);
    EXPECT_EQ(c->HpLabel->getString(), before);
    EXPECT_EQ(c->HpBar->getPercentage(), 100);
    Seconds(0.1);
    EXPECT_EQ(c->HpLabel->getString(), "600");
    Seconds(0.3);  // a fall takes 0.3 s
    EXPECT_FLOAT_EQ(c->HpBar->getPercentage(), 60);
    EXPECT_EQ(c->HpBar->getOpacity(), 170);
    EXPECT_EQ(c->LostHpBar->getPercentage(), 100);
    Seconds(0.5);  // 1.35 s: the lost bar followed from 1.0 s on
    EXPECT_FLOAT_EQ(c->LostHpBar->getPercentage(), 60);
    EXPECT_FLOAT_EQ(c->HpLabel->getScaleX(), 0.7f);
    EXPECT_FLOAT_EQ(c->HpLabel->getScaleY(), 0.65f);

    // A rise (negative damage) takes 1 s.
    c->ActionHpEffects(-200, 0);
    Seconds(0.5);
    EXPECT_LT(c->HpBar->getPercentage(), 80);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(c->HpBar->getPercentage(), 80);
}

TEST_F(FightTest, TheHitNumberKeepsTheFontTheFightGaveIt) {
    Character* c = Enemy("Enemy1_HK");
    c->SetHitText(123.9f, Character::kCriticalHitFont);
    EXPECT_EQ(c->HitTextLabel->getString(), "123");
    EXPECT_EQ(c->HitTextLabel->getBMFontFilePath(), "fonts/ComboFont.fnt");
    c->RunHitText(0);
    Seconds(1.5);
    EXPECT_EQ(c->HitTextLabel->getBMFontFilePath(), "fonts/ComboFont.fnt");
    c->SetHitText(-0.5f, Character::kHitFont);
    EXPECT_EQ(c->HitTextLabel->getString(), "0");
    EXPECT_EQ(c->HitTextLabel->getBMFontFilePath(), "fonts/RedFont.fnt");
}

TEST_F(WideFightTest, TheHitNumberPopsRisesAndFades) {
    const float ux = 2001.0f / 1334, uy = 900.0f / 768;
    Character* c = Enemy("Enemy1_HK");
    c->setHuongHero(-1);
    c->HitTextLabel->setOpacity(0);
    c->RunHitText(0.1f);
    const eng::Vec2 at = c->getPosition() + eng::Vec2(-40 * ux, 180 * uy);
    EXPECT_EQ(c->HitTextLabel->getPosition(), at);
    Seconds(0.09);
    EXPECT_EQ(c->HitTextLabel->getOpacity(), 0);
    Seconds(0.12);  // 0.21 s: popped
    EXPECT_EQ(c->HitTextLabel->getOpacity(), 255);
    EXPECT_NEAR(c->HitTextLabel->getScaleX(), 1.8f * ux, 0.05f);
    Seconds(0.1);  // 0.31 s: risen 50
    EXPECT_NEAR(c->HitTextLabel->getPositionY(), at.y + 50 * uy, 0.5f);
    EXPECT_NEAR(c->HitTextLabel->getScaleY(), 1.3f * uy, 0.05f);
    Seconds(0.85);  // 1.16 s: risen 80 and fading
    EXPECT_NEAR(c->HitTextLabel->getPositionY(), at.y + 80 * uy, 0.5f);
    EXPECT_GT(c->HitTextLabel->getOpacity(), 0);
    Seconds(0.32);  // 1.48 s: gone, at scale 0
    EXPECT_EQ(c->HitTextLabel->getOpacity(), 0);
    EXPECT_EQ(c->HitTextLabel->getScaleX(), 0.0f);
    EXPECT_EQ(c->HitTextLabel->getScaleY(), 0.0f);
    EXPECT_EQ(c->HitTextLabel->getNumberOfRunningActions(), 0u);
}

TEST_F(WideFightTest, TheHitSparkFlashesOnTheGivenSide) {
    const float ux = 2001.0f / 1334, uy = 900.0f / 768;
    Character* c = Enemy("Enemy1_HK");
    for (int side : {1, -1}) {
        SCOPED_TRACE(side);
        c->FightEffectAction(0, side);
        eng::Sprite* spark = c->FightEffectSprite.get();
        EXPECT_TRUE(spark->isVisible());
        EXPECT_EQ(spark->getPosition(), c->getPosition() + eng::Vec2(40 * ux * static_cast<float>(side), 85 * uy));
        EXPECT_FLOAT_EQ(spark->getScaleX(), 0.8f * ux * static_cast<float>(side));
        EXPECT_FLOAT_EQ(spark->getScaleY(), 0.8f * uy);
        Frames(1);
        EXPECT_EQ(spark->getImage(), "hiteffects00.png");
        Seconds(0.25);
        EXPECT_EQ(spark->getImage(), "hiteffects03.png");
        EXPECT_TRUE(spark->isVisible());
        Seconds(0.1);  // four frames of 0.08 s
        EXPECT_FALSE(spark->isVisible());
    }
}

}  // namespace
