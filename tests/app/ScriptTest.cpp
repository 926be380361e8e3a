/*
 * Checks what app::parseScript makes of a script's text and what app::loadScript makes of a script
 * file. Each test hands over a small script and compares the ParsedScript that comes back: its
 * commands with their fields, times and line numbers, or its one error message. Accepted scripts
 * are asserted ok and, where commands are indexed, mostly counted first. Refused ones are compared
 * with the whole message, so a change of wording in the parser has to be made here too. The file
 * tests write their scripts into a temporary folder, whose path is then part of the expected
 * message.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Script.h"
#include "engine/TempDir.h"

using app::ParsedScript;
using app::parseScript;
using app::ScriptCommand;
using Kind = ScriptCommand::Kind;

TEST(Script, EveryCommandIsRead) {
    // The lines must also form a legal sequence: times never go down (67 comes twice, which is
    // allowed), and "foreground" follows its "background" with nothing between them.
    const std::string text =
        "at 0 tap 667 384\n"
        "at 0.5 tap-node BattleButton\n"
        "at 1 down 3 10 20\n"
        "at 1.25 move 3 15.5 25\n"
        "at 1.5 up 3 30 40\n"
        "at 2 drag 100 200 300 400 0.5\n"
        "at 3 hold 50 60 1.5\n"
        "at 5 key back\n"
        "at 6 background\n"
        "at 66 foreground\n"
        "at 67 clock +3600\n"
        "at 67 clock -30\n"
        "at 68 dump-tree out/tree.txt\n"
        "at 69 screenshot shot.png\n"
        "at 70 quit\n";
    ParsedScript s = parseScript(text, "run.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    // An assertion rather than an expectation, as the indexing below would read past the end of a
    // shorter list.
    ASSERT_EQ(s.commands.size(), 15u);
    const auto& c = s.commands;

    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].x, 667);
    EXPECT_EQ(c[0].y, 384);
    EXPECT_EQ(c[1].kind, Kind::TapNode);
    EXPECT_EQ(c[1].text, "BattleButton");
    EXPECT_EQ(c[1].time, 0.5);
    EXPECT_EQ(c[2].kind, Kind::Down);
    EXPECT_EQ(c[2].id, 3);
    EXPECT_EQ(c[3].kind, Kind::Move);
    // 15.5 has an exact binary form, as have 0.5 and 1.5, so plain equality is enough for these
    // numbers.
    EXPECT_EQ(c[3].x, 15.5f);
    EXPECT_EQ(c[4].kind, Kind::Up);
    EXPECT_EQ(c[4].y, 40);
    EXPECT_EQ(c[5].kind, Kind::Drag);
    EXPECT_EQ(c[5].x, 100);
    EXPECT_EQ(c[5].y, 200);
    EXPECT_EQ(c[5].x2, 300);
    EXPECT_EQ(c[5].y2, 400);
    EXPECT_EQ(c[5].duration, 0.5);
    EXPECT_EQ(c[6].kind, Kind::Hold);
    EXPECT_EQ(c[6].duration, 1.5);
    EXPECT_EQ(c[7].kind, Kind::KeyBack);
    EXPECT_EQ(c[8].kind, Kind::Background);
    EXPECT_EQ(c[9].kind, Kind::Foreground);
    EXPECT_EQ(c[9].time, 66);
    // The sign is part of the value: "+3600" reads as 3600 and "-30" as -30.
    EXPECT_EQ(c[10].kind, Kind::Clock);
    EXPECT_EQ(c[10].seconds, 3600);
    EXPECT_EQ(c[11].seconds, -30);
    EXPECT_EQ(c[12].kind, Kind::DumpTree);
    EXPECT_EQ(c[12].text, "out/tree.txt");
    EXPECT_EQ(c[13].kind, Kind::Screenshot);
    EXPECT_EQ(c[13].text, "shot.png");
    EXPECT_EQ(c[14].kind, Kind::Quit);
    for (size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i].line, static_cast<int>(i) + 1);
}

TEST(Script, BlankLinesCommentsAndWindowsLineEndsAreSkipped) {
    // Six lines, of which only the fourth and the sixth hold commands. Skipped lines still count
    // towards the line numbers, or errors would point at the wrong place in the file.
    const std::string text =
        "# a whole-line comment\n"
        "\n"
        "   \t \n"
        "at 1 tap 10 20   # after the command\r\n"
        "    # indented comment\n"
        "at 2 quit\r\n";
    ParsedScript s = parseScript(text, "s.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 4);
    // The comment behind the command has to be cut off before the words are counted, as "tap X Y"
    // takes no further word.
    EXPECT_EQ(s.commands[0].y, 20);
    EXPECT_EQ(s.commands[1].line, 6);
    // This line ends in CR LF; a CR left on the last word would keep it from matching "quit".
    EXPECT_EQ(s.commands[1].kind, Kind::Quit);
}

// Files saved by other editors: a UTF-8 byte-order mark in front, old Mac line ends (a bare CR),
// Windows ones, or a mix; line numbers count every kind of line end.
TEST(Script, AByteOrderMarkAndEveryKindOfLineEndAreRead) {
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases{
        {"mark, LF", "\xEF\xBB\xBF# c\nat 1 tap 10 20\nat 2 quit\n"},
        {"bare CR", "# c\rat 1 tap 10 20\rat 2 quit\r"},
        {"mark, CR LF", "\xEF\xBB\xBF# c\r\nat 1 tap 10 20\r\nat 2 quit"},
        {"mixed", "# c\rat 1 tap 10 20\r\nat 2 quit\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParsedScript s = parseScript(c.text, "s.txt");
        ASSERT_TRUE(s.ok()) << s.error;
        ASSERT_EQ(s.commands.size(), 2u);
        EXPECT_EQ(s.commands[0].line, 2);
        EXPECT_EQ(s.commands[0].kind, Kind::Tap);
        EXPECT_EQ(s.commands[0].y, 20);
        EXPECT_EQ(s.commands[1].line, 3);
        EXPECT_EQ(s.commands[1].kind, Kind::Quit);
    }
    // An error after bare CRs names the right line.
    EXPECT_EQ(parseScript("at 1 quit\r\rat 2 jump\r", "s.txt").error, "s.txt:3: unknown command \"jump\"");
}

TEST(Script, EqualTimesKeepFileOrder) {
    // Only a time lower than the previous one is an error; commands of the same time are kept in
    // the order they were written.
    ParsedScript s = parseScript("at 1 tap 1 1\nat 1 key back\nat 1 quit\n", "s");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.commands[0].kind, Kind::Tap);
    EXPECT_EQ(s.commands[1].kind, Kind::KeyBack);
    EXPECT_EQ(s.commands[2].kind, Kind::Quit);
}

TEST(Script, MalformedLinesNameTheFileAndLine) {
    struct Case {
        std::string text;
        std::string error;  // the whole message
    };
    // Most cases hold one faulty line, hence ":1:". Limits are tried just outside the range: 10000
    // is one more than the largest touch id. Cases with a valid line before the faulty one show
    // that the state carried from line to line, the last time and whether the app is in the
    // background, is checked too.
    const std::vector<Case> cases{
        {"tap 1 2\n", "f.txt:1: expected \"at T <command>\", found \"tap\""},
        {"at\n", "f.txt:1: \"at\" needs a time in seconds"},
        {"at soon tap 1 2\n", "f.txt:1: bad time \"soon\" (seconds, 0 or more)"},
        {"at -1 tap 1 2\n", "f.txt:1: bad time \"-1\" (seconds, 0 or more)"},
        {"at 1\n", "f.txt:1: no command after \"at 1\""},
        {"# ok\n\nat 1 jump\n", "f.txt:3: unknown command \"jump\""},
        {"at 1 tap 5\n", "f.txt:1: too few words for \"tap X Y\""},
        {"at 1 tap 5 6 7\n", "f.txt:1: unexpected \"7\" after \"tap X Y\""},
        {"at 1 tap x 6\n", "f.txt:1: bad coordinate \"x\" (a number in design units)"},
        {"at 1 tap-node\n", "f.txt:1: too few words for \"tap-node NAME\""},
        {"at 1 tap-node Two Words\n", "f.txt:1: unexpected \"Words\" after \"tap-node NAME\""},
        {"at 1 down -1 5 5\n", "f.txt:1: bad touch id \"-1\" (a whole number from 0 to 9999)"},
        {"at 1 down 10000 5 5\n", "f.txt:1: bad touch id \"10000\" (a whole number from 0 to 9999)"},
        {"at 1 move 1.5 5 5\n", "f.txt:1: bad touch id \"1.5\" (a whole number from 0 to 9999)"},
        {"at 1 up 1 5\n", "f.txt:1: too few words for \"up ID X Y\""},
        {"at 1 drag 1 2 3 4\n", "f.txt:1: too few words for \"drag X1 Y1 X2 Y2 D\""},
        {"at 1 drag 1 2 3 4 -1\n", "f.txt:1: bad duration \"-1\" (seconds, 0 or more)"},
        {"at 1 hold 1 2 long\n", "f.txt:1: bad duration \"long\" (seconds, 0 or more)"},
        {"at 1 key home\n", "f.txt:1: unknown key \"home\" (only \"back\")"},
        {"at 1 key\n", "f.txt:1: too few words for \"key back\""},
        {"at 1 clock\n", "f.txt:1: too few words for \"clock +S\""},
        {"at 1 clock +1h\n", "f.txt:1: bad clock step \"+1h\" (seconds, as +S or -S)"},
        {"at 1 dump-tree\n", "f.txt:1: too few words for \"dump-tree FILE\""},
        {"at 1 screenshot a.png b.png\n", "f.txt:1: unexpected \"b.png\" after \"screenshot FILE\""},
        {"at 1 quit now\n", "f.txt:1: unexpected \"now\" after \"quit\""},
        {"at 1 background please\n", "f.txt:1: unexpected \"please\" after \"background\""},
        {"at 2 tap 1 1\nat 1 tap 1 1\n", "f.txt:2: time 1 comes before the previous command's 2"},
        {"at 1 foreground\n", "f.txt:1: \"foreground\" without \"background\""},
        {"at 1 background\nat 2 background\n", "f.txt:2: already in the background"},
        {"at 1 background\nat 2 tap 1 1\n",
         "f.txt:2: \"tap\" while in the background (no frame runs until \"foreground\")"},
        {"at 1 background\nat 2 key back\n",
         "f.txt:2: \"key\" while in the background (no frame runs until \"foreground\")"},
        // A long word is echoed cut at 200 characters.
        {"at 1 " + std::string(300, 'j') + "\n", "f.txt:1: unknown command \"" + std::string(200, 'j') + "...\""},
        {"at 1 tap 1 " + std::string(250, '9') + "y\n",
         "f.txt:1: bad coordinate \"" + std::string(200, '9') + "...\" (a number in design units)"},
    };
    for (const Case& c : cases) {
        ParsedScript s = parseScript(c.text, "f.txt");
        EXPECT_FALSE(s.ok()) << c.text;
        EXPECT_EQ(s.error, c.error) << c.text;
        // One bad line refuses the whole script: in the case with times 2 and 1 the first tap is
        // valid, yet it is not handed out either.
        EXPECT_TRUE(s.commands.empty());
    }
}

TEST(Script, WhileInTheBackgroundOnlyTheClockDumpsAndQuitMayCome) {
    // The script goes to the background twice: the first time it comes back before the tap at 6,
    // the second time it ends there, so a closing "foreground" is not required.
    ParsedScript s = parseScript(
        "at 1 background\nat 2 clock +60\nat 3 dump-tree t.txt\nat 4 screenshot s.png\nat 5 foreground\n"
        "at 6 tap 1 1\nat 7 background\nat 8 quit\n",
        "f");
    EXPECT_TRUE(s.ok()) << s.error;
}

TEST(Script, LoadReadsTheFileAndNamesItInErrors) {
    enginetest::TempDir dir;
    dir.write("good.txt", "at 1 quit\n");
    dir.write("bad.txt", "at 1 quit\nat 2 fly\n");
    ParsedScript good = app::loadScript(dir / "good.txt");
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.commands.size(), 1u);

    ParsedScript bad = app::loadScript(dir / "bad.txt");
    // The slash binds tighter than the plus, so the full path is built first and the rest of the
    // message is appended to it.
    EXPECT_EQ(bad.error, dir / "bad.txt" + ":2: unknown command \"fly\"");

    // This file was never written; the failure comes back as an error in the result, without a
    // line number, as no line was read.
    ParsedScript missing = app::loadScript(dir / "none.txt");
    EXPECT_EQ(missing.error, dir / "none.txt" + ": cannot read the script");
}

// A script is refused by its size alone, unread, once it is larger than the limit; one of the
// limit's size is read as any other.
TEST(Script, OneLargerThanTheLimitIsRefusedUnread) {
    enginetest::TempDir dir;
    const std::string quit = "at 1 quit\n";
    // Padded with empty lines to exactly the limit: "at 1 quit" and its line end take 10 bytes,
    // the remaining bytes are line ends that add no command.
    dir.write("limit.txt", quit + std::string(app::kMaxScriptBytes - quit.size(), '\n'));
    ParsedScript atTheLimit = app::loadScript(dir / "limit.txt");
    ASSERT_TRUE(atTheLimit.ok()) << atTheLimit.error;
    EXPECT_EQ(atTheLimit.commands.size(), 1u);

    dir.write("over.txt", quit);
    // One byte over the limit, the smallest size that must be refused. Growing the file this way
    // fills it with zero bytes without writing them out.
    std::filesystem::resize_file(dir / "over.txt", app::kMaxScriptBytes + 1);  // sparse
    ParsedScript over = app::loadScript(dir / "over.txt");
    EXPECT_EQ(over.error, dir / "over.txt" + ": cannot read the script (larger than 16 MB)");
    EXPECT_TRUE(over.commands.empty());
}
