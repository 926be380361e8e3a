#include "engine/nodes/BitmapFont.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <optional>
#include <string_view>

namespace eng {

uint64_t BitmapFont::nextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

namespace {

// The built-in glyphs, ASCII 32..126, five columns each, bit 0 the top row.
constexpr uint8_t kGlyphColumns[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02},  // '/'
    {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00}, {0x42, 0x61, 0x51, 0x49, 0x46},
    {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10}, {0x27, 0x45, 0x45, 0x45, 0x39},
    {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03}, {0x36, 0x49, 0x49, 0x49, 0x36},
    {0x06, 0x49, 0x49, 0x29, 0x1E},  // '9'
    {0x00, 0x36, 0x36, 0x00, 0x00}, {0x00, 0x56, 0x36, 0x00, 0x00}, {0x08, 0x14, 0x22, 0x41, 0x00},
    {0x14, 0x14, 0x14, 0x14, 0x14}, {0x00, 0x41, 0x22, 0x14, 0x08}, {0x02, 0x01, 0x51, 0x09, 0x06},
    {0x32, 0x49, 0x79, 0x41, 0x3E},  // '@'
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x32}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x04, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x7F, 0x20, 0x18, 0x20, 0x7F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43},  // 'Z'
    {0x00, 0x7F, 0x41, 0x41, 0x00}, {0x02, 0x04, 0x08, 0x10, 0x20}, {0x00, 0x41, 0x41, 0x7F, 0x00},
    {0x04, 0x02, 0x01, 0x02, 0x04}, {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00},
    {0x20, 0x54, 0x54, 0x54, 0x78}, {0x7F, 0x48, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20},
    {0x38, 0x44, 0x44, 0x48, 0x7F}, {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02},
    {0x0C, 0x52, 0x52, 0x52, 0x3E}, {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00},
    {0x20, 0x40, 0x44, 0x3D, 0x00}, {0x7F, 0x10, 0x28, 0x44, 0x00}, {0x00, 0x41, 0x7F, 0x40, 0x00},
    {0x7C, 0x04, 0x18, 0x04, 0x78}, {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38},
    {0x7C, 0x14, 0x14, 0x14, 0x08}, {0x08, 0x14, 0x14, 0x18, 0x7C}, {0x7C, 0x08, 0x04, 0x04, 0x08},
    {0x48, 0x54, 0x54, 0x54, 0x20}, {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C},
    {0x1C, 0x20, 0x40, 0x20, 0x1C}, {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44},
    {0x0C, 0x50, 0x50, 0x50, 0x3C}, {0x44, 0x64, 0x54, 0x4C, 0x44},  // 'z'
    {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x7F, 0x00, 0x00}, {0x00, 0x41, 0x36, 0x08, 0x00},
    {0x08, 0x04, 0x08, 0x10, 0x08},  // '~'
};

// One "key=value" pair of a line; values may be quoted and then hold spaces.
struct Pair {
    std::string_view key, value;
};

std::vector<Pair> splitPairs(std::string_view line) {
    std::vector<Pair> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t k = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string_view key = line.substr(k, i - k);
        if (i >= line.size() || line[i] != '=') {
            if (!key.empty()) out.push_back({key, {}});  // a bare word
            continue;
        }
        ++i;  // '='
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            size_t v = ++i;
            while (i < line.size() && line[i] != '"') ++i;
            value = line.substr(v, i - v);
            if (i < line.size()) ++i;  // closing quote
        } else {
            size_t v = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            value = line.substr(v, i - v);
        }
        out.push_back({key, value});
    }
    return out;
}

