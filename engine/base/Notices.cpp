/*
 * Turns messages into single lines, remembers the recent ones and hands each to the sink or,
 * without one, to stderr. Each public method takes mutex_ once, and those that show something end
 * in emit(), which relies on that lock. The sink therefore runs with the lock held and must not
 * call back into the same object, since std::mutex is not recursive.
 */
#include "engine/base/Notices.h"

#include <cstdio>

namespace eng {

void Notices::notice(const std::string& line) {
    std::lock_guard lock(mutex_);
    emit(line);
}

void Notices::programNotice(const std::string& line) {
    std::lock_guard lock(mutex_);
    emit(programName_.empty() ? line : programName_ + ": " + line);
}

void Notices::setProgramName(const std::string& name) {
    std::lock_guard lock(mutex_);
    programName_ = name;
}

void Notices::verbose(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (verbose_) emit(line);
}

void Notices::verboseOnce(const std::string& key, const std::string& line) {
    std::lock_guard lock(mutex_);
    // Tested before the key is recorded, so a key given while verbose is off is not used up.
    if (!verbose_) return;
    if (!seen_.insert(key).second) return;
    emit(line);
}

void Notices::setVerbose(bool v) {
    std::lock_guard lock(mutex_);
    verbose_ = v;
}

bool Notices::isVerbose() const {
    std::lock_guard lock(mutex_);
    return verbose_;
}

void Notices::setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

std::vector<std::string> Notices::history() const {
    std::lock_guard lock(mutex_);
    return {history_.begin(), history_.end()};
}

size_t Notices::shownCount() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

void Notices::clearHistory() {
    std::lock_guard lock(mutex_);
    // shown_ and seen_ stay as they are: the total goes on counting, and keys already shown stay
    // silent.
    history_.clear();
}

void Notices::emit(const std::string& text) {
    // One notice is one line: a file name with a line break in it must not split it.
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    history_.push_back(line);
    // The 301st line pushes out the first, while shown_ goes on to 301.
    if (history_.size() > kHistoryLimit) history_.pop_front();
    ++shown_;
    if (sink_) {
        sink_(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
}

}  // namespace eng
