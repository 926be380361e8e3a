#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

// What a finished run of the program left behind.
struct Outcome {
    int status = -1;  // exit status; -1 when it did not exit normally
    bool timedOut = false;  // it was still running at its deadline (and was killed then)
    std::string out;  // stdout
    std::string err;  // stderr
};

// The built `tarvolin` program.
inline std::string programPath() { return TARVOLIN_BINARY; }

inline std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A command started and not yet waited for.
struct Started {
    pid_t pid = -1;
    std::string outPath, errPath;
};

// Starts a command (argv[0] a path, or a name looked up on the PATH) in an environment of our own:
// the parent's, minus the display and assets variables, with XDG_DATA_HOME and XDG_CONFIG_HOME in
// `scratch` (so nothing reaches the real save or controls folder) and no desktop bus (with a
// made-up DISPLAY, SDL's bus library would try to start one through X and keep what it read), plus
// `extraEnv`. stdout and stderr go to files in `scratch` (a folder ending in '/').
inline Started startCommand(const std::vector<std::string>& argv, const std::string& scratch,
                            const std::map<std::string, std::string>& extraEnv = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        std::string key = kv.substr(0, kv.find('='));
        if (key == "DISPLAY" || key == "WAYLAND_DISPLAY" || key == "TARVOLIN_ASSETS" || key == "XDG_DATA_HOME" ||
            key == "XDG_CONFIG_HOME" || key == "DBUS_SESSION_BUS_ADDRESS")
            continue;
        if (extraEnv.count(key)) continue;
        env.push_back(kv);
    }
    if (!extraEnv.count("XDG_DATA_HOME")) env.push_back("XDG_DATA_HOME=" + scratch + "xdg");
    if (!extraEnv.count("XDG_CONFIG_HOME")) env.push_back("XDG_CONFIG_HOME=" + scratch + "config");
    if (!extraEnv.count("DBUS_SESSION_BUS_ADDRESS")) env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus");
    for (const auto& [k, v] : extraEnv) env.push_back(k + "=" + v);

    const std::string outPath = scratch + "stdout.txt", errPath = scratch + "stderr.txt";

    pid_t pid = ::fork();
    if (pid == 0) {
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0) ::_exit(127);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<std::string> args = argv;
        std::vector<char*> a, e;
        for (auto& s : args) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : env) e.push_back(s.data());
        e.push_back(nullptr);
        // A bare name ("cmake", "sh") is looked up on the PATH.
        ::execvpe(a[0], a.data(), e.data());
        ::_exit(127);
    }
    return {pid, outPath, errPath};
}

// Waits for a started command to end.
inline Outcome finish(const Started& started) {
    Outcome o;
    int wstatus = 0;
    if (started.pid > 0 && ::waitpid(started.pid, &wstatus, 0) == started.pid && WIFEXITED(wstatus))
        o.status = WEXITSTATUS(wstatus);
    o.out = slurp(started.outPath);
    o.err = slurp(started.errPath);
    return o;
}

// Waits at most `seconds` for a started command to end; one still running then is killed, and the
// outcome says it timed out. A test that waits on a program this way fails at its own deadline
// rather than hang until the test runner's.
inline Outcome finishWithin(const Started& started, double seconds) {
    Outcome o;
    int wstatus = 0;
    pid_t ended = 0;
    for (int waited = 0; started.pid > 0 && (ended = ::waitpid(started.pid, &wstatus, WNOHANG)) == 0 &&
                         waited < static_cast<int>(seconds * 100);
         ++waited)
        ::usleep(10000);
    if (started.pid > 0 && ended == 0) {
        o.timedOut = true;
        ::kill(started.pid, SIGKILL);
        ended = ::waitpid(started.pid, &wstatus, 0);
    }
    if (ended == started.pid && WIFEXITED(wstatus) && !o.timedOut) o.status = WEXITSTATUS(wstatus);
    o.out = slurp(started.outPath);
    o.err = slurp(started.errPath);
    return o;
}

// Runs a command as startCommand starts it and waits for its end.
inline Outcome runCommand(const std::vector<std::string>& argv, const std::string& scratch,
                          const std::map<std::string, std::string>& extraEnv = {}) {
    return finish(startCommand(argv, scratch, extraEnv));
}

// The built program with `args`, as startCommand starts it.
inline Started startProgram(const std::vector<std::string>& args, const std::string& scratch,
                            const std::map<std::string, std::string>& extraEnv = {}) {
    std::vector<std::string> argv{programPath()};
    argv.insert(argv.end(), args.begin(), args.end());
    return startCommand(argv, scratch, extraEnv);
}

// The built program with `args`, as runCommand runs it.
inline Outcome runProgram(const std::vector<std::string>& args, const std::string& scratch,
                          const std::map<std::string, std::string>& extraEnv = {}) {
    return finish(startProgram(args, scratch, extraEnv));
}

// A copy of the program that runs until this goes (then it is killed).
struct RunningCopy {
    Started started;
    RunningCopy(const std::vector<std::string>& args, const std::string& scratch) : started(startProgram(args, scratch)) {}
    ~RunningCopy() { stop(); }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // Waits (up to 10 s) until the copy holds the save folder `data`: it opens the settings file
    // only then.
    bool holdsTheFolder(const std::string& data) const {
        for (int i = 0; i < 1000 && !std::filesystem::exists(data + "/prefs.db"); ++i) ::usleep(10000);
        return std::filesystem::exists(data + "/prefs.db");
    }
    // Kills the copy outright and waits for its end.
    void stop() {
        if (started.pid > 0 && ::kill(started.pid, SIGKILL) == 0) ::waitpid(started.pid, nullptr, 0);
        started.pid = -1;
    }
};

// Sets or clears a file's immutable flag (which keeps even the superuser from writing it); false
// where the file system or the process's rights do not allow it.
inline bool setImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    const int wanted = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    if (ok && wanted != flags) ok = ::ioctl(fd, FS_IOC_SETFLAGS, &wanted) == 0;
    ::close(fd);
    return ok;
}

}  // namespace apptest
