#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Where sound really goes (the window's mixer); headless runs have none and only record. It gets
// full file paths and only the calls that change what is heard.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // `id` is the engine's number for the effect.
    virtual void playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

// Background music and sound effects by asset name. Every call is recorded with its game time.
// Music: playMusic replaces any music and clears a pause; resumeMusic continues only music that
// pauseMusic paused (after a stop it starts nothing). Effects: stopAllEffects ends every effect,
// pauseAllEffects holds the playing ones and resumeAllEffects continues only those.
class Audio {
public:
    struct Call {
        double time = 0;      // game seconds
        std::string op;       // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "playEffect",
                              // "stopAllEffects", "pauseAllEffects", "resumeAllEffects"
        std::string file;     // for play calls
        bool loop = false;
        int id = 0;           // playEffect: the effect's id
        float pitch = 1, pan = 0, gain = 1;
    };
    enum class MusicState { None, Playing, Paused, Stopped };
    enum class EffectState { Playing, Paused, Stopped };

    void playMusic(const std::string& file, bool loop);  // replaces any music, clears a pause
    void stopMusic();
    void pauseMusic();   // only playing music pauses
    void resumeMusic();  // continues only music that pauseMusic paused
    // Ids count up from 1 and are never reused.
    int playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();  // stopped effects stay stopped

    MusicState musicState() const { return musicState_; }
    const std::string& musicFile() const { return musicFile_; }  // empty when none
    bool musicLoops() const { return musicLoop_; }
    // The music file while music is playing or paused, else "none".
    std::string musicDescription() const;
    // Stopped for an id never handed out. Effects are not timed: one that ended by itself on
    // the mixer still reads as playing here until stopped.
    EffectState effectState(int id) const;
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    void setOutput(std::unique_ptr<AudioOutput> out) { output_ = std::move(out); }
    // Turns asset names into file paths for the output; a name it does not find stays silent.
    // Without one the output gets the names as given.
    void setResolver(std::function<std::optional<std::string>(const std::string&)> resolve) {
        resolve_ = std::move(resolve);
    }
    // The window turns recording off for long runs; tests and headless runs keep it on.
    void setRecording(bool on) { recording_ = on; }
    // Muted: everything is recorded and kept as state, the output hears nothing.
    void setMuted(bool m) { muted_ = m; }
    bool isMuted() const { return muted_; }
    void setGameTime(double t) { time_ = t; }
    double gameTime() const { return time_; }

private:
    void record(const std::string& op, const std::string& file = {}, bool loop = false, int id = 0, float pitch = 1,
                float pan = 0, float gain = 1);
    AudioOutput* out() const { return muted_ ? nullptr : output_.get(); }
    std::optional<std::string> resolve(const std::string& file) const;

    std::unique_ptr<AudioOutput> output_;
    std::function<std::optional<std::string>(const std::string&)> resolve_;
    std::vector<Call> calls_;
    MusicState musicState_ = MusicState::None;
    std::string musicFile_;
    bool musicLoop_ = false;
    struct Effect {
        EffectState state;
        bool loop;
    };
    // Effects not stopped; the oldest one-shot effects are forgotten past kMaxTracked.
    static constexpr size_t kMaxTracked = 1024;
    std::map<int, Effect> effects_;
    int nextEffectId_ = 1;
    double time_ = 0;
    bool muted_ = false;
    bool recording_ = true;
};

}  // namespace eng
