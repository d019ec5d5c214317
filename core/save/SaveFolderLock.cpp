#include "core/save/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Mode of a new lock file: readable by all, as the saves beside it.
constexpr mode_t kLockFileMode = 0644;

}  // namespace

SaveFolderLock::~SaveFolderLock() { release(); }

const char* SaveFolderLock::fileName() { return "instance.lock"; }

SaveFolderLock::Result SaveFolderLock::acquire(const std::string& folder) {
    release();
    const std::string path = folder + fileName();
    // Not inherited by a program this one starts: the lock ends with this
    // process.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    if (fd < 0) {
        std::fprintf(stderr, "saves: cannot open %s (%s); another copy of the game could write the same saves\n",
                     path.c_str(), std::strerror(errno));
        return Result::Unavailable;
    }
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        fd_ = fd;
        return Result::Taken;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Result::InUse;
    std::fprintf(stderr, "saves: cannot lock %s (%s); another copy of the game could write the same saves\n",
                 path.c_str(), std::strerror(error));
    return Result::Unavailable;
}

void SaveFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor ends the lock
    fd_ = -1;
}
