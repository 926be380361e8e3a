// The fight's props: the traffic cars, the crates and the player's car of mode 15, the intro's
// car, and the patterns they (and mode 11's coin bags) are laid out by.
#include <cmath>

#include "engine/Engine.h"
#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/NodeNames.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "fight/GamePlay.h"
#include "kit/DesignLayout.h"
#include "rules/StagePatterns.h"

namespace {

// A pattern's point: its x an offset across (the caller adds its own base), its y a height on
// the stage.
eng::Vec2 PatternPoint(StagePatterns::Offset offset) {
    const DesignLayout layout = DesignLayout::Current();
    return {layout.ScaleX(offset.x), layout.FromCentre(0, offset.y).y};
}

int UniformInt(int lo, int hi) { return eng::Engine::get().random().rangeInt(lo, hi); }

// The crate art of a saga.
int CrateType(const std::string& saga) {
    if (saga == "HK") return BoxHK;
    if (saga == "LV") return BoxLV;
    if (saga == "NY") return BoxNY;
    if (saga == "NV") return BoxNV;
    return BoxCC;
}

// A car's record: every car is of art 1 and parked when made.
Box CarRecord(int id, const std::string& code, float hp, int facing) {
    Box record;
    record.Id = id;
    record.Name = code;
    record.Hp = hp;
    record.Type = 1;
    record.Huong = facing;
    record.Active = CarParked;
    return record;
}

// Story crates stand up to 500 units either side of the centre, between the enemies' two rows,
// and no nearer than 140 units to another; a point is drawn again at most this many times, then
// the last one drawn is taken, so the set-up always ends however many crates there are.
constexpr int kCrateRedraws = 20;
constexpr float kCrateSpacing = 140;

}  // namespace

// ---- patterns

eng::Vec2 GamePlay::GetPostionCar(int layout, int index) {
    return PatternPoint(StagePatterns::CarPattern(layout, index, UniformInt));
}

eng::Vec2 GamePlay::GetPostionBox(int layout, int slot) const {
    return PatternPoint(StagePatterns::BoxPattern(layout, slot));
}

eng::Vec2 GamePlay::GetPostionBag(int layout, int index) const {
    return PatternPoint(StagePatterns::BagPattern(layout, index));
}

bool GamePlay::FindCarPostion(float y, int index) const {
    const float band = DesignLayout::Current().ScaleY(30);
    for (size_t i = 0; i < ListCars.size(); ++i) {
        const float carY = ListCars[i]->getPositionY();
        if (static_cast<int>(i) != index && carY >= y - band && carY <= y + band) return true;
    }
    return false;
}

bool GamePlay::CheckBoxPostion(eng::Vec2 point) const {
    const float reach = DesignLayout::Current().ScaleX(kCrateSpacing);
    for (const auto& crate : ListBoxes) {
        const eng::Vec2 d = crate->getPosition() - point;
        if (std::sqrt(d.x * d.x + d.y * d.y) < reach) return true;
    }
    return false;
}

// ---- nodes on the layer

void GamePlay::AddBoxNodes(eng::Node* stage, Boxes* crate) {
    for (eng::Node* node : std::initializer_list<eng::Node*>{crate, crate->SmokeSprite.get(), crate->CoinBagSprite.get(),
                                                             crate->CoinLabel.get(), crate->ExplosionSprite.get()})
        stage->addChild(node, 7);
}

int GamePlay::CarOrder(float y) {
    const DesignLayout layout = DesignLayout::Current();
    return 10 * static_cast<int>(layout.Centre().y - layout.ScaleY(90) - y - layout.ScaleY(3));
}

void GamePlay::AddCarNodes(eng::Node* stage, Cars* car, int z) {
    stage->addChild(car, z);
    stage->addChild(car->DustSprite.get(), z - 1);
    stage->addChild(car->ExplosionSprite.get(), z + 1);
    stage->addChild(car->ShadowSprite.get(), z - 1);
}

// ---- traffic

