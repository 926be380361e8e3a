#pragma once

#include <string>
#include <vector>

namespace eng {

// Catches what libraries write straight to the process's stderr while it lives (the sound
// library's device probing, an image decoder's complaints), so that their lines become part of
// one message of ours instead of a screen of their own. Only for short library calls on the main
// thread: anything else written to stderr meanwhile is caught too. Where stderr cannot be
// redirected, nothing is caught and the lines go out as before.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();  // stops, dropping what was caught
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Stops and returns the lines caught, without their line ends and without blank ones.
    std::vector<std::string> finish();
    // The same lines joined by "; ", for a message of one line ("" when nothing came).
    static std::string joined(const std::vector<std::string>& lines);

private:
    int saved_ = -1;  // the real stderr
    int file_ = -1;   // where it went meanwhile
};

}  // namespace eng
