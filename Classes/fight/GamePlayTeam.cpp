// The player's side of the fight (one hero, the pair, the hero with the escorted person) and the
// making of every combatant: where each kind starts and faces, its nodes on the fight's layer,
// its HUD slot, flags, AI, combo length and list.
#include <functional>
#include <initializer_list>

#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/SkeletonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "rules/StagePatterns.h"
#include "save/DatabaseSeed.h"

namespace {

// Turns data rows into combatants that are already placed and configured. GetDataHero chooses the
// rows for the mode and passes each to InitCharacter, which has MakeCharacter build the combatant
// and FileCharacter put it in a list. MakeCharacter runs in a fixed order: the start point and
// facing come first, then the nodes join the tree, the follower sprites are placed from the
// character's position, and the hero or enemy setup comes last. The skill buttons are dressed
// after that, because their pictures come from the Heroes list filled along the way.
eng::Vec2 PointOf(StagePatterns::Offset offset) { return DesignLayout::Current().FromCentre(offset.x, offset.y); }

}  // namespace

// ---- the player's side

DataHero GamePlay::FallbackHero() const {
    // Lee's starting row: every new game has it, and it needs nothing the database holds.
    return DatabaseSeed::Heroes().front();
}

// Picks the rows by mode and ends by dressing the skill buttons. Slot 0 is the main hero; slot 1
// is the second of the pair or the escorted person.
void GamePlay::GetDataHero() {
    // Every row of that name takes part, as the table lists them; when the side is still empty
    // after them, Lee's starting row stands in.
    auto join = [this](const std::string& name, const std::function<void(const DataHero&)>& take) {
        for (const DataHero& row : ListDataHero)
            if (row.HeroName == name) take(row);
        // The test is on the list, not on whether this name matched. A second name without a row
        // therefore adds nobody once slot 0 is filled, while a first name without a row brings in
        // the fallback.
        if (Heroes.empty()) take(FallbackHero());
    };
    // The inner lambda copies index, since it is called after slot itself has returned.
    auto slot = [this](int index) {
        return [this, index](const DataHero& row) { InitCharacter(index, row, true, false, false); };
    };
    switch (ModeGame) {
        case ModeQuest3:
        case ModeQuest4: {
            // The sizes are checked before indexing, so a list with one name or none still gives
            // two strings to look up.
            const std::string first = ListData2Player.size() > 0 ? ListData2Player[0] : std::string();
            const std::string second = ListData2Player.size() > 1 ? ListData2Player[1] : std::string();
            join(first, slot(0));
            // The empty slot of the pair ("Hero") matches no row: a side of one.
            join(second, slot(1));
            break;
        }
        case ModeCarRun:
            // The hero drives: no combatant on the player's side, and no skill buttons to dress.
            InitHeroCar();
            return;
        case ModeQuest5:
            // Both members are made in one step because the escorted person's strength is derived
            // from the hero's row. If the fallback row stands in, the escort is derived from that
            // row.
            join(LastHero, [this](const DataHero& row) {
                InitCharacter(0, row, true, false, false);
                InitCharacter(1, GetDataVip(row), true, false, false);
            });
            break;
        default:
            join(LastHero, slot(0));
            break;
    }
    DressSkillButtons();
}

// Builds a row that is in no table: attack and defence follow the hero, health follows the map,
// and critical values are zero. SetUpHero recognises the escort by ID 99 together with a slot
// other than 0, so keep the two in step.
DataHero GamePlay::GetDataVip(const DataHero& hero) {
    DataHero vip;
    vip.ID = 99;
    vip.HeroName = eng::Engine::get().random().rangeInt(0, 1) == 1 ? "Spy" : "Women";
    vip.HeroStar = 1;
    vip.HeroLv = 1;
    vip.Atk = hero.Atk;
    vip.Def = hero.Def;
    // Health rises in steps of eleven maps: map 11 gives 2500, map 12 gives 4000, and map 45 or
    // later gives 10000.
    vip.Hp = LastMap <= 11 ? 2500 : LastMap <= 22 ? 4000 : LastMap <= 33 ? 6500 : LastMap <= 44 ? 8000 : 10000;
    vip.Crit = 0;
    vip.AtkAdd = hero.AtkAdd;
    // The escort gets a sixth of the hero's base defence on top of the hero's bonus: Def 60 and
    // DefAdd 5 give 15.
    vip.DefAdd = hero.DefAdd + hero.Def / 6;
    vip.HpAdd = hero.HpAdd;
    vip.CritAdd = 0;
    return vip;
}

