#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/platform/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class Notices;

// Music and effects through SDL_mixer. Paths are full file paths (the engine's Audio resolves
// asset names); a file that cannot be loaded stays silent.
class SdlAudioOutput : public AudioOutput {
public:
    static constexpr int kChannels = 32;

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

private:
    explicit SdlAudioOutput(Notices& notices) : notices_(notices) {}
    Mix_Chunk* chunk(const std::string& path);

    Notices& notices_;
    _Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: could not be loaded
};

}  // namespace eng
