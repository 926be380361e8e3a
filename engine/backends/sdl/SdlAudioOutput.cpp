/*
 * Plays one piece of music and many short effects through SDL_mixer. open() starts the device and
 * hands out an object whose destructor shuts it down again. Music is loaded anew for each
 * playMusic() call, while effects are decoded whole, kept in effects_ by path and dropped, least
 * recently played first, once they exceed a byte budget. Files pass SoundFiles::check() and size
 * limits before they are decoded, and one that fails is reported and not played.
 */
#include "engine/backends/sdl/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/Notices.h"
#include "engine/platform/StderrCapture.h"
#include "engine/backends/sdl/SoundFiles.h"

namespace eng {

namespace {

Mix_MusicType musicType(SoundFiles::Kind kind) {
    switch (kind) {
    case SoundFiles::Kind::Wav: return MUS_WAV;
    case SoundFiles::Kind::Mp3: return MUS_MP3;
    case SoundFiles::Kind::OggVorbis: return MUS_OGG;
    }
    return MUS_NONE;
}

}  // namespace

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
            // Undoes the steps that succeeded, in reverse, since no object will exist to do it.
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

SdlAudioOutput::SdlAudioOutput(Notices& notices) : notices_(notices) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at another format than was asked for, so the real one is queried. At
    // 44100 Hz, stereo, 16 bits, this is 44100 * 2 * 2 = 176400 bytes a second, from which
    // loadEffect() foretells decoded sizes.
    if (Mix_QuerySpec(&rate, &format, &channels) != 0)
        bytesPerSecond_ = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
}