// Takes the pictures from the controlled hero. An IndexHero past the end falls back to slot 0, and
// so does a negative one, which becomes a huge number in the cast. The empty check has to come
// first because slot 0 must exist for that.
void GamePlay::DressSkillButtons() {
    if (Heroes.empty()) return;
    const size_t index = static_cast<size_t>(IndexHero) < Heroes.size() ? static_cast<size_t>(IndexHero) : 0;
    const Character* hero = Heroes[index].get();
    const std::string area = hero->GetImageSkillAoe();
    SpecButton->loadTextures(area, area);
    const std::string combo = ModeGame == ModeBeatBox ? hero->GetImageSkill3() : hero->GetImageSkill1();
    // All three states share one picture, so the button does not change its image when pressed or
    // disabled.
    ComboButton->setNormalImage(combo);
    ComboButton->setDisabledImage(combo);
    ComboButton->setSelectedImage(combo);
}

eng::Vec2 GamePlay::GetStartPointHero(int index, bool) const { return PointOf(StagePatterns::HeroStart(index)); }

eng::Vec2 GamePlay::GetRunPointHero(int index, bool) const { return PointOf(StagePatterns::HeroRun(index)); }

// ---- every combatant

void GamePlay::AddCharacterNodes(eng::Node* stage, eng::Node* ground, Character* c) {
    // Nodes are split between two parents: bars, face, labels and effects go to the stage; shadow,
    // dust and the character itself go to the ground. When the ground is the scrolling panel, the
    // second group moves with it while the first stays on the layer. The order of 0 is
    // provisional, as the setup methods call SetAllOrder later.
    for (eng::Node* node : std::initializer_list<eng::Node*>{
             c->AvatarBarSprite.get(), c->AvatarEffectSprite.get(), c->HpBarBack.get(), c->LostHpBar.get(),
             c->HpBar.get(), c->ComboBarBack.get(), c->ComboBar.get(), c->HpLabel.get()})
        stage->addChild(node, 0);
    for (eng::Node* node : {c->ShadowSprite.get(), c->BuiWalkSprite.get(), c->BuiRunSprite.get()})
        ground->addChild(node, 0);
    for (eng::Node* node : std::initializer_list<eng::Node*>{
             c->AoeEffectSprite.get(), c->Special1Sprite.get(), c->Special2Sprite.get(), c->Special3Sprite.get(),
             c->FightEffectSprite.get(), c->HitTextLabel.get(), c->FaceSkeleton.get()})
        stage->addChild(node, 0);
    ground->addChild(c, 0);
}

