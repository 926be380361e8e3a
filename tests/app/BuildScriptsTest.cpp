#include <gtest/gtest.h>

#include <string>

#include "Subprocess.h"
#include "engine/TempDir.h"

using apptest::runCommand;

namespace {

const std::string kScripts = TARVOLIN_SOURCE_DIR "/scripts/";

}  // namespace

// The build's job count: TARVOLIN_JOBS when it is a whole number above 0, every core without it.
TEST(BuildScripts, TheJobCountComesFromTarvolinJobs) {
    enginetest::TempDir dir;
    const std::string cores = runCommand({"nproc"}, dir.path()).out;  // as the scripts count them
    ASSERT_FALSE(cores.empty());
    const struct {
        const char* value;
        int status;
        std::string out;
    } cases[] = {{"3", 0, "3\n"}, {"12", 0, "12\n"}, {"", 0, cores}, {"0", 2, ""}, {"lots", 2, ""}, {"2 3", 2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("TARVOLIN_JOBS=") + c.value);
        apptest::Outcome r = runCommand({kScripts + "build-jobs"}, dir.path(), {{"TARVOLIN_JOBS", c.value}});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        if (c.status != 0) {
            EXPECT_EQ(r.err, std::string("TARVOLIN_JOBS must be a whole number above 0, not '") + c.value + "'\n");
        }
    }
}

// Both of the README's commands read it first: a bad value stops them before any build.
TEST(BuildScripts, PlayAndTestStopOnABadJobCount) {
    enginetest::TempDir dir;
    for (const char* script : {"play", "test"}) {
        SCOPED_TRACE(script);
        apptest::Outcome r = runCommand({kScripts + script, "--version"}, dir.path(), {{"TARVOLIN_JOBS", "none"}});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "TARVOLIN_JOBS must be a whole number above 0, not 'none'\n");
    }
}
