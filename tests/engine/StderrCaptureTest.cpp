#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/StderrCapture.h"

namespace eng {
namespace {

// What a library writes to stderr, through the C stream and straight to the descriptor.
void libraryTalks() {
    std::fprintf(stderr, "ALSA lib pcm.c:2666: Unknown PCM default\n\n");
    const char raw[] = "libpng error: IHDR: CRC error  \r\nno line end";
    ASSERT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
}

TEST(StderrCapture, CatchesWhatLibrariesWriteAndGivesItBackAsLines) {
    StderrCapture capture;
    libraryTalks();
    const std::vector<std::string> lines = capture.finish();
    EXPECT_EQ(lines, (std::vector<std::string>{"ALSA lib pcm.c:2666: Unknown PCM default",
                                               "libpng error: IHDR: CRC error", "no line end"}));
    EXPECT_EQ(StderrCapture::joined(lines),
              "ALSA lib pcm.c:2666: Unknown PCM default; libpng error: IHDR: CRC error; no line end");
    // Finished, stderr is the real one again: a second finish has nothing, and a new capture
    // starts empty.
    EXPECT_TRUE(capture.finish().empty());
    StderrCapture quiet;
    EXPECT_TRUE(quiet.finish().empty());
    EXPECT_EQ(StderrCapture::joined({}), "");
}

TEST(StderrCapture, StderrIsTheRealOneAfterwards) {
    // Caught again by gtest's own capture: what is written after a capture ends reaches stderr.
    {
        StderrCapture dropped;
        std::fprintf(stderr, "dropped\n");
    }
    testing::internal::CaptureStderr();
    std::fprintf(stderr, "after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
}

}  // namespace
}  // namespace eng
