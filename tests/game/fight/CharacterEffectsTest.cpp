// A combatant's shadow, dust, HUD and effect nodes and their frame animations, and the run-over,
// flash and bomb-thrower looks.
#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"

using fighttest::FightTest;
using fighttest::WideFightTest;

namespace {

// Checks the sprites, bars, labels and frame animations a combatant carries, for the names, sides,
// modes and maps that change them. Looks that belong to creation are read straight after the
// combatant is added. The run-over, flash and thrower looks follow a fixed order instead: make the
// combatant, call the matching Init method, then place it so that the new sprites reach the stage.
// Small helpers take an animation apart into its image list and its time per frame, and build the
// expected list from a stem and frame numbers, so order and repeats are compared exactly.
std::vector<std::string> Images(eng::Animate* animate) {
    return animate ? animate->getAnimation()->getImages() : std::vector<std::string>{};
}

// Needs a real animation: unlike Images, which turns null into an empty list, this reads through
// the pointer at once.
float Delay(eng::Animate* animate) { return animate->getAnimation()->getDelayPerUnit(); }

// "Stem" followed by the frame numbers, as image names.
std::vector<std::string> FrameNames(const std::string& stem, std::initializer_list<int> numbers) {
    // Numbers are padded to two digits, so 9 gives "09" and 10 gives "10". They are used in the
    // order given and may repeat, which lets a test spell out an animation that shows a picture
    // more than once.
    std::vector<std::string> images;
    for (int n : numbers) images.push_back(stem + (n < 10 ? "0" : "") + std::to_string(n) + ".png");
    return images;
}

// Both passes use a record named "Lee", so the differences found between them, the bars' fill
// direction and the stun look, come from the side and not from the name.
TEST_F(WideFightTest, TheEffectSetUpMakesEveryNodeInItsFirstState) {
    const float ux = 2001.0f / 1334, uy = 900.0f / 768;
    for (bool isHero : {true, false}) {
        SCOPED_TRACE(isHero);
        DataHero record = fighttest::Record("Lee", 2000);
        Character* c = stage->Add(record, {500, 300}, isHero);
        EXPECT_EQ(c->AvatarBarSprite->getImage(), "BarAvatar.png");
        EXPECT_EQ(c->AvatarEffectSprite->getImage(), "AvatarEffect.png");
        EXPECT_EQ(c->HpBarBack->getImage(), "EmptyHp.png");
        EXPECT_EQ(c->ComboBarBack->getImage(), "EmptyCombo.png");
        // Player-side bars fill from the left end, enemy bars from the right; the meter upwards.
        const eng::Vec2 midpoint = isHero ? eng::Vec2{0, 0} : eng::Vec2{1, 0};
        for (eng::ProgressBar* bar : {c->HpBar.get(), c->LostHpBar.get()}) {
            EXPECT_EQ(bar->getType(), eng::ProgressBar::Type::Bar);
            // A change rate of (1, 0) lets the bar shrink along its width only; the combo meter
            // further down uses (0, 1) and so grows in height.
            EXPECT_EQ(bar->getBarChangeRate(), eng::Vec2(1, 0));
            EXPECT_EQ(bar->getMidpoint(), midpoint);
            EXPECT_EQ(bar->getPercentage(), 100.0f);
        }
        EXPECT_EQ(c->HpBar->getSprite()->getImage(), "HpBar.png");
        EXPECT_EQ(c->LostHpBar->getSprite()->getImage(), "LostBar.png");
        EXPECT_EQ(c->ComboBar->getSprite()->getImage(), "ComboBar.png");
        EXPECT_EQ(c->ComboBar->getType(), eng::ProgressBar::Type::Bar);
        EXPECT_EQ(c->ComboBar->getBarChangeRate(), eng::Vec2(0, 1));
        EXPECT_EQ(c->ComboBar->getMidpoint(), eng::Vec2(1, 0));
        EXPECT_EQ(c->ComboBar->getPercentage(), 0.0f);
        EXPECT_EQ(c->HpLabel->getBMFontFilePath(), "fonts/GreenFont.fnt");
        EXPECT_EQ(c->HpLabel->getString(), "2200");  // the name owns skills: its passive adds 10 %
        EXPECT_EQ(c->HitTextLabel->getBMFontFilePath(), "fonts/RedFont.fnt");
        EXPECT_EQ(c->HitTextLabel->getString(), "-1");
        EXPECT_EQ(c->HitTextLabel->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        EXPECT_EQ(c->FightEffectSprite->getImage(), "hiteffects00.png");
        EXPECT_FALSE(c->FightEffectSprite->isVisible());
        // These sprites are hidden in two ways, by the visible flag and by zero opacity, so
        // whatever plays an effect has to undo both.
        for (eng::Sprite* effect : {c->AoeEffectSprite.get(), c->Special1Sprite.get(), c->Special2Sprite.get(),
                                    c->Special3Sprite.get()}) {
            EXPECT_FALSE(effect->isVisible()) << effect->getName();
            EXPECT_EQ(effect->getOpacity(), 0) << effect->getName();
        }
        EXPECT_EQ(c->ShadowSprite->getImage(), "bong1.png");
        EXPECT_EQ(c->ShadowSprite->getOpacity(), 80);
        // The shadow stands 45 design units above the body's place: 300 + 45 * 1.171875 is about
        // 352.73. Its scale of 0.65 becomes 0.975 across and about 0.762 down.
        EXPECT_FLOAT_EQ(c->ShadowSprite->getPositionY(), 300 + 45 * uy);
        EXPECT_EQ(c->ShadowSprite->getPositionX(), 500);
        EXPECT_FLOAT_EQ(c->ShadowSprite->getScaleX(), 0.65f * ux);
        EXPECT_FLOAT_EQ(c->ShadowSprite->getScaleY(), 0.65f * uy);
        EXPECT_EQ(c->BuiWalkSprite->getImage(), "Bui_02.png");
        EXPECT_EQ(c->BuiRunSprite->getImage(), "Bui_00.png");
        for (eng::Sprite* dust : {c->BuiWalkSprite.get(), c->BuiRunSprite.get()}) {
            EXPECT_FALSE(dust->isVisible());
            EXPECT_FLOAT_EQ(dust->getScaleX(), 0.7f * ux);
            EXPECT_FLOAT_EQ(dust->getScaleY(), 0.7f * uy);
        }
        EXPECT_EQ(Images(c->getfightEffectAnimate()), FrameNames("hiteffects", {0, 1, 2, 3}));
        EXPECT_EQ(Delay(c->getfightEffectAnimate()), 0.08f);
        // Written out by hand because the walking dust skips pictures: it uses 2, 4 and 5 of the
        // set that the running dust plays in full.
        EXPECT_EQ(Images(c->getBuiWalkAnimate()), (std::vector<std::string>{"Bui_02.png", "Bui_04.png", "Bui_05.png"}));
        EXPECT_EQ(Delay(c->getBuiWalkAnimate()), 0.1f);
        EXPECT_EQ(Images(c->getBuiRunAnimate()), FrameNames("Bui_", {0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(Delay(c->getBuiRunAnimate()), 0.09f);
        // The stun look is the enemy side's only.
        if (isHero) {
            // On the player side the sprite itself is missing, not just hidden, so code that
            // touches it must check for null first.
            EXPECT_FALSE(c->StunSprite);
            EXPECT_EQ(c->getStunAnimate(), nullptr);
        } else {
            // Stops the test if the sprite is missing, since the next lines read through it.
            ASSERT_TRUE(c->StunSprite);
            EXPECT_EQ(c->StunSprite->getImage(), "Stun00.png");
            EXPECT_FALSE(c->StunSprite->isVisible());
            EXPECT_FLOAT_EQ(c->StunSprite->getScaleX(), ux);
            EXPECT_EQ(Images(c->getStunAnimate()), FrameNames("Stun", {0, 1, 2, 3, 4, 5, 6}));
            EXPECT_EQ(Delay(c->getStunAnimate()), 0.1f);
        }
        // The looks made on demand are not there yet.
        EXPECT_FALSE(c->CrashHeroSprite || c->CrashEffectSprite || c->SpecialHeroSprite || c->SpecialItemSprite ||
                     c->TargetBoomSprite || c->BoomSprite);
        // The animations are null along with their sprites until the matching Init method has run.
        EXPECT_EQ(c->getCrashHeroAnimate(), nullptr);
        EXPECT_EQ(c->getBoomAnimate(), nullptr);
    }
}

// Each hero's area effect and three specials: frame counts and delays, and the frame order of the
// effects whose frames repeat.
TEST_F(FightTest, EveryHeroGetsItsFourSkillEffects) {
    // The three arrays run in parallel: index 0 is the area effect and 1 to 3 are the specials,
    // the same order as the animates and sprites arrays in the loop.
    struct Case {
        const char* hero;
        const char* stems[4];
        size_t counts[4];
        float delays[4];
    };
    // Counts are frames played, not pictures. Lee's "TigerPunch" has 13 frames from ten pictures,
    // because some are shown again; at 0.088 s each they last 1.144 s.
    const Case cases[] = {
        {"Lee", {"Roar", "InviKick", "TigerPunch", "DragonKick"}, {10, 15, 13, 16}, {0.09f, 0.086f, 0.088f, 0.08f}},
        {"Stone", {"EarthQuake", "EarthShock", "EarthWave", "EarthRock"}, {11, 15, 11, 11},
         {0.085f, 0.086f, 0.088f, 0.088f}},
        {"Rocky", {"StormPower", "InviPunch", "PowerPunch", "TornadoPunch"}, {12, 15, 10, 23},
         {0.075f, 0.086f, 0.088f, 0.055f}},
        {"Fuji", {"BladeShock", "QuickShadow", "BladeCutter", "BladeStorm"}, {10, 18, 9, 27},
         {0.075f, 0.07f, 0.085f, 0.052f}},
        {"Benny", {"DoubleStrike", "TriplePierce", "CrashWave", "CriticalBall"}, {16, 15, 9, 12},
         {0.05f, 0.083f, 0.085f, 0.085f}},
        {"Lady", {"CircleKick", "PowerKick", "PhoenixWave", "BoomberBlast"}, {10, 23, 10, 10},
         {0.075f, 0.055f, 0.085f, 0.06f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hero);
        Character* c = Hero(k.hero);
        eng::Animate* animates[4] = {c->getaoeEffectAnimate(), c->getSpecial1Animate(), c->getSpecial2Animate(),
                                     c->getSpecial3Animate()};
        eng::Sprite* sprites[4] = {c->AoeEffectSprite.get(), c->Special1Sprite.get(), c->Special2Sprite.get(),
                                   c->Special3Sprite.get()};
        for (int i = 0; i < 4; ++i) {
            // A null entry must stop the test here, because the lines below take the first image
            // and the delay from it.
            ASSERT_NE(animates[i], nullptr);
            const std::vector<std::string> images = Images(animates[i]);
            EXPECT_EQ(images.size(), k.counts[i]) << k.stems[i];
            EXPECT_EQ(Delay(animates[i]), k.delays[i]) << k.stems[i];
            EXPECT_EQ(images.front(), std::string(k.stems[i]) + "00.png");
            // Before an effect plays, its sprite already holds the picture the animation starts
            // with, so there is no jump from another picture at the start.
            EXPECT_EQ(sprites[i]->getImage(), images.front());  // the sprite shows its first frame
            EXPECT_FALSE(sprites[i]->isVisible());
        }
    }
    // The first two pictures flicker, 0 1 0 1 0, before the strike runs through 2 to 9. The frame
    // count alone would not notice if these were reordered, hence the full lists here.
    EXPECT_EQ(Images(Hero("Lee")->getSpecial2Animate()), FrameNames("TigerPunch", {0, 1, 0, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Repeats hold a picture for longer at the same delay: the first stays for 3 * 0.08 = 0.24 s
    // and the last for 4 * 0.08 = 0.32 s.
    EXPECT_EQ(Images(Hero("Lee")->getSpecial3Animate()),
              FrameNames("DragonKick", {0, 0, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9}));
    EXPECT_EQ(Images(Hero("Rocky")->getSpecial3Animate()),
              FrameNames("TornadoPunch", {0, 1, 0, 1, 0, 1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 10, 11, 10, 11, 10, 11}));
    // One opening picture, then 1 to 5 five times over, then the closing 6: 1 + 25 + 1 = 27
    // frames.
    EXPECT_EQ(Images(Hero("Fuji")->getSpecial3Animate()),
              FrameNames("BladeStorm", {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 6}));
    // Three passes over 0 to 6. The first two hold picture 6 for two frames and the last does not,
    // so the count is 8 + 8 + 7 = 23.
    EXPECT_EQ(Images(Hero("Lady")->getSpecial1Animate()),
              FrameNames("PowerKick", {0, 1, 2, 3, 4, 5, 6, 6, 0, 1, 2, 3, 4, 5, 6, 6, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Images(Hero("Stone")->getSpecial2Animate()), FrameNames("EarthWave", {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Skill effects need the hero's name and the player side together. On the enemy side "Lady" gets
// Lee's first pictures on the sprites in place of her own "CircleKick", and no animations to play
// on them; the stun look is still made.
TEST_F(FightTest, AHeroNameOnTheEnemySideGetsNoSkillEffects) {
    Character* c = Enemy("Lady");
    EXPECT_EQ(c->AoeEffectSprite->getImage(), "Roar00.png");
    EXPECT_EQ(c->Special1Sprite->getImage(), "InviKick00.png");
    EXPECT_EQ(c->Special2Sprite->getImage(), "TigerPunch00.png");
    EXPECT_EQ(c->Special3Sprite->getImage(), "DragonKick00.png");
    EXPECT_EQ(c->getaoeEffectAnimate(), nullptr);
    EXPECT_EQ(c->getSpecial1Animate(), nullptr);
    EXPECT_EQ(c->getSpecial2Animate(), nullptr);
    EXPECT_EQ(c->getSpecial3Animate(), nullptr);
    EXPECT_NE(c->getStunAnimate(), nullptr);
}

// Being on the player side is not enough for skill effects either: this name gets no area or third
// special animation, and as a player-side combatant it has no stun sprite.
TEST_F(FightTest, TheEscortedPersonGetsNeitherEffectsNorStars) {
    Character* c = Hero("Women");
    EXPECT_EQ(c->getaoeEffectAnimate(), nullptr);
    EXPECT_EQ(c->getSpecial3Animate(), nullptr);
    EXPECT_FALSE(c->StunSprite);
    EXPECT_EQ(c->getStunAnimate(), nullptr);
}

TEST_F(FightTest, EachBossGetsItsOneEffect) {
    // A boss carries its effect either on the area sprite or on the one for special 3. The flag
    // picks which, and the test then requires the other slot to be null.
    struct Case {
        const char* name;
        bool onAoe;  // else on the special-3 sprite
        const char* stem;
        size_t count;
        float delay;
    };
    const Case cases[] = {{"Boss_HK", false, "FirePunch", 8, 0.1f},  {"Boss_NY", false, "FirePunch", 8, 0.1f},
                          {"Boss_LV", true, "JumpShock", 10, 0.09f}, {"Boss_NV", true, "JumpShock", 10, 0.09f},
                          {"Boss_CC", true, "EarthQuake", 11, 0.085f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Character* c = Enemy(k.name);
        eng::Animate* effect = k.onAoe ? c->getaoeEffectAnimate() : c->getSpecial3Animate();
        eng::Animate* none = k.onAoe ? c->getSpecial3Animate() : c->getaoeEffectAnimate();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(c->getSpecial1Animate(), nullptr);
        EXPECT_EQ(Images(effect).size(), k.count);
        // The last frame is numbered count - 1, so the padding zero is dropped only above ten
        // frames: 10 frames end in "09", 11 frames end in "10".
        EXPECT_EQ(Images(effect).back(), std::string(k.stem) + (k.count > 10 ? "" : "0") +
                                             std::to_string(k.count - 1) + ".png");
        EXPECT_EQ(Delay(effect), k.delay);
        EXPECT_EQ((k.onAoe ? c->AoeEffectSprite : c->Special3Sprite)->getImage(), std::string(k.stem) + "00.png");
        EXPECT_NE(c->getStunAnimate(), nullptr);
    }
}

TEST_F(FightTest, TheRunOverLookIsMadeOnDemand) {
    Character* c = Make("Enemy2_NY", {200, -200}, false);
    // Has to run before Place, which puts the new sprites on the stage; the parent check at the
    // end of the test depends on that order.
    c->InitCrash();
    Place(c);
    EXPECT_EQ(c->CrashHeroSprite->getImage(), "Enemy2_NY_Crash00.png");
    EXPECT_FALSE(c->CrashHeroSprite->isVisible());
    EXPECT_EQ(c->CrashEffectSprite->getImage(), "CrashEffect.png");
    EXPECT_FALSE(c->CrashEffectSprite->isVisible());
    // The picture names are built from the combatant's own name, so each combatant that can be run
    // over needs its own pair of crash pictures.
    EXPECT_EQ(Images(c->getCrashHeroAnimate()),
              (std::vector<std::string>{"Enemy2_NY_Crash00.png", "Enemy2_NY_Crash01.png"}));
    EXPECT_EQ(Delay(c->getCrashHeroAnimate()), 0.4f);
    EXPECT_EQ(c->CrashHeroSprite->getParent(), stage);
}

TEST_F(WideFightTest, TheNinjaFlashLook) {
    Character* c = Make("Enemy3_NV", {200, -200}, false);
    // Fills the same four sprites as InitThrow does, but with other pictures: a flash in place of
    // the projectile, and the smoke blast.
    c->InitFlash();
    Place(c);
    EXPECT_EQ(c->SpecialHeroSprite->getImage(), "Enemy3_NV_Flash.png");
    EXPECT_FALSE(c->SpecialHeroSprite->isVisible());
    // The flash figure stands exactly where the body is, so that one can take the other's place
    // without a jump. Its scale is the plain screen factor, without the body scale that depends on
    // the name.
    EXPECT_EQ(c->SpecialHeroSprite->getPosition(), c->getPosition());
    EXPECT_FLOAT_EQ(c->SpecialHeroSprite->getScaleX(), 2001.0f / 1334);
    EXPECT_FLOAT_EQ(c->SpecialHeroSprite->getScaleY(), 900.0f / 768);
    EXPECT_EQ(c->SpecialItemSprite->getImage(), "Flash.png");
    EXPECT_EQ(c->TargetBoomSprite->getImage(), "TargetBoom.png");
    EXPECT_EQ(c->BoomSprite->getImage(), "KhoiBoc00.png");
    for (eng::Sprite* s : {c->SpecialItemSprite.get(), c->TargetBoomSprite.get(), c->BoomSprite.get()})
        EXPECT_FALSE(s->isVisible()) << s->getName();
    EXPECT_EQ(Images(c->getBoomAnimate()), FrameNames("KhoiBoc", {0, 1, 2, 3, 4}));
    EXPECT_EQ(Delay(c->getBoomAnimate()), 0.05f);
    // There is no projectile in this look, so its animation stays null; code shared with the
    // thrower must not assume it is there.
    EXPECT_EQ(c->getThrowItemsAnimate(), nullptr);
}

TEST_F(FightTest, TheThrowersProjectileFollowsTheSaga) {
    struct Case {
        const char* saga;
        const char* stem;
    };
    // Two sagas have a projectile of their own, and the other three share "LuuDanS".
    for (const Case& k : {Case{"LV", "TNT"}, Case{"NV", "ChaiXang"}, Case{"HK", "LuuDanS"}, Case{"NY", "LuuDanS"},
                          Case{"CC", "LuuDanS"}}) {
        SCOPED_TRACE(k.saga);
        Character* c = Make("Enemy1_HK", {200, -200}, false);
        c->InitThrow(k.saga);
        Place(c);
        EXPECT_EQ(c->SpecialItemSprite->getImage(), std::string(k.stem) + "00.png");
        EXPECT_FALSE(c->SpecialItemSprite->isVisible());
        // The six pictures are listed twice, so one run of the animation turns the projectile
        // round two times: 12 * 0.09 = 1.08 s.
        EXPECT_EQ(Images(c->getThrowItemsAnimate()), FrameNames(k.stem, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(Delay(c->getThrowItemsAnimate()), 0.09f);
        // The throwing pose comes from the combatant's name and not from the saga: with the saga
        // "LV" it is still "Enemy1_HK_Throw00.png".
        EXPECT_EQ(c->SpecialHeroSprite->getImage(), "Enemy1_HK_Throw00.png");
        EXPECT_FALSE(c->SpecialHeroSprite->isVisible());
        EXPECT_EQ(Images(c->getThrowHeroAnimate()),
                  (std::vector<std::string>{"Enemy1_HK_Throw00.png", "Enemy1_HK_Throw01.png"}));
        EXPECT_EQ(Delay(c->getThrowHeroAnimate()), 0.7f);
        EXPECT_EQ(c->TargetBoomSprite->getImage(), "TargetBoom.png");
        EXPECT_FALSE(c->TargetBoomSprite->isVisible());
    }
}

TEST_F(FightTest, TheThrowersBlastIsSmokeOrAnExplosion) {
    struct Case {
        int map, mode;
        bool jumper, smoke;
    };
    // Maps 12 and 22 give smoke while 11 and 23 give an explosion, which marks both ends of the
    // smoke range. On map 15, inside it, mode 13 turns the blast back into an explosion. A jumper
    // gets smoke in either case, as the last two rows show.
    const Case cases[] = {
        {15, 2, false, true},  {15, 13, false, false}, {12, 1, false, true}, {22, 5, false, true},
        {11, 1, false, false}, {23, 1, false, false},  {1, 1, true, true},   {15, 13, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "map " << k.map << " mode " << k.mode << " jumper " << k.jumper);
        // The map is read from the stored settings, so it has to be written before InitThrow
        // chooses the blast.
        h.store().setInteger(kUserLastMap, k.map);
        SetMode(k.mode);
        Character* c = Make("Enemy1_LV", {200, -200}, false);
        // Also set ahead of InitThrow, because the blast's picture and animation are picked there;
        // setting the flag afterwards would come too late for them.
        c->setIsJumper(k.jumper);
        c->InitThrow("LV");
        Place(c);
        EXPECT_EQ(c->BoomSprite->getImage(), k.smoke ? "KhoiBoc00.png" : "BoomNo00.png");
        EXPECT_FALSE(c->BoomSprite->isVisible());
        // The two blasts differ in length as well as in pictures: the smoke lasts 5 * 0.05 = 0.25
        // s, the explosion 9 * 0.06 = 0.54 s.
        if (k.smoke) {
            EXPECT_EQ(Images(c->getBoomAnimate()), FrameNames("KhoiBoc", {0, 1, 2, 3, 4}));
            EXPECT_EQ(Delay(c->getBoomAnimate()), 0.05f);
        } else {
            EXPECT_EQ(Images(c->getBoomAnimate()), FrameNames("BoomNo", {0, 1, 2, 3, 4, 5, 6, 7, 8}));
            EXPECT_EQ(Delay(c->getBoomAnimate()), 0.06f);
        }
    }
}

}  // namespace
