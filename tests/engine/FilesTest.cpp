/*
 * Checks the engine's file layer against real folders, pipes and links: where saves and controls
 * go, which asset names resolve, whole-file writes, slow output, and a lock that admits one
 * holder. Most tests work inside a temporary folder, so counting its entries shows whether a probe
 * or temporary file stayed behind. Paths are set first, and the getters and reads that follow
 * build on them. Where a call must fail, several tests also look at what it left in the object or
 * on the disk. The working folder and the environment belong to the whole process, so the tests
 * that change them put them back.
 */
#include "engine/platform/Files.h"
#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "TempDir.h"

namespace fs = std::filesystem;
using enginetest::TempDir;

namespace {

TEST(FilesWritable, CreatesTheFolderAndItsParentsAndEndsThePathInASlash) {
    TempDir tmp;
    eng::Files files;
    std::string err;
    ASSERT_TRUE(files.setWritablePath(tmp / "a/b/c", &err)) << err;
    EXPECT_EQ(files.writablePath(), tmp / "a/b/c/");
    EXPECT_TRUE(fs::is_directory(tmp / "a/b/c"));

    // An existing folder given with a slash is used as it is, and no probe file is left behind.
    ASSERT_TRUE(files.setWritablePath(tmp / "a/", &err)) << err;
    EXPECT_EQ(files.writablePath(), tmp / "a/");
    // The one entry is the folder b, made by the first call; a probe file left behind would make
    // it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "a"), fs::directory_iterator()), 1);
}

TEST(FilesWritable, RelativeFoldersBecomeAbsolute) {
    TempDir tmp;
    auto old = fs::current_path();
    fs::current_path(tmp.path());
    eng::Files files;
    bool ok = files.setWritablePath("saves");
    // Goes back before the assertion, since a failed ASSERT leaves the test at once and later
    // tests would run in a removed folder. The path is also read only after this, so it must have
    // been made absolute when it was set.
    fs::current_path(old);
    ASSERT_TRUE(ok);
    EXPECT_EQ(files.writablePath(), tmp / "saves/");
}

TEST(FilesWritable, AFolderUnderAFileCannotBeCreatedAndTheErrorSaysWhichAndWhy) {
    TempDir tmp;
    tmp.write("plain", "x");
    eng::Files files;
    // A folder that works comes first, so the refused call below has an earlier path to preserve.
    ASSERT_TRUE(files.setWritablePath(tmp / "good"));
    std::string err;
    EXPECT_FALSE(files.setWritablePath(tmp / "plain/saves", &err));
    EXPECT_NE(err.find(tmp / "plain/saves/"), std::string::npos) << err;
    // This is the system's text for ENOTDIR: a path cannot go on below "plain", which is a regular
    // file.
    EXPECT_NE(err.find("Not a directory"), std::string::npos) << err;
    EXPECT_EQ(files.writablePath(), tmp / "good/");  // unchanged
}

TEST(FilesWritable, AFileInThePlaceOfTheFolderIsRefused) {
    TempDir tmp;
    tmp.write("saves", "x");
    eng::Files files;
    std::string err;
    EXPECT_FALSE(files.setWritablePath(tmp / "saves", &err));
    EXPECT_NE(err.find(tmp / "saves/"), std::string::npos) << err;
    EXPECT_EQ(files.writablePath(), "");
}

TEST(FilesWritable, AFolderThatCannotBeWrittenIsRefused) {
    // The permission bits do not stop root, so the test uses a folder no one may write in then.
    TempDir tmp;
    std::string dir;
    if (::geteuid() != 0) {
        dir = tmp / "locked";
        // The folder exists already, so creating it cannot be what fails; only an attempt to write
        // there can find the problem. Mode 0500 lets the owner list and enter it but add nothing.
        fs::create_directory(dir);
        ::chmod(dir.c_str(), 0500);
    } else if (fs::is_directory("/proc/1")) {
        dir = "/proc/1";
    } else {
        GTEST_SKIP() << "no folder that cannot be written";
    }
    eng::Files files;
    std::string err;
    EXPECT_FALSE(files.setWritablePath(dir, &err));
    EXPECT_NE(err.find(dir + "/"), std::string::npos) << err;
    EXPECT_NE(err.find("not writable"), std::string::npos) << err;
}

TEST(FilesWritable, AnEmptyNameIsRefused) {
    eng::Files files;
    std::string err;
    EXPECT_FALSE(files.setWritablePath("", &err));
    EXPECT_FALSE(err.empty());
}

// Remembers one environment variable and puts it back when the scope ends, even when an ASSERT
// returns early. The optional keeps a variable that was unset apart from one that was set but
// empty, so the first is unset again rather than left empty.
struct EnvGuard {
    std::string name;
    std::optional<std::string> old;
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        // Copies the text, because the pointer from getenv may no longer be valid once the
        // variable is set again.
        if (const char* v = std::getenv(name.c_str())) old = v;
    }
    ~EnvGuard() {
        if (old) ::setenv(name.c_str(), old->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

TEST(FilesWritable, DefaultFoldersFollowTheirXdgVariableElseHome) {
    // Saves under the data folder, the controls under the config folder.
    struct Case {
        const char* variable;
        // A plain function pointer is enough: both functions are static and read the environment
        // at each call, so no Files object is needed.
        std::string (*folder)();
        const char* underHome;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", &eng::Files::defaultWritablePath, "/home/player/.local/share/tarvolin/"},
        {"XDG_CONFIG_HOME", &eng::Files::defaultConfigPath, "/home/player/.config/tarvolin/"},
    };
    EnvGuard home("HOME");
    ::setenv("HOME", "/home/player", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        // Lives for one round of the loop, so this variable has its old value back before the next
        // case; HOME stays replaced for all the rounds.
        EnvGuard xdg(c.variable);
        ::setenv(c.variable, "/data/xdg", 1);
        EXPECT_EQ(c.folder(), "/data/xdg/tarvolin/");
        ::setenv(c.variable, "/data/xdg/", 1);
        // A slash at the end of the variable must not be doubled in the result.
        EXPECT_EQ(c.folder(), "/data/xdg/tarvolin/");
        ::setenv(c.variable, "", 1);
        EXPECT_EQ(c.folder(), c.underHome);
        ::setenv(c.variable, "relative/ignored", 1);
        // Only an absolute path counts; with anything else the folder under HOME is used, just as
        // when the variable is unset.
        EXPECT_EQ(c.folder(), c.underHome);
        ::unsetenv(c.variable);
        EXPECT_EQ(c.folder(), c.underHome);
    }
}

TEST(FilesWritable, TheConfigFolderIsTheWritableOneUntilSet) {
    enginetest::TempDir tmp;
    eng::Files files;
    ASSERT_TRUE(files.setWritablePath(tmp / "saves"));
    EXPECT_EQ(files.configPath(), tmp / "saves/");
    // Unlike setWritablePath, this only records the path, adding the slash; the check below relies
    // on that.
    files.setConfigPath(tmp / "config");
    EXPECT_EQ(files.configPath(), tmp / "config/");
    // Nothing is made until something is written there.
    EXPECT_FALSE(fs::exists(tmp / "config"));
}

TEST(FilesAssets, NamesThatLeaveTheAssetsFolderResolveToNothing) {
    eng::Files files;
    files.setAssetsPath("/game/assets");
    EXPECT_EQ(files.assetsPath(), "/game/assets/");

    struct Case {
        const char* name;
        std::optional<std::string> path;
    };
    // Dots are judged by whole path parts: "a..b.png" and "..hidden" are ordinary names, while a
    // part that is exactly ".." is refused, even in "fonts/..", which would not climb above the
    // assets folder. Accepted names are appended unchanged, so "./" stays in the path.
    const Case cases[] = {
        {"hero.png", "/game/assets/hero.png"},
        {"fonts/score.fnt", "/game/assets/fonts/score.fnt"},
        {"a..b.png", "/game/assets/a..b.png"},
        {"..hidden", "/game/assets/..hidden"},
        {"./x.png", "/game/assets/./x.png"},
        {"", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"..", std::nullopt},
        {"../prefs.db", std::nullopt},
        {"fonts/../../prefs.db", std::nullopt},
        {"fonts/..", std::nullopt},
        {"fonts\\..\\..\\x", std::nullopt},
        {"\\abs", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(files.assetPath(c.name), c.path) << '"' << c.name << '"';
    // The length 10 carries the zero byte and the text after it into the string; built without it,
    // the name would end at "a" and be a valid one.
    EXPECT_EQ(files.assetPath(std::string("a\0/../../b", 10)), std::nullopt);
}

TEST(FilesAssets, ExistsAndReadFollowTheFolder) {
    TempDir tmp;
    tmp.write("assets/fonts/a.fnt", "info face=x");
    // This file really exists beside the assets folder, so the refusals of "../secret" below
    // cannot be explained by a missing file.
    tmp.write("secret", "do not read");
    eng::Files files;
    files.setAssetsPath(tmp / "assets");
    EXPECT_TRUE(files.assetExists("fonts/a.fnt"));
    EXPECT_EQ(files.readAsset("fonts/a.fnt"), "info face=x");
    EXPECT_FALSE(files.assetExists("fonts"));  // a folder is not an asset
    EXPECT_EQ(files.readAsset("fonts"), std::nullopt);
    EXPECT_FALSE(files.assetExists("missing.png"));
    EXPECT_FALSE(files.assetExists("../secret"));
    EXPECT_EQ(files.readAsset("../secret"), std::nullopt);
}

TEST(FilesAtomic, WritesAndReplacesWholeFilesWithoutLeavingTemporaries) {
    TempDir tmp;
    std::string path = tmp / "save.txt";
    ASSERT_TRUE(eng::Files::writeFileAtomic(path, "first"));
    EXPECT_EQ(eng::Files::readFile(path), "first");
    std::string big(1 << 20, 'z');
    // A zero byte in the middle shows that the length counts, not a terminator: text handled as a
    // C string would end after 12345 of the 1048576 bytes.
    big[12345] = '\0';
    ASSERT_TRUE(eng::Files::writeFileAtomic(path, big));
    EXPECT_EQ(eng::Files::readFile(path), big);
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

TEST(FilesAtomic, FailureLeavesTheOldFileAndReportsIt) {
    TempDir tmp;
    // The parent folder is not made on the way; the final count of one entry, "dir", confirms that
    // as well.
    EXPECT_FALSE(eng::Files::writeFileAtomic(tmp / "missing/save.txt", "x"));
    fs::create_directory(tmp / "dir");
    // Renaming a file over a folder fails: the folder stays and no temporary is left.
    EXPECT_FALSE(eng::Files::writeFileAtomic(tmp / "dir", "x"));
    EXPECT_TRUE(fs::is_directory(tmp / "dir"));
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
}

// One holder at a time: a second take of the same file waits for nobody and says it is in use,
// until the holder goes; a link in the lock file's place is refused, saying why.
// An exit output into a pipe whose reader takes its time (a pager, a slow consumer) is written
// whole: the writes wait for the reader rather than give up when the pipe is full.
TEST(FilesOutput, IntoAPipeWithASlowReaderIsWrittenWhole) {
    TempDir tmp;
    const std::string pipe = tmp / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // 1 MB is far more than a pipe usually holds (64 KB by default on Linux), so the writer must
    // meet a full pipe while the reader sleeps.
    std::string data(1 << 20, '\0');
    // The letters repeat every 26 bytes, which does not divide the 4096-byte chunks: a chunk lost
    // or out of place shifts the letters after it by 14.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);
    // Opening a pipe for reading normally waits for a writer; O_NONBLOCK returns at once, so this
    // thread can go on to be the writer itself. The sleeping thread clears the flag later, or an
    // empty pipe would end its loop with an error.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string read;
    std::thread slow([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the pipe fills long before
        ::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK);
        char chunk[4096];
        // Ends when read gives 0, which happens once the writer has closed its end and the pipe is
        // drained.
        for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;) read.append(chunk, static_cast<size_t>(n));
    });
    std::string why;
    const bool written = eng::Files::writeOutputFile(pipe, data, &why);
    // The thread fills "read" by reference, so the string may be looked at only after the join; a
    // thread destroyed unjoined would also end the whole program.
    slow.join();
    ::close(reader);
    EXPECT_TRUE(written) << why;
    EXPECT_EQ(read.size(), data.size());
    // Compared inside EXPECT_TRUE, since a failing EXPECT_EQ would print both long strings.
    EXPECT_TRUE(read == data);
}

TEST(FolderLockTest, OneHolderAtATime) {
    TempDir tmp;
    using Result = eng::FolderLock::Result;
    const std::string path = tmp / "app.lock";
    {
        eng::FolderLock first;
        ASSERT_EQ(first.take(path), Result::Taken);
        EXPECT_TRUE(first.held());
        // Taken while "first" is still in scope, so both objects compete for one path even within
        // a single process.
        eng::FolderLock second;
        EXPECT_EQ(second.take(path), Result::InUse);
        EXPECT_FALSE(second.held());
    }
    eng::FolderLock after;
    EXPECT_EQ(after.take(path), Result::Taken);  // the first let it go with its end

    // The link's target does not exist, so opening through the link could create it; the last
    // check shows that nothing was made there.
    fs::create_symlink(tmp / "elsewhere", tmp / "link.lock");
    eng::FolderLock onALink;
    std::string why;
    EXPECT_EQ(onALink.take(tmp / "link.lock", &why), Result::Failed);
    EXPECT_EQ(why, "a link, which the lock never follows");
    EXPECT_FALSE(fs::exists(tmp / "elsewhere"));
}

}  // namespace
