// Making a combatant: its start values, stats with bonuses, skills from the database, body scale,
// skeleton, and the small operations on scale, order, visibility, place, pause and removal.
#include <filesystem>
#include <string>
#include <vector>

#include "FightTesting.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "rules/CharacterRules.h"
#include "save/Database.h"

using fighttest::FightTest;
using fighttest::Nodes;
using fighttest::Record;
using fighttest::WideFightTest;

namespace {

// Builds combatants on a test stage and checks what they hold right after creation and how the
// operations on a finished one change them. A DataHero record goes in through the stage, the skill
// rows for that name are read from the database while the combatant is made, and the first row's
// percent raises the stats. Tests that need extra rows, a broken database or another game mode
// therefore arrange that before they make the combatant. Later tests scale, order, pause and
// remove the body together with the nodes that belong to it, which are mostly children of the
// stage and not of the body.
void AddSkillRow(const std::string& owner, const std::string& name, int percent) {
    Database* db = Database::sharedDB();
    // A failed ASSERT_TRUE returns from this helper alone, so the calling test runs on without the
    // row. Using it here also forces the helper to return void.
    ASSERT_TRUE(db->OpenDBWithFileName("db.db"));
    EXPECT_TRUE(db->InsertDataSkill(name, 1, percent, "No", owner, 1, "Extra.png"));
    db->CloseDB();
}

// Both sides are built from the same record at the same place, so whatever differs between the two
// passes comes from the isHero flag alone: the enemy flag and the portrait's idle loop.
TEST_F(WideFightTest, AFreshCombatantHoldsItsStartValues) {
    for (bool isHero : {true, false}) {
        SCOPED_TRACE(isHero);
        const eng::Vec2 at = Layout().FromCentre(-100, -150);
        Character* c = stage->Add(Record("Lee"), at, isHero);
        EXPECT_EQ(c->getPosition(), at);
        EXPECT_EQ(c->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        EXPECT_EQ(c->getheroActionState(), 0);
        EXPECT_EQ(c->getcomboState(), 0);
        EXPECT_EQ(c->getcomboType(), 0);
        EXPECT_EQ(c->getHuongHero(), 1);
        EXPECT_EQ(c->getSpeed(), 4.0f);
        EXPECT_EQ(c->getIdLift(), 0);
        EXPECT_EQ(c->getIdBoxPick(), 0);
        EXPECT_FALSE(c->getBeLift());
        EXPECT_EQ(c->getIsEnemies(), !isHero);
        EXPECT_FALSE(c->getIsLive());
        EXPECT_TRUE(c->getThink().empty());
        // The scale factors here are 2001 / 1334 = 1.5 across and 900 / 768 = 1.171875 down. A
        // range of 140 becomes 210, and a speed of 4 becomes 6 sideways but 4.6875 vertically,
        // while getSpeed keeps the unscaled 4.
        EXPECT_FLOAT_EQ(c->getRangeAtk(), 140.0f * 2001 / 1334);
        EXPECT_FLOAT_EQ(c->getMoveX(), 4.0f * 2001 / 1334);
        EXPECT_FLOAT_EQ(c->getMoveY(), 4.0f * 900 / 768);
        EXPECT_TRUE(c->IsMusicOn);
        EXPECT_EQ(c->ModeGame, 1);
        // The body is the only child; the portrait shares its skeleton data but is the fight's.
        ASSERT_EQ(c->getChildrenCount(), 1u);
        EXPECT_EQ(c->getChildren()[0], c->HeroSkeleton.get());
        EXPECT_EQ(c->FaceSkeleton->getSkeletonData(), c->HeroSkeleton->getSkeletonData());
        // The portrait hangs on the stage, so removing or hiding the body does not take it along;
        // pause and removal have to handle it separately.
        EXPECT_EQ(c->FaceSkeleton->getParent(), stage);
        // Only a player-side portrait starts its idle loop.
        EXPECT_EQ(c->FaceSkeleton->getCurrentAnimation(), isHero ? "Lee_Face_Idle" : "");
        // For the enemy side the animation name is empty and the loop flag false, which shows that
        // no animation was started at all, not merely a different one.
        EXPECT_EQ(c->FaceSkeleton->isCurrentLoop(), isHero);
    }
}

// The equipment bonus and the passive skill's percent, worked in single precision as the game
// always has (in double the results differ in the last place).
TEST_F(FightTest, StatsTakeTheirBonusAndThePassivePercentInSinglePrecision) {
    struct Case {
        const char* hero;  // its passive percent, as seeded: Lee 10, Fuji 13, Benny 14, Lady 15
        float value, bonus, expected;
    };
    // The percent is taken from the plain value, and the bonus is added beside it. Lee: 100 + 20 +
    // 10 % of 100 = 130; a percent of the sum would give 132. Fuji: 2222 + 33.3 + 288.86 =
    // 2544.16. Benny has no bonus, so 10.1 + 1.414 = 11.514.
    const Case cases[] = {
        {"Lee", 100, 20, 130},
        {"Fuji", 2222, 33.3f, 2544.16015625f},
        {"Benny", 10.1f, 0, 11.5139999f},
        {"Lady", 0.7f, 0.1f, 0.905000031f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hero);
        DataHero record = Record(k.hero);
        // All four stats get the same value and the same bonus, so one expected number checks that
        // they go through the same arithmetic.
        record.Atk = record.Def = record.Hp = record.Crit = k.value;
        record.AtkAdd = record.DefAdd = record.HpAdd = record.CritAdd = k.bonus;
        Character* c = stage->Add(record, Layout().FromCentre(0, -200), true);
        // The comparison is exact on purpose. EXPECT_FLOAT_EQ accepts a few units in the last
        // place and would let through a result worked in double precision.
        EXPECT_EQ(c->GetHeroAtk(), k.expected);
        EXPECT_EQ(c->GetHeroDef(), k.expected);
        EXPECT_EQ(c->GetTotalHeroHp(), k.expected);
        EXPECT_EQ(c->GetHeroCrit(), k.expected);
        EXPECT_EQ(c->GetHeroHp(), k.expected);
        // The HP number shows the raised maximum, and the bar starts full.
        EXPECT_EQ(c->HpLabel->getString(), std::to_string(static_cast<int>(k.expected)));
        EXPECT_EQ(c->HpBar->getPercentage(), 100.0f);
    }
}

// A second application starts from the stats as already raised, so calls add up. From 130 the
// bonus gives 20 more and the passive 10 % of 130, which is 13: 163 in all, not 160.
TEST_F(FightTest, SetNewStatAppliesTheBonusAgainWithoutTheDatabase) {
    DataHero record = Record("Lee");
    record.Atk = 100;
    record.AtkAdd = 20;
    Character* c = stage->Add(record, Layout().FromCentre(0, -200), true);
    ASSERT_EQ(c->GetHeroAtk(), 130.0f);
    // With a folder in place of the file the database can't be opened again, so the percent used
    // below has to come from the skill rows the combatant kept from its creation.
    std::filesystem::remove(h.dbPath());
    std::filesystem::create_directory(h.dbPath());  // no database from here on
    c->SetNewStat();
    EXPECT_EQ(c->GetHeroAtk(), 130.0f + 20 + 13);
    // The current hit points follow the new maximum, so a call also fills the combatant up again.
    EXPECT_EQ(c->GetHeroHp(), c->GetTotalHeroHp());

    // A combatant without skill rows has nothing to apply, so its attack stays exactly as it was.
    Character* enemy = Enemy("Enemy1_HK");
    const float atk = enemy->GetHeroAtk();
    enemy->SetNewStat();
    EXPECT_EQ(enemy->GetHeroAtk(), atk);
}

// No skill rows carry this name, so neither a percent nor the attack bonus is applied: attack
// stays at 100 in spite of AtkAdd 20, and the maximum stays at the record's 900.
TEST_F(FightTest, ACombatantWithoutSkillsKeepsItsRecordStats) {
    DataHero record = Record("Enemy1_HK", 900);
    record.HpAdd = 50;
    record.AtkAdd = 20;
    Character* c = stage->Add(record, Layout().FromCentre(200, -200), false);
    EXPECT_TRUE(c->getDataHeroSkill().empty());
    EXPECT_EQ(c->GetHeroAtk(), 100.0f);
    EXPECT_EQ(c->GetTotalHeroHp(), 900.0f);
    EXPECT_EQ(c->GetHeroHp(), 950.0f);  // the bonus counts for the hit points only
}

TEST_F(FightTest, AHeroFightsWithRawStatsWhenTheDatabaseCannotBeOpened) {
    // The folder has to be there before the hero is made, because the skill rows are read during
    // creation.
    std::filesystem::create_directories(h.dbPath());  // a folder where the file should be
    DataHero record = Record("Lee", 2000);
    record.HpAdd = 100;
    record.AtkAdd = 20;
    Character* c = stage->Add(record, Layout().FromCentre(0, -200), true);
    EXPECT_TRUE(c->getDataHeroSkill().empty());
    EXPECT_EQ(c->GetHeroAtk(), 100.0f);
    // The outcome matches that of a combatant without skills: 2000 + 100 = 2100 hit points, and
    // attack without its bonus of 20.
    EXPECT_EQ(c->GetHeroHp(), 2100.0f);
    // Its skill getters answer the empty skill, which is never offered.
    EXPECT_EQ(c->GetSkill3Name(), "");
    EXPECT_EQ(c->GetImageSkillAoe(), "");
    EXPECT_EQ(c->GetSkill2Percent(), 0.0f);
    // An empty skill reports "Yes" here, the same answer that Lee's seeded Quick Kick gives, so
    // callers can't tell a missing skill from the unlock text alone; the empty name does tell
    // them.
    EXPECT_EQ(c->GetUnlockSkill1(), "Yes");
    EXPECT_EQ(c->GetUnlockAoe(), "Yes");
}

// Three owners that differ only in case or in a trailing blank must stay apart. A lookup that
// ignored case or trimmed names would mix their rows and shift the positions by which the getters
// find the skills.
TEST_F(FightTest, SkillsAreTheRowsOfExactlyTheCombatantsName) {
    AddSkillRow("Lee", "Sixth Sense", 99);
    AddSkillRow("lee", "Lower Case", 50);
    AddSkillRow("Lee ", "Trailing Blank", 50);

    Character* lee = Hero("Lee");
    const std::vector<DataSkill> skills = lee->getDataHeroSkill();
    // An assertion that stops the test, since the lines below index up to skills[5] and would read
    // past the end of a shorter list.
    ASSERT_EQ(skills.size(), 6u);  // the five seeded rows, then the sixth in table order
    EXPECT_EQ(skills[0].SkillName, "Strong Base");
    EXPECT_EQ(skills[5].SkillName, "Sixth Sense");
    // The getters read rows 1 to 4: the area skill and the three specials.
    EXPECT_EQ(lee->GetAoeName(), "Aoe Roar");
    EXPECT_EQ(lee->GetImageSkillAoe(), "AoeRoar.png");
    EXPECT_EQ(lee->GetAoePercent(), 150.0f);
    EXPECT_EQ(lee->GetUnlockAoe(), "No");
    EXPECT_EQ(lee->GetSkill1Name(), "Quick Kick");
    EXPECT_EQ(lee->GetImageSkill1(), "QuickKick.png");
    EXPECT_EQ(lee->GetSkill1Percent(), 110.0f);
    EXPECT_EQ(lee->GetUnlockSkill1(), "Yes");
    EXPECT_EQ(lee->GetSkill2Name(), "Tiger Punch");
    EXPECT_EQ(lee->GetImageSkill2(), "TigerPunch.png");
    EXPECT_EQ(lee->GetSkill2Percent(), 360.0f);
    EXPECT_EQ(lee->GetUnlockSkill2(), "Yes");
    EXPECT_EQ(lee->GetSkill3Name(), "Dragon Kick");
    EXPECT_EQ(lee->GetImageSkill3(), "DragonKick.png");
    EXPECT_EQ(lee->GetSkill3Percent(), 500.0f);

    // "lee" owns one row only: its percent counts as its passive, its getters find nothing more.
    Character* lower = Hero("lee");
    // The database is still shared with the rows of "Lee", so a size of 1 shows that neither the
    // seeded rows nor "Sixth Sense" leaked in.
    ASSERT_EQ(lower->getDataHeroSkill().size(), 1u);
    // The first row serves as the passive whatever its name is: 100, no bonus, and 50 % of 100
    // make 150.
    EXPECT_EQ(lower->GetHeroAtk(), 100.0f + 0 + 50);
    EXPECT_EQ(lower->GetSkill1Name(), "");
    EXPECT_EQ(Hero("Lee ")->getDataHeroSkill()[0].SkillName, "Trailing Blank");
}

TEST(CharacterRulesTest, BodyScaleByTheWholeName) {
    struct Case {
        const char* name;
        float scale;
    };
    // Four names have a scale of their own, and anything else falls back to 0.155. The lower-case
    // "fuji", the trailing blank after "Enemy1_LV" and the empty name show that the match is
    // exact.
    const Case cases[] = {{"Queen", 0.125f},     {"Fuji", 0.18f},       {"Benny", 0.15f},
                          {"Enemy1_LV", 0.172f}, {"Lee", 0.155f},       {"fuji", 0.155f},
                          {"Enemy1_LV ", 0.155f}, {"Enemy1_HK", 0.155f}, {"", 0.155f}};
    for (const Case& k : cases) EXPECT_EQ(CharacterRules::BodyScale(k.name), k.scale) << k.name;
}

// The same rule seen through finished combatants on both sides. "FUJI" falls back to 0.155 because
// case counts.
TEST_F(FightTest, TheBodyScaleFollowsTheName) {
    EXPECT_EQ(Hero("Fuji")->getScales(), 0.18f);
    EXPECT_EQ(Enemy("Enemy1_LV")->getScales(), 0.172f);
    EXPECT_EQ(Enemy("Queen")->getScales(), 0.125f);
    EXPECT_EQ(Hero("FUJI")->getScales(), 0.155f);
}

// Changing what a getter returned must not reach into the combatant. The edits to the local
// record, deck and skill list stay invisible until the record and the deck are handed back through
// their setters.
TEST_F(FightTest, RecordListAndDeckGettersGiveCopies) {
    Character* c = Hero("Lee");
    c->SetAI("Easy", true);
    DataHero hero = c->getHero();
    hero.HeroLv = 40;
    std::vector<int> deck = c->getThink();
    deck.clear();
    std::vector<DataSkill> skills = c->getDataHeroSkill();
    skills.clear();
    EXPECT_EQ(c->GetHeroLv(), 1);
    EXPECT_EQ(c->getThink().size(), 100u);
    EXPECT_EQ(c->getDataHeroSkill().size(), 5u);
    c->setHero(hero);
    c->setThink(deck);
    EXPECT_EQ(c->GetHeroLv(), 40);
    EXPECT_TRUE(c->getThink().empty());
}

TEST_F(FightTest, AnAnimationPropertyKeepsTheActionItHolds) {
    Character* c = Hero("Lee");
    eng::Animate* first = c->getfightEffectAnimate();
    ASSERT_NE(first, nullptr);
    // This extra reference keeps the first action alive after the combatant drops it; without it
    // the count read further down would come from a freed object. It is taken before the count is
    // stored, so it is included in held.
    const eng::RefPtr<eng::Animate> watch(first);
    const uint32_t held = first->referenceCount();
    // A setter that released the old action before retaining the new one could destroy it when
    // both are the same, so this case is checked on its own.
    c->setfightEffectAnimate(first);  // the same action again changes nothing
    EXPECT_EQ(first->referenceCount(), held);
    eng::Animate* next = eng::Animate::create(eng::Animation::create({"a.png"}, 0.1f));
    c->setfightEffectAnimate(next);
    EXPECT_EQ(first->referenceCount(), held - 1);  // dropped exactly once
    EXPECT_EQ(c->getfightEffectAnimate(), next);
    h.frame();  // past the pool: the combatant's reference keeps it
    EXPECT_EQ(c->getfightEffectAnimate()->getAnimation()->getImages().size(), 1u);
}

TEST_F(WideFightTest, SetALLScaleScalesEffectsBodyAndTheShadowsSide) {
    const float ux = 2001.0f / 1334, uy = 900.0f / 768;
    struct Case {
        const char* name;
        float special1, special3;
    };
    for (const Case& k : {Case{"Lee", 1.3f, 2.1f}, Case{"Lady", 1.6f, 2.1f}, Case{"Stone", 1.3f, 1.8f}}) {
        SCOPED_TRACE(k.name);
        Character* c = Hero(k.name);
        // Read before the call, because the shadow's expected side is derived from the scale it
        // had, while the other nodes are compared with fixed factors.
        const float shadowX = c->ShadowSprite->getScaleX();
        // Facing left must make the horizontal scales negative and leave the vertical ones
        // positive. For Lee's first special that is -1.3 * 1.5 = -1.95.
        c->setHuongHero(-1);
        c->SetALLScale();
        EXPECT_FLOAT_EQ(c->FightEffectSprite->getScaleX(), -0.8f * ux);
        EXPECT_FLOAT_EQ(c->FightEffectSprite->getScaleY(), 0.8f * uy);
        EXPECT_FLOAT_EQ(c->AoeEffectSprite->getScaleX(), -2.5f * ux);
        EXPECT_FLOAT_EQ(c->Special1Sprite->getScaleX(), -k.special1 * ux);
        EXPECT_FLOAT_EQ(c->Special2Sprite->getScaleY(), 2.4f * uy);
        EXPECT_FLOAT_EQ(c->Special3Sprite->getScaleX(), -k.special3 * ux);
        EXPECT_FLOAT_EQ(c->getScaleX(), -c->getScales() * ux);
        EXPECT_FLOAT_EQ(c->getScaleY(), c->getScales() * uy);
        EXPECT_FLOAT_EQ(c->ShadowSprite->getScaleX(), -shadowX);
        // A second call while still facing left turns the shadow back; everything else holds.
        c->SetALLScale();
        EXPECT_FLOAT_EQ(c->ShadowSprite->getScaleX(), shadowX);
        EXPECT_FLOAT_EQ(c->ShadowSprite->getScaleY(), 0.65f * uy);
        EXPECT_FLOAT_EQ(c->getScaleX(), -c->getScales() * ux);
    }
}

TEST_F(FightTest, SetAllOrderGivesEachNodeItsDepth) {
    struct Case {
        int mode;
        bool enemy;
    };
    // Mode 11 is the last one where the skill effects and an enemy's portrait get a depth, and
    // mode 12 the first where they stay at 0, so the two cases pin both sides of that limit.
    for (const Case& k : {Case{1, false}, Case{1, true}, Case{11, true}, Case{12, true}}) {
        SCOPED_TRACE(testing::Message() << "mode " << k.mode << " enemy " << k.enemy);
        SetMode(k.mode);
        Character* c = k.enemy ? Enemy("Enemy1_HK") : Hero("Lee");
        // The depths are offsets from this base: 501 for the body and its dust, 502 for an enemy's
        // bars, 1501 and 1502 for the hit effect and the hit text, so that these draw over
        // combatants standing further in front.
        c->SetAllOrder(500);
        EXPECT_EQ(c->ShadowSprite->getLocalZOrder(), 0);
        EXPECT_EQ(c->FightEffectSprite->getLocalZOrder(), 1501);
        EXPECT_EQ(c->HitTextLabel->getLocalZOrder(), 1502);
        EXPECT_EQ(c->BuiWalkSprite->getLocalZOrder(), 501);
        EXPECT_EQ(c->BuiRunSprite->getLocalZOrder(), 501);
        EXPECT_EQ(c->HeroSkeleton->getLocalZOrder(), 501);
        EXPECT_EQ(c->getLocalZOrder(), 501);
        const bool story = k.mode < 12;
        EXPECT_EQ(c->AoeEffectSprite->getLocalZOrder(), story ? 504 : 0);
        EXPECT_EQ(c->Special1Sprite->getLocalZOrder(), story ? 501 : 0);
        EXPECT_EQ(c->Special2Sprite->getLocalZOrder(), story ? 502 : 0);
        EXPECT_EQ(c->Special3Sprite->getLocalZOrder(), story ? 503 : 0);
        // Floating bars go with an enemy; a hero's HUD bars keep their place.
        for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->HpBar.get(), c->LostHpBar.get(), c->HpLabel.get()})
            EXPECT_EQ(bar->getLocalZOrder(), k.enemy ? 502 : 0);
        EXPECT_EQ(c->FaceSkeleton->getLocalZOrder(), k.enemy && k.mode <= 11 ? 1501 : 0);
        EXPECT_EQ(c->ComboBar->getLocalZOrder(), 0);
    }
}

