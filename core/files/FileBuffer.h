#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A whole file in memory with a read cursor; every data loader reads its file
// through one. A file found nowhere gives an empty range.
class FileBuffer {
public:
    explicit FileBuffer(const std::string& path);
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;
    ~FileBuffer();

    bool found() const { return data != nullptr; }
    size_t size() const { return static_cast<size_t>(end - data); }
    size_t remaining() const { return static_cast<size_t>(end - cursor); }

    // The little-endian value at the cursor, cursor + 4; 0 and the cursor
    // left where it is when fewer than 4 bytes remain.
    uint32_t readU32();
    // Copies up to length bytes and advances; the part past the end is
    // zero-filled. Returns the bytes actually read.
    size_t readBytes(void* out, size_t length);

    uint8_t* data = nullptr;    // owned (malloc)
    uint8_t* cursor = nullptr;
    uint8_t* end = nullptr;
};
