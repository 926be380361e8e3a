/*
 * Turns asset names into picture sizes, fonts, skeletons and sound paths, with a fallback where a
 * file is missing or unusable. The lookups of these four try their cache first, then the file, and
 * cache the outcome, fallbacks included, so a file changed on disk is noticed only after a purge.
 * Picture sizes come from header bytes alone: imageSize checks them against the limits before it
 * marks a name decodable, and decodableImage and fontPagesFit build on that. Absent files are told
 * through missing, unusable ones through badFile.
 */
#include "engine/platform/Resources.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/nodes/BitmapFont.h"
#include "engine/platform/Files.h"
#include "engine/base/Notices.h"
#include "engine/nodes/SkeletonData.h"

namespace eng {

namespace {

// Each byte is widened before its shift: left as an int, a first byte of 0x80 or more would be
// shifted into the sign bit.
uint32_t be32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}
uint32_t be16(const unsigned char* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }

std::optional<Size> readPng(const unsigned char* d, size_t n) {
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of "IHDR", 4 of
    // width, 4 of height.
    if (n < 24 || std::memcmp(d, kSig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    uint32_t w = be32(d + 16), h = be32(d + 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// What a walk over a JPEG's segments found: its size; or none, with `cut` when the bytes ran out
// before its frame header (more of the file may hold it) rather than being no JPEG.
struct JpegScan {
    std::optional<Size> size;
    bool cut = false;
};

// Hops from marker to marker by the segment lengths until a frame header turns up. `none` means
// more bytes would not help, `cut` that they might; headerFromFile reads further only on `cut`.
JpegScan scanJpeg(const unsigned char* d, size_t n) {
    const JpegScan none, cut{std::nullopt, true};
    if (n < 2) return cut;
    if (d[0] != 0xFF || d[1] != 0xD8) return none;
    size_t pos = 2;
    while (pos < n) {
        if (d[pos] != 0xFF) return none;  // segments follow each other without gaps
        while (pos < n && d[pos] == 0xFF) ++pos;  // fill bytes
        if (pos >= n) return cut;
        unsigned char m = d[pos++];
        if (m == 0x01 || m == 0xD8 || (m >= 0xD0 && m <= 0xD7)) continue;  // markers without a length
        if (m == 0x00 || m == 0xD9 || m == 0xDA) return none;              // no frame before the data
        if (n - pos < 2) return cut;
        // The length counts its own two bytes but not the marker, so anything under 2 is damage.
        // With FF E0 00 10 at offset 2, pos is 4 here and the length 16, which puts the next
        // marker at 20.
        size_t len = be16(d + pos);
        if (len < 2) return none;
        // C0 to CF are frame headers, save C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditions).
        bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof) {
            // Length (2), sample precision (1), height (2) and width (2) make the 7 bytes needed;
            // height comes before width, the reverse of PNG.
            if (len < 7) return none;
            if (n - pos < 7) return cut;
            uint32_t h = be16(d + pos + 3), w = be16(d + pos + 5);
            if (w == 0 || h == 0) return none;
            return {Size(static_cast<float>(w), static_cast<float>(h)), false};
        }
        // Checked before the hop, so pos never passes n; a segment ending exactly at n leaves the
        // loop and counts as cut.
        if (n - pos < len) return cut;
        pos += len;
    }
    return cut;
}

}  // namespace

Resources::Resources(Files& files, Notices& notices) : files_(files), notices_(notices) {}

Resources::~Resources() = default;

std::optional<Size> Resources::readImageHeader(const std::string& bytes) {
    return readImageHeader(bytes.data(), bytes.size());
}

std::optional<Size> Resources::readImageHeader(const void* data, size_t size) {
    if (auto h = readHeader(data, size)) return h->size;
    return std::nullopt;
}

// The first bytes of the two formats differ, so at most one reader can match. A JPEG that was
// merely cut short gives nullopt here like any other failure.
std::optional<Resources::Header> Resources::readHeader(const void* data, size_t size) {
    if (!data) return std::nullopt;
    const auto* d = static_cast<const unsigned char*>(data);
    if (auto s = readPng(d, size)) return Header{*s, ImageFormat::Png};
    if (auto s = scanJpeg(d, size).size) return Header{*s, ImageFormat::Jpeg};
    return std::nullopt;
}

// Both tests are needed: 8192 x 2048 is exactly 64 MB and passes, while 8192 x 8192 keeps to the
// side limit but would take 256 MB. Working in doubles keeps the product of huge claimed sizes
// from wrapping round.
bool Resources::withinImageLimits(double w, double h) {
    return w <= kMaxImageSide && h <= kMaxImageSide && w * h * 4 <= static_cast<double>(kMaxImageBytes);
}

std::string Resources::imageLimitsText() {
    return std::to_string(kMaxImageSide) + " a side or " + std::to_string(kMaxImageBytes >> 20) + " MB of pixels";
}

// Reads 64 KB first and goes on to the full allowance only for a JPEG whose segments run past
// that.
std::optional<Resources::Header> Resources::headerFromFile(const std::string& path, bool& headerTooFar) {
    headerTooFar = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The header is near the start; a JPEG with a large embedded thumbnail may need more, but never
    // more than kMaxImageHeaderBytes (a file of gigabytes is not read whole to find its size).
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (auto h = readHeader(head.data(), head.size())) return h;
    JpegScan scan = scanJpeg(reinterpret_cast<const unsigned char*>(head.data()), head.size());
    // A file that ends here has nothing more to offer: it is a truncated picture, not one whose
    // header lies too far in.
    if (!scan.cut || in.peek() == std::char_traits<char>::eof()) return std::nullopt;
    const size_t had = head.size();
    head.resize(kMaxImageHeaderBytes);
    // The second read continues after the bytes already held, and the scan then starts over from
    // the first byte, as it keeps no position between calls.
    in.read(head.data() + had, static_cast<std::streamsize>(head.size() - had));
    head.resize(had + static_cast<size_t>(in.gcount()));
    scan = scanJpeg(reinterpret_cast<const unsigned char*>(head.data()), head.size());
    // Set only when the file still goes on after the limit; a JPEG that simply stops early is
    // reported as no picture instead.
    headerTooFar = !scan.size && scan.cut && in.peek() != std::char_traits<char>::eof();
    if (!scan.size) return std::nullopt;
    return Header{*scan.size, ImageFormat::Jpeg};
}

// The key joins kind and name, so one name missing both as an image and as a sound is told for
// each.
void Resources::missing(const std::string& kind, const std::string& name, const std::string& consequence) {
    notices_.verboseOnce(kind + ":" + name, "missing " + kind + " \"" + name + "\": " + consequence);
}

// Only the first problem of a name is told; a later one, even of another sort, stays silent.
// Callers with several things to say about a file must put them in one message.
void Resources::badFile(const std::string& name, const std::string& why) {
    if (reportedBad_.insert(name).second) notices_.notice(name + ": " + why);
}

// A file that is too large also yields no text, so that case is tested first and not told as
// missing.
std::optional<std::string> Resources::readText(const std::string& file, const char* kind, const std::string& consequence) {
    bool tooLarge = false;
    std::optional<std::string> text = files_.readAsset(file, &tooLarge);
    if (tooLarge) badFile(file, Files::tooLargeReason() + "; " + consequence);
    else if (!text && kind) missing(kind, file, consequence);
    return text;
}

void Resources::loadSizeTable() {
    // Set before reading, so that an absent or broken table is not read again at each lookup.
    sizeTableLoaded_ = true;
    sizeTable_.clear();
    auto text = readText("sizes.json", nullptr, "ignored");
    if (!text) return;
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        badFile("sizes.json", "not a JSON object of image name -> [width, height]; ignored");
        return;
    }
    // Accepts zero, but no negative or non-finite number; `out` is written only on success.
    auto dimension = [](const nlohmann::json& v, float& out) {
        if (!v.is_number()) return false;
        double d = v.get<double>();
        if (!std::isfinite(d) || d < 0) return false;
        out = static_cast<float>(d);
        return true;
    };
    // Entries that are no size, and sizes beyond the image limits (a screenshot of one would take
    // gigabytes): each kind counted, with the first of its names.
    struct Skipped {
        int count = 0;
        std::string first;
        void add(const std::string& name) {
            if (count++ == 0) first = name;
        }
        std::string text(const std::string& why) const {
            return std::to_string(count) + " entr" + (count == 1 ? "y" : "ies") + " (the first \"" + first + "\") " + why;
        }
    };
    Skipped bad, large;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const nlohmann::json& v = *it;
        Size s;
        bool ok = false;
        if (v.is_array() && v.size() == 2) {
            ok = dimension(v[0], s.width) && dimension(v[1], s.height);
        } else if (v.is_object() && v.contains("width") && v.contains("height")) {
            ok = dimension(v["width"], s.width) && dimension(v["height"], s.height);
        }
        if (!ok) bad.add(it.key());
        else if (!withinImageLimits(s.width, s.height)) large.add(it.key());
        else sizeTable_[it.key()] = s;
    }
    // Both kinds go into a single message, since badFile would swallow a second one for the same
    // file.
    std::string why;
    if (bad.count > 0) why = bad.text("not [width, height]") + "; ";
    if (large.count > 0) why += large.text("larger than " + imageLimitsText()) + "; ";
    if (!why.empty()) badFile("sizes.json", why + "skipped");
}

// Besides returning the size, this fills decodable_ for a file that passes, which decodableImage
// relies on.
Size Resources::imageSize(const std::string& name) {
    if (name.empty()) return {0, 0};
    auto cached = imageCache_.find(name);
    if (cached != imageCache_.end()) return cached->second;

    std::optional<Size> size;
    bool fileThere = false;
    if (auto path = files_.assetPath(name); path && Files::exists(*path)) {
        fileThere = true;
        bool headerTooFar = false;
        const std::optional<Header> header = headerFromFile(*path, headerTooFar);
        if (headerTooFar) {
            badFile(name, "no JPEG frame header in its first " + std::to_string(kMaxImageHeaderBytes >> 20) +
                              " MB; drawn as a placeholder");
        } else if (!header) {
            badFile(name, "not a PNG or JPEG picture; drawn as a placeholder");
        } else if (!withinImageLimits(header->size.width, header->size.height)) {
            // Whole numbers for the message: std::to_string on a float would add six decimals.
            const uint64_t w = static_cast<uint64_t>(header->size.width), h = static_cast<uint64_t>(header->size.height);
            badFile(name, "its header claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                              imageLimitsText() + "; drawn as a placeholder");
        } else {
            size = header->size;
            decodable_[name] = header->format;
        }
    }
    // Reached for a refused file as well as an absent one, so a listed size still applies to a
    // picture that cannot be used.
    if (!size) {
        if (!sizeTableLoaded_) loadSizeTable();
        if (auto it = sizeTable_.find(name); it != sizeTable_.end()) size = it->second;
    }
    // A refused file has been told through badFile already, so only an absent one is told here.
    if (!fileThere) missing("image", name, size ? "drawn as a placeholder of its listed size" : "drawn as a 100 x 100 placeholder");
    Size result = size.value_or(Size(kPlaceholderSize, kPlaceholderSize));
    imageCache_[name] = result;
    return result;
}

bool Resources::hasFile(const std::string& name) { return files_.assetExists(name); }

// The file check runs at each call, but the header verdict is the cached one from imageSize.
std::optional<Resources::DecodableImage> Resources::decodableImage(const std::string& name) {
    if (name.empty() || !hasFile(name)) return std::nullopt;
    imageSize(name);  // reads the header once, and refuses a file of another kind or too large
    auto known = decodable_.find(name);
    auto path = files_.assetPath(name);
    if (known == decodable_.end() || !path) return std::nullopt;
    return DecodableImage{*path, known->second};
}

bool Resources::has(const std::string& name) {
    if (hasFile(name)) return true;
    if (!sizeTableLoaded_) loadSizeTable();
    return sizeTable_.count(name) != 0;
}

// The built-in font is cached under the missing name too, so the file is not tried again until a
// purge.
std::shared_ptr<BitmapFont> Resources::font(const std::string& name) {
    auto cached = fonts_.find(name);
    if (cached != fonts_.end()) return cached->second;
    std::shared_ptr<BitmapFont> font;
    if (auto text = readText(name, "font", "the built-in font is used")) {
        std::string problem;
        // A null result means nothing usable; a font returned together with a problem is kept, and
        // the problem is told.
        font = BitmapFont::parse(*text, name, &problem);
        if (!font) badFile(name, "not a readable bitmap font; the built-in font is used");
        else if (!problem.empty()) badFile(name, problem);
    }
    if (!font) font = BitmapFont::builtIn();
    fonts_[name] = font;
    return font;
}

bool Resources::fontPagesFit(const BitmapFont& font) {
    uint64_t bytes = 0;
    for (int page : font.usedPages()) {
        const std::string name = font.pageAsset(page);
        if (!decodableImage(name)) continue;
        const Size size = imageSize(name);
        // Each page counted is within the image limits, so the sum grows by at most 64 MB a page:
        // one of 8192 x 2048 fits exactly, a second brings 128 MB and the font is refused.
        bytes += static_cast<uint64_t>(size.width) * static_cast<uint64_t>(size.height) * 4;
    }
    if (bytes <= kMaxFontPagesBytes) return true;
    // Rounds up, so a total just over the limit reads "65 MB" and not "64 MB, more than the 64
    // MB".
    auto megabytes = [](uint64_t b) { return std::to_string((b + (1u << 20) - 1) >> 20) + " MB"; };
    badFile(font.name(), "the pages its glyphs are on hold " + megabytes(bytes) + " of pixels, more than the " +
                             megabytes(kMaxFontPagesBytes) + " a font's pages may hold together; the built-in font is used");
    return false;
}

// The cache is keyed by the bare name, while notices use the file name: "hero" is told as
// "hero.json".
std::shared_ptr<SkeletonData> Resources::skeleton(const std::string& name) {
    auto cached = skeletons_.find(name);
    if (cached != skeletons_.end()) return cached->second;
    std::shared_ptr<SkeletonData> data;
    std::string file = name + ".json";
    if (auto text = readText(file, "skeleton", "every animation lasts 0.5 s")) {
        std::string problem;
        data = std::make_shared<SkeletonData>(SkeletonData::fromJson(name, *text, &problem));
        if (!problem.empty()) badFile(file, problem);
    } else {
        // Taken for a missing and for a too large file, both told by readText; the empty map lists
        // no animation lengths.
        data = std::make_shared<SkeletonData>(name, std::map<std::string, float>{}, false);
    }
    skeletons_[name] = data;
    return data;
}

// A missing sound is cached as nullopt, so a found entry in the map does not mean a found file.
std::optional<std::string> Resources::soundPath(const std::string& name) {
    auto cached = sounds_.find(name);
    if (cached != sounds_.end()) return cached->second;
    std::optional<std::string> path;
    if (files_.assetExists(name)) path = files_.assetPath(name);
    else missing("sound", name, "silent");
    sounds_[name] = path;
    return path;
}

// imageCache_ and decodable_ must go together: with a size still cached, imageSize would return
// early and never mark the picture decodable again. Fonts and skeletons already handed out live on
// with whoever holds them.
void Resources::purge() {
    imageCache_.clear();
    decodable_.clear();
    fonts_.clear();
    skeletons_.clear();
    sounds_.clear();
    sizeTable_.clear();
    sizeTableLoaded_ = false;
}

}  // namespace eng
