#include "engine/platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor lets the lock go
}

FolderLock::Result FolderLock::take(const std::string& path, std::string* why) {
    if (fd_ >= 0) return Result::Taken;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return Result::Failed;
    }
    // flock, not fcntl: its lock belongs to this open file, so nothing else the process opens or
    // closes on the same file lets it go.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::InUse;
        if (why) *why = std::strerror(error);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Taken;
}

}  // namespace eng
