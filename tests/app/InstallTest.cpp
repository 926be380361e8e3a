#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "Subprocess.h"
#include "engine/TempDir.h"

namespace fs = std::filesystem;
using apptest::runCommand;
using apptest::slurp;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// What a packager gets from `cmake --install`, and the installed program finding its assets.
TEST(Install, PutsTheProgramItsAssetsAndADesktopEntryUnderThePrefix) {
    enginetest::TempDir dir;
    const std::string prefix = fs::canonical(dir.path()).string() + "/usr";
    apptest::Outcome install = runCommand({TARVOLIN_CMAKE, "--install", TARVOLIN_BUILD_DIR, "--prefix", prefix}, dir.path());
    ASSERT_EQ(install.status, 0) << install.out << install.err;

    const std::string program = prefix + "/bin/tarvolin";
    ASSERT_TRUE(fs::is_regular_file(program));
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);

    // The size table is there and is a valid one (an object of name -> size).
    const nlohmann::json sizes = nlohmann::json::parse(slurp(prefix + "/share/tarvolin/assets/sizes.json"), nullptr, false);
    EXPECT_TRUE(sizes.is_object());

    const std::string entry = slurp(prefix + "/share/applications/tarvolin.desktop");
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u) << entry;
    for (const char* line : {"\nType=Application\n", "\nName=Tarvolin\n", "\nExec=tarvolin\n", "\nCategories=Game;"})
        EXPECT_TRUE(contains(entry, line)) << line;

    // The installed program reads its assets from ../share/tarvolin/assets, also when started
    // through a link elsewhere.
    fs::create_directories(dir / "links");
    fs::create_symlink(program, dir / "links/tarvolin");
    for (const std::string& start : {program, dir / "links/tarvolin"}) {
        apptest::Outcome run =
            runCommand({start, "--headless", "--seconds", "0.1", "--verbose", "--data-dir", dir / "d"}, dir.path());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(contains(run.err, "tarvolin: assets from " + prefix + "/share/tarvolin/assets/\n")) << run.err;
    }

    // An assets folder beside the program comes first.
    fs::create_directories(prefix + "/bin/assets");
    apptest::Outcome beside =
        runCommand({program, "--headless", "--seconds", "0.1", "--verbose", "--data-dir", dir / "d"}, dir.path());
    EXPECT_TRUE(contains(beside.err, "tarvolin: assets from " + prefix + "/bin/assets/\n")) << beside.err;
}