std::optional<int> toInt(std::string_view s) {
    int v = 0;
    if (s.empty()) return std::nullopt;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

constexpr int kMaxPages = 256;

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& name,
                                              std::string* problem) {
    auto font = std::make_shared<BitmapFont>();
    font->name_ = name;
    bool haveCommon = false;
    // Numbers held to the limit: how many, and the line of the first.
    int held = 0;
    std::string firstHeld;

    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        size_t sp = line.find_first_of(" \t");
        std::string_view tag = line.substr(0, sp);
        std::string_view rest = sp == std::string_view::npos ? std::string_view() : line.substr(sp);
        if (tag != "common" && tag != "page" && tag != "char") continue;  // info, chars, kerning...

        auto pairs = splitPairs(rest);
        auto number = [&](std::string_view key, int fallback, bool& ok) {
            for (const Pair& p : pairs)
                if (p.key == key) {
                    auto v = toInt(p.value);
                    if (!v) ok = false;
                    return v.value_or(fallback);
                }
            return fallback;
        };
        auto has = [&](std::string_view key) {
            return std::any_of(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.key == key; });
        };
        std::string where = "the common line";
        auto within = [&](int v, int lowest) {
            const int kept = std::clamp(v, lowest, kMetricLimit);
            if (kept != v && held++ == 0) firstHeld = where;
            return kept;
        };
        auto metric = [&](int v) { return within(v, -kMetricLimit); };
        bool ok = true;
        if (tag == "common") {
            if (!has("lineHeight")) return nullptr;
            int lh = number("lineHeight", 0, ok);
            int base = number("base", lh, ok);
            if (!ok || lh <= 0) return nullptr;
            font->lineHeight_ = static_cast<float>(within(lh, 1));
            font->base_ = static_cast<float>(metric(base));
            haveCommon = true;
        } else if (tag == "page") {
            if (!has("id")) return nullptr;
            int id = number("id", 0, ok);
            if (!ok || id < 0 || id >= kMaxPages) return nullptr;
            std::string file;
            for (const Pair& p : pairs)
                if (p.key == "file") file = std::string(p.value);
            if (font->pages_.size() <= static_cast<size_t>(id)) font->pages_.resize(static_cast<size_t>(id) + 1);
            font->pages_[static_cast<size_t>(id)] = file;
        } else {  // char
            if (!has("id")) return nullptr;
            Glyph g;
            g.id = number("id", 0, ok);
            int x = number("x", 0, ok), y = number("y", 0, ok);
            int w = number("width", 0, ok), h = number("height", 0, ok);
            const int xoffset = number("xoffset", 0, ok), yoffset = number("yoffset", 0, ok);
            const int xadvance = number("xadvance", 0, ok);
            g.page = number("page", 0, ok);
            if (!ok || g.id < 0 || w < 0 || h < 0 || g.page < 0 || g.page >= kMaxPages) return nullptr;
            where = "char " + std::to_string(g.id);
            g.xoffset = static_cast<float>(metric(xoffset));
            g.yoffset = static_cast<float>(metric(yoffset));
            g.xadvance = static_cast<float>(metric(xadvance));
            g.source = Rect(static_cast<float>(within(x, 0)), static_cast<float>(within(y, 0)),
                            static_cast<float>(within(w, 0)), static_cast<float>(within(h, 0)));
            font->glyphs_[g.id] = g;
        }
    }
    if (!haveCommon) return nullptr;
    std::vector<bool> used(font->pages_.size(), false);
    for (const auto& [id, g] : font->glyphs_)
        if (static_cast<size_t>(g.page) < used.size()) used[static_cast<size_t>(g.page)] = true;
    for (size_t p = 0; p < used.size(); ++p)
        if (used[p]) font->usedPages_.push_back(static_cast<int>(p));
    if (held > 0 && problem)
        *problem = std::to_string(held) + " number" + (held == 1 ? "" : "s") + " out of range (the first in " + firstHeld +
                   ") held to a glyph's place and size of 0 .. " + std::to_string(kMetricLimit) + ", the rest -" +
                   std::to_string(kMetricLimit) + " .. " + std::to_string(kMetricLimit);
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::builtIn() {
    static const std::shared_ptr<BitmapFont> font = [] {
        auto f = std::make_shared<BitmapFont>();
        f->name_ = "<built-in>";
        f->builtIn_ = true;
        f->lineHeight_ = kBuiltInLineHeight;
        f->base_ = kBuiltInGlyphOrigin.y + kBuiltInGlyphRows * kBuiltInScale;
        for (int c = 32; c <= 126; ++c) {
            Glyph g;
            g.id = c;
            int cell = c - 32;
            // A virtual page of 16 cells a row, for renderers that want atlas coordinates.
            g.source = Rect(static_cast<float>(cell % 16 * kBuiltInCellWidth),
                            static_cast<float>(cell / 16 * kBuiltInLineHeight), kBuiltInCellWidth,
                            kBuiltInLineHeight);
            g.xadvance = kBuiltInCellWidth;
            f->glyphs_[c] = g;
        }
        return f;
    }();
    return font;
}

std::array<uint8_t, BitmapFont::kBuiltInGlyphRows> BitmapFont::builtInGlyphBits(int codepoint) {
    if (codepoint < 32 || codepoint > 126) codepoint = '?';
    const uint8_t* cols = kGlyphColumns[codepoint - 32];
    std::array<uint8_t, kBuiltInGlyphRows> rows{};
    for (int r = 0; r < kBuiltInGlyphRows; ++r)
        for (int c = 0; c < kBuiltInGlyphColumns; ++c)
            if (cols[c] & (1u << r)) rows[static_cast<size_t>(r)] |= static_cast<uint8_t>(1u << (kBuiltInGlyphColumns - 1 - c));
    return rows;
}

std::string BitmapFont::pageAsset(int page) const {
    if (page < 0 || static_cast<size_t>(page) >= pages_.size() || pages_[static_cast<size_t>(page)].empty()) return {};
    size_t slash = name_.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : name_.substr(0, slash + 1);
    return folder + pages_[static_cast<size_t>(page)];
}

const BitmapFont::Glyph* BitmapFont::glyph(int codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return &it->second;
    if (builtIn_) return &glyphs_.at('?');
    return nullptr;
}

Size BitmapFont::measure(const std::string& text) const {
    if (text.empty()) return {0, 0};
    float widest = 0, width = 0;
    int lines = 1;
    for (int cp : decodeUtf8(text)) {
        if (cp == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
            continue;
        }
        if (cp == '\r') continue;
        if (const Glyph* g = glyph(cp)) width += g->xadvance;
    }
    widest = std::max(widest, width);
    return {widest, lines * lineHeight_};
}

std::vector<int> BitmapFont::decodeUtf8(const std::string& text) {
    std::vector<int> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char b = s[i];
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        int cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + static_cast<size_t>(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            if ((s[i + static_cast<size_t>(k)] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (s[i + static_cast<size_t>(k)] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr int kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

}  // namespace eng
