/*
 * Checks how a list of command line words becomes an Options value or an error text, calling the
 * parser directly instead of starting the program. Lines that should be accepted go through
 * parseOk, which hands back the parsed options. Refusals are read from the ParsedOptions itself:
 * no options, and an error that either matches word for word or at least names the option. Tables
 * of cases carry most of the rows, so a new option usually means a new row here and its name in
 * the usage list. The usage text and the cutting of long echoed words are checked too. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/Echo.h"
#include "app/Options.h"

using app::Options;
using app::parseOptions;

namespace {

// A refusal is recorded with EXPECT, as ASSERT cannot be used in a function that returns a value.
// The test is then already failed, and the fallback to default options lets the remaining checks
// run instead of reading options that are not there.
Options parseOk(const std::vector<std::string>& args) {
    app::ParsedOptions p = parseOptions(args);
    EXPECT_TRUE(p.options.has_value()) << p.error;
    return p.options.value_or(Options{});
}

}  // namespace

TEST(Options, DefaultsWithoutArguments) {
    Options o = parseOk({});
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.realtime);
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.size);
    EXPECT_FALSE(o.window);
    EXPECT_EQ(o.dataDir, "");
    EXPECT_EQ(o.assetsDir, "");
    EXPECT_FALSE(o.seed);
    EXPECT_EQ(o.fps, 60);
    EXPECT_FALSE(o.clock);
    EXPECT_EQ(o.scriptFile, "");
    EXPECT_EQ(o.dumpTreeFile, "");
    EXPECT_FALSE(o.printSettings);
    EXPECT_EQ(o.screenshotFile, "");
    EXPECT_TRUE(o.videos);
    EXPECT_FALSE(o.mute);
    EXPECT_FALSE(o.verbose);
    EXPECT_FALSE(o.help);
    // The whole map is compared, so a video name added or dropped fails here just as a changed
    // amount does.
    const std::map<std::string, int> rewards{{"coins", 150}, {"energy", 1}, {"speed", 1800},
                                             {"double", 1},  {"replay", 1}, {"recover", 1}};
    EXPECT_EQ(o.videoRewards, rewards);
}

TEST(Options, EveryOptionIsRead) {
    struct Case {
        std::vector<std::string> args;
        // A std::function, because each lambda has a type of its own and the rows must share one
        // vector.
        std::function<bool(const Options&)> check;
    };
    // Some rows pin more than the plain reading: --realtime turns headless on as well, a capital X
    // separates width and height too, 4294967295 is the largest seed that fits 32 bits, and 29
    // February is taken in a leap year.
    const std::vector<Case> cases{
        {{"--headless"}, [](const Options& o) { return o.headless && !o.realtime; }},
        {{"--realtime"}, [](const Options& o) { return o.realtime && o.headless; }},
        {{"--seconds", "2.5"}, [](const Options& o) { return o.seconds == 2.5; }},
        {{"--seconds", "0"}, [](const Options& o) { return o.seconds == 0.0; }},
        {{"--size", "667x384"}, [](const Options& o) { return o.size == eng::Size(667, 384); }},
        {{"--window", "800X600"}, [](const Options& o) { return o.window == eng::Size(800, 600); }},
        {{"--data-dir", "/tmp/saves"}, [](const Options& o) { return o.dataDir == "/tmp/saves"; }},
        {{"--assets", "art"}, [](const Options& o) { return o.assetsDir == "art"; }},
        {{"--seed", "4294967295"}, [](const Options& o) { return o.seed == 4294967295u; }},
        {{"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }},
        {{"--fps", "30"}, [](const Options& o) { return o.fps == 30; }},
        {{"--clock", "2024-02-29 23:59:58"},
         [](const Options& o) { return o.clock == eng::LocalTime{2024, 2, 29, 23, 59, 58}; }},
        {{"--script", "run.txt"}, [](const Options& o) { return o.scriptFile == "run.txt"; }},
        {{"--dump-tree", "tree.txt"}, [](const Options& o) { return o.dumpTreeFile == "tree.txt"; }},
        {{"--print-settings"}, [](const Options& o) { return o.printSettings; }},
        {{"--screenshot", "shot.png"}, [](const Options& o) { return o.screenshotFile == "shot.png"; }},
        {{"--no-videos"}, [](const Options& o) { return !o.videos; }},
        {{"--video-reward", "coins=500"}, [](const Options& o) { return o.videoRewards.at("coins") == 500; }},
        {{"--video-reward", "speed=0"}, [](const Options& o) { return o.videoRewards.at("speed") == 0; }},
        {{"--mute"}, [](const Options& o) { return o.mute; }},
        {{"--verbose"}, [](const Options& o) { return o.verbose; }},
        {{"--help"}, [](const Options& o) { return o.help; }},
        {{"-h"}, [](const Options& o) { return o.help; }},
        {{"--version"}, [](const Options& o) { return o.version && !o.help; }},
        // The same with the value after '='.
        {{"--seconds=7"}, [](const Options& o) { return o.seconds == 7.0; }},
        {{"--size=100x50"}, [](const Options& o) { return o.size == eng::Size(100, 50); }},
        {{"--clock=2030-01-01 00:00:00"}, [](const Options& o) { return o.clock == eng::LocalTime{2030, 1, 1, 0, 0, 0}; }},
    };
    for (const Case& c : cases) {
        Options o = parseOk(c.args);
        // The label is the option as typed, so two rows for --seed show the same one; the options
        // are parsed afresh for each row and nothing carries over.
        EXPECT_TRUE(c.check(o)) << "for " << c.args[0];
    }
}

// Each --video-reward sets the amount of one name on top of the defaults, and a repeated name
// replaces its amount: coins=10 and then coins=20 leave 20, not 30, while speed keeps its 1800.
TEST(Options, VideoRewardsAddUpByNameAndKeepTheOthers) {
    Options o = parseOk({"--video-reward", "coins=10", "--video-reward", "energy=3", "--video-reward", "coins=20"});
    EXPECT_EQ(o.videoRewards.at("coins"), 20);
    EXPECT_EQ(o.videoRewards.at("energy"), 3);
    EXPECT_EQ(o.videoRewards.at("speed"), 1800);
    EXPECT_EQ(o.videoRewards.at("recover"), 1);
}

TEST(Options, ALaterOptionOverridesAnEarlierOne) {
    Options o = parseOk({"--fps", "30", "--fps", "120", "--data-dir", "a", "--data-dir", "b"});
    EXPECT_EQ(o.fps, 120);
    EXPECT_EQ(o.dataDir, "b");
}

TEST(Options, BadValuesAreRefusedNamingTheOption) {
    // Several rows sit just past a limit: 4294967296 is one above the largest seed, 1001 one above
    // the highest fps, and 24:00:00 one second after the last time of a day. Others, such as 1s
    // and 12ab, start with a good number and are refused for what follows it. Each row needs two
    // words, since the failure message reads both.
    const std::vector<std::vector<std::string>> bad{
        {"--seconds", "-1"},           {"--seconds", "soon"},     {"--seconds", "1s"},
        {"--seconds", "inf"},          {"--seconds", "nan"},      {"--seconds", ""},
        {"--size", "1334"},            {"--size", "0x768"},       {"--size", "1334x-768"},
        {"--size", "12.5x10"},         {"--size", "20000x10"},    {"--size", "x768"},
        {"--window", "big"},           {"--seed", "-1"},          {"--seed", "4294967296"},
        {"--seed", "12ab"},            {"--fps", "0"},            {"--fps", "1001"},
        {"--fps", "59.9"},             {"--clock", "2024-02-30 10:00:00"},
        {"--clock", "2024-01-01"},     {"--clock", "2024-01-01 24:00:00"},
        {"--video-reward", "gems=5"},  {"--video-reward", "coins"},
        {"--video-reward", "coins=-5"}, {"--video-reward", "coins=many"},
        {"--data-dir", ""},            {"--script", ""},
    };
    for (const auto& args : bad) {
        app::ParsedOptions p = parseOptions(args);
        EXPECT_FALSE(p.options) << args[0] << " " << args[1];
        // Only the option's name is looked for, so the wording after it can change without
        // touching this table.
        EXPECT_NE(p.error.find(args[0]), std::string::npos) << p.error;
    }
}

TEST(Options, UnknownOptionsMissingValuesAndStrayWordsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The texts are compared whole. A flag does not take the word after it, so "extra" is a stray
    // argument and not a value of --headless, and an option that needs a value is refused when it
    // ends the line.
    const std::vector<Case> cases{
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"--version=2"}, "--version takes no value"},
        {{"--headless", "extra"}, "unexpected argument \"extra\""},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--headless", "--dump-tree"}, "--dump-tree needs a value"},
        {{"--mute=yes"}, "--mute takes no value"},
    };
    for (const Case& c : cases) {
        app::ParsedOptions p = parseOptions(c.args);
        EXPECT_FALSE(p.options);
        EXPECT_EQ(p.error, c.error);
    }
}

// The option names are listed by hand, so a new option has to be added here; --open is looked for
// in the last test. One of the phrases spans a line break with its indent, so wrapping the usage
// text differently fails the test.
TEST(Options, UsageNamesEveryOption) {
    const std::string text = app::usage();
    for (const char* opt : {"--headless", "--realtime", "--seconds", "--size", "--window", "--data-dir", "--assets",
                            "--seed", "--fps", "--clock", "--script", "--dump-tree", "--print-settings",
                            "--screenshot", "--no-videos", "--video-reward", "--mute", "--verbose", "--demo", "--help", "-h",
                            "--version"})
        EXPECT_NE(text.find(opt), std::string::npos) << opt;
    // What a player looks up without the README: the exit codes and where the controls live.
    for (const char* part : {"Exit status: 0", "; 1 when", "; 2 for", "$XDG_CONFIG_HOME/tarvolin/controls.json",
                             "~/.config/tarvolin/controls.json", "headless\n                        and in the window"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // These names come from the program itself, so a new video is looked for without an edit here.
    for (const std::string& name : app::videoNames()) EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST(Options, AnOffendingWordIsEchoedCutAtTwoHundredCharacters) {
    const std::string longWord(5000, 'w');
    const std::string cut = std::string(200, 'w') + "...";
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The limit applies to the word as echoed: an unknown option counts its two dashes, leaving
    // 198 of the w's, while a value after '=' is counted without the option's name. A value of
    // exactly 200 stays whole and gets no dots.
    const std::vector<Case> cases{
        {{"--" + longWord}, "unknown option --" + std::string(198, 'w') + "..."},
        {{longWord}, "unexpected argument \"" + cut + "\""},
        {{"--fps", longWord}, "bad --fps value \"" + cut + "\" (a whole number from 1 to 1000)"},
        {{"--fps=" + std::string(200, 'w')}, "bad --fps value \"" + std::string(200, 'w') + "\" (a whole number from 1 to 1000)"},
    };
    for (const Case& c : cases) {
        app::ParsedOptions p = parseOptions(c.args);
        EXPECT_FALSE(p.options);
        EXPECT_EQ(p.error, c.error);
    }
}

TEST(Echo, CutsAtTwoHundredCharactersNeverInsideOne) {
    struct Case {
        std::string word;
        std::string echoed;
    };
    const std::string e = "\xC3\xA9";  // one character of two bytes
    std::string twoHundredE;
    for (int i = 0; i < 200; ++i) twoHundredE += e;
    // Characters are counted, not bytes: 200 two-byte characters fill 400 bytes and stay whole,
    // and one more is cut back to those 400. In the last row the 200th character takes bytes 200
    // and 201, so a cut at 200 bytes would split it; only the "b" is dropped.
    const std::vector<Case> cases{
        {"", ""},
        {"short", "short"},
        {std::string(200, 'a'), std::string(200, 'a')},
        {std::string(201, 'a'), std::string(200, 'a') + "..."},
        {twoHundredE, twoHundredE},
        {twoHundredE + e, twoHundredE + "..."},
        {std::string(199, 'a') + e + "b", std::string(199, 'a') + e + "..."},
    };
    // The label is the length in bytes, which differs from row to row and so tells which one
    // failed.
    for (const Case& c : cases) EXPECT_EQ(app::Echo::cut(c.word), c.echoed) << c.word.size();
    EXPECT_EQ(app::Echo::quoted("x"), "\"x\"");
}

// Names must match exactly, case included: "homemenu" is refused, and so is "Shop", although Shops
// is a screen.
TEST(Options, OpenTakesAScreenClassOfTheGameAndListsThemWhenRefused) {
    for (const char* screen : {"FirstLoad", "GamePlay", "HomeMenu"}) {
        EXPECT_EQ(parseOk({"--open", screen}).open, screen);
        EXPECT_EQ(parseOk({std::string("--open=") + screen}).open, screen);
    }
    EXPECT_EQ(parseOk({}).open, "");
    for (const char* bad : {"Shop", "homemenu", ""}) {
        app::ParsedOptions p = parseOptions({"--open", bad});
        EXPECT_FALSE(p.options) << bad;
        // The list of screens is pinned in its order, here and in the usage text below, so adding
        // or renaming a screen class means changing both strings.
        EXPECT_EQ(p.error, std::string("bad --open value \"") + bad +
                               "\" (a screen class: FirstLoad, ChangeScene, GamePlay, EndGame, HomeMenu, Maps, SelectMenu, Inventory, Shops)");
    }
    const std::string text = app::usage();
    EXPECT_NE(text.find("--open SCREEN"), std::string::npos);
    EXPECT_NE(text.find("FirstLoad, ChangeScene, GamePlay, EndGame, HomeMenu, Maps, SelectMenu, Inventory, Shops"), std::string::npos);
}
