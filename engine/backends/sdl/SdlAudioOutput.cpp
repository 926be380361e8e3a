#include "engine/backends/sdl/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Notices.h"
#include "engine/platform/StderrCapture.h"

namespace eng {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(Notices& notices) {
    // Without a sound device the sound libraries print a screen of their own; one line of ours
    // says it instead, and theirs are there with --verbose.
    StderrCapture chatter;
    std::string why;
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!ok) {
        why = SDL_GetError();
    } else {
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        ok = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
        if (!ok) {
            why = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    for (const std::string& line : chatter.finish()) notices.verbose(line);
    if (!ok) {
        notices.programNotice("no sound device (" + why + "); the game runs silent");
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(notices));
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::playMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        notices_.verboseOnce("music:" + path, "cannot play " + path + ": " + Mix_GetError());
        return;
    }
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioOutput::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudioOutput::pauseMusic() { Mix_PauseMusic(); }

void SdlAudioOutput::resumeMusic() {
    if (music_) Mix_ResumeMusic();
}

Mix_Chunk* SdlAudioOutput::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) notices_.verboseOnce("effect:" + path, "cannot play " + path + ": " + Mix_GetError());
    chunks_[path] = c;
    return c;
}

void SdlAudioOutput::playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) {
    // The mixer has no pitch; effects play at their own pitch. Ids only matter to the engine.
    (void)id;
    (void)pitch;
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this one is not heard
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudioOutput::stopAllEffects() { Mix_HaltChannel(-1); }
void SdlAudioOutput::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioOutput::resumeAllEffects() { Mix_Resume(-1); }

}  // namespace eng
