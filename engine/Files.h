#pragma once

#include <optional>
#include <string>

namespace eng {

// The writable folder (saves) and the assets folder (pictures, fonts, skeletons, sounds).
class Files {
public:
    // Creates the writable folder when missing. Returns false (with the reason in `error`) when it
    // cannot be created or written.
    bool setWritablePath(const std::string& dir, std::string* error = nullptr);
    // Always ends in '/'.
    const std::string& writablePath() const { return writable_; }

    void setAssetsPath(const std::string& dir);
    const std::string& assetsPath() const { return assets_; }  // ends in '/' (or empty)

    // Full path of an asset name; the name is relative to the assets folder. Names that climb out of
    // the folder ("..") or are absolute resolve to nothing.
    std::optional<std::string> assetPath(const std::string& name) const;
    bool assetExists(const std::string& name) const;
    std::optional<std::string> readAsset(const std::string& name) const;

    static bool exists(const std::string& path);
    static std::optional<std::string> readFile(const std::string& path);
    // Writes via a temporary file and a rename, so a crash never leaves half a file.
    static bool writeFileAtomic(const std::string& path, const std::string& data);
    // $XDG_DATA_HOME/tarvolin/ or ~/.local/share/tarvolin/
    static std::string defaultWritablePath();

private:
    std::string writable_;
    std::string assets_;
};

}  // namespace eng