// Returns the start point and writes the facing through the pointer, which must not be null.
// Heroes and the boss return early and so skip the off-screen shift at the end, which applies to
// specials and ordinary enemies.
eng::Vec2 GamePlay::StartPointOf(int index, bool isHero, bool isSpecial, bool isBoss, int* facing) const {
    const DesignLayout layout = DesignLayout::Current();
    *facing = FacingRight;
    if (isHero) {
        eng::Vec2 point = GetStartPointHero(index, false);
        // In this mode the heroes share one height, 70 units below the centre; x still depends on
        // the slot.
        if (ModeGame == ModeBeatRun) point.y = layout.FromCentre(0, -70).y;
        return point;
    }
    eng::Vec2 point;
    if (isSpecial) {
        // The mode is tested before the boss round, so the two special modes keep their own
        // line-up whatever IsBossRound says. In a boss round the number of specials decides: 7 and
        // 11 have their own lines, and other counts use Alternate.
        StagePatterns::SpecialLine line = StagePatterns::SpecialLine::StoryPair;
        if (ModeGame == ModeBeatBox) line = StagePatterns::SpecialLine::Seven;
        else if (ModeGame == ModeNinja) line = StagePatterns::SpecialLine::Eleven;
        else if (IsBossRound)
            line = CountSpecial == 7    ? StagePatterns::SpecialLine::Seven
                   : CountSpecial == 11 ? StagePatterns::SpecialLine::Eleven
                                        : StagePatterns::SpecialLine::Alternate;
        const StagePatterns::Start start = StagePatterns::SpecialStart(line, index);
        point = PointOf(start.at);
        *facing = start.facing;
    } else if (isBoss) {
        *facing = FacingLeft;
        // The boss is returned exactly where the pattern puts it, without the shift below.
        return PointOf(StagePatterns::BossStart());
    } else {
        // The dividing line lies 50 units left of centre, not at the centre. An enemy at -60 faces
        // right and is then moved out to -1060; one at -50 or at 0 faces left and is moved 1000
        // units to the right.
        point = GetPostionEnemy(index);
        *facing = point.x < layout.FromCentre(-50, 0).x ? FacingRight : FacingLeft;
    }
    // Every enemy comes in from off screen on its own side.
    point.x += layout.ScaleX(1000) * static_cast<float>(-*facing);
    return point;
}

// Reads the character's own position, so it must run after creation has set the start point.
void GamePlay::PlaceFollowers(Character* c) {
    const DesignLayout layout = DesignLayout::Current();
    const eng::Vec2 at = c->getPosition();
    c->HitTextLabel->setPosition(at.x, at.y + layout.ScaleY(45));
    c->HitTextLabel->setScale(0);  // until a hit shows it
    // The shadow stands 50 units above the character's position. RunToPoint in the tutorial code
    // uses the same offset when it moves the two separately, so change both together.
    c->ShadowSprite->setPosition(at.x, at.y + layout.ScaleY(50));
    for (eng::Sprite* dust : {c->BuiWalkSprite.get(), c->BuiRunSprite.get()})
        dust->setPosition(at.x - layout.ScaleX(70), at.y + layout.ScaleY(50));
}

// Places the health bars above an enemy, 130 units up and 10 units towards the side it faces. The
// three bars share one point so that they overlap, and they start fully transparent.
void GamePlay::FloatBars(Character* c, int facing) {
    const DesignLayout layout = DesignLayout::Current();
    const eng::Vec2 at = c->getPosition();
    layout.SetScale(c->HpLabel.get(), 0.3f, 0.25f);
    for (eng::Node* bar : std::initializer_list<eng::Node*>{c->HpBarBack.get(), c->LostHpBar.get(), c->HpBar.get()}) {
        bar->setOpacity(0);
        layout.SetScale(bar, 0.35f, 0.42f);
        bar->setPosition(at.x + layout.ScaleX(10) * static_cast<float>(facing), at.y + layout.ScaleY(130));
    }
}

// The row is taken by value, so the caller's copy is untouched. If no character could be made,
// nothing is filed.
void GamePlay::InitCharacter(int index, DataHero record, bool isHero, bool isSpecial, bool isBoss) {
    if (Character* c = MakeCharacter(index, record, isHero, isSpecial, isBoss)) FileCharacter(c, isHero);
}

// Builds and configures a combatant without adding it to any list, which is left to InitCharacter.
// It returns null, with no nodes added, when creation fails. The returned pointer passes no
// ownership to the caller.
Character* GamePlay::MakeCharacter(int index, const DataHero& record, bool isHero, bool isSpecial, bool isBoss) {
    int facing = FacingRight;
    const eng::Vec2 start = StartPointOf(index, isHero, isSpecial, isBoss, &facing);
    Character* c = Character::createCharacter(record, start, isHero);
    if (!c) return nullptr;
    c->ModeGame = ModeGame;  // the fight's reading of the hand-off keys (0 is mode 1 and map 1)
    c->LastMap = LastMap;

    // Mode 13 puts its enemies and their ground nodes into the scrolling panel.
    const bool scrolls = !isHero && ModeGame == ModeBeatBox;
    AddCharacterNodes(this, scrolls ? ScrollPanel.get() : this, c);
    if (scrolls) {
        c->setVelocity({0, 0});
        c->setMoveX(0);
        c->setMoveY(0);
    }
    PlaceFollowers(c);

    if (isHero) SetUpHero(c, index, record);
    else SetUpEnemy(c, index, record, isSpecial, isBoss, facing);
    return c;  // the layer holds it
}