TEST(DepthOrderTest, LowerCombatantsDrawInFront) {
    harness::Harness h;  // a 1334 x 768 frame: the centre is at height 384
    struct Case {
        float y;
        int depth, marker;
    };
    // The depth works out as ten per whole unit below the centre, less 830: at 294 that is 90 * 10
    // - 830 = 70. At 194.5 the distance 189.5 counts as 189, giving 1060 and not 1065. The
    // marker's order lies 370 below the depth.
    const Case cases[] = {{294, 70, -300}, {194, 1070, 700}, {194.5f, 1060, 690}, {0, 3010, 2640}};
    for (const Case& k : cases) {
        EXPECT_EQ(Character::DepthOrder(k.y), k.depth) << k.y;
        EXPECT_EQ(Character::MarkerOrder(k.y), k.marker) << k.y;
    }
}

TEST_F(WideFightTest, PlaceAndVisibilityCarryTheShadow) {
    Character* c = Hero("Lee");
    c->SetPostions({300, 200});
    EXPECT_EQ(c->getPosition(), eng::Vec2(300, 200));
    // The shadow sits 45 design units above the given place, here 45 * 1.171875, so it ends at
    // about 252.73. Its horizontal place is the body's own.
    EXPECT_FLOAT_EQ(c->ShadowSprite->getPositionY(), 200 + 45.0f * 900 / 768);
    EXPECT_EQ(c->ShadowSprite->getPositionX(), 300);
    c->SetVisiableHero(false);
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(c->ShadowSprite->isVisible());
    EXPECT_FALSE(c->HeroSkeleton->isVisible());
    // Hiding the combatant leaves its hit point bar on screen.
    EXPECT_TRUE(c->HpBar->isVisible());
    c->SetVisiableHero(true);
    EXPECT_TRUE(c->isVisible() && c->ShadowSprite->isVisible() && c->HeroSkeleton->isVisible());
}

