#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "TempDir.h"
#include "engine/base/Notices.h"
#include "engine/backends/sdl/SdlAudioOutput.h"

namespace eng {
namespace {

using enginetest::TempDir;

// A second of silence as a 16-bit mono WAV file.
void writeWav(const std::string& path) {
    const uint32_t rate = 22050, samples = rate;
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
}

TEST(SdlAudioOutput, NoSoundDeviceMeansNoOutputAndOneLineOfItsOwn) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Notices notices;
    std::vector<std::string> lines;
    notices.setSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(SdlAudioOutput::open(notices), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("no sound device (", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("no-such-driver"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("); the game runs silent"), std::string::npos) << lines[0];
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioOutput, EffectsPlayStopAndMissingFilesAreSilent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir;
    writeWav(dir / "Hit.wav");
    Notices notices;
    notices.setSink([](const std::string&) {});
    auto out = SdlAudioOutput::open(notices);
    ASSERT_NE(out, nullptr);
    out->playEffect(1, dir / "Hit.wav", true, 1, 0, 1);
    out->playEffect(2, dir / "Hit.wav", false, 1, -1, 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 2);
    out->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    out->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    out->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
    out->playEffect(3, dir / "Gone.wav", false, 1, 0, 1);
    out->playMusic(dir / "Gone.mp3", true);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // Music from a file the mixer can read.
    out->playMusic(dir / "Hit.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    out->pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    out->resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    out->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    out.reset();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace eng
