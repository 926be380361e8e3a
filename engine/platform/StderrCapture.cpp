/*
 * Swaps descriptor 2 for an anonymous in-memory file on construction; finish() puts the saved
 * descriptor back, then reads that file and cuts it into trimmed lines.
 */
#include "engine/platform/StderrCapture.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace eng {

StderrCapture::StderrCapture() {
    // Text buffered before the swap must reach the real stderr, not the capture.
    std::cerr.flush();
    std::fflush(stderr);
    file_ = ::memfd_create("tarvolin-stderr", MFD_CLOEXEC);
    if (file_ < 0) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        ::close(file_);
        saved_ = file_ = -1;
    }
}

StderrCapture::~StderrCapture() { finish(); }

std::vector<std::string> StderrCapture::finish() {
    std::vector<std::string> lines;
    // A failed setup and an earlier finish() both leave -1 here, so the destructor may call again.
    if (file_ < 0) return lines;
    std::cerr.flush();
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::string text;
    char buffer[4096];
    // Writes through descriptor 2 moved the offset shared with file_; without the rewind, read()
    // would start at the end.
    if (::lseek(file_, 0, SEEK_SET) == 0) {
        for (ssize_t n; (n = ::read(file_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    }
    ::close(file_);
    saved_ = file_ = -1;

    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // An unended last line: "a \n\nb" gives "a" and "b", then start is 6, past the size of 5.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string StderrCapture::joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "; ") + line;
    return out;
}

}  // namespace eng
