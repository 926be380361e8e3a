// The enemies of a fight: the records of wave enemies and of the boss, the story waves by map,
// difficulty and wave, the event set-ups of modes 11 to 15 and their runner lanes.
#include <optional>

#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "rules/StagePatterns.h"
#include "rules/WaveRules.h"

namespace {

// The closure draws from the engine's one shared generator, held by reference, so every call moves
// on the same sequence that the lane types are drawn from.
RangeDraw SharedDraw() {
    eng::Random& random = eng::Engine::get().random();
    return [&random](int lo, int hi) { return random.rangeInt(lo, hi); };
}

}  // namespace

// ---- records

int GamePlay::GetLevelMap() const { return WaveRules::LevelMap(LastMap); }

int GamePlay::SetEnemyStar(int level) const { return WaveRules::EnemyStar(level); }

std::string GamePlay::SetAIMode(int tier, bool strong) const { return WaveRules::AIMode(tier, strong); }

// A slot outside EnemyTypes is passed on as type 0, while GetNewDataEnemy falls back to type 1 for
// the same slot. In modes above 10 the list is empty, so each slot takes this path.
int GamePlay::SetMaxCombo(int slot) const {
    const bool inList = slot >= 0 && static_cast<size_t>(slot) < EnemyTypes.size();
    return WaveRules::MaxCombo(inList ? EnemyTypes[static_cast<size_t>(slot)] : 0);
}

// Builds the record for one slot from the current map, level and round. Specials alternate between
// places 0 and 1; the others are split into two halves that each count their places from 0. With
// CountEnemy 5, half is 2: slots 0 and 1 get places 0 and 1, and slots 2, 3 and 4 get places 0, 1
// and 2.
DataHero GamePlay::GetNewDataEnemy(int slot, bool special) {
    const std::string saga = SagaCode();
    const bool tutorial = Tutorial > 0;
    if (special) {
        // Numbered after the enemies already made in this wave.
        const int id = static_cast<int>(Enemies.size()) + 2;
        return WaveRules::WaveEnemy(LastMap, GameLevel, Round, WaveRules::SpecialName(slot, saga), id, slot % 2,
                                    tutorial);
    }
    const int half = CountEnemy / 2;
    const int place = slot < half ? slot : slot - half;
    const bool inList = slot >= 0 && static_cast<size_t>(slot) < EnemyTypes.size();
    const int type = inList ? EnemyTypes[static_cast<size_t>(slot)] : 1;
    return WaveRules::WaveEnemy(LastMap, GameLevel, Round, WaveRules::EnemyName(type, saga), slot + 1, place, tutorial);
}

DataHero GamePlay::GetNewDataBoss() { return WaveRules::BossRecord(LastMap, GameLevel, SagaCode()); }

// The pattern is picked by CountEnemy as well as by index, so the count has to be set before a
// position is asked for.
eng::Vec2 GamePlay::GetPostionEnemy(int index) const {
    const std::optional<StagePatterns::Offset> slot = StagePatterns::EnemySlot(CountEnemy, index);
    if (!slot) return {0, 0};  // beyond the pattern: the frame's origin itself
    return DesignLayout::Current().FromCentre(slot->x, slot->y);
}

// ---- waves

void GamePlay::GetDataEnemy() {
    // Cleared ahead of the event branch too, so an event never sees the types of an earlier story
    // wave.
    EnemyTypes.clear();
    if (ModeGame > 10) {
        GetDataEvent();
        return;
    }
    const WaveRules::WaveSize size = WaveRules::StoryWave(LastMap, GameLevel, Round);
    CountEnemy = size.Enemies;
    // A wave without specials or cars leaves its count as it is (0 before the boss round).
    if (size.Specials > 0) CountSpecial = size.Specials;
    if (size.Cars > 0) CountCars = size.Cars;
    // Filled before the loops below, because GetNewDataEnemy looks up each slot's type here.
    EnemyTypes = WaveRules::StoryTypes(LastMap, Round, CountEnemy);
    if (ModeGame == ModeQuest5) CountCars = 0;  // the escort has no traffic

    for (int i = 0; i < CountEnemy; ++i) InitCharacter(i, GetNewDataEnemy(i, false), false, false, false);
    // Specials come after the plain enemies because their ids start from the size of Enemies.
    for (int j = 0; j < CountSpecial; ++j) InitCharacter(j, GetNewDataEnemy(j, true), false, true, false);
    if (CountCars > 0) InitCar();
    if (CountBoxes > 0) InitBoxes();
}

void GamePlay::GetDataEvent() {
    // Settled before anything is made, since the records of the specials take GameLevel.
    GameLevel = WaveRules::EventLevel(ModeGame, GameLevel);
    // CountSpecial is read when the lambda is called, not here, so each case sets it first.
    auto makeSpecials = [this] {
        for (int j = 0; j < CountSpecial; ++j) InitCharacter(j, GetNewDataEnemy(j, true), false, true, false);
    };
    switch (ModeGame) {
        case ModeCarDodge:
            CountCars = 10;
            InitCar();
            CountCoins = 0;
            break;
        case ModeBeatRun:
            CountPoints = 0;
            CountBoxes = 50;
            // This is the number of runners in one lane: MakeRunnerLanes makes three lanes of 32,
            // 96 in all.
            CountEnemy = 32;
            InitBoxes();
            MakeRunnerLanes(WaveRules::TopRunnerType(ModeGame));
            break;
        case ModeBeatBox: {
            CountCoins = 0;
            CountSpecial = 7;
            CountBoxes = 28;
            InitBoxes();
            // Set before makeSpecials, because Round goes into each special's record.
            Round = 1;
            makeSpecials();
            // The arena reaches 1000 units past the outermost specials.
            const float reach = DesignLayout::Current().ScaleX(1000);
            // The bounds are taken from the first special on the right and the seventh, index 6,
            // on the left. With fewer characters than CountSpecial in the list, they stay as they
            // were.
            if (!Enemies.empty() && static_cast<int>(Enemies.size()) >= CountSpecial) {
                BoundLeft = Enemies[static_cast<size_t>(CountSpecial - 1)]->getPositionX() - reach;
                BoundRight = Enemies[0]->getPositionX() + reach;
            }
            break;
        }
        case ModeNinja:
            CountPoints = 0;
            CountEnemy = 32;
            CountSpecial = 11;
            makeSpecials();
            MakeRunnerLanes(WaveRules::TopRunnerType(ModeGame));
            break;
        case ModeCarRun:
            CountCars = 12;
            InitCar();
            CountEnemy = 32;
            IndexLayout = 15;  // the pattern of the cars sent again, in place of the one just drawn
            MakeRunnerLanes(WaveRules::TopRunnerType(ModeGame));
            break;
        default: break;  // a mode above 15 has no set-up
    }
}

