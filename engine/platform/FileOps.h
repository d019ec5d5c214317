#pragma once

// The file system calls an atomic write makes (FileUtils::writeBytes), one
// method each. The program writes through the system's own; another
// implementation can stand in for them (a layer that records, fails or stops
// part way through a write).

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace cocos2d {

class FileOps {
public:
    virtual ~FileOps() = default;
    // Creates a new file for writing, failing when the name exists
    // (O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC); the descriptor, or -1 with
    // errno set.
    virtual int createExclusive(const std::string& path, mode_t mode) = 0;
    // As write(2): the count written (may be short), or -1 with errno set.
    virtual ssize_t write(int fd, const void* bytes, size_t size) = 0;
    // As fsync(2) and close(2): 0, or -1 with errno set.
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    // As rename(2) and unlink(2): 0, or -1 with errno set.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int unlink(const std::string& path) = 0;
    // Makes a rename in the folder durable; a folder that cannot be opened
    // or synced is passed over (the rename itself has happened).
    virtual void syncFolder(const std::string& folder) = 0;
};

// The system's own calls.
FileOps& systemFileOps();

}  // namespace cocos2d
