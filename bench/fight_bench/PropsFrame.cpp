// One fight frame of the stage props: 50 crates lying in a row and 12 cars driving across, all
// with their effect nodes on one layer; each car's update (the drive, the shadow, the exhaust
// puffs, the horn, the timers) and the actions that run meanwhile (drive frames, puffs).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/platform/Store.h"
#include "fight/Boxes.h"
#include "fight/Cars.h"
#include "kit/DesignLayout.h"
#include "save/StoredKeys.h"
#include "support/FightStage.h"
#include "support/Harness.h"

namespace {

void BM_PropsFrame(benchmark::State& state) {
    harness::Harness h;
    h.store().setInteger(kUserModeGame, 1);
    h.store().setBool(kUserMusic, true);
    harness::FightStage* stage = harness::RunFightStage(h);
    const DesignLayout layout = DesignLayout::Current();
    static const char* const kSagas[] = {"HK", "LV", "NY", "NV", "CC"};
    for (int i = 0; i < 50; ++i) {
        Box crate;
        crate.Id = i + 1;
        crate.Name = std::string("Box_") + kSagas[i % 5];
        crate.Hp = 2;
        crate.Type = i % 5;
        crate.Huong = 1;
        stage->AddBox(crate, layout.FromCentre(-600.0f + 25.0f * static_cast<float>(i), 3));
    }
    const float lanes[] = {-130, -195, -260, -325, -390};
    for (int i = 0; i < 12; ++i) {
        Box record;
        record.Id = i + 1;
        record.Name = kSagas[i % 5];
        record.Type = 1;
        record.Huong = i % 2 ? 1 : -1;
        Cars* car = stage->AddCar(record, layout.FromCentre(-600.0f + 100.0f * static_cast<float>(i), lanes[i % 5]));
        car->SetActiveCar(CarDriveThrough);
        car->setCarState(CarDriving);
        car->setMoveX(layout.ScaleX(4.5f) * static_cast<float>(record.Huong));
        car->CarRunAction();
    }
    h.frame();
    // Cars turn at the stage's ends, so all twelve keep driving (what the fight's traffic rule does
    // by sending them again).
    auto turnAtEdges = [&] {
        for (const auto& car : stage->ListCars) {
            const float dx = car->getPositionX() - layout.Centre().x;
            if ((dx > layout.ScaleX(700) && car->getMoveX() > 0) || (dx < -layout.ScaleX(700) && car->getMoveX() < 0)) {
                car->setMoveX(-car->getMoveX());
                car->setCarHuong(-car->getCarHuong());
                car->FlipCar();
            }
        }
    };
    std::vector<float> last;
    for (const auto& car : stage->ListCars) last.push_back(car->getPositionX());
    double travelled = 0;
    for (auto _ : state) {
        h.frame();
        turnAtEdges();
        for (size_t i = 0; i < last.size(); ++i) {
            const float x = stage->ListCars[i]->getPositionX();
            travelled += std::abs(x - last[i]);
            last[i] = x;
        }
    }
    // Proof of work: the cars did drive (units over the whole run).
    state.counters["travelled"] = travelled;
}
BENCHMARK(BM_PropsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
