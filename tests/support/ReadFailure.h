// Reads of one full path fail as an I/O error makes them fail (the file is
// there and opens, its read returns EIO); every other file call is the
// system's own. Installed as FileUtils' file operations.
//
//   testsupport::failReadsOf(folder + "common.bin");
//   EXPECT_EQ(ConfigData().load(), ConfigData::kUnreadable);
//   testsupport::failReadsOf("");  // the system's own calls again
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "engine/platform/FileOps.h"
#include "engine/platform/FileUtils.h"

namespace testsupport {

class ReadFailingFileOps final : public cocos2d::FileOps {
public:
    std::string failingPath;

    int openRead(const std::string& path) override {
        const int fd = sys().openRead(path);
        if (fd >= 0 && path == failingPath) failingFd_ = fd;
        return fd;
    }
    ssize_t read(int fd, void* bytes, size_t size) override {
        if (fd != failingFd_) return sys().read(fd, bytes, size);
        errno = EIO;
        return -1;
    }
    int close(int fd) override {
        if (fd == failingFd_) failingFd_ = -1;
        return sys().close(fd);
    }
    int createExclusive(const std::string& path, mode_t mode) override { return sys().createExclusive(path, mode); }
    ssize_t write(int fd, const void* bytes, size_t size) override { return sys().write(fd, bytes, size); }
    int sync(int fd) override { return sys().sync(fd); }
    int rename(const std::string& from, const std::string& to) override { return sys().rename(from, to); }
    int unlink(const std::string& path) override { return sys().unlink(path); }
    void syncFolder(const std::string& folder) override { sys().syncFolder(folder); }

private:
    static cocos2d::FileOps& sys() { return cocos2d::systemFileOps(); }
    int failingFd_ = -1;  // the open descriptor of failingPath, -1 when none
};

// Makes reads of fullPath fail from now on; "" gives FileUtils the system's
// own calls back.
inline void failReadsOf(const std::string& fullPath) {
    static ReadFailingFileOps ops;
    ops.failingPath = fullPath;
    cocos2d::FileUtils::getInstance()->setFileOps(fullPath.empty() ? nullptr : &ops);
}

}  // namespace testsupport