Cars* GamePlay::MakeCar(const Box& record, const std::string& name) const {
    Cars* car = Cars::CreateCars(record);
    if (!car) return nullptr;
    car->ModeGame = ModeGame;  // the fight's reading of the hand-off keys (0 is mode 1)
    car->setName(name);
    return car;
}

void GamePlay::InitCar() {
    const DesignLayout layout = DesignLayout::Current();
    // The cars of an earlier wave stay on the layer, no longer in the list.
    ListCars.clear();
    IndexLayout = UniformInt(0, 3);
    // Exact comparisons: an event's multiplier of 0.75 or 1.25 drives as fast as the hardest
    // story traffic, as the game has it.
    const float speed = GameLevel == 1.0f ? 1.0f : GameLevel == 2.0f ? 1.25f : 1.5f;
    const std::string saga = ModeGame == ModeCarDodge ? "LV" : SagaCode();
    const bool bossRound = IsBossMap && Round >= 4;
    for (int i = 0; i < CountCars; ++i) {
        int facing = FacingLeft;
        if (ModeGame == ModeCarRun) facing = UniformInt(0, 1) == 1 ? FacingRight : FacingLeft;
        const Box record = CarRecord(i + 1, saga, 0, facing);
        const eng::Vec2 pattern = GetPostionCar(IndexLayout, i);
        // All traffic waits off screen on the right.
        const float base = layout.Centre().x + layout.ScaleX(ModeGame == ModeCarRun ? 2500 : 1100);
        const eng::Vec2 start{base + pattern.x, pattern.y};
        Cars* car = MakeCar(record, eng::NodeNames::indexed("ListCars", ListCars.size()));
        if (!car) continue;
        ListCars.emplace_back(car);
        if (ModeGame == ModeCarDodge) {
            car->setMoveX(speed * layout.ScaleX(6.5f));
        } else if (bossRound) {
            car->setMoveX(speed * layout.ScaleX(-7.5f));
            car->CarRunAction();
        } else {
            car->setMoveX(speed * layout.ScaleX(4.5f));
        }
        car->SetPostions(start);
        car->HpBarBack->setVisible(false);
        layout.SetScale(car->ExplosionSprite.get(), 2.5f, 2.5f);
        car->setIsEnemy(true);
        AddCarNodes(this, car, CarOrder(start.y));
        addChild(car->HpBarBack.get(), 0);
    }
}

void GamePlay::InitHeroCar() {
    const DesignLayout layout = DesignLayout::Current();
    HeroCar = MakeCar(CarRecord(1, "NY", 3, FacingRight), "HeroCar");
    if (!HeroCar) return;
    Cars* car = HeroCar.get();
    car->setCarHp(3);
    car->SetPostions(GetStartPointHero(0, false));  // its shadow alongside
    // Its HUD block waits off screen in slot 0, like a hero's.
    const eng::Vec2 icon = GetLocalIcon(0);
    car->AvatarSprite->setPosition(icon.x - layout.ScaleX(10), icon.y + layout.ScaleY(30));
    car->AvatarBarSprite->setPosition(GetLocalBar(0));
    car->HpBarBack->setPosition(GetLocalProgress(0));
    car->LostHpBar->setPosition(car->HpBarBack->getPosition());
    car->HpBar->setPosition(car->HpBarBack->getPosition());
    layout.SetScale(car->AvatarSprite.get(), 0.75f, 0.75f);
    for (eng::Node* node : std::initializer_list<eng::Node*>{car->AvatarBarSprite.get(), car->AvatarEffectSprite.get(),
                                                             car->HpBarBack.get(), car->LostHpBar.get(), car->HpBar.get()})
        layout.SetScale(node, 1.1f, 1.1f);
    car->AvatarEffectSprite->setOpacity(0);
    layout.SetScale(car->ExplosionSprite.get(), 2.5f, 2.5f);

    AddCarNodes(this, car, CarOrder(car->getPositionY()));
    for (eng::Node* node : std::initializer_list<eng::Node*>{car->AvatarBarSprite.get(), car->AvatarSprite.get(),
                                                             car->AvatarEffectSprite.get(), car->HpBarBack.get(),
                                                             car->LostHpBar.get(), car->HpBar.get()})
        addChild(node, 0);
}

