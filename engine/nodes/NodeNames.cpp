/*
 * Builds the names of list members and looks nodes up by name in a subtree. Both searches share
 * one recursive walk and one matching rule, and differ only in whether a hidden node cuts off its
 * branch.
 */
#include "engine/nodes/NodeNames.h"

#include <cctype>

#include "engine/nodes/Node.h"

namespace eng {

namespace {

// Depth first in the dump's order; `shownOnly` skips hidden nodes and everything under them.
Node* firstMatch(Node* node, const std::string& wanted, bool shownOnly) {
    if (shownOnly && !node->isVisible()) return nullptr;
    if (NodeNames::matches(node->getName(), wanted)) return node;
    // The first match ends the walk, and a parent is tested before its children, so an outer node
    // wins over an inner one.
    for (Node* child : node->getSortedChildren())
        if (Node* found = firstMatch(child, wanted, shownOnly)) return found;
    return nullptr;
}

}  // namespace

std::string NodeNames::indexed(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

bool NodeNames::matches(const std::string& nodeName, const std::string& wanted) {
    if (nodeName == wanted) return true;
    // "MapButtons" answers for "MapButtons[<digits>]".
    const size_t n = wanted.size();
    // The shortest member name adds three characters, "A[0]" for "A", so the size test also keeps
    // nodeName[n] in range. An empty wanted name matches only an unnamed node.
    if (wanted.empty() || nodeName.size() < n + 3 || nodeName.compare(0, n, wanted) != 0) return false;
    if (nodeName[n] != '[' || nodeName.back() != ']') return false;
    for (size_t i = n + 1; i + 1 < nodeName.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(nodeName[i]))) return false;
    return true;
}

Node* NodeNames::findShown(Node* root, const std::string& wanted) {
    return root ? firstMatch(root, wanted, true) : nullptr;
}

bool NodeNames::anyNamed(Node* root, const std::string& wanted) {
    return root && firstMatch(root, wanted, false);
}

Vec2 NodeNames::tapPoint(const Node& node) {
    Rect r = node.worldRect();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

}  // namespace eng