// Lays out the HUD block for the slot and then sets the fight values. Slot 0 gets the large block
// at 1.1, other slots the small one at 0.8.
void GamePlay::SetUpHero(Character* c, int index, const DataHero& record) {
    const DesignLayout layout = DesignLayout::Current();
    c->FaceSkeleton->setPosition(GetLocalIcon(index));
    c->AvatarBarSprite->setPosition(GetLocalBar(index));
    c->HpBarBack->setPosition(GetLocalProgress(index));
    // Both fills copy the position of the back, so moving the back's slot point moves the whole
    // bar.
    c->LostHpBar->setPosition(c->HpBarBack->getPosition());
    c->HpBar->setPosition(c->HpBarBack->getPosition());
    c->HpLabel->setPosition(GetLocalLabel(index));
    c->ComboBarBack->setPosition(GetLocalComboProg(index));
    c->ComboBar->setPosition(c->ComboBarBack->getPosition());
    c->AvatarEffectSprite->setPosition(PointOf(StagePatterns::HudFlash(index)));

    const bool mainSlot = index == 0;
    const float block = mainSlot ? 1.1f : 0.8f;
    for (eng::Node* node : std::initializer_list<eng::Node*>{c->AvatarBarSprite.get(), c->AvatarEffectSprite.get(),
                                                             c->HpBarBack.get(), c->LostHpBar.get(), c->HpBar.get()})
        layout.SetScale(node, block, block);
    if (mainSlot) layout.SetScale(c->HpLabel.get(), 1.1f, 0.9f);
    else layout.SetScale(c->HpLabel.get(), 0.75f, 0.7f);
    const float meter = mainSlot ? 1.0f : 0.8f;
    layout.SetScale(c->ComboBarBack.get(), meter, meter);
    layout.SetScale(c->ComboBar.get(), meter, meter);

    const std::string& name = record.HeroName;
    // Both conditions are needed: a row with ID 99 in slot 0 is treated as an ordinary main hero.
    const bool vip = !mainSlot && record.ID == 99;
    if (vip) {
        c->setIsVip(true);
        // "Spy" matches neither name and takes the last value, 0.21 here and 0.39 for the face
        // below; "Women" takes 0.235 and 0.41.
        c->setScales(name == "Women" ? 0.235f : name == "Girl" ? 0.24f : 0.21f);
    }
    float face = 0;
    if (mainSlot) face = name == "Stone" ? 0.38f : name == "Fuji" ? 0.42f : 0.36f;
    else if (vip) face = name == "Women" ? 0.41f : name == "Girl" ? 0.35f : 0.39f;
    else face = name == "Stone" ? 0.3f : name == "Fuji" ? 0.36f : 0.28f;
    layout.SetScale(c->FaceSkeleton.get(), face, face);

    if (mainSlot) {
        if (ModeGame == ModeBeatRun) {
            // The hero's own landing marker for the aimed crate throws.
            c->TargetBoomSprite = eng::Sprite::create("TargetBoom.png");
            c->TargetBoomSprite->setName("TargetBoomSprite");
            c->TargetBoomSprite->setVisible(false);
            layout.SetScale(c->TargetBoomSprite.get(), 2, 2);
            addChild(c->TargetBoomSprite.get(), 1000);
            c->SetAllOrder(1);
        } else {
            c->SetAllOrder(100);
        }
    } else {
        // Slot 1 gets order 301, against 100 for the main hero, or 1 in the mode with the landing
        // marker.
        c->SetAllOrder(index + 300);
    }
    c->AvatarEffectSprite->setOpacity(0);
    c->setIndexAttack(AttackFree);
    c->SetALLScale();
    c->setDefRate(4);
    c->setIsMoveBar(false);
    c->setIsEnemies(false);
    c->SetAI(SetAIMode(record.HeroStar, true), true);
    if (ModeGame == ModeCarDodge) c->setSpeed(4);
    const int level = record.HeroLv;
    // Levels 0 to 6 allow a combo of 4, levels 7 to 11 a combo of 5, and any other value gives 6.
    c->setMaxCombo(level >= 0 && level <= 6 ? 4 : level >= 7 && level <= 11 ? 5 : 6);
}