SdlAudioOutput::~SdlAudioOutput() {
    // Playback stops before the sounds are freed, and they are freed before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, effect] : effects_)
        if (effect.chunk) Mix_FreeChunk(effect.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::playMusic(const std::string& path, bool loop) {
    // The old music goes before the new file is looked at, so a refused or broken file leaves
    // silence and music_ null.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    const SoundFiles::Checked file = SoundFiles::check(path, kMaxMusicFileBytes);
    if (!file.kind) {
        refuse("music", path, file.why);
        return;
    }
    // The kind found in the file is passed on, so the mixer does not have to guess it. SDL_TRUE
    // makes the mixer close the file.
    music_ = Mix_LoadMUSType_RW(SDL_RWFromFile(path.c_str(), "rb"), musicType(*file.kind), SDL_TRUE);
    if (!music_) {
        notices_.verboseOnce("music:" + path, "cannot play " + path + ": " + Mix_GetError());
        return;
    }
    // Here 1 means play once and -1 without end; Mix_PlayChannel in playEffect() counts repeats
    // instead, so there 0 means once.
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

void SdlAudioOutput::refuse(const char* use, const std::string& path, const std::string& why) {
    // The set lets one notice through per use and path, so a file refused both as music and as an
    // effect is reported for each.
    if (refused_.insert(std::string(use) + ":" + path).second) notices_.notice(path + ": " + why + "; not played");
}

Mix_Chunk* SdlAudioOutput::chunk(const std::string& path) {
    // Creates the entry on first use. A failed load sets refused and is not tried again, whereas
    // an effect dropped for the budget has a null chunk without refused, so it is decoded afresh.
    Effect& effect = effects_[path];
    effect.lastPlayed = ++plays_;
    if (effect.chunk || effect.refused) return effect.chunk;
    effect.chunk = loadEffect(path);
    effect.refused = !effect.chunk;
    if (effect.chunk) {
        effectBytes_ += effect.chunk->alen;
        keepEffectsWithinBudget(effect.chunk);
    }
    return effect.chunk;
}

Mix_Chunk* SdlAudioOutput::loadEffect(const std::string& path) {
    const SoundFiles::Checked file = SoundFiles::check(path, kMaxEffectFileBytes);
    if (!file.kind) {
        refuse("effect", path, file.why);
        return nullptr;
    }
    auto cannotPlay = [&](const std::string& why) {
        notices_.verboseOnce("effect:" + path, "cannot play " + path + ": " + why);
        return nullptr;
    };
    // Measured before it is decoded, as the whole of it is: a WAV file by its header; the others
    // by their decoder, read as a stream.
    double seconds = -1;
    if (*file.kind == SoundFiles::Kind::Wav) {
        const std::optional<SoundFiles::WavLength> length = SoundFiles::wavLength(path);
        if (!length) return cannotPlay("not a WAV file that can be read");
        seconds = length->frames / length->rate;
    } else {
        Mix_Music* stream = Mix_LoadMUSType_RW(SDL_RWFromFile(path.c_str(), "rb"), musicType(*file.kind), SDL_TRUE);
        if (!stream) return cannotPlay(Mix_GetError());
        seconds = Mix_MusicDuration(stream);
        Mix_FreeMusic(stream);
    }
    // Rounds up: 10 s at 176400 bytes a second is 1.68 MB and reads as "2 MB".
    auto megabytes = [](double bytes) { return std::to_string(static_cast<long long>(std::ceil(bytes / (1 << 20)))) + " MB"; };
    const std::string limit = "more than the " + megabytes(kMaxEffectBytes) + " an effect may take decoded";
    if (seconds < 0) {
        refuse("effect", path, "its length cannot be told, and an effect is decoded whole");
        return nullptr;
    }
    if (seconds * bytesPerSecond_ > kMaxEffectBytes) {
        refuse("effect", path,
               std::to_string(static_cast<long long>(std::ceil(seconds))) + " s of sound, " +
                   megabytes(seconds * bytesPerSecond_) + " decoded, " + limit);
        return nullptr;
    }
    Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), SDL_TRUE);
    if (!c) return cannotPlay(Mix_GetError());
    if (c->alen > kMaxEffectBytes) {  // longer than its header said
        refuse("effect", path, megabytes(c->alen) + " decoded, " + limit);
        // The chunk is not in effects_ yet, so it has to be freed here.
        Mix_FreeChunk(c);
        return nullptr;
    }
    return c;
}

void SdlAudioOutput::keepEffectsWithinBudget(const Mix_Chunk* justMade) {
    // The new chunk is on no channel yet, but the caller is about to play it, so it is shielded
    // like those playing. Paused channels count as playing for the mixer, so their chunks stay
    // too.
    std::set<const Mix_Chunk*> playing{justMade};
    for (int channel = 0; channel < kChannels; ++channel)
        if (Mix_Playing(channel)) playing.insert(Mix_GetChunk(channel));
    while (effectBytes_ > kEffectsKeptBytes) {
        Effect* oldest = nullptr;
        for (auto& [path, effect] : effects_)
            if (effect.chunk && !playing.count(effect.chunk) && (!oldest || effect.lastPlayed < oldest->lastPlayed))
                oldest = &effect;
        if (!oldest) return;  // all playing: they go once they have played and more come
        // Capped so that the unsigned total can't wrap below zero.
        effectBytes_ -= std::min<size_t>(effectBytes_, oldest->chunk->alen);
        Mix_FreeChunk(oldest->chunk);
        // The entry stays with a null chunk, which sends the next chunk() call back to loading.
        oldest->chunk = nullptr;
    }
}

void SdlAudioOutput::playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain) {
    // The mixer has no pitch; effects play at their own pitch. Ids only matter to the engine.
    (void)id;
    (void)pitch;
    Mix_Chunk* c = chunk(path);
    if (!c) return;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this one is not heard
    // A channel keeps the volume and panning of its last effect, so both are set on every play.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning lowers the far side and leaves the near one full: 0.5 gives left 128 and right 255,
    // and the centre gives 255 on both.
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

// Channel -1 means every channel in these three calls; music is not on a channel and plays on.
void SdlAudioOutput::stopAllEffects() { Mix_HaltChannel(-1); }
void SdlAudioOutput::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioOutput::resumeAllEffects() { Mix_Resume(-1); }

}  // namespace eng
