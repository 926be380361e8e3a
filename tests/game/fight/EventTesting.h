#pragma once

#include <gtest/gtest.h>

#include <string>

#include "FightTesting.h"
#include "engine/Engine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/InputMap.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "fight/Boxes.h"
#include "fight/Cars.h"

namespace eventtest {

// An event fight opened from the hand-off keys on the design frame, with the pictures' shipped
// sizes (cars, pads, the aim marker), and run until it is released (the controls live).
class EventFightTest : public fighttest::FightSceneTest<1334, 768, true> {
protected:
    GamePlay* Event(int mode, int level = 2, int map = 12) {
        f = Open({.mode = mode, .map = map, .level = level, .hero = "Lee"});
        if (!f) return nullptr;
        for (int i = 0; i < 600 && f->IsHoldGame; ++i) h.frame();
        if (f->IsHoldGame) return nullptr;
        hero = f->Heroes.empty() ? nullptr : f->Heroes[0].get();
        return f;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) h.frame();
    }
    eng::EventDispatcher& Events() { return h.engine().events(); }
    eng::InputMap& Keys() { return eng::InputMap::instance(); }

    // A design length across, in frame pixels (the design frame: the same).
    static float SX(float n) { return n; }
    // A node's x from the frame's left edge.
    static float X(const eng::Node* n) { return n->getPositionX(); }

    // The move pad's centre and radius.
    eng::Vec2 Pad() const { return f->MovePadBase->getPosition(); }
    float Radius() const { return f->MovePadBase->getContentSize().width / 2; }

    GamePlay* f = nullptr;
    Character* hero = nullptr;
};

}  // namespace eventtest
