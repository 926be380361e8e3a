/*
 * Turns the words of the command line into an Options value, or into one error text for the first
 * word that is refused. parseOptions() looks each word up in two tables, one of plain flags and
 * one of options with a value, whose small functions write straight into the Options being built.
 * videoNames() is the list --video-reward is checked against, and usage() is help text kept by
 * hand, so an option added to a table needs its line there too.
 */
#include "app/Options.h"

#include <algorithm>
#include <functional>

#include "app/Echo.h"
#include "app/NumberText.h"
#include "engine/platform/DesktopHost.h"
#include "start/Screens.h"

namespace app {

// Starts from the host's own rewards, so --video-reward sets a single entry and the names not
// given keep their default amounts.
Options::Options() : videoRewards(eng::DesktopHost::defaultRewards()) {}

// Built once, at the first call, and shared from then on. The same names are spelled out again in
// usage() and in the refusal text of --video-reward; a new one has to go into all three.
const std::vector<std::string>& videoNames() {
    static const std::vector<std::string> names{"coins", "energy", "speed", "double", "replay", "recover"};
    return names;
}

// The defaults quoted here are plain text: the rewards really come from
// DesktopHost::defaultRewards(), the frame size and step rate from values set elsewhere, so a
// change there has to be repeated here. Only the screen names are filled in at the call.
std::string usage() {
    return "usage: tarvolin [options]\n"
           "\n"
           "Opens the game in a window; with --headless it runs without one.\n"
           "\n"
           "  --headless            no window: fixed steps, as fast as the machine goes\n"
           "  --realtime            headless, but frames paced at real time\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --size WxH            frame size, window and headless (default 1334x768)\n"
           "  --window WxH          window size (default: the frame size)\n"
           "  --data-dir DIR        writable folder (default $XDG_DATA_HOME/tarvolin/ or\n"
           "                        ~/.local/share/tarvolin/)\n"
           "  --assets DIR          assets folder (default $TARVOLIN_ASSETS, else assets/ beside\n"
           "                        the program, else ../share/tarvolin/assets from it);\n"
           "                        without one: placeholder pictures, no sound\n"
           "  --seed N              fixed random seed (0 to 4294967295)\n"
           "  --fps N               step rate headless (1 to 1000, default 60)\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"\n"
           "                        local clock at start, moving on with game time, headless\n"
           "                        and in the window (default: now headless; the window\n"
           "                        follows the system clock)\n"
           "  --script FILE         timed input, one command a line (see README.md)\n"
           "  --dump-tree FILE      write the running scene's node tree at exit\n"
           "  --print-settings      print every stored key as key=value at exit, sorted\n"
           "  --screenshot FILE     write a PNG of the last frame (works headless)\n"
           "  --no-videos           no rewarded video is ever ready\n"
           "  --video-reward NAME=N what a rewarded video pays; NAME one of coins (150),\n"
           "                        energy (1), speed (1800 s), double (1), replay (1),\n"
           "                        recover (1); repeatable\n"
           "  --mute                no sound output\n"
           "  --verbose             report missing assets, host calls and scene changes\n"
           "  --demo                the engine's demo screen instead of the game\n"
           "  --open SCREEN         after the first loading screen open the screen class SCREEN\n"
           "                        (" + Screens::NameList() + ")\n"
           "  --help, -h            this text\n"
           "  --version             the program's version\n"
           "\n"
           "Exit status: 0 after a normal end; 1 when the save folder or the settings file in it\n"
           "cannot be used or another copy of the game runs on it, an exit output cannot be\n"
           "written or a script command failed; 2 for a bad command line or a malformed script.\n"
           "\n"
           "Files: saves in the writable folder; the keys and gamepad buttons in\n"
           "$XDG_CONFIG_HOME/tarvolin/controls.json (default ~/.config/tarvolin/controls.json).\n";
}

std::string version() { return TARVOLIN_VERSION; }

namespace {

std::string quoted(const std::string& s) { return Echo::quoted(s); }

}  // namespace

// The settings gather in the local o and reach result only after the last argument, so the caller
// gets either a complete set or just an error. The first refusal ends the reading, even behind
// --help: "--help --x" returns the error.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    Options o;
    ParsedOptions result;
    auto fail = [&](const std::string& why) {
        result.options.reset();
        result.error = why;
        return result;
    };

