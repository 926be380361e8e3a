#pragma once

#include <string>

namespace eng {

class Node;

// The node tree as text. First line `scene <class of the scene's first layer> music=<file or
// none>`; then one node a line in draw order, indented two spaces per depth (the scene at depth 0):
// `Kind name pos=(x,y) z=N visible=0|1 opacity=N scale=(sx,sy)` and the node's describe() words.
// An unnamed node shows `-` as its name.
class TreeDump {
public:
    static std::string dump(Node* scene, const std::string& music);
    // The running scene with the current music.
    static std::string dumpRunning();
    // Writes the dump where the name leads (Files::writeOutputFile); false with the reason.
    static bool writeFile(const std::string& path, const std::string& text, std::string* why = nullptr);
    // The demangled class name of a node without namespaces ("HomeMenu").
    static std::string className(const Node& node);
};

}  // namespace eng
