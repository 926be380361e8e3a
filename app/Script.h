#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One line of a script: `at T <command>`. Points are in design units of the 1334 x 768 frame,
// origin bottom left; the runner scales them to the frame size.
struct ScriptCommand {
    enum class Kind {
        Tap,         // tap X Y
        TapNode,     // tap-node NAME
        Down,        // down ID X Y
        Move,        // move ID X Y
        Up,          // up ID X Y
        Drag,        // drag X1 Y1 X2 Y2 D
        Hold,        // hold X Y D
        KeyBack,     // key back
        Background,  // background
        Foreground,  // foreground
        Clock,       // clock +S
        DumpTree,    // dump-tree FILE
        Screenshot,  // screenshot FILE
        Quit,        // quit
    };

    double time = 0;  // seconds from the start of the run
    Kind kind = Kind::Quit;
    int line = 0;     // 1-based line in the file
    int id = 0;       // down, move, up
    float x = 0, y = 0;
    float x2 = 0, y2 = 0;  // drag's end
    double duration = 0;   // drag, hold
    double seconds = 0;    // clock
    std::string text;      // tap-node's name, dump-tree's and screenshot's file
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;  // in file order; times never go back
    std::string error;                    // "FILE:LINE: what" when the script is refused
    bool ok() const { return error.empty(); }
};

// A script longer than this is refused by its size, unread (a script written by hand or by a tool
// is a few kilobytes; this one would hold a million commands).
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// Ids `down`/`move`/`up` may use; the runner's own gestures (tap, drag, hold) use ids above these.
constexpr int kMaxScriptTouchId = 9999;

// Reads a whole script. Lines end in LF, CR LF or a bare CR, and a UTF-8 byte-order mark in front
// is ignored. Blank lines and lines starting with '#' are skipped, as is anything after a '#' that
// starts a word. Refused: an unknown command, missing or extra words, a number that is
// not one, a time before the previous line's, a touch or key while in the background, a
// `foreground` without `background` or a second `background`.
ParsedScript parseScript(const std::string& text, const std::string& fileName);
// Reads the file, then parses it; a file that cannot be read, or one larger than kMaxScriptBytes, is
// refused as "FILE: cannot read ...".
ParsedScript loadScript(const std::string& path);

}  // namespace app