TEST_F(FightTest, PauseHeroFreezesTheBodyAndWhatMovesWithIt) {
    Character* hero = Hero("Lee");
    Character* thrower = Make("Enemy1_HK", {200, -200}, false);
    thrower->setIsThrower(true);
    // InitThrow comes between making and placing, so that the sprites it creates exist by the time
    // Place puts the combatant's nodes on the stage.
    thrower->InitThrow("HK");
    Place(thrower);
    for (Character* c : {hero, thrower}) {
        c->PauseHero();
        EXPECT_TRUE(c->isPaused());
        EXPECT_TRUE(c->ShadowSprite->isPaused());
        EXPECT_TRUE(c->FightEffectSprite->isPaused());
        EXPECT_TRUE(c->HeroSkeleton->isPaused());
        EXPECT_TRUE(c->FaceSkeleton->isPaused());
        EXPECT_FALSE(c->HpBar->isPaused());
    }
    EXPECT_TRUE(thrower->TargetBoomSprite->isPaused());
    EXPECT_TRUE(thrower->BoomSprite->isPaused());
    EXPECT_TRUE(thrower->SpecialItemSprite->isPaused());
    EXPECT_TRUE(thrower->SpecialHeroSprite->isPaused());

    // A paused body's timed moves wait.
    const eng::Vec2 at = hero->getPosition();
    // The move is asked for while the body is paused. It must be kept and not lost: nothing
    // happens for 20 frames, and after the resume the full 50 units are covered.
    hero->MoveEffectHero(0.1f, 50, 0);
    Frames(20);
    EXPECT_EQ(hero->getPosition(), at);
    for (Character* c : {hero, thrower}) {
        c->ResumeHero();
        EXPECT_FALSE(c->isPaused() || c->ShadowSprite->isPaused() || c->HeroSkeleton->isPaused() ||
                     c->FaceSkeleton->isPaused());
    }
    EXPECT_FALSE(thrower->TargetBoomSprite->isPaused() || thrower->BoomSprite->isPaused() ||
                 thrower->SpecialItemSprite->isPaused() || thrower->SpecialHeroSprite->isPaused());
    Frames(10);
    EXPECT_EQ(hero->getPositionX(), at.x + 50);
}

