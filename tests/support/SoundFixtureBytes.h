// Byte builders shared by the sound fixture writers: records written field
// by field at fixed little-endian offsets, and chunks with offset tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace soundfixture {

using ByteVector = std::vector<uint8_t>;

class Bytes {
public:
    explicit Bytes(size_t size = 0) : data_(size, 0) {}
    Bytes& U8(size_t offset, unsigned value);
    Bytes& U16(size_t offset, unsigned value);
    Bytes& U32(size_t offset, uint32_t value);
    Bytes& I16(size_t offset, int value) { return U16(offset, static_cast<uint16_t>(value)); }
    Bytes& I32(size_t offset, int32_t value) { return U32(offset, static_cast<uint32_t>(value)); }
    Bytes& F32(size_t offset, float value);
    Bytes& Tag(size_t offset, const char* tag);  // four characters
    Bytes& Text(size_t offset, const std::string& text);  // with its terminator
    Bytes& Raw(size_t offset, const ByteVector& bytes);
    // Appends at the next multiple of align; returns the offset used.
    size_t Append(const ByteVector& bytes, size_t align = 16);
    size_t Size() const { return data_.size(); }
    const ByteVector& Data() const { return data_; }
    operator ByteVector() const { return data_; }

private:
    void Reserve(size_t end);
    ByteVector data_;
};

// Bytes a stored name takes: (length + 16) AND 0xF0.
size_t PaddedNameSize(size_t length);

struct Chunk {
    std::string tag;
    ByteVector bytes;
};

// A chunk: +0 version, +2 table offset (16), +4 count, the int32 offset
// table, then every record at a 16-byte boundary.
ByteVector TableChunk(const std::vector<ByteVector>& records, int version = 1);
// A version-0 chunk of 32-byte records stored one after the other at +16.
ByteVector PackedChunk(const std::vector<ByteVector>& records);

}  // namespace soundfixture
