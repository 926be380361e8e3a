#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace eng {

// The one channel through which the engine and the program tell the player about files and
// errors: one line on stderr each. Verbose lines (missing assets, host calls) appear only with
// --verbose, and each missing name only once.
class Notices {
public:
    void notice(const std::string& line);             // always shown
    void verbose(const std::string& line);            // shown with --verbose
    void verboseOnce(const std::string& key, const std::string& line);

    void setVerbose(bool v) { verbose_ = v; }
    bool isVerbose() const { return verbose_; }
    // Tests capture instead of printing.
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    const std::vector<std::string>& history() const { return history_; }

private:
    void emit(const std::string& line);
    bool verbose_ = false;
    std::set<std::string> seen_;
    std::vector<std::string> history_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace eng