// Sets what enemies share, then branches by role. The special flag is tested first, so it wins if
// both flags are set. The boss mark is cleared up front and set again in the boss branch alone.
void GamePlay::SetUpEnemy(Character* c, int index, const DataHero& record, bool isSpecial, bool isBoss, int facing) {
    c->setHuongHero(facing);
    c->SetAllOrder(index);
    c->setIsEnemies(true);
    c->setIsMoveBar(true);
    c->setIsBoss(false);
    // An enemy's special meter is never placed or shown either: hidden, it stays out of the corner.
    for (eng::Node* node : std::initializer_list<eng::Node*>{c->HpLabel.get(), c->FaceSkeleton.get(),
                                                             c->AvatarBarSprite.get(), c->AvatarEffectSprite.get(),
                                                             c->ComboBarBack.get(), c->ComboBar.get()})
        node->setVisible(false);
    FloatBars(c, facing);

    if (isSpecial) {
        SetUpSpecial(c, index, facing);
    } else if (isBoss) {
        c->setIsLive(false);  // it waits for the boss intro
        c->setIsBoss(true);
        c->SetAI(SetAIMode(record.HeroStar, false), true);
        c->setScales(0.172f);
        c->setIndexAttack(AttackNever);
        c->setMaxCombo(6);
        // The stun sprite is optional, so it is attached only when the character has one.
        if (c->StunSprite) addChild(c->StunSprite.get(), 0);
    } else {
        // The first half of the wave fights at once; the second waits off stage.
        c->setIsLive(index < CountEnemy / 2);
        c->setIndexAttack(AttackFree);
        c->SetAI(SetAIMode(record.HeroStar, false), false);
        AddCrashLook(c);
        c->setMaxCombo(SetMaxCombo(index));
    }
    // Comes after the role branches because two of them choose a scale with setScales first.
    c->SetALLScale();
    c->setDefRate(4);
    c->setheroActionState(StateBeaten);  // waiting off stage
}

