// Sends the program's stderr to a file while it lives, so a display test
// can read what the program logged (an error line, a line written once).
// Giving stderr back passes what was written on to it, so captures nest:
// an outer capture (or the test's own output) still gets every line.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

class StderrCapture {
public:
    explicit StderrCapture(std::string path) : path_(std::move(path)) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::dup2(fd, 2);
            ::close(fd);
        }
    }
    ~StderrCapture() { restore(); }
    // Gives stderr back, writing what was captured on to it; lines()
    // still reads the file.
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        passOn();
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    // The lines written so far.
    std::vector<std::string> lines() const {
        std::fflush(stderr);
        std::ifstream in(path_);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }

private:
    void passOn() const {
        std::ifstream in(path_, std::ios::binary);
        char buffer[4096];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            const char* at = buffer;
            auto left = static_cast<size_t>(in.gcount());
            while (left > 0) {
                const ssize_t written = ::write(saved_, at, left);
                if (written <= 0) return;
                at += written;
                left -= static_cast<size_t>(written);
            }
        }
    }

    std::string path_;
    int saved_ = -1;
};

}  // namespace apptest
