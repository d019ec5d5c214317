// The lenient reading of the field map files: a value whose bytes lie past
// the end of the file (or of a missing file) reads as 0 and the read position
// stays where it is; copies stop at the end of the data.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/files/FileBuffer.h"

class MapFileReader {
public:
    explicit MapFileReader(const std::string& path) : file_(path) {}

    bool found() const { return file_.found(); }
    size_t remaining() const { return file_.remaining(); }

    uint32_t u8() {
        if (file_.remaining() < 1) return 0;
        return *file_.cursor++;
    }
    uint32_t u16() {
        if (file_.remaining() < 2) return 0;
        const uint32_t value = file_.cursor[0] | (file_.cursor[1] << 8);
        file_.cursor += 2;
        return value;
    }
    uint32_t u32() { return file_.readU32(); }

    // Copies up to length bytes to dest and advances; returns the bytes
    // copied. dest past the copied bytes is left as it was.
    size_t copyTo(uint8_t* dest, size_t length) {
        const size_t count = length < file_.remaining() ? length : file_.remaining();
        if (count > 0 && dest != nullptr) std::memcpy(dest, file_.cursor, count);
        file_.cursor += count;
        return count;
    }
    // Moves past up to length bytes.
    void skip(size_t length) { file_.cursor += length < file_.remaining() ? length : file_.remaining(); }

private:
    FileBuffer file_;
};

// The path of a numbered map file: format takes one or two int numbers.
inline std::string mapFilePath(const char* format, int first, int second = 0) {
    char path[128];
    std::snprintf(path, sizeof path, format, first, second);
    return path;
}
