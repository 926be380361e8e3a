#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class Files;
class Notices;
class BitmapFont;
class SkeletonData;

// Finds images, fonts, skeletons and sounds by name under the assets folder. Nothing here fails:
// a missing image is a placeholder of a default size, a missing font the built-in one, a missing
// skeleton plays any animation for a default time, a missing sound is silent. With --verbose each
// missing name is reported once; a file that is there but cannot be read (a broken font, skeleton
// or sizes.json, or one of them larger than a few megabytes) is reported once whatever the
// verbosity. The cache reloads on demand after a purge.
class Resources {
public:
    static constexpr float kPlaceholderSize = 100.0f;
    // A picture whose header claims more than this is refused before it is decoded (a broken or
    // hostile file would take gigabytes): a notice names it and a placeholder takes its place.
    static constexpr uint32_t kMaxImageSide = 8192;
    static constexpr uint64_t kMaxImageBytes = 64ull * 1024 * 1024;  // at 4 bytes a pixel
    // How far into a picture file its header is looked for (a JPEG's frame header may follow a
    // large embedded thumbnail); a file whose header lies beyond is refused the same way.
    static constexpr size_t kMaxImageHeaderBytes = 4 * 1024 * 1024;
    // Whether a picture of w x h pixels stays within those limits (a picture's header and an entry
    // of sizes.json alike), and the limits in words.
    static bool withinImageLimits(double w, double h);
    static std::string imageLimitsText();
    // The pages a font's glyphs are on hold no more pixels together than one picture may: a font
    // may name 256 pages of 8192 x 2048 each.
    static constexpr uint64_t kMaxFontPagesBytes = kMaxImageBytes;

    // The kinds of picture file decoded, told apart by their first bytes, not by their names.
    enum class ImageFormat { Png, Jpeg };
    // A picture file the renderer may decode, and the decoder to use.
    struct DecodableImage {
        std::string path;
        ImageFormat format;
    };

    Resources(Files& files, Notices& notices);
    ~Resources();

    // Size of an image: from the PNG/JPEG header when the file exists (and is not refused for its
    // kind or size), else from sizes.json (an object of name -> [w, h] or {"width": w, "height": h}; an
    // entry beyond the image limits is reported and skipped), else the placeholder size. An empty name (a sprite without an image) is 0 x 0.
    Size imageSize(const std::string& name);
    // Whether the file exists or sizes.json lists the name.
    bool has(const std::string& name);
    // Whether a real file of that name exists (the renderer draws a placeholder otherwise).
    bool hasFile(const std::string& name);
    // The image file the renderer may decode: it exists, it is a PNG or a JPEG (a file of any other
    // kind names its own size in ways not read here, so it is never decoded), and its header does
    // not claim more than the limits above. nullopt otherwise, and a placeholder is drawn.
    std::optional<DecodableImage> decodableImage(const std::string& name);
    // A file that is there but cannot be used (the renderer could not decode it): reported once,
    // whatever the verbosity, as "<name>: <why>".
    void reportBadFile(const std::string& name, const std::string& why) { badFile(name, why); }
    Notices& notices() { return notices_; }

    // The font of a .fnt asset name ("fonts/score.fnt"); the built-in one when it is missing or
    // unreadable.
    std::shared_ptr<BitmapFont> font(const std::string& name);
    // Whether the pages that the glyphs of `font` are on stay within kMaxFontPagesBytes, measured
    // by their headers (nothing is decoded; a page that is missing or refused counts nothing). A
    // font past it is named once, and the renderer writes its texts with the built-in font.
    bool fontPagesFit(const BitmapFont& font);
    // The skeleton `name`, its lengths from "<name>.json" ({"animations": {"Idle": 1.6667}}). An
    // unreadable file, or animations in it without a usable length, make one notice naming it.
    std::shared_ptr<SkeletonData> skeleton(const std::string& name);
    // Full path of a sound, or nullopt (silent) when missing.
    std::optional<std::string> soundPath(const std::string& name);

    // Drops every cached entry (sizes.json included); later lookups load again.
    void purge();

    // Reads width and height from a PNG (IHDR) or JPEG (SOFn) header; nullopt for anything else,
    // truncated or damaged. Never reads outside the bytes given.
    static std::optional<Size> readImageHeader(const std::string& bytes);
    static std::optional<Size> readImageHeader(const void* data, size_t size);

private:
    void missing(const std::string& kind, const std::string& name, const std::string& consequence);
    void badFile(const std::string& name, const std::string& why);
    // The text of an asset file; nullopt when it is missing (told as a missing `kind` with
    // --verbose, unless `kind` is null) or larger than Files::kMaxTextFileBytes (told once).
    std::optional<std::string> readText(const std::string& file, const char* kind, const std::string& consequence);
    struct Header {
        Size size;
        ImageFormat format;
    };
    static std::optional<Header> readHeader(const void* data, size_t size);
    // The header of a picture file, read from at most kMaxImageHeaderBytes; `headerTooFar` when a
    // JPEG's segments run on past them without its frame header.
    std::optional<Header> headerFromFile(const std::string& path, bool& headerTooFar);
    void loadSizeTable();

    Files& files_;
    Notices& notices_;
    bool sizeTableLoaded_ = false;
    std::map<std::string, Size> sizeTable_;
    std::map<std::string, Size> imageCache_;
    std::map<std::string, ImageFormat> decodable_;  // files measured within the limits, by name
    std::map<std::string, std::shared_ptr<BitmapFont>> fonts_;
    std::map<std::string, std::shared_ptr<SkeletonData>> skeletons_;
    std::map<std::string, std::optional<std::string>> sounds_;
    std::set<std::string> reportedBad_;  // survives purges: a broken file is told about once
};

}  // namespace eng
