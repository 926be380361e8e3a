#pragma once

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
    // Every line shown so far, in order (what reached stderr or the sink).
    std::vector<std::string> history() const;
    void clearHistory();

private:
    void emit(const std::string& line);  // caller holds mutex_

    mutable std::mutex mutex_;
    bool verbose_ = false;
    std::string programName_;
    std::set<std::string> seen_;
    std::vector<std::string> history_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace eng
