#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace eng {

// The one channel through which the engine and the program tell the player about files and
// errors: one line on stderr each. Verbose lines (missing assets, host calls) appear only with
// --verbose, and each missing name only once. Safe to call from any thread.
class Notices {
public:
    void notice(const std::string& line);             // always shown
    // Always shown, as the program's own word (not a file's): after the program's name when one
    // is set ("tarvolin: no sound device ..."), as the program's other lines are.
    void programNotice(const std::string& line);
    void setProgramName(const std::string& name);
    void verbose(const std::string& line);            // shown with --verbose
    // Shown with --verbose, the first time `key` is given while verbose is on.
    void verboseOnce(const std::string& key, const std::string& line);

    void setVerbose(bool v);
    bool isVerbose() const;
    // Tests capture instead of printing.
    void setSink(std::function<void(const std::string&)> sink);
    // The last lines shown (what reached stderr or the sink), oldest first: at most kHistoryLimit,
    // so a long session that keeps telling something does not keep every line.
    static constexpr size_t kHistoryLimit = 300;
    std::vector<std::string> history() const;
    void clearHistory();
    // How many lines were shown in all, those the history no longer keeps included.
    size_t shownCount() const;

private:
    void emit(const std::string& line);  // caller holds mutex_

    mutable std::mutex mutex_;
    bool verbose_ = false;
    std::string programName_;
    std::set<std::string> seen_;
    std::deque<std::string> history_;
    size_t shown_ = 0;
    std::function<void(const std::string&)> sink_;
};

}  // namespace eng
