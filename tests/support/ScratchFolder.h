#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A fresh temporary folder for one test, removed with its contents afterwards.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Ends in "/".
    const std::string& path() const { return path_; }
    // Writes a file under the folder, creating its parent folders.
    void write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    void write(const std::string& relative, const std::string& text) const;
    std::vector<uint8_t> read(const std::string& relative) const;

    // Points the engine's search paths at this folder only (restored by the
    // destructor) and the writable folder too, when asked.
    void useAsSearchPath(bool alsoWritable = true);

private:
    std::string path_;
    bool changedPaths_ = false;
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace testsupport