// From mode 1 to mode 12 the body's pause is the same, but here the portrait keeps running.
TEST_F(FightTest, PauseHeroLeavesTheEventModesPortraitAlone) {
    SetMode(12);
    Character* c = Hero("Lee");
    c->PauseHero();
    EXPECT_TRUE(c->HeroSkeleton->isPaused());
    EXPECT_FALSE(c->FaceSkeleton->isPaused());
}

TEST_F(FightTest, DeleteHeroTakesOutTheNodesOfItsModeAndSide) {
    struct Case {
        int mode;
        bool enemy;
    };
    for (const Case& k : {Case{1, true}, Case{11, false}, Case{12, true}, Case{13, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << k.mode << " enemy " << k.enemy);
        SetMode(k.mode);
        // The test holds its own reference because DeleteHero takes the combatant off its parent,
        // and the checks below still read its members.
        eng::RefPtr<Character> c = k.enemy ? Enemy("Enemy1_HK") : Hero("Lee");
        c->DeleteHero();
        EXPECT_EQ(c->getParent(), nullptr);
        EXPECT_EQ(c->HeroSkeleton->getParent(), nullptr);
        for (eng::Node* gone : Nodes{c->ShadowSprite.get(), c->FightEffectSprite.get(), c->HitTextLabel.get(),
                                     c->BuiWalkSprite.get(), c->BuiRunSprite.get()})
            EXPECT_EQ(gone->getParent(), nullptr) << gone->getName();
        // The skill effects leave the stage up to mode 11 and stay from mode 12 on. The bars
        // depend on the side alone, and the portrait goes only when both hold: an enemy, in a mode
        // up to 11.
        const bool story = k.mode <= 11;
        for (eng::Node* effect : Nodes{c->AoeEffectSprite.get(), c->Special1Sprite.get(), c->Special2Sprite.get(),
                                       c->Special3Sprite.get()})
            EXPECT_EQ(effect->getParent(), story ? nullptr : stage) << effect->getName();
        for (eng::Node* bar : Nodes{c->HpBarBack.get(), c->HpBar.get(), c->LostHpBar.get(), c->HpLabel.get()})
            EXPECT_EQ(bar->getParent(), k.enemy ? nullptr : stage) << bar->getName();
        EXPECT_EQ(c->FaceSkeleton->getParent(), k.enemy && story ? nullptr : stage);
        // The HUD frame and meter stay with the layer in every case.
        EXPECT_EQ(c->AvatarBarSprite->getParent(), stage);
        EXPECT_EQ(c->ComboBar->getParent(), stage);
    }
}

TEST_F(FightTest, LeavingTheSceneTakesTheBodyOff) {
    // Removal would otherwise be free to destroy the combatant, and the body skeleton could not be
    // checked afterwards.
    eng::RefPtr<Character> c = Hero("Lee");
    c->removeFromParent();
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(c->HeroSkeleton->getParent(), nullptr);
}

}  // namespace
