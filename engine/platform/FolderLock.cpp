#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

// Never through a link; never waiting on a pipe; never making a terminal ours.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets the lock go
}

FolderLock::Result FolderLock::take(const std::string& path, std::string* why) {
    if (fd_ >= 0) return Result::Taken;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    // flock works on a descriptor opened for reading alone: a read-only file or a folder is held
    // as well as any.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR || errno == ETXTBSY))
        fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
    if (fd < 0) {
        const int error = errno;
        if (why) *why = error == ELOOP && isLink(path) ? "a link, which the lock never follows" : std::strerror(error);
        return Result::Failed;
    }
    // flock, not fcntl: its lock belongs to this open file, so nothing else the process opens or
    // closes on the same file lets it go.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::InUse;
        if (why) *why = std::strerror(error);
        return error == ENOLCK || error == EOPNOTSUPP ? Result::NoLocks : Result::Failed;
    }
    fd_ = fd;
    return Result::Taken;
}

}  // namespace eng
