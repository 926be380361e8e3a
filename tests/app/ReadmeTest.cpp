#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Subprocess.h"
#include "engine/TempDir.h"

using apptest::runCommand;
using apptest::slurp;

namespace {

// One command of a ```sh block of the README, with the line it says it prints ("" for none).
struct Example {
    int line = 0;  // in README.md
    std::string command;
    std::string prints;
};

// The commands of every ```sh block: one a line, a here-document (<<'END' ... END) with its
// command; "  # TEXT" after a command is a line that command prints.
std::vector<Example> examplesIn(const std::string& readme) {
    std::vector<Example> out;
    std::istringstream in(readme);
    std::string line, heredocEnd;
    bool inBlock = false;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!inBlock) {
            inBlock = line == "```sh";
            continue;
        }
        if (!heredocEnd.empty()) {
            out.back().command += "\n" + line;
            if (line == heredocEnd) heredocEnd.clear();
            continue;
        }
        if (line == "```") {
            inBlock = false;
            continue;
        }
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        Example e;
        e.line = number;
        e.command = line;
        if (size_t hash = line.find("  # "); hash != std::string::npos) {
            e.command = line.substr(0, line.find_last_not_of(' ', hash) + 1);
            e.prints = line.substr(hash + 4);
        }
        if (size_t here = e.command.find("<<'"); here != std::string::npos)
            heredocEnd = e.command.substr(here + 3, e.command.find('\'', here + 3) - here - 3);
        out.push_back(e);
    }
    return out;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool hasLine(const std::string& output, const std::string& line) {
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

// Every example of the README does what the README says: the commands run in order (the program
// as built in place of `scripts/play`, which builds it and runs it, /tmp/tv a fresh folder of the
// test's), each ends with status 0 and prints its line. An example never names a build folder,
// which only one of the README's two commands makes.
TEST(ReadmeExamples, EveryExamplePrintsWhatItSays) {
    const std::vector<Example> examples = examplesIn(slurp(TARVOLIN_SOURCE_DIR "/README.md"));
    ASSERT_FALSE(examples.empty()) << "no ```sh block in README.md";
    enginetest::TempDir dir;
    const std::string tv = dir.path() + "tv";
    int programRuns = 0;
    for (const Example& e : examples) {
        SCOPED_TRACE("README.md:" + std::to_string(e.line) + ": " + e.command);
        EXPECT_EQ(e.command.find("build/"), std::string::npos);
        if (e.command.rfind("scripts/play ", 0) == 0) ++programRuns;
        std::string command = replaceAll(e.command, "scripts/play", apptest::programPath());
        command = replaceAll(command, "/tmp/tv", tv);
        apptest::Outcome r = runCommand({"sh", "-c", command}, dir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        if (!e.prints.empty()) {
            const std::string expected = replaceAll(e.prints, "/tmp/tv", tv);
            EXPECT_TRUE(hasLine(r.out, expected) || hasLine(r.err, expected)) << "out:\n" << r.out << "err:\n" << r.err;
        }
    }
    EXPECT_GT(programRuns, 0) << "no example runs the program through scripts/play";
}

TEST(ReadmeExamples, TheReaderTakesCommandsHereDocumentsAndTheirPrintedLines) {
    const std::string readme =
        "text\n```\nnot run\n```\n```sh\n"
        "one --a    # it prints this\n"
        "\n"
        "cat > f <<'END'\n# kept\nat 1 quit\nEND\n"
        "two\n```\n```sh\nthree  # x\n```\n";
    const std::vector<Example> e = examplesIn(readme);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].command, "one --a");
    EXPECT_EQ(e[0].prints, "it prints this");
    EXPECT_EQ(e[0].line, 6);
    EXPECT_EQ(e[1].command, "cat > f <<'END'\n# kept\nat 1 quit\nEND");
    EXPECT_EQ(e[1].prints, "");
    EXPECT_EQ(e[2].command, "two");
    EXPECT_EQ(e[3].command, "three");
    EXPECT_EQ(e[3].prints, "x");
}
