#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The writable folder (saves) and the assets folder (pictures, fonts, skeletons, sounds).
class Files {
public:
    // The text files read whole (fonts, skeletons, the size table, the controls) are at most this
    // large: a broken or hostile file of gigabytes is refused unread.
    static constexpr std::uintmax_t kMaxTextFileBytes = 4u << 20;

    // The names of the save files kept in the writable folder (prefs.db, db.db) are at most this
    // long, with room to spare.
    static constexpr size_t kLongestSaveName = 16;

    // Creates the writable folder (and its parents) when missing and checks that a file can be
    // made in it. Returns false, with a message naming the folder and the reason in `error`, when
    // it cannot be created or written, or its path is too long for SQLite to open a save in it;
    // the writable path is then left as it was.
    bool setWritablePath(const std::string& dir, std::string* error = nullptr);
    // Absolute, always ends in '/' (empty until a folder was set).
    const std::string& writablePath() const { return writable_; }

    // The folder of the player's own settings that are not saves (the controls file), made when
    // something is first written there. Until one is set it is the writable folder.
    void setConfigPath(const std::string& dir);
    const std::string& configPath() const { return config_.empty() ? writable_ : config_; }  // ends in '/'

    void setAssetsPath(const std::string& dir);
    const std::string& assetsPath() const { return assets_; }  // ends in '/' (or empty)

    // Full path of an asset name; the name is relative to the assets folder. Empty names, absolute
    // names and names with a ".." component (they would climb out of the folder) resolve to nothing.
    std::optional<std::string> assetPath(const std::string& name) const;
    bool assetExists(const std::string& name) const;  // a regular file
    // The text of an asset (readTextFile).
    std::optional<std::string> readAsset(const std::string& name, bool* tooLarge = nullptr) const;

    // Whether a name may be used under a folder (see assetPath).
    static bool isSafeRelativeName(const std::string& name);
    static bool exists(const std::string& path);  // a regular file
    static std::optional<std::string> readFile(const std::string& path);
    // The whole of a regular file of at most `maxBytes`; nullopt when it is missing, unreadable or
    // larger (then `*tooLarge` is set, and nothing of it was read).
    static std::optional<std::string> readTextFile(const std::string& path, bool* tooLarge = nullptr,
                                                   std::uintmax_t maxBytes = kMaxTextFileBytes);
    // "larger than 4 MB": why such a file was refused.
    static std::string tooLargeReason(std::uintmax_t maxBytes = kMaxTextFileBytes);
    // Writes via a temporary file beside it and a rename, so a crash never leaves half a file.
    // False (with the system's reason in `why`) when it cannot.
    static bool writeFileAtomic(const std::string& path, const std::string& data, std::string* why = nullptr);
    // Writes a file the player named (a tree dump, a screenshot) where the name leads: a regular
    // file as writeFileAtomic does, through a link into the file at its end (made when missing;
    // the link stays), into a device or a pipe as it stands (never replaced by a file). False
    // (with the system's reason in `why`) when any of it fails, a full device included.
    static bool writeOutputFile(const std::string& path, const std::string& data, std::string* why = nullptr);
    // Writes the whole of `data` to an open descriptor (the standard output). False (with the
    // system's reason in `why`) when a write fails, a full device included.
    static bool writeToDescriptor(int fd, std::string_view data, std::string* why = nullptr);
    // Moves a damaged file out of the way as `<path>.corrupt-<unix time>` (with "-2", "-3"... when
    // that name is taken), its journal files ("-wal", "-shm", "-journal") with it, so they are never
    // replayed into a new file. Nothing is deleted. Returns the new name, or "" when it failed.
    static std::string setAsideCorrupt(const std::string& path);
    // What keeps SQLite from the database file at `path`, in a few words: something other than a
    // file standing in its place or in that of a file SQLite keeps beside it, its journal, its
    // write-ahead log or its shared-memory file ("a named pipe stands in place of its journal
    // prefs.db-journal"), which SQLite would wait on for good (a pipe), fail at for another reason
    // than the real one, or take for a file; "" when nothing does. A missing file is none.
    static std::string databaseBlocker(const std::string& path);
    // $XDG_DATA_HOME/tarvolin/ or ~/.local/share/tarvolin/
    static std::string defaultWritablePath();
    // $XDG_CONFIG_HOME/tarvolin/ or ~/.config/tarvolin/
    static std::string defaultConfigPath();

private:
    std::string writable_;
    std::string config_;
    std::string assets_;
};

}  // namespace eng