// Fills three lanes with CountEnemy runners each, so the caller sets that count first. Only lanes
// 2 and 3 are emptied here: lane 1 goes into Enemies, which in ModeNinja already holds the
// specials.
void GamePlay::MakeRunnerLanes(int topType) {
    EnemiesLane2.clear();
    EnemiesLane2.shrink_to_fit();
    EnemiesLane3.clear();
    EnemiesLane3.shrink_to_fit();
    CountCoins = 0;
    TimeCarHit = 0;
    eng::Random& random = eng::Engine::get().random();
    // Every type is drawn before any runner is made: lane 1, then 2, then 3.
    std::vector<int> types[3];
    for (std::vector<int>& lane : types)
        for (int i = 0; i < CountEnemy; ++i) lane.push_back(random.rangeInt(1, topType));
    // Lanes are numbered from 1 and the array of types from 0, hence lane - 1.
    for (int lane = 1; lane <= 3; ++lane)
        for (int i = 0; i < CountEnemy; ++i) InitRunEnemy(i, types[lane - 1][static_cast<size_t>(i)], lane);
}

// ---- runners

eng::Vec2 GamePlay::GetPostionRun(int index) {
    // The start rule is handed the random draw, so asking twice for the same index need not give
    // the same place.
    const StagePatterns::Offset start = StagePatterns::RunnerStart(ModeGame, index, SharedDraw());
    return DesignLayout::Current().FromCentre(start.x, start.y);
}

// Makes one runner, adds its parts to the fight, sets its fighting values and puts it in its
// lane's list. If the character can't be created, nothing is added and the lane ends up one
// shorter.
void GamePlay::InitRunEnemy(int index, int type, int lane) {
    const DataHero record = WaveRules::Runner(LastMap, ModeGame, index, type, lane, SagaCode());
    const int facing = ModeGame == ModeCarRun ? FacingRight : FacingLeft;
    Character* c = Character::createCharacter(record, GetPostionRun(index), false);
    if (!c) return;
    // Holds a reference until the function returns, so the character stays alive while it is being
    // set up and listed.
    const eng::RefPtr<Character> keep(c);
    c->ModeGame = ModeGame;
    c->LastMap = LastMap;
    // The shadow, effects, labels and bars become children of the fight, beside the character and
    // not under it, so they have to be placed separately, as PlaceFollowers and FloatBars do
    // below.
    for (eng::Node* node : std::initializer_list<eng::Node*>{
             c->ShadowSprite.get(), c->BuiWalkSprite.get(), c->BuiRunSprite.get(), c->FightEffectSprite.get(),
             c->HitTextLabel.get(), c->HpBarBack.get(), c->LostHpBar.get(), c->HpBar.get(), c->HpLabel.get(), c})
        addChild(node, node->getLocalZOrder());
    // Only ninja runners get their area and special effect sprites added to the fight.
    if (ModeGame == ModeNinja)
        for (eng::Node* node : std::initializer_list<eng::Node*>{c->AoeEffectSprite.get(), c->Special1Sprite.get(),
                                                                 c->Special2Sprite.get(), c->Special3Sprite.get()})
            addChild(node, node->getLocalZOrder());

    c->setHuongHero(facing);
    PlaceFollowers(c);
    c->HpLabel->setVisible(false);
    c->SetAllOrder(Character::DepthOrder(c->getPositionY()));
    c->setIsMoveBar(true);
    FloatBars(c, facing);

    c->setIsLive(true);
    c->setIndexAttack(AttackFree);
    c->setIsEnemies(true);
    // Type 8 is the lane boss, so one can turn up only where topType is at least 8.
    const bool laneBoss = type == 8;
    if (laneBoss) c->setIsBoss(true);
    // The AI knows no "Boss": a lane boss keeps the deck it was made with.
    c->SetAI(laneBoss ? "Boss" : "Normal", false);
    if (c->getIsBoss()) {
        c->setScales(0.172f);
        // Replaces the AttackFree given to every runner above.
        c->setIndexAttack(AttackNever);
        c->setMaxCombo(6);
        c->setDefRate(4);
    } else {
        AddCrashLook(c);
    }
    c->SetALLScale();
    c->setheroActionState(StateBeaten);  // waiting off stage until its lane is let in

    // Any lane number other than the first two ends up in the third list.
    if (lane == Lane1) AppendNamed(Enemies, "Enemies", c);
    else if (lane == Lane2) AppendNamed(EnemiesLane2, "EnemiesLane2", c);
    else AppendNamed(EnemiesLane3, "EnemiesLane3", c);
}
