#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// The sound files handed to the mixer, told apart by their first bytes rather than their names:
// WAV, MP3 and Ogg Vorbis, the kinds the game's effects and music come in. The mixer would take
// others too (MIDI, tracker modules, FLAC, Opus), some of which make hours of sound of a small file.
class SoundFiles {
public:
    enum class Kind { Wav, Mp3, OggVorbis };

    // How many first bytes tell the kind (an Ogg page's header runs to 282 bytes before its
    // first packet; a shorter file is told by what it has).
    static constexpr size_t kHeadBytes = 512;
    static std::optional<Kind> kindOf(const unsigned char* bytes, size_t size);

    // A file that may be played: a regular file of at most `maxBytes` of one of the kinds. Without
    // a kind, `why` says in a few words why not ("larger than 8 MB").
    struct Checked {
        std::optional<Kind> kind;
        std::string why;
    };
    static Checked check(const std::string& path, std::uintmax_t maxBytes);

    // The most sample frames a WAV file's sound can hold, and their rate, from its header: the
    // data the file holds (never more than its data chunk claims) at the bits its format gives a
    // sample, so what a decoder makes of it is never longer. nullopt when the header does not read.
    struct WavLength {
        double frames = 0;
        uint32_t rate = 0;
    };
    static std::optional<WavLength> wavLength(const std::string& path);
};

}  // namespace eng
