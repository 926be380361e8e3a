#pragma once

#include "engine/nodes/Node.h"

namespace eng {

// A node of the frame's size that draws nothing; screens subclass it. Anchor (0, 0).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* kindName() const override { return "Layer"; }
};

}  // namespace eng