    // Options that take a value, each with its reader; a reader returns an error text or "".
    using Reader = std::function<std::string(const std::string& value)>;
    auto bad = [](const std::string& opt, const std::string& value, const std::string& want) {
        return "bad " + opt + " value " + quoted(value) + " (" + want + ")";
    };
    // The readers hold references to o and bad, so the table is only good inside this call.
    const std::map<std::string, Reader> valued{
        {"--seconds",
         [&](const std::string& v) -> std::string {
             auto s = NumberText::real(v);
             // 0 is allowed; infinity and NaN need no test of their own because the number reader
             // refuses them.
             if (!s || *s < 0) return bad("--seconds", v, "a number of seconds, 0 or more");
             o.seconds = *s;
             return {};
         }},
        {"--size",
         [&](const std::string& v) -> std::string {
             auto s = NumberText::size(v);
             if (!s) return bad("--size", v, "WxH, each from 1 to 16384");
             o.size = *s;
             return {};
         }},
        {"--window",
         [&](const std::string& v) -> std::string {
             // When a window is used, Program takes this size for the engine's frame as well,
             // falling back to --size and then to the default; a headless run looks at --size
             // only.
             auto s = NumberText::size(v);
             if (!s) return bad("--window", v, "WxH, each from 1 to 16384");
             o.window = *s;
             return {};
         }},
        {"--data-dir",
         [&](const std::string& v) -> std::string {
             // In Options an empty string means the default, so "--data-dir=" would quietly select
             // the default folder if it were not refused here. The other options that name a
             // folder or file do the same.
             if (v.empty()) return bad("--data-dir", v, "a folder");
             o.dataDir = v;
             return {};
         }},
        {"--assets",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return bad("--assets", v, "a folder");
             o.assetsDir = v;
             return {};
         }},
        {"--seed",
         [&](const std::string& v) -> std::string {
             auto n = NumberText::integer(v);
             // The reader takes signs, so "-0" and "+7" would pass the range test; the look at the
             // first character refuses them. It comes after the !n test because front() needs at
             // least one character. The upper limit is the largest uint32_t.
             if (!n || *n < 0 || *n > 4294967295LL || v.front() == '-' || v.front() == '+')
                 return bad("--seed", v, "a whole number from 0 to 4294967295");
             o.seed = static_cast<uint32_t>(*n);
             return {};
         }},
        {"--fps",
         [&](const std::string& v) -> std::string {
             auto n = NumberText::integer(v);
             if (!n || *n < 1 || *n > 1000) return bad("--fps", v, "a whole number from 1 to 1000");
             o.fps = static_cast<int>(*n);
             return {};
         }},
        {"--clock",
         [&](const std::string& v) -> std::string {
             auto t = eng::LocalClock::parse(v);
             if (!t) return bad("--clock", v, "\"YYYY-MM-DD HH:MM:SS\", a real date and time");
             o.clock = *t;
             return {};
         }},
        {"--script",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return bad("--script", v, "a file");
             o.scriptFile = v;
             return {};
         }},
        {"--dump-tree",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return bad("--dump-tree", v, "a file");
             o.dumpTreeFile = v;
             return {};
         }},
        {"--screenshot",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return bad("--screenshot", v, "a file");
             o.screenshotFile = v;
             return {};
         }},
        {"--open",
         [&](const std::string& v) -> std::string {
             // Checked here so that a misspelt screen stops the program before the engine is set
             // up; only the name is kept.
             if (!Screens::Find(v)) return bad("--open", v, "a screen class: " + Screens::NameList());
             o.open = v;
             return {};
         }},
        {"--video-reward",
         [&](const std::string& v) -> std::string {
             // The first = parts name from amount: in "coins=200" it stands at 5, giving "coins"
             // and 200. With nothing behind it, as in "coins=", substr() yields an empty text that
             // the number reader refuses.
             size_t eq = v.find('=');
             const std::string want = "NAME=N, NAME one of coins, energy, speed, double, replay, recover, "
                                      "N a whole number 0 or more";
             if (eq == std::string::npos) return bad("--video-reward", v, want);
             std::string name = v.substr(0, eq);
             auto n = NumberText::integer(std::string_view(v).substr(eq + 1));
             const auto& names = videoNames();
             // The name is matched before the map is touched, as operator[] below would add an
             // entry for an unknown one. Of two rewards for one name the later counts.
             if (std::find(names.begin(), names.end(), name) == names.end() || !n || *n < 0 ||
                 *n > 2147483647LL)
                 return bad("--video-reward", v, want);
             o.videoRewards[name] = static_cast<int>(*n);
             return {};
         }},
    };
    const std::map<std::string, std::function<void()>> flags{
        {"--headless", [&] { o.headless = true; }},
        {"--realtime", [&] { o.realtime = o.headless = true; }},
        {"--print-settings", [&] { o.printSettings = true; }},
        {"--no-videos", [&] { o.videos = false; }},
        {"--mute", [&] { o.mute = true; }},
        {"--verbose", [&] { o.verbose = true; }},
        {"--demo", [&] { o.demo = true; }},
        {"--help", [&] { o.help = true; }},
        {"-h", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
    };

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Only long options are split at =, and at the first one: "--video-reward=coins=200"
        // becomes "--video-reward" with the value "coins=200", which its reader splits again.
        // "-h=1" stays whole and is refused as unknown.
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        }
        if (auto f = flags.find(arg); f != flags.end()) {
            // An empty value counts too, so "--mute=" is refused.
            if (inlineValue) return fail(arg + " takes no value");
            f->second();
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            if (arg.rfind("-", 0) == 0) return fail("unknown option " + Echo::cut(arg));
            return fail("unexpected argument " + quoted(arg));
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            if (i + 1 >= args.size()) return fail(arg + " needs a value");
            // Takes the next argument whatever it looks like, and steps i past it so that it is
            // not read as an option: "--seconds -1" reaches the reader, which refuses -1.
            value = args[++i];
        }
        if (std::string why = v->second(value); !why.empty()) return fail(why);
    }
    result.options = o;
    return result;
}

}  // namespace app
