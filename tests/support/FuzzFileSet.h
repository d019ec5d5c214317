// A set of named game files carried in one fuzz input, for harnesses of
// readers that find their files through the file layer. The input is a run
// of entries: one byte picking a name from the harness's list (modulo its
// length), a 16-bit little-endian length, then that many bytes (fewer when
// the input ends first). A name given twice keeps its last bytes; names not
// given are absent. Header-only: harnesses and seed generators share it.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace fuzzfiles {

using Bytes = std::vector<uint8_t>;

// The files of an input: name index -> bytes.
inline std::map<size_t, Bytes> decode(const uint8_t* data, size_t size, size_t nameCount) {
    std::map<size_t, Bytes> files;
    size_t at = 0;
    while (nameCount > 0 && at + 3 <= size) {
        const size_t name = data[at] % nameCount;
        const size_t length = data[at + 1] | static_cast<size_t>(data[at + 2]) << 8;
        at += 3;
        const size_t taken = length < size - at ? length : size - at;
        files[name] = Bytes(data + at, data + at + taken);
        at += taken;
    }
    return files;
}

// The input that decode turns into these files (each at most 65535 bytes).
inline Bytes encode(const std::vector<std::pair<size_t, Bytes>>& files) {
    Bytes out;
    for (const auto& [name, bytes] : files) {
        const size_t length = bytes.size() < 0xFFFF ? bytes.size() : 0xFFFF;
        out.push_back(static_cast<uint8_t>(name));
        out.push_back(static_cast<uint8_t>(length & 0xFF));
        out.push_back(static_cast<uint8_t>(length >> 8));
        out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    }
    return out;
}

// Where the files of an input are written: the shared-memory folder when
// the system has one this process may write, so that an input's files are
// written and read back in memory, else the system's temporary folder.
inline std::filesystem::path inputFileRoot() {
    const std::filesystem::path memory("/dev/shm");
    std::error_code ignored;
    if (std::filesystem::is_directory(memory, ignored) && ::access(memory.c_str(), W_OK | X_OK) == 0) return memory;
    return std::filesystem::temp_directory_path();
}

// A folder of this process under inputFileRoot(), made the engine's only
// search path; each write clears what the last one left.
class SearchFolder {
public:
    explicit SearchFolder(const std::string& tag)
        : root_(inputFileRoot() / ("meridian-" + tag + "-" + std::to_string(::getpid()))) {
        std::error_code ignored;
        std::filesystem::create_directories(root_, ignored);
        cocos2d::FileUtils::getInstance()->setSearchPaths({root_.string() + "/"});
    }
    ~SearchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    SearchFolder(const SearchFolder&) = delete;
    SearchFolder& operator=(const SearchFolder&) = delete;

    // The folder itself, for readers that take a path.
    const std::filesystem::path& path() const { return root_; }

    // Removes every name of the list, then writes the given files.
    void write(const std::vector<std::string>& names, const std::map<size_t, Bytes>& files) {
        std::error_code ignored;
        for (const std::string& name : names) std::filesystem::remove(root_ / name, ignored);
        for (const auto& [index, bytes] : files) {
            const std::filesystem::path path = root_ / names[index];
            std::filesystem::create_directories(path.parent_path(), ignored);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }

private:
    std::filesystem::path root_;
};

}  // namespace fuzzfiles
