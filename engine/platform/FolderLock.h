#pragma once

#include <string>

namespace eng {

// An advisory lock on one file, held while the object lives: a second process that tries to take
// it while the first holds it is told so. The system lets it go when the holding process ends,
// however it ends (a killed process never blocks the next start). The file itself stays; it is
// empty and nothing reads it.
//
// The lock is taken on what stands at the path itself, never through a link: a link there (to a
// file, to nothing, or a loop) is refused, so the lock never makes a file elsewhere. What can only
// be read (a read-only file, a folder) is locked all the same.
class FolderLock {
public:
    enum class Result {
        Taken,    // held by this object until it goes
        InUse,    // another process holds it
        NoLocks,  // the file system keeps no locks (the reason in `why`)
        Failed,   // the file cannot be opened or locked (the reason in `why`)
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock on `path` (made when missing) without waiting.
    Result take(const std::string& path, std::string* why = nullptr);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace eng
