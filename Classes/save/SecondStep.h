#pragma once

// What one per-second step of the timers changed, so that a screen can redraw what it shows.
struct SecondStep {
    bool chestCounted = false;      // TimeUnlockChest went down by one
    int chestReadySlot = -1;        // the slot whose chest became ready in this step, or -1
    bool freeChestCounted = false;  // TimeFreeChest went down by one
    bool freeChestArrived = false;  // FreeChests grew by one
    bool energyCounted = false;     // the refill moved on; kUserEnergy was stored
    bool eventCounted = false;      // EventTime went down; kEventTime was stored
    bool eventOpened = false;       // EventTime reached 0 in this step
};
