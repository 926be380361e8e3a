/*
 * Turns a node tree into indented text. dumpRunning takes the running scene and the music from the
 * engine and passes them to dump, which writes the heading line and lets dumpNode recurse through
 * the children. writeFile is separate and stores whatever text it is given.
 */
#include "engine/nodes/TreeDump.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "engine/platform/Audio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/platform/Files.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace eng {

namespace {

// Writes the node's own line first, then its children one level deeper, in the order
// getSortedChildren gives.
void dumpNode(Node* node, int depth, std::string& out) {
    // Only the numbers go through a buffer (each fits it); names and texts are copied whole.
    char numbers[160];
    const std::string& name = node->getName();
    Vec2 p = node->getPosition();
    std::snprintf(numbers, sizeof numbers, " pos=(%g,%g) z=%d visible=%d opacity=%d scale=(%g,%g)", p.x, p.y,
                  node->getLocalZOrder(), node->isVisible() ? 1 : 0, node->getOpacity(), node->getScaleX(),
                  node->getScaleY());
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out.append(node->kindName()).append(1, ' ').append(name.empty() ? std::string("-") : name).append(numbers);
    std::string extra = node->describe();
    if (!extra.empty()) out += " " + extra;
    out += "\n";
    for (Node* child : node->getSortedChildren()) dumpNode(child, depth + 1, out);
}

}  // namespace

// typeid on the reference yields the object's real class, not Node. The demangler allocates its
// result with malloc, hence the free, which accepts null as well; if demangling fails, the mangled
// name is used.
std::string TreeDump::className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    // Drop namespaces (and any template arguments' qualifiers are kept as they are).
    size_t colon = name.rfind("::", name.find('<'));
    // The search for "::" runs backwards from the first '<', or from the end without one, so
    // qualifiers inside template arguments are not cut: "eng::Box<eng::Node>" becomes
    // "Box<eng::Node>".
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

std::string TreeDump::dump(Node* scene, const std::string& music) {
    if (!scene) return "scene none music=" + (music.empty() ? std::string("none") : music) + "\n";
    std::string layerName = className(*scene);
    // Looks at direct children only and stops at the first Layer; with none, the scene's own class
    // name stays in the heading.
    for (Node* child : scene->getSortedChildren()) {
        if (dynamic_cast<Layer*>(child)) {
            layerName = className(*child);
            break;
        }
    }
    std::string out = "scene " + layerName + " music=" + (music.empty() ? std::string("none") : music) + "\n";
    dumpNode(scene, 0, out);
    return out;
}

std::string TreeDump::dumpRunning() {
    Engine& e = Engine::get();
    return dump(e.director().getRunningScene(), e.audio().musicDescription());
}

bool TreeDump::writeFile(const std::string& path, const std::string& text, std::string* why) {
    return Files::writeOutputFile(path, text, why);
}

}  // namespace eng
