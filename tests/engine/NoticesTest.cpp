/*
 * Checks how told lines reach a sink and a history. The fixture gives each test a fresh object
 * whose sink copies every shown line into a list, which the tests compare with the history.
 * Verbose lines go the same way, but only while verbose is on.
 */
#include "engine/base/Notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct NoticesTest : ::testing::Test {
    eng::Notices notices;
    std::vector<std::string> lines;
    void SetUp() override {
        notices.setSink([this](const std::string& l) { lines.push_back(l); });
    }
};

TEST_F(NoticesTest, NoticeIsAlwaysOneLine) {
    notices.notice("prefs.db: renamed");
    // Each line-break character becomes one space, so "\r\n" leaves two.
    notices.notice("two\nlines\r\nhere");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "prefs.db: renamed");
    EXPECT_EQ(lines[1], "two lines  here");
    EXPECT_EQ(notices.history(), lines);
}

TEST_F(NoticesTest, VerboseLinesOnlyWhenVerbose) {
    notices.verbose("hidden");
    notices.verboseOnce("a", "hidden too");
    // A quiet verbose line is dropped altogether: it reaches neither the sink nor the history.
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(notices.history().empty());

    notices.setVerbose(true);
    notices.verbose("shown");
    EXPECT_EQ(lines, (std::vector<std::string>{"shown"}));
}

TEST_F(NoticesTest, VerboseOnceReportsEachKeyOnce) {
    notices.setVerbose(true);
    notices.verboseOnce("image:hero.png", "missing image hero.png");
    notices.verboseOnce("image:hero.png", "missing image hero.png");
    notices.verboseOnce("image:boss.png", "missing image boss.png");
    notices.verboseOnce("image:hero.png", "missing image hero.png");
    EXPECT_EQ(lines, (std::vector<std::string>{"missing image hero.png", "missing image boss.png"}));
}

TEST_F(NoticesTest, OnceKeysSeenWhileQuietAreReportedWhenVerboseTurnsOn) {
    // Nothing is shown while quiet, so the key must not count as used; otherwise the line would be
    // lost for good.
    notices.verboseOnce("k", "line");
    notices.setVerbose(true);
    notices.verboseOnce("k", "line");
    EXPECT_EQ(lines, (std::vector<std::string>{"line"}));
}

// A session that tells something every second for hours keeps only the last lines; the count of
// lines shown goes on.
TEST_F(NoticesTest, TheHistoryKeepsOnlyTheLastLines) {
    // Well past the limit and not a multiple of it, so the oldest lines are dropped many times
    // over. The first line kept has the number total - limit.
    const size_t total = eng::Notices::kHistoryLimit * 3 + 7;
    for (size_t i = 0; i < total; ++i) notices.notice("line " + std::to_string(i));
    EXPECT_EQ(lines.size(), total);  // every line was shown
    const std::vector<std::string> kept = notices.history();
    ASSERT_EQ(kept.size(), eng::Notices::kHistoryLimit);
    EXPECT_EQ(kept.front(), "line " + std::to_string(total - eng::Notices::kHistoryLimit));
    EXPECT_EQ(kept.back(), "line " + std::to_string(total - 1));
    EXPECT_EQ(notices.shownCount(), total);
    notices.clearHistory();
    EXPECT_TRUE(notices.history().empty());
    // Clearing empties the history only; the count of shown lines stays.
    EXPECT_EQ(notices.shownCount(), total);
}

}  // namespace
