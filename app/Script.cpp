/*
 * Reads a whole input script into a list of timed commands, or stops at the first bad line with a
 * FILE:LINE error. parseScript() cuts the text into lines with nextLine() and each line into words
 * with words(), then lets parseLine() check them against the pattern that shapes() gives for the
 * command. parseScript() itself adds the checks that need earlier lines: times must not go back,
 * and input may not come between "background" and "foreground". Nothing is carried out here.
 */
#include "app/Script.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string_view>

#include "app/Echo.h"
#include "app/NumberText.h"
#include "engine/platform/Files.h"

namespace app {

namespace {

using Kind = ScriptCommand::Kind;

// What each command takes after its name, as a pattern of letters: 'i' touch id, 'x'/'y' a point, 'X'/'Y' a second point, 'd' a duration, 's' seconds,
// 'n' a node name, 'f' a file, 'k' a key name.
struct Shape {
    Kind kind;
    // One letter for each word after the name, so its length is also the exact number of words the
    // command takes.
    std::string args;
    std::string usage;
};

const std::map<std::string, Shape>& shapes() {
    static const std::map<std::string, Shape> s{
        {"tap", {Kind::Tap, "xy", "tap X Y"}},
        {"tap-node", {Kind::TapNode, "n", "tap-node NAME"}},
        {"down", {Kind::Down, "ixy", "down ID X Y"}},
        {"move", {Kind::Move, "ixy", "move ID X Y"}},
        {"up", {Kind::Up, "ixy", "up ID X Y"}},
        {"drag", {Kind::Drag, "xyXYd", "drag X1 Y1 X2 Y2 D"}},
        {"hold", {Kind::Hold, "xyd", "hold X Y D"}},
        {"key", {Kind::KeyBack, "k", "key back"}},
        {"background", {Kind::Background, "", "background"}},
        {"foreground", {Kind::Foreground, "", "foreground"}},
        {"clock", {Kind::Clock, "s", "clock +S"}},
        {"dump-tree", {Kind::DumpTree, "f", "dump-tree FILE"}},
        {"screenshot", {Kind::Screenshot, "f", "screenshot FILE"}},
        {"quit", {Kind::Quit, "", "quit"}},
    };
    return s;
}

std::vector<std::string> words(std::string_view line) {
    constexpr std::string_view kSpace = " \t\v\f\r\n";
    std::vector<std::string> out;
    for (size_t start = line.find_first_not_of(kSpace); start != std::string_view::npos;) {
        // Only a # at the start of a word opens a comment; "tap-node a#b" keeps its name whole.
        if (line[start] == '#') break;  // a comment runs to the end of the line
        // find_first_of() gives npos when the word ends the line, which min() turns into the
        // line's size.
        const size_t end = std::min(line.find_first_of(kSpace, start), line.size());
        out.emplace_back(line.substr(start, end - start));
        start = line.find_first_not_of(kSpace, end);
    }
    return out;
}

std::string fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// One line's command, or the reason it is refused (without the FILE:LINE: prefix).
std::string parseLine(const std::vector<std::string>& w, ScriptCommand& cmd) {
    // w must hold at least one word; parseScript() skips empty lines before calling.
    if (w[0] != "at") return "expected \"at T <command>\", found " + Echo::quoted(w[0]);
    if (w.size() < 2) return "\"at\" needs a time in seconds";
    auto t = NumberText::real(w[1]);
    if (!t || *t < 0) return "bad time " + Echo::quoted(w[1]) + " (seconds, 0 or more)";
    cmd.time = *t;
    if (w.size() < 3) return "no command after \"at " + Echo::cut(w[1]) + "\"";

    auto it = shapes().find(w[2]);
    if (it == shapes().end()) return "unknown command " + Echo::quoted(w[2]);
    const Shape& shape = it->second;
    cmd.kind = shape.kind;
    // At least three words are sure here, so the subtraction cannot wrap: "at 1 tap 10 20" has 5,
    // leaving 2 for the pattern "xy".
    const size_t given = w.size() - 3;
    if (given < shape.args.size()) return "too few words for \"" + shape.usage + "\"";
    if (given > shape.args.size())
        return "unexpected " + Echo::quoted(w[3 + shape.args.size()]) + " after \"" + shape.usage + "\"";

    for (size_t i = 0; i < shape.args.size(); ++i) {
        const std::string& v = w[3 + i];
        const char a = shape.args[i];
        switch (a) {
        case 'i': {
            auto n = NumberText::integer(v);
            if (!n || *n < 0 || *n > kMaxScriptTouchId)
                return "bad touch id " + Echo::quoted(v) + " (a whole number from 0 to " + std::to_string(kMaxScriptTouchId) + ")";
            cmd.id = static_cast<int>(*n);
            break;
        }
        case 'x':
        case 'y':
        case 'X':
        case 'Y': {
            auto n = NumberText::real(v);
            if (!n) return "bad coordinate " + Echo::quoted(v) + " (a number in design units)";
            float f = static_cast<float>(*n);
            (a == 'x' ? cmd.x : a == 'y' ? cmd.y : a == 'X' ? cmd.x2 : cmd.y2) = f;
            break;
        }
        case 'd': {
            auto n = NumberText::real(v);
            if (!n || *n < 0) return "bad duration " + Echo::quoted(v) + " (seconds, 0 or more)";
            cmd.duration = *n;
            break;
        }
        case 's': {
            auto n = NumberText::real(v);
            // Unlike a time or a duration, the step may be negative.
            if (!n) return "bad clock step " + Echo::quoted(v) + " (seconds, as +S or -S)";
            cmd.seconds = *n;
            break;
        }
        case 'k':
            // The kind already says which key, so nothing is stored.
            if (v != "back") return "unknown key " + Echo::quoted(v) + " (only \"back\")";
            break;
        case 'n':
            cmd.text = v;
            break;
        case 'f':
            cmd.text = v;
            break;
        }
    }
    return {};
}

bool isInput(Kind k) {
    switch (k) {
    case Kind::Tap:
    case Kind::TapNode:
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
    case Kind::Drag:
    case Kind::Hold:
    case Kind::KeyBack:
        return true;
    // Commands such as clock, dump-tree, screenshot and quit stay allowed in the background.
    default:
        return false;
    }
}

// The next line of `text` from `at`, whatever ends it: LF, CR LF or a bare CR; `at` moves past its
// end. Lines are taken one at a time, so a script of blank lines costs no more than its text.
std::string_view nextLine(std::string_view text, size_t& at) {
    const size_t start = at;
    const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    // May end up one past the text's size, which the caller's loop test takes as the end. For
    // "a\r\nb" end is 1, at becomes 2 and the line below moves it to 3, so the pair counts as one
    // line end.
    at = end + 1;
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++at;
    return text.substr(start, end - start);
}

}  // namespace

ParsedScript parseScript(const std::string& text, const std::string& fileName) {
    ParsedScript out;
    int number = 0;
    bool background = false;
    double last = 0;
    // A UTF-8 byte-order mark in front is dropped.
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    const std::string_view all = std::string_view(text).substr(text.rfind(kMark, 0) == 0 ? kMark.size() : 0);
    for (size_t at = 0; at < all.size();) {
        const std::string_view line = nextLine(all, at);
        // Counted before blank and comment lines are skipped, so the number in an error is the
        // line's place in the file.
        ++number;
        std::vector<std::string> w = words(line);
        if (w.empty()) continue;

        ScriptCommand cmd;
        cmd.line = number;
        std::string why = parseLine(w, cmd);
        // Equal times pass, so several commands can share one moment.
        if (why.empty() && cmd.time < last)
            why = "time " + fmt(cmd.time) + " comes before the previous command's " + fmt(last);
        // Each check runs only while why is empty: the first reason stands, and w[2] exists
        // because parseLine() has accepted the line.
        if (why.empty() && background && isInput(cmd.kind))
            why = Echo::quoted(w[2]) + " while in the background (no frame runs until \"foreground\")";
        if (why.empty() && cmd.kind == Kind::Background && background) why = "already in the background";
        if (why.empty() && cmd.kind == Kind::Foreground && !background) why = "\"foreground\" without \"background\"";
        if (!why.empty()) {
            // A failed script hands over no commands, not even the good lines before the error.
            out.commands.clear();
            out.error = fileName + ":" + std::to_string(number) + ": " + why;
            return out;
        }
        // Changed only after the checks above, which need the state before this line.
        if (cmd.kind == Kind::Background) background = true;
        if (cmd.kind == Kind::Foreground) background = false;
        last = cmd.time;
        out.commands.push_back(std::move(cmd));
    }
    return out;
}

ParsedScript loadScript(const std::string& path) {
    bool tooLarge = false;
    auto text = eng::Files::readTextFile(path, &tooLarge, kMaxScriptBytes);
    if (!text) {
        ParsedScript out;
        // tooLarge tells a script over the size limit from one that could not be read otherwise;
        // only the first adds a reason.
        out.error = path + ": cannot read the script" +
                    (tooLarge ? " (" + eng::Files::tooLargeReason(kMaxScriptBytes) + ")" : std::string());
        return out;
    }
    return parseScript(*text, path);
}

}  // namespace app
