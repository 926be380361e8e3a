#pragma once

#include <cstdint>
#include <string>

namespace enginetest {

// Small but real image files, made byte by byte: a grey PNG (stored, uncompressed deflate) and a
// grey baseline JPEG (every block a flat DC 0), both of any size and readable by image decoders.

inline void putBE32(std::string& s, uint32_t v) {
    for (int sh = 24; sh >= 0; sh -= 8) s += static_cast<char>(v >> sh & 0xFF);
}
inline void putBE16(std::string& s, uint32_t v) {
    s += static_cast<char>(v >> 8 & 0xFF);
    s += static_cast<char>(v & 0xFF);
}

inline uint32_t crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

inline std::string tinyPng(uint32_t width, uint32_t height, unsigned char grey = 0x80) {
    auto chunk = [](std::string& out, const char* type, const std::string& data) {
        putBE32(out, static_cast<uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        putBE32(out, crc32(body));
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    putBE32(ihdr, width);
    putBE32(ihdr, height);
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit greyscale
    chunk(png, "IHDR", ihdr);

    std::string raw;
    for (uint32_t y = 0; y < height; ++y) raw += '\0' + std::string(width, static_cast<char>(grey));
    std::string z("\x78\x01", 2);
    uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    size_t at = 0;
    do {  // stored blocks of at most 65535 bytes
        size_t n = std::min<size_t>(65535, raw.size() - at);
        bool last = at + n == raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8 & 0xFF);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>(~n >> 8 & 0xFF);
        z += raw.substr(at, n);
        at += n;
    } while (at < raw.size());
    putBE32(z, (b << 16) | a);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

// A PNG whose header claims a size its pixels never had (a broken or hostile file).
inline std::string pngClaiming(uint32_t width, uint32_t height) {
    std::string dims;
    putBE32(dims, width);
    putBE32(dims, height);
    return tinyPng(1, 1).replace(16, 8, dims);
}

// `trap` adds an APP1 segment whose payload holds bytes that look like a frame header, as an
// embedded thumbnail would; a reader must skip it by its length.
inline std::string tinyJpeg(uint32_t width, uint32_t height, bool trap = false, unsigned char sof = 0xC0) {
    std::string j("\xFF\xD8", 2);
    j += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    if (trap) {
        std::string payload = std::string("Exif\0\0", 6) + std::string("\xFF\xC0\x00\x0B\x08\x00\x07\x00\x09\x01\x01\x11\x00", 13);
        j += "\xFF\xE1";
        putBE16(j, static_cast<uint32_t>(payload.size() + 2));
        j += payload;
    }
    j += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');  // quantisation: all 1
    j += '\xFF';
    j += static_cast<char>(sof);
    j += std::string("\x00\x0B\x08", 3);
    putBE16(j, height);
    putBE16(j, width);
    j += std::string("\x01\x01\x11\x00", 4);  // one component, no subsampling, table 0
    // Huffman tables with one code each: DC category 0 and AC end-of-block.
    j += std::string("\xFF\xC4\x00\x14\x00\x01", 6) + std::string(15, '\0') + std::string(1, '\0');
    j += std::string("\xFF\xC4\x00\x14\x10\x01", 6) + std::string(15, '\0') + std::string(1, '\0');
    j += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    // Two zero bits per 8 x 8 block, padded with ones.
    size_t blocks = ((width + 7) / 8) * ((height + 7) / 8);
    size_t bits = blocks * 2;
    std::string data((bits + 7) / 8, '\0');
    if (bits % 8) data.back() = static_cast<char>(0xFF >> (bits % 8));
    j += data;
    j += "\xFF\xD9";
    return j;
}

}  // namespace enginetest