// Handles three cases: modes above 10, boss rounds, and ordinary story waves. Each decides who is
// live, the ninja and jumper flags, the AI and the combo length. The flags must be final before
// the choice between flash and throw further down.
void GamePlay::SetUpSpecial(Character* c, int index, int facing) {
    const DesignLayout layout = DesignLayout::Current();
    std::string ai;
    // In these modes all specials are live at once and use the "Normal" AI instead of one chosen
    // by stars.
    if (ModeGame > 10) {
        c->setIsLive(true);
        if (ModeGame == ModeNinja) {
            c->setIsNinja(true);
            c->setIsJumper(true);
        }
        ai = "Normal";
        c->setMaxCombo(6);
    } else if (IsBossRound) {
        c->setIsLive(false);
        // Staggers the first attacks: index 0 gets 0, index 1 gets 0.5 and index 3 gets 1.5.
        c->setTimeNextAttack(static_cast<float>(index) * 0.5f);
        // Maps 12 to 22 make a jumper without the ninja flag, so such an enemy still gets
        // InitThrow below. Maps 34 to 44 set both flags and lead to InitFlash.
        if (LastMap >= 12 && LastMap <= 22) c->setIsJumper(true);
        if (LastMap >= 34 && LastMap <= 44) {
            c->setIsNinja(true);
            c->setIsJumper(true);
        }
        ai = SetAIMode(c->getHero().HeroStar, false);
        c->setMaxCombo(4);
    } else {
        // The comparison includes the middle index: with four specials, 0, 1 and 2 start live.
        // Ordinary enemies use a strict comparison, so four of them start with 0 and 1.
        c->setIsLive(index <= CountSpecial / 2);
        if (LastMap >= 34 && LastMap <= 44) {
            c->setIsNinja(true);
            c->setIsJumper(true);
        }
        ai = SetAIMode(c->getHero().HeroStar, false);
        c->setMaxCombo(SetMaxCombo(index));
    }
    // The deck is dealt before the thrower flag is set, so it keeps the special finishers a
    // thrower's own deck would leave out.
    c->SetAI(ai, false);
    c->setIsThrower(true);
    c->InitCrash();
    if (c->getIsNinja() && c->getIsJumper()) c->InitFlash();
    else c->InitThrow(SagaCode());

    // In the arena the pose and the marker scroll with the ground, the projectile and the blast
    // with the overhead panel.
    const bool arena = ModeGame == ModeBeatBox;
    eng::Node* ground = arena ? ScrollPanel.get() : this;
    eng::Node* top = arena ? ScrollPanelTop.get() : this;
    // The pose takes the order the enemy has at this moment. SetUpEnemy calls SetAllOrder before
    // this method, and that sequence has to stay.
    ground->addChild(c->SpecialHeroSprite.get(), c->getLocalZOrder());
    ground->addChild(c->TargetBoomSprite.get(), 1000);
    top->addChild(c->SpecialItemSprite.get(), 9999);
    top->addChild(c->BoomSprite.get(), 1000);
    // The crash sprites go on the layer itself in every mode, the arena included.
    addChild(c->CrashHeroSprite.get(), 9999);
    addChild(c->CrashEffectSprite.get(), 9999);

    // The sign of the facing mirrors the pose horizontally, while the height stays positive.
    c->SpecialHeroSprite->setScale(layout.ScaleX(0.885f) * static_cast<float>(facing), layout.ScaleY(0.885f));
    layout.SetScale(c->TargetBoomSprite.get(), 1, 1);
    layout.SetScale(c->BoomSprite.get(), 2, 2);
    for (eng::Node* node : std::initializer_list<eng::Node*>{c->SpecialItemSprite.get(), c->CrashEffectSprite.get(),
                                                             c->CrashHeroSprite.get()})
        layout.SetScale(node, 1, 1);
    for (eng::Node* node : std::initializer_list<eng::Node*>{c->CrashHeroSprite.get(), c->CrashEffectSprite.get(),
                                                             c->SpecialHeroSprite.get()})
        node->setPosition(c->getPosition());
    c->setScales(c->getHero().HeroName == "Enemy1_LV" ? 0.172f : 0.152f);
    c->setIndexAttack(AttackFree);
}

// InitCrash comes first because the two sprites are attached straight after it.
void GamePlay::AddCrashLook(Character* c) {
    const DesignLayout layout = DesignLayout::Current();
    c->InitCrash();
    for (eng::Sprite* sprite : {c->CrashHeroSprite.get(), c->CrashEffectSprite.get()}) {
        addChild(sprite, 9999);
        layout.SetScale(sprite, 1, 1);
    }
    c->CrashHeroSprite->setPosition(c->getPosition());
}

// The name is built from the size before the append, so the number in it is the character's own
// index. Swapping the two lines would shift every name by one.
void GamePlay::AppendNamed(std::vector<eng::RefPtr<Character>>& list, const char* listName, Character* c) {
    c->setName(eng::NodeNames::indexed(listName, list.size()));
    list.emplace_back(c);
}

// In the ninja mode all enemies go to their own list and Enemies is left alone; heroes go to
// Heroes in any mode.
void GamePlay::FileCharacter(Character* c, bool isHero) {
    // Whatever a row is named, it fights: only the intro makes its own hostage and boss.
    if (isHero) {
        AppendNamed(Heroes, "Heroes", c);
    } else if (ModeGame == ModeNinja) {
        AppendNamed(EnemiesNinja, "EnemiesNinja", c);
    } else {
        AppendNamed(Enemies, "Enemies", c);
    }
}
