#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {

class Node;

// How nodes are named and found by name, one rule for the tree dump, a script's `tap-node` and the
// tests' harness. A node a class keeps as a member is named after the member ("BattleButton"); a
// node held in a member list after the list and its index ("MapButtons[3]").
//
// A name asked for finds the first node, in the dump's order (depth first, children in draw order),
// that is shown (it and every ancestor visible) and whose name is the one asked for; a bare name
// ("MapButtons") also finds the members of a list of that name ("MapButtons[0]", ...).
class NodeNames {
public:
    // "MapButtons[3]".
    static std::string indexed(const std::string& list, size_t index);
    // Whether a node named `nodeName` answers to `wanted`.
    static bool matches(const std::string& nodeName, const std::string& wanted);
    // The first shown node under `root` (itself included) answering to `wanted`, or nullptr.
    static Node* findShown(Node* root, const std::string& wanted);
    // Whether some node under `root` answers to `wanted`, shown or not.
    static bool anyNamed(Node* root, const std::string& wanted);
    // Where a tap on the node lands: the centre of its rectangle in frame space.
    static Vec2 tapPoint(const Node& node);
};

}  // namespace eng
