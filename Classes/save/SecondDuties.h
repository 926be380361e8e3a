#pragma once

#include "save/SecondStep.h"

// What a screen does on top of the per-second step, each at its place in the step's order.
// Every duty does nothing unless a screen overrides it.
class SecondDuties {
public:
    virtual ~SecondDuties() = default;
    // Whether the unlocking chest of `slot` may become ready now (the home screen: while it shows it).
    virtual bool ChestMayBecomeReady(int slot) { return true; }
    virtual void AfterChest(const SecondStep& step) {}
    // After the free-chest countdown went down, before a chest arrives.
    virtual void AfterFreeChestCount(const SecondStep& step) {}
    virtual void AfterFreeChests(const SecondStep& step) {}
    virtual void AfterEnergy(const SecondStep& step) {}
    // The screen's own daily countdowns.
    virtual void OwnCountdowns() {}
    virtual void AfterEventTime(const SecondStep& step) {}
};
