#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

// Where sound really goes (the window's mixer); headless runs have none and only record.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

// Background music and sound effects by asset name. Every call is recorded with its game time.
class Audio {
public:
    struct Call {
        double time;          // game seconds
        std::string op;       // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "playEffect", ...
        std::string file;     // for play calls
        bool loop = false;
    };
    enum class MusicState { None, Playing, Paused, Stopped };

    void playMusic(const std::string& file, bool loop);  // replaces any music, clears a pause
    void stopMusic();
    void pauseMusic();
    void resumeMusic();  // continues only music that pauseMusic paused
    int playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();  // stopped effects stay stopped

    MusicState musicState() const { return musicState_; }
    const std::string& musicFile() const { return musicFile_; }  // empty when none
    // "none" unless music is playing or paused
    std::string musicDescription() const;
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    void setOutput(std::unique_ptr<AudioOutput> out) { output_ = std::move(out); }
    void setGameTime(double t) { time_ = t; }

private:
    void record(const std::string& op, const std::string& file = {}, bool loop = false);

    std::unique_ptr<AudioOutput> output_;
    std::vector<Call> calls_;
    MusicState musicState_ = MusicState::None;
    std::string musicFile_;
    bool musicLoop_ = false;
    int nextEffectId_ = 1;
    double time_ = 0;
};

}  // namespace eng
