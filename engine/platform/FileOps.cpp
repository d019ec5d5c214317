/*
 * Passes each file operation straight to its system call, leaving results and errno for the caller
 * to judge. One stateless object serves the whole process.
 */
#include "engine/platform/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace cocos2d {

namespace {

class SystemFileOps final : public FileOps {
public:
    int createExclusive(const std::string& path, mode_t mode) override {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    }
    ssize_t write(int fd, const void* bytes, size_t size) override { return ::write(fd, bytes, size); }
    int sync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int rename(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str());
    }
    int unlink(const std::string& path) override { return ::unlink(path.c_str()); }
    void syncFolder(const std::string& folder) override {
        // An empty folder stands for the current one, as for a file written under a bare name;
        // open would refuse an empty path.
        const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
};

}  // namespace

// Built on first use, which the language makes thread-safe.
FileOps& systemFileOps() {
    static SystemFileOps ops;
    return ops;
}

}  // namespace cocos2d
