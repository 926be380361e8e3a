#include "engine/platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace eng {

namespace {

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Makes a file in the folder and removes it again: the only reliable test that saves will work.
bool probeWritable(const std::string& dir, std::string& reason) {
    std::string probe = dir + ".write-test-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// The longest path of a folder in which SQLite can open a file of a save's name: it refuses a
// path longer than its own limit, whatever the system allows.
size_t longestSaveFolder() {
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    const size_t limit = vfs ? static_cast<size_t>(vfs->mxPathname) - 1 : SIZE_MAX;
    return limit > Files::kLongestSaveName ? limit - Files::kLongestSaveName : 0;
}

// Whether SQLite can open a file of a save's name in the existing folder `dir` (ending in '/'),
// its links followed as SQLite follows them. A path that passes through a link is as good as any
// (SQLite says so with a code of its own).
bool savesFit(const std::string& dir) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs) return true;
    std::string full(static_cast<size_t>(vfs->mxPathname) + 1, '\0');
    const std::string file = dir + std::string(Files::kLongestSaveName, 'x');
    const int rc = vfs->xFullPathname(vfs, file.c_str(), vfs->mxPathname + 1, full.data());
    return rc == SQLITE_OK || rc == SQLITE_OK_SYMLINK;
}

// The game's folder under an XDG base folder: $VARIABLE/tarvolin/, else ~/FALLBACK/tarvolin/.
std::string xdgFolder(const char* variable, const std::string& fallbackUnderHome) {
    // Relative values of the XDG variables are to be ignored.
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "tarvolin/";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0]) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    }
    if (home.empty()) return "./tarvolin/";
    return withSlash(home) + fallbackUnderHome + "tarvolin/";
}

// Writes all of `data` to an open descriptor; false with errno set when a write fails.
bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool failWith(std::string* why, int error) {
    if (why) *why = std::strerror(error);
    return false;
}

}  // namespace

bool Files::setWritablePath(const std::string& dirIn, std::string* error) {
    auto fail = [&](const std::string& shown, const std::string& what) {
        if (error) *error = "cannot use the writable folder " + shown + ": " + what;
        return false;
    };
    if (dirIn.empty()) return fail("\"\"", "no folder given");

    std::error_code ec;
    fs::path dir = fs::absolute(fs::path(dirIn), ec);
    if (ec) return fail(withSlash(dirIn), ec.message());
    std::string shown = withSlash(dir.lexically_normal().string());
    auto tooLong = [](size_t length, const char* how) {
        return "its path is too long for the save files (" + std::to_string(length) + " characters" + how +
               ", where they take at most " + std::to_string(longestSaveFolder()) + ")";
    };
    if (shown.size() > longestSaveFolder()) return fail(shown, tooLong(shown.size(), ""));  // before anything is made

    fs::create_directories(dir, ec);
    if (ec) return fail(shown, ec.message());
    if (!fs::is_directory(dir, ec)) return fail(shown, "it is not a folder");

    std::string reason;
    if (!probeWritable(shown, reason)) return fail(shown, "not writable (" + reason + ")");
    if (!savesFit(shown)) {  // a link took it past the limit
        const fs::path resolved = fs::canonical(dir, ec);
        return fail(shown, tooLong(ec ? shown.size() : withSlash(resolved.string()).size(), " once its links are followed"));
    }
    writable_ = shown;
    return true;
}

void Files::setAssetsPath(const std::string& dir) { assets_ = withSlash(dir); }

void Files::setConfigPath(const std::string& dir) {
    config_.clear();
    if (dir.empty()) return;
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(dir), ec);
    config_ = withSlash(ec ? dir : absolute.lexically_normal().string());
}

