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
    notices.notice("two\nlines\r\nhere");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "prefs.db: renamed");
    EXPECT_EQ(lines[1], "two lines  here");
    EXPECT_EQ(notices.history(), lines);
}

TEST_F(NoticesTest, VerboseLinesOnlyWhenVerbose) {
    notices.verbose("hidden");
    notices.verboseOnce("a", "hidden too");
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
    notices.verboseOnce("k", "line");
    notices.setVerbose(true);
    notices.verboseOnce("k", "line");
    EXPECT_EQ(lines, (std::vector<std::string>{"line"}));
}

}  // namespace
