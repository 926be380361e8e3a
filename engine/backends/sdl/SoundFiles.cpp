/*
 * Tells from a file's own bytes whether it is a playable sound, and how long a WAV can last. check
 * looks at the file's type and size first, then reads its head and lets kindOf name the kind, or
 * gives a reason for refusing. wavLength opens the file itself and walks its chunks, so it needs
 * no earlier call of check. Nothing is kept between calls.
 */
#include "engine/backends/sdl/SoundFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/platform/Files.h"

namespace eng {

namespace {

uint32_t le32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint32_t le16(const unsigned char* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }

}  // namespace

std::optional<SoundFiles::Kind> SoundFiles::kindOf(const unsigned char* b, size_t n) {
    if (n >= 12 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVE", 4) == 0) return Kind::Wav;
    // An ID3 tag, or a frame of MPEG audio layer III right away.
    if (n >= 3 && std::memcmp(b, "ID3", 3) == 0) return Kind::Mp3;
    // The mask keeps three sync bits and the two layer bits, leaving version and protection open:
    // 0xFB & 0xE6 is 0xE2 and passes, while 0xF1 gives 0xE0 and does not.
    if (n >= 2 && b[0] == 0xFF && (b[1] & 0xE6) == 0xE2) return Kind::Mp3;
    // An Ogg page whose first packet is a Vorbis identification header.
    if (n >= 27 && std::memcmp(b, "OggS", 4) == 0) {
        // Byte 26 counts the entries of the segment table between the fixed 27 bytes and the
        // packet: with one entry the packet starts at 28.
        const size_t packet = 27 + static_cast<size_t>(b[26]);
        if (n >= packet + 7 && std::memcmp(b + packet, "\x01vorbis", 7) == 0) return Kind::OggVorbis;
    }
    return std::nullopt;
}

SoundFiles::Checked SoundFiles::check(const std::string& path, std::uintmax_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {std::nullopt, "not a file that can be read"};
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return {std::nullopt, Files::tooLargeReason(maxBytes)};
    std::ifstream in(path, std::ios::binary);
    unsigned char head[kHeadBytes];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than the buffer sets both fail and eof, which is fine, as gcount tells how
    // much came. A failure without eof, such as a file that did not open, is refused.
    if (in.bad() || (!in && !in.eof())) return {std::nullopt, "not a file that can be read"};
    const std::optional<Kind> kind = kindOf(head, static_cast<size_t>(in.gcount()));
    if (!kind) return {std::nullopt, "not a WAV, MP3 or Ogg Vorbis file"};
    return {kind, {}};
}

std::optional<SoundFiles::WavLength> SoundFiles::wavLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const auto fileBytes = static_cast<uint64_t>(in.tellg());
    in.seekg(0);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    uint32_t channels = 0, rate = 0, bits = 0;
    uint64_t at = sizeof riff;
    // Chunk after chunk up to the data; a file of a thousand chunks before it is no sound of ours.
    for (int chunks = 0; chunks < 1000; ++chunks) {
        unsigned char head[8];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
        const uint32_t size = le32(head + 4);
        at += sizeof head;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return std::nullopt;
            channels = le16(fmt + 2);
            rate = le32(fmt + 4);
            bits = le16(fmt + 14);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (channels == 0 || rate == 0 || bits == 0) return std::nullopt;
            // A claim beyond the end of the file is cut to what is there. 176400 bytes of 16-bit
            // stereo make 176400 * 8 / (16 * 2) = 44100 frames.
            const uint64_t held = std::min<uint64_t>(size, fileBytes > at ? fileBytes - at : 0);
            return WavLength{static_cast<double>(held) * 8 / (static_cast<double>(bits) * channels), rate};
        }
        at += size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace eng