bool Files::isSafeRelativeName(const std::string& name) {
    if (name.empty()) return false;
    if (name.front() == '/' || name.front() == '\\') return false;
    if (name.find('\0') != std::string::npos) return false;
    // Components split on either slash, so "..\\x" is refused as well as "../x".
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Files::assetPath(const std::string& name) const {
    if (!isSafeRelativeName(name)) return std::nullopt;
    return assets_ + name;
}

bool Files::assetExists(const std::string& name) const {
    auto p = assetPath(name);
    return p && exists(*p);
}

std::optional<std::string> Files::readAsset(const std::string& name, bool* tooLarge) const {
    auto p = assetPath(name);
    if (!p) return std::nullopt;
    return readTextFile(*p, tooLarge);
}

bool Files::exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Files::readFile(const std::string& path) {
    if (!exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

std::optional<std::string> Files::readTextFile(const std::string& path, bool* tooLarge, std::uintmax_t maxBytes) {
    if (tooLarge) *tooLarge = false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    auto refuse = [tooLarge] {
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return refuse();
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The limit holds while reading too, should the file grow in the meantime.
    std::string text;
    text.reserve(static_cast<size_t>(st.st_size));
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk), in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) return refuse();
    }
    if (in.bad()) return std::nullopt;
    return text;
}

std::string Files::tooLargeReason(std::uintmax_t maxBytes) { return "larger than " + std::to_string(maxBytes >> 20) + " MB"; }

bool Files::writeFileAtomic(const std::string& path, const std::string& data, std::string* why) {
    static std::atomic<unsigned> counter{0};
    std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failWith(why, errno);
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return failWith(why, error);
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Files::writeOutputFile(const std::string& path, const std::string& data, std::string* why) {
    // A regular file (or nothing yet) is replaced whole.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 ? S_ISREG(st.st_mode) : errno == ENOENT)
        return writeFileAtomic(path, data, why);
    // A link is written through (the file at its end made when missing), a device or a pipe into
    // as it stands. A pipe nobody reads is refused rather than waited on; once open, the writes
    // wait for the reader.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return failWith(why, errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool ok = writeAll(fd, data);
    const int error = errno;
    if (::close(fd) != 0 && ok) return failWith(why, errno);
    return ok || failWith(why, error);
}

bool Files::writeToDescriptor(int fd, std::string_view data, std::string* why) {
    return writeAll(fd, data) || failWith(why, errno);
}

std::string Files::databaseBlocker(const std::string& path) {
    // What stands at `at` (through links) when it is not a file: "" for a file or nothing.
    auto notAFile = [](const std::string& at) -> std::string {
        struct stat st {};
        if (::stat(at.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
        if (S_ISDIR(st.st_mode)) return "a folder";
        if (S_ISFIFO(st.st_mode)) return "a named pipe";
        if (S_ISSOCK(st.st_mode)) return "a socket";
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
        return "something other than a file";
    };
    if (std::string what = notAFile(path); !what.empty()) return what + " stands in its place";
    static const struct {
        const char* suffix;
        const char* name;
    } kSideFiles[] = {{"-journal", "journal"}, {"-wal", "write-ahead log"}, {"-shm", "shared-memory file"}};
    for (const auto& side : kSideFiles) {
        const std::string at = path + side.suffix;
        if (std::string what = notAFile(at); !what.empty())
            return what + " stands in place of its " + side.name + " " + fs::path(at).filename().string();
    }
    return {};
}

std::string Files::defaultWritablePath() { return xdgFolder("XDG_DATA_HOME", ".local/share/"); }

std::string Files::defaultConfigPath() { return xdgFolder("XDG_CONFIG_HOME", ".config/"); }

std::string Files::setAsideCorrupt(const std::string& path) {
    namespace fs = std::filesystem;
    static const char* const kJournals[] = {"-wal", "-shm", "-journal"};
    std::error_code ec;
    auto taken = [&](const std::string& name) {
        if (fs::exists(name, ec)) return true;
        for (const char* suffix : kJournals)
            if (fs::exists(name + suffix, ec)) return true;
        return false;
    };
    const std::string stem = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = stem;
    for (int n = 2; taken(target); ++n) target = stem + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) return {};
    for (const char* suffix : kJournals)
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    return target;
}

}  // namespace eng
