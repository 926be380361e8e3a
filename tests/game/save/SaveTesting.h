#pragma once

#include <grp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/Harness.h"

namespace savetest {

// The running scene's screen layer when it is a T, else nullptr.
template <class T>
T* RunningLayer(harness::Harness& h) {
    eng::Scene* scene = h.scene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (T* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// Runs standard frames until `done` holds (checked after each frame) or `limit` seconds of game
// time have passed; returns the game time at which it held.
inline std::optional<double> RunUntil(harness::Harness& h, const std::function<bool()>& done, double limit) {
    const double end = h.director().gameTime() + limit;
    while (h.director().gameTime() < end) {
        if (!h.frame()) return std::nullopt;
        if (done()) return h.director().gameTime();
    }
    return std::nullopt;
}

// The first column of the first row of `sql` in the SQLite file at `path`, read through a
// connection of its own (what is on disk); nullopt when the file or the row is not there.
inline std::optional<std::string> FileValue(const std::string& path, const std::string& sql) {
    sqlite3* raw = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            value = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    return value;
}

// A stored setting as the store's file holds it.
inline std::optional<std::string> StoredOnDisk(harness::Harness& h, const std::string& key) {
    return FileValue(h.prefsPath(), "select value from settings where key='" + key + "'");
}

// The paths of the copies of db.db kept aside in `folder` (which ends in '/').
inline std::vector<std::string> CorruptCopies(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("db.db.corrupt-", 0) == 0) paths.push_back(folder + name);
    }
    return paths;
}

// Root writes whatever the file modes say. For the rest of this process the modes bind: as root it
// goes on as the unprivileged user "nobody", with every folder on the way to `folder` passable.
// Without root there is nothing to drop. Only for a forked child (a death test); false when the
// powers could not be dropped.
inline bool DropRootPowers(const std::string& folder) {
    if (::geteuid() != 0) return true;
    for (std::filesystem::path p = std::filesystem::path(folder).parent_path(); !p.empty();
         p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && !(st.st_mode & S_IXOTH)) ::chmod(p.c_str(), (st.st_mode & 07777) | S_IXOTH);
        if (p == p.root_path()) break;
    }
    constexpr uid_t kNobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

// What a child process wrote to its pipe, and how it ended (its exit status, or 128 + the signal).
struct ChildRun {
    int status = -1;
    std::string text;
};
// Runs `child` in a forked process, given the pipe to write what it finds to; the child ends with
// status 0 when `child` returns. Status -1: no pipe could be made.
inline ChildRun RunInChild(const std::function<void(int out)>& child) {
    ChildRun run;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return run;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        child(pipeFds[1]);
        _exit(0);
    }
    ::close(pipeFds[1]);
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) run.text.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Whether DropRootPowers can work here (a root without the power to change its user cannot).
inline bool CanDropRootPowers() {
    if (::geteuid() != 0) return true;
    const pid_t pid = ::fork();
    if (pid == 0) _exit(::setresuid(65534, 65534, 65534) == 0 ? 0 : 1);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A database file holding what `statements` make (each one statement), made by a connection of
// its own.
inline bool MakeDatabase(const std::string& path, const std::vector<std::string>& statements) {
    sqlite3* raw = nullptr;
    bool ok = sqlite3_open(path.c_str(), &raw) == SQLITE_OK;
    for (const std::string& sql : statements)
        ok = ok && sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(raw);
    return ok;
}

}  // namespace savetest
