#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class Notices;

// Music and effects through SDL_mixer. Paths are full file paths (the engine's Audio resolves
// asset names); a file that cannot be loaded stays silent.
//
// Sound files are WAV, MP3 or Ogg Vorbis (SoundFiles), each handed to its own decoder. An effect
// is decoded whole and kept: its file holds at most kMaxEffectFileBytes, its sound (measured
// before it is decoded) at most kMaxEffectBytes in the mixer's format, 47 s at 44.1 kHz in 16-bit
// stereo; the effects kept hold at most kEffectsKeptBytes together, those heard longest ago going
// first (never one that plays), to be decoded again when played next. Music is read from its file
// as it plays, a file of at most kMaxMusicFileBytes. A file of another kind or past a limit is named
// once and stays silent; the rest play.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr int kChannels = 32;
    static constexpr std::uintmax_t kMaxEffectFileBytes = 8u << 20;
    static constexpr size_t kMaxEffectBytes = 8u << 20;
    static constexpr size_t kEffectsKeptBytes = 64u << 20;
    static constexpr std::uintmax_t kMaxMusicFileBytes = 128u << 20;

    // Opens the audio device; nullptr (and one notice) when there is none, so a machine without
    // sound plays silently.
    static std::unique_ptr<SdlAudioOutput> open(Notices& notices);
    ~SdlAudioOutput() override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    // The decoded effects kept now, in bytes.
    size_t effectBytes() const { return effectBytes_; }

private:
    // An effect by path: decoded, let go to keep within the budget (decoded again when played),
    // or refused for the run.
    struct Effect {
        Mix_Chunk* chunk = nullptr;
        bool refused = false;
        uint64_t lastPlayed = 0;
    };

    explicit SdlAudioOutput(Notices& notices);
    Mix_Chunk* chunk(const std::string& path);
    // The effect decoded whole, or nullptr (with a notice where it is refused).
    Mix_Chunk* loadEffect(const std::string& path);
    // Lets go of effects heard longest ago and not playing until those kept fit the budget.
    void keepEffectsWithinBudget(const Mix_Chunk* justMade);
    // Names a file once for each use ("effect", "music"): "<path>: <why>; not played".
    void refuse(const char* use, const std::string& path, const std::string& why);

    Notices& notices_;
    double bytesPerSecond_ = 0;  // of the mixer's format
    _Mix_Music* music_ = nullptr;
    std::map<std::string, Effect> effects_;
    size_t effectBytes_ = 0;
    uint64_t plays_ = 0;
    std::set<std::string> refused_;
};

}  // namespace eng
