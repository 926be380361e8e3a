#pragma once

#include "engine/nodes/Node.h"

namespace eng {

// The root of a screen, the frame's size, anchor (0, 0).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* kindName() const override { return "Scene"; }
};

}  // namespace eng