void GamePlay::CreateIntroCar() {
    const DesignLayout layout = DesignLayout::Current();
    TutorialCar = MakeCar(CarRecord(1, "CC", 0, FacingRight), "TutorialCar");
    if (!TutorialCar) return;
    Cars* car = TutorialCar.get();
    car->setIsEnemy(true);
    car->SetPostions(layout.Point(-183, 244));
    car->SetActiveCar(CarParked);
    car->setCarState(CarWaiting);
    layout.SetScale(car->ExplosionSprite.get(), 2.5f, 2.5f);
    car->HpBarBack->setVisible(false);
    car->setIsRun(false);
    AddCarNodes(this, car, 20);
    addChild(car->HpBarBack.get(), 19);
}

// ---- crates

void GamePlay::InitBoxes() {
    IndexLayout = UniformInt(0, 3);
    const DesignLayout layout = DesignLayout::Current();
    if (ModeGame == ModeBeatRun) {
        // One row running to the right.
        for (int i = 0; i < CountBoxes; ++i)
            AddCrate(layout.FromCentre(150.0f + 280.0f * static_cast<float>(i), 3));
    } else if (ModeGame == ModeBeatBox) {
        // Four groups of seven, one for each screen of the arena, each in a freshly drawn pattern.
        for (int i = 0; i < CountBoxes; ++i) {
            if (i == 0 || i == 7 || i == 14 || i == 21) IndexLayout = UniformInt(0, 3);
            const int group = i <= 6 ? 0 : i <= 13 ? 1 : i <= 20 ? 2 : 3;
            const eng::Vec2 pattern = GetPostionBox(IndexLayout, i - 7 * group);
            AddCrate({pattern.x + layout.ScaleX(1250.0f * static_cast<float>(group)), pattern.y});
        }
    } else {
        // Story waves: a third of the crates, a screen further right from the second wave on.
        for (int i = 0; i < CountBoxes / 3; ++i) AddCrate(StoryCratePoint());
    }
}

eng::Vec2 GamePlay::StoryCratePoint() {
    const DesignLayout layout = DesignLayout::Current();
    const float shift = Round >= 2 ? layout.VisibleSize().width : 0;
    eng::Vec2 point;
    for (int tries = 0; tries <= kCrateRedraws; ++tries) {
        const float dx = static_cast<float>(UniformInt(-500, 500));
        const float dy = static_cast<float>(UniformInt(-300, -150));
        point = layout.FromCentre(dx, dy);
        point.x += shift;
        if (!CheckBoxPostion(point)) break;
    }
    return point;
}

void GamePlay::AddCrate(eng::Vec2 point) {
    const std::string saga = SagaCode();
    Box record;
    record.Id = static_cast<int>(ListBoxes.size()) + 1;
    record.Name = ModeGame == ModeBeatBox ? "Box_LV" : "Box_" + saga;
    record.Hp = 2;
    record.Type = ModeGame == ModeBeatBox ? BoxLV : CrateType(saga);
    record.Huong = FacingRight;
    record.Active = 0;
    Boxes* crate = Boxes::CreateCars(record);
    if (!crate) return;
    crate->ModeGame = ModeGame;
    crate->setName(eng::NodeNames::indexed("ListBoxes", ListBoxes.size()));
    crate->setPosition(point);
    crate->setScales(1.2f);
    crate->setIsCrash(false);
    crate->SetAllScales();
    crate->setVisible(true);
    AddBoxNodes(this, crate);
    if (ModeGame == ModeBeatBox) crate->SetAllOrder(10 * static_cast<int>(DesignLayout::Current().Centre().y - point.y));
    ListBoxes.emplace_back(crate);
}
