// The combatant's shadow, dust, HUD and effect nodes and the frame animations that play on them,
// all made once when the combatant is made and replayed for the whole fight.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "fight/Character.h"
#include "kit/DesignLayout.h"
#include "rules/Saturate.h"

namespace {

// Frames of an effect: an image stem, runs of two-digit frame numbers (both ends included) played
// in the order given, and the delay per frame.
struct EffectFrames {
    // The image name without its frame number and extension, such as "Roar" for "Roar00.png".
    const char* stem;
    // A frame or run listed again is shown again, which is how an effect holds a picture or loops
    // a part before it goes on.
    std::vector<std::pair<int, int>> runs;
    float delay;
};

// Pads to two digits to match the image names: stem "Roar" and frame 7 give "Roar07.png".
std::string FrameImage(const std::string& stem, int frame) {
    char number[8];
    std::snprintf(number, sizeof number, "%02d", frame);
    return stem + number + ".png";
}

// Flattens the runs into one list. For example {0,1}, {0,1}, {0,0}, {2,9} becomes 0, 1, 0, 1, 0, 2
// to 9, which is 13 images. A run whose last number is below its first adds nothing.
std::vector<std::string> FrameImages(const std::string& stem, const std::vector<std::pair<int, int>>& runs) {
    std::vector<std::string> images;
    for (const auto& [first, last] : runs)
        for (int frame = first; frame <= last; ++frame) images.push_back(FrameImage(stem, frame));
    return images;
}

// The area effect and the three special effects of each hero.
struct HeroEffects {
    // Compared with Hero.HeroName in InitEffect, so the spelling must match exactly.
    const char* hero;
    EffectFrames area, special1, special2, special3;
};

const HeroEffects kHeroEffects[] = {
    {"Lee",
     {"Roar", {{0, 9}}, 0.09f},
     {"InviKick", {{0, 9}, {5, 9}}, 0.086f},
     {"TigerPunch", {{0, 1}, {0, 1}, {0, 0}, {2, 9}}, 0.088f},
     {"DragonKick", {{0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1}, {2, 9}, {9, 9}, {9, 9}, {9, 9}}, 0.08f}},
    {"Stone",
     {"EarthQuake", {{0, 10}}, 0.085f},
     {"EarthShock", {{0, 4}, {0, 4}, {0, 4}}, 0.086f},
     {"EarthWave", {{0, 0}, {0, 0}, {1, 9}}, 0.088f},
     {"EarthRock", {{0, 10}}, 0.088f}},
    {"Rocky",
     {"StormPower", {{0, 0}, {0, 0}, {1, 10}}, 0.075f},
     {"InviPunch", {{0, 9}, {5, 9}}, 0.086f},
     {"PowerPunch", {{0, 9}}, 0.088f},
     {"TornadoPunch",
      {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {2, 11}, {10, 11}, {10, 11}, {10, 11}},
      0.055f}},
    {"Fuji",
     {"BladeShock", {{0, 9}}, 0.075f},
     {"QuickShadow", {{0, 5}, {0, 5}, {0, 5}}, 0.07f},
     {"BladeCutter", {{0, 8}}, 0.085f},
     {"BladeStorm", {{0, 5}, {1, 5}, {1, 5}, {1, 5}, {1, 5}, {6, 6}}, 0.052f}},
    {"Benny",
     {"DoubleStrike", {{0, 15}}, 0.05f},
     {"TriplePierce", {{0, 4}, {0, 4}, {0, 4}}, 0.083f},
     {"CrashWave", {{0, 8}}, 0.085f},
     {"CriticalBall", {{0, 11}}, 0.085f}},
    {"Lady",
     {"CircleKick", {{0, 9}}, 0.075f},
     {"PowerKick", {{0, 6}, {6, 6}, {0, 6}, {6, 6}, {0, 6}}, 0.055f},
     {"PhoenixWave", {{0, 9}}, 0.085f},
     {"BoomberBlast", {{0, 9}}, 0.06f}},
};

// Shows the effect's first frame on the sprite and makes its animation.
eng::Animate* EffectOn(eng::Sprite* sprite, const EffectFrames& frames) {
    // The runs must give at least one image, because front() on an empty list is undefined.
    const std::vector<std::string> images = FrameImages(frames.stem, frames.runs);
    sprite->setImage(images.front());
    return eng::Animate::create(eng::Animation::create(images, frames.delay));
}

eng::Sprite* NamedSprite(const std::string& image, const char* name) {
    eng::Sprite* sprite = eng::Sprite::create(image);
    sprite->setName(name);
    return sprite;
}

eng::ProgressBar* NamedBar(const std::string& image, const char* name) {
    eng::ProgressBar* bar = eng::ProgressBar::create(eng::Sprite::create(image));
    bar->setName(name);
    // Makes the bar grow along a straight line. The direction and the end it fills from are left
    // to the caller, through the change rate and midpoint.
    bar->setType(eng::ProgressBar::Type::Bar);
    return bar;
}

eng::Label* NamedLabel(const std::string& font, const std::string& text, const char* name) {
    eng::Label* label = eng::Label::createWithBMFont(font, text);
    label->setName(name);
    // Centred, so that the text grows and shrinks around its middle when the hit feedback scales
    // it.
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

// A sprite that shows only while its effect plays.
eng::Sprite* HiddenSprite(const std::string& image, const char* name) {
    eng::Sprite* sprite = NamedSprite(image, name);
    sprite->setVisible(false);
    return sprite;
}

eng::Sprite* EffectSprite(const std::string& image, const char* name) {
    eng::Sprite* sprite = HiddenSprite(image, name);
    // Transparent as well as hidden, so showing the effect takes both setVisible and a raised
    // opacity.
    sprite->setOpacity(0);
    return sprite;
}

}  // namespace

// Hero, IsEnemies, HuongHero and the position must be set before this runs, as all of them are
// read here. It must itself run before the reactions, which use nodes such as ShadowSprite without
// checking them. Inside, the sprites come first because EffectOn changes their images.
void Character::InitEffect() {
    const DesignLayout layout = Layout();
    const eng::Vec2 at = getPosition();

    AvatarBarSprite = NamedSprite("BarAvatar.png", "AvatarBarSprite");
    AvatarEffectSprite = NamedSprite("AvatarEffect.png", "AvatarEffectSprite");
    HpBarBack = NamedSprite("EmptyHp.png", "HpBarBack");
    // A player-side bar fills from its left end, an enemy's from its right end.
    const eng::Vec2 hpMidpoint = IsEnemies ? eng::Vec2{1, 0} : eng::Vec2{0, 0};
    // Starts full like HpBar and shares its midpoint, so the two shrink toward the same end and
    // the lost part shows between them.
    LostHpBar = NamedBar("LostBar.png", "LostHpBar");
    LostHpBar->setBarChangeRate({1, 0});
    LostHpBar->setMidpoint(hpMidpoint);
    LostHpBar->setPercentage(100);
    HpBar = NamedBar("HpBar.png", "HpBar");
    HpBar->setBarChangeRate({1, 0});
    HpBar->setMidpoint(hpMidpoint);
    HpBar->setPercentage(100);
    HpLabel = NamedLabel("fonts/GreenFont.fnt", std::to_string(TruncatedInt(Hero.Hp)), "HpLabel");
    ComboBarBack = NamedSprite("EmptyCombo.png", "ComboBarBack");
    ComboBar = NamedBar("ComboBar.png", "ComboBar");
    // Only the height changes, and the midpoint's y of 0 makes the bar fill from the bottom up. It
    // starts empty, unlike the HP bars.
    ComboBar->setBarChangeRate({0, 1});
    ComboBar->setMidpoint({1, 0});
    ComboBar->setPercentage(0);
    // The text is only a placeholder until SetHitText puts in the damage.
    HitTextLabel = NamedLabel("fonts/RedFont.fnt", "-1", "HitTextLabel");
    FightEffectSprite = HiddenSprite("hiteffects00.png", "FightEffectSprite");
    // These four start with Lee's pictures whoever the combatant is; EffectOn replaces the picture
    // where the combatant has an effect of its own.
    AoeEffectSprite = EffectSprite("Roar00.png", "AoeEffectSprite");
    Special1Sprite = EffectSprite("InviKick00.png", "Special1Sprite");
    Special2Sprite = EffectSprite("TigerPunch00.png", "Special2Sprite");
    Special3Sprite = EffectSprite("DragonKick00.png", "Special3Sprite");
    // StunSprite stays unset on the player side, which is why StunAction checks it before showing
    // stars.
    if (IsEnemies) {
        StunSprite = HiddenSprite("Stun00.png", "StunSprite");
        layout.SetScale(StunSprite.get(), 1, 1);
    }
    ShadowSprite = NamedSprite("bong1.png", "ShadowSprite");
    ShadowSprite->setPosition(at.x, at.y + layout.ScaleY(45));
    layout.SetScale(ShadowSprite.get(), 0.65f, 0.65f);
    ShadowSprite->setOpacity(80);
    BuiWalkSprite = HiddenSprite("Bui_02.png", "BuiWalkSprite");
    BuiRunSprite = HiddenSprite("Bui_00.png", "BuiRunSprite");
    for (eng::Sprite* dust : {BuiWalkSprite.get(), BuiRunSprite.get()})
        dust->setScale(layout.ScaleX(0.7f) * static_cast<float>(HuongHero), layout.ScaleY(0.7f));

    setfightEffectAnimate(MakeAnimate(FrameImages("hiteffects", {{0, 3}}), 0.08f));
    if (!IsEnemies) {
        for (const HeroEffects& effects : kHeroEffects) {
            // Names in the table are unique, so at most one row passes.
            if (Hero.HeroName != effects.hero) continue;
            setaoeEffectAnimate(EffectOn(AoeEffectSprite.get(), effects.area));
            setSpecial1Animate(EffectOn(Special1Sprite.get(), effects.special1));
            setSpecial2Animate(EffectOn(Special2Sprite.get(), effects.special2));
            setSpecial3Animate(EffectOn(Special3Sprite.get(), effects.special3));
        }
    } else {
        // Each of these bosses gets one effect, either the area one or the third special. Other
        // enemies get neither, only the stun stars set below for the whole enemy side.
        const std::string& name = Hero.HeroName;
        if (name == "Boss_HK" || name == "Boss_NY")
            setSpecial3Animate(EffectOn(Special3Sprite.get(), {"FirePunch", {{0, 7}}, 0.1f}));
        else if (name == "Boss_LV" || name == "Boss_NV")
            setaoeEffectAnimate(EffectOn(AoeEffectSprite.get(), {"JumpShock", {{0, 9}}, 0.09f}));
        else if (name == "Boss_CC")
            setaoeEffectAnimate(EffectOn(AoeEffectSprite.get(), {"EarthQuake", {{0, 10}}, 0.085f}));
        setStunAnimate(MakeAnimate(FrameImages("Stun", {{0, 6}}), 0.1f));
    }
    // Frames 2, 4 and 5 leave a gap, so they are written out instead of given as a run.
    setBuiWalkAnimate(MakeAnimate({"Bui_02.png", "Bui_04.png", "Bui_05.png"}, 0.1f));
    setBuiRunAnimate(MakeAnimate(FrameImages("Bui_", {{0, 5}}), 0.09f));
}

void Character::InitCrash() {
    CrashHeroSprite = HiddenSprite(Named("_Crash00.png"), "CrashHeroSprite");
    CrashEffectSprite = HiddenSprite("CrashEffect.png", "CrashEffectSprite");
    // Two frames of 0.4, so the crash pose lasts 0.8 seconds. The sprite starts on the first of
    // them.
    setCrashHeroAnimate(MakeAnimate({Named("_Crash00.png"), Named("_Crash01.png")}, 0.4f));
}

// Fills SpecialHeroSprite, SpecialItemSprite, TargetBoomSprite, BoomSprite and the boom animation,
// the same fields as InitThrow. Calling both on one combatant leaves only the later set.
void Character::InitFlash() {
    SpecialHeroSprite = NamedSprite(Named("_Flash.png"), "SpecialHeroSprite");
    Layout().SetScale(SpecialHeroSprite.get(), 1, 1);
    SpecialHeroSprite->setPosition(getPosition());
    SpecialHeroSprite->setVisible(false);
    SpecialItemSprite = HiddenSprite("Flash.png", "SpecialItemSprite");
    TargetBoomSprite = HiddenSprite("TargetBoom.png", "TargetBoomSprite");
    BoomSprite = HiddenSprite("KhoiBoc00.png", "BoomSprite");
    setBoomAnimate(MakeAnimate(FrameImages("KhoiBoc", {{0, 4}}), 0.05f));
}

void Character::InitThrow(const std::string& saga) {
    SpecialHeroSprite = NamedSprite(Named("_Throw00.png"), "SpecialHeroSprite");
    Layout().SetScale(SpecialHeroSprite.get(), 1, 1);
    SpecialHeroSprite->setPosition(getPosition());
    // Hidden until the throw; LeaveThrowPose hides it again if the thrower is hit in the middle.
    SpecialHeroSprite->setVisible(false);
    setThrowHeroAnimate(MakeAnimate({Named("_Throw00.png"), Named("_Throw01.png")}, 0.7f));

    // A saga other than "LV" or "NV" falls back to "LuuDanS".
    const std::string projectile = saga == "LV" ? "TNT" : saga == "NV" ? "ChaiXang" : "LuuDanS";
    // Frames 0 to 5 run twice: 12 frames of 0.09, about 1.08 seconds of flight animation.
    setThrowItemsAnimate(MakeAnimate(FrameImages(projectile, {{0, 5}, {0, 5}}), 0.09f));
    SpecialItemSprite = HiddenSprite(FrameImage(projectile, 0), "SpecialItemSprite");
    TargetBoomSprite = HiddenSprite("TargetBoom.png", "TargetBoomSprite");

    // Jumpers and the throwers of the second saga's story maps raise smoke; the others explode.
    const bool smoke = IsJumper || (LastMap >= 12 && LastMap <= 22 && ModeGame != 13);
    // Both map limits are included. LastMap 12 or 22 gives smoke, 23 gives an explosion, and in
    // mode 13 the map no longer counts, so only jumpers raise smoke. The sprite's first image and
    // its animation have to come from the same set.
    if (smoke) {
        BoomSprite = HiddenSprite("KhoiBoc00.png", "BoomSprite");
        setBoomAnimate(MakeAnimate(FrameImages("KhoiBoc", {{0, 4}}), 0.05f));
    } else {
        BoomSprite = HiddenSprite("BoomNo00.png", "BoomSprite");
        setBoomAnimate(MakeAnimate(FrameImages("BoomNo", {{0, 8}}), 0.06f));
    }
}
