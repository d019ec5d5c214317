/*
 * Writes little-endian fields into a growing byte buffer and packs finished records into chunks.
 * The setters go through Reserve, so fields may be written in any order and gaps read as zero.
 * TableChunk reaches its records through offsets, while PackedChunk uses fixed 32-byte slots.
 */
#include "tests/support/SoundFixtureBytes.h"

#include <cstring>

namespace soundfixture {

void Bytes::Reserve(size_t end) {
    if (data_.size() < end) {
        data_.resize(end, 0);
    }
}

Bytes& Bytes::U8(size_t offset, unsigned value) {
    Reserve(offset + 1);
    data_[offset] = static_cast<uint8_t>(value);
    return *this;
}

Bytes& Bytes::U16(size_t offset, unsigned value) {
    Reserve(offset + 2);
    data_[offset] = static_cast<uint8_t>(value);
    data_[offset + 1] = static_cast<uint8_t>(value >> 8);
    return *this;
}

Bytes& Bytes::U32(size_t offset, uint32_t value) {
    Reserve(offset + 4);
    for (int i = 0; i < 4; ++i) {
        data_[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
    return *this;
}

Bytes& Bytes::F32(size_t offset, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return U32(offset, bits);
}

Bytes& Bytes::Tag(size_t offset, const char* tag) {
    Reserve(offset + 4);
    std::memcpy(data_.data() + offset, tag, 4);
    return *this;
}

Bytes& Bytes::Text(size_t offset, const std::string& text) {
    Reserve(offset + text.size() + 1);
    std::memcpy(data_.data() + offset, text.data(), text.size());
    data_[offset + text.size()] = 0;
    return *this;
}

Bytes& Bytes::Raw(size_t offset, const ByteVector& bytes) {
    Reserve(offset + bytes.size());
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) {
        std::memcpy(data_.data() + offset, bytes.data(), bytes.size());
    }
    return *this;
}

size_t Bytes::Append(const ByteVector& bytes, size_t align) {
    size_t offset = data_.size();
    if (align > 1) {
        // Rounds up to a multiple: 20 bytes at align 16 give 32.
        offset = (offset + align - 1) / align * align;
    }
    Reserve(offset);
    Raw(offset, bytes);
    return offset;
}

size_t PaddedNameSize(size_t length) {
    // Leaves room for the terminating zero: 15 gives 16, 16 gives 32. Lengths must stay below 240,
    // where the mask yields 0.
    return (length + 16) & 0xF0;
}

ByteVector TableChunk(const std::vector<ByteVector>& records, int version) {
    Bytes chunk(16 + 4 * records.size());
    chunk.U8(0, static_cast<unsigned>(version)).U16(2, 16).U16(4, static_cast<unsigned>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        // The buffer already spans the offset table, so records land behind it; offsets count from
        // the chunk's start.
        const size_t offset = chunk.Append(records[i]);
        chunk.U32(16 + 4 * i, static_cast<uint32_t>(offset));
    }
    return chunk;
}

ByteVector PackedChunk(const std::vector<ByteVector>& records) {
    Bytes chunk(16);
    chunk.U8(0, 0).U16(2, 16).U16(4, static_cast<unsigned>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        ByteVector record = records[i];
        // With no offsets stored, a slot must be exactly 32 bytes: short records are zero-filled,
        // longer ones cut.
        record.resize(32, 0);
        chunk.Raw(16 + 32 * i, record);
    }
    return chunk;
}

}  // namespace soundfixture
