#pragma once

#include "engine/actions/TintTo.h"

namespace eng {

// Tints by adding deltas to the colour at the first step (each channel kept within 0..255).
class TintBy : public TintTo {
public:
    static TintBy* create(double duration, int dr, int dg, int db);
    Action* clone() const override;
    void start(Node* target) override;

private:
    TintBy(double d, int dr, int dg, int db) : TintTo(d, dr, dg, db) {}
};

}  // namespace eng
