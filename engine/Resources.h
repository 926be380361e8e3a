#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

class Files;
class Notices;
class BitmapFont;
class SkeletonData;

// Finds images, fonts, skeletons and sounds by name under the assets folder. Nothing here fails:
// a missing image is a placeholder of a default size, a missing font the built-in one, a missing
// skeleton plays any animation for a default time. The cache reloads on demand after a purge.
class Resources {
public:
    static constexpr float kPlaceholderSize = 100.0f;

    Resources(Files& files, Notices& notices);
    ~Resources();

    // Size of an image: from the PNG/JPEG header when the file exists, else from sizes.json, else
    // the placeholder size.
    Size imageSize(const std::string& name);
    // Whether the file exists or sizes.json lists the name.
    bool has(const std::string& name);
    // Whether a real file of that name exists (the renderer draws a placeholder otherwise).
    bool hasFile(const std::string& name);

    std::shared_ptr<BitmapFont> font(const std::string& name);
    std::shared_ptr<SkeletonData> skeleton(const std::string& name);
    // Full path of a sound, or nullopt (silent) when missing.
    std::optional<std::string> soundPath(const std::string& name);

    // Drops every cached entry; later lookups load again.
    void purge();

    // Reads width and height from a PNG or JPEG header; nullopt for anything else.
    static std::optional<Size> readImageHeader(const std::string& bytes);

private:
    void missing(const std::string& kind, const std::string& name);
    void loadSizeTable();

    Files& files_;
    Notices& notices_;
    bool sizeTableLoaded_ = false;
    std::map<std::string, Size> sizeTable_;
    std::map<std::string, std::optional<Size>> imageCache_;
    std::map<std::string, std::shared_ptr<BitmapFont>> fonts_;
    std::map<std::string, std::shared_ptr<SkeletonData>> skeletons_;
};

}  // namespace eng
