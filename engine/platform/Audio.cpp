/*
 * Keeps the state of music and effects whether or not anything is audible. Each public call is
 * recorded first, then changes the state, then goes to the output if out() gives one; it gives
 * none when muted or when no output is set. The state therefore reads the same in silent runs.
 */
#include "engine/platform/Audio.h"

namespace eng {

// Stamps the call with the time last passed to setGameTime. The list grows until clearCalls.
void Audio::record(const std::string& op, const std::string& file, bool loop, int id, float pitch,
                   float pan, float gain) {
    if (!recording_) return;
    calls_.push_back({time_, op, file, loop, id, pitch, pan, gain});
}

std::optional<std::string> Audio::resolve(const std::string& file) const {
    if (file.empty()) return std::nullopt;
    if (!resolve_) return file;
    return resolve_(file);
}

void Audio::playMusic(const std::string& file, bool loop) {
    record("playMusic", file, loop);
    musicState_ = MusicState::Playing;
    musicFile_ = file;
    musicLoop_ = loop;
    if (AudioOutput* o = out()) {
        // A missing file is silent, and must not leave the old music playing either.
        if (auto path = resolve(file)) o->playMusic(*path, loop);
        else o->stopMusic();
    }
}

// The stop is recorded even when no music is on. musicFile_ keeps the old name afterwards, which
// is why musicDescription goes by the state.
void Audio::stopMusic() {
    record("stopMusic");
    if (musicState_ == MusicState::Playing || musicState_ == MusicState::Paused) {
        musicState_ = MusicState::Stopped;
        if (AudioOutput* o = out()) o->stopMusic();
    }
}

void Audio::pauseMusic() {
    record("pauseMusic");
    if (musicState_ != MusicState::Playing) return;
    musicState_ = MusicState::Paused;
    if (AudioOutput* o = out()) o->pauseMusic();
}

void Audio::resumeMusic() {
    record("resumeMusic");
    if (musicState_ != MusicState::Paused) return;
    musicState_ = MusicState::Playing;
    if (AudioOutput* o = out()) o->resumeMusic();
}

std::string Audio::musicDescription() const {
    if (musicState_ == MusicState::Playing || musicState_ == MusicState::Paused) return musicFile_;
    return "none";
}

// The id is taken before anything can fail, so a muted call or an unresolved file still returns a
// fresh one and is tracked as playing.
int Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    int id = nextEffectId_++;
    record("playEffect", file, loop, id, pitch, pan, gain);
    if (effects_.size() >= kMaxTracked) {
        // Ids only rise and the map is sorted by id, so the first one-shot found is the oldest.
        // Looping effects are never dropped: if all 1024 loop, the map grows past the limit.
        for (auto it = effects_.begin(); it != effects_.end(); ++it)
            if (!it->second.loop) {
                effects_.erase(it);
                break;
            }
    }
    effects_[id] = {EffectState::Playing, loop};
    if (AudioOutput* o = out())
        if (auto path = resolve(file)) o->playEffect(id, *path, loop, pitch, pan, gain);
    return id;
}

void Audio::stopAllEffects() {
    record("stopAllEffects");
    effects_.clear();
    if (AudioOutput* o = out()) o->stopAllEffects();
}

void Audio::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& [id, e] : effects_) e.state = EffectState::Paused;
    if (AudioOutput* o = out()) o->pauseAllEffects();
}

// Stopped effects have no entry left in the map, so this cannot bring them back.
void Audio::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& [id, e] : effects_) e.state = EffectState::Playing;
    if (AudioOutput* o = out()) o->resumeAllEffects();
}

// A missing entry means stopped, which also covers a one-shot dropped to make room.
Audio::EffectState Audio::effectState(int id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? EffectState::Stopped : it->second.state;
}

}  // namespace eng
