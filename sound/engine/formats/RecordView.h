// A bounds-checked little-endian view of one record inside a loaded file.
// The view reaches from the record to the end of the file (offsets inside a
// record may point past it), owns nothing and is null when the record does
// not exist. Reads outside the file give 0; nothing is ever cast to a struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace TAVO::Sd {

class RecordView {
public:
    RecordView() = default;
    RecordView(uint8_t* data, size_t size) : data_(size > 0 ? data : nullptr), size_(data != nullptr ? size : 0) {}

    bool IsNull() const { return data_ == nullptr; }
    explicit operator bool() const { return data_ != nullptr; }
    uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }
    bool Has(size_t offset, size_t length) const { return data_ != nullptr && offset <= size_ && length <= size_ - offset; }

    uint8_t U8(size_t offset) const { return Read<uint8_t>(offset); }
    int8_t I8(size_t offset) const { return static_cast<int8_t>(U8(offset)); }
    uint16_t U16(size_t offset) const {
        if (!Has(offset, 2)) {
            return 0;
        }
        return static_cast<uint16_t>(data_[offset] | data_[offset + 1] << 8);
    }
    int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(size_t offset) const {
        if (!Has(offset, 4)) {
            return 0;
        }
        return static_cast<uint32_t>(data_[offset]) | static_cast<uint32_t>(data_[offset + 1]) << 8 |
               static_cast<uint32_t>(data_[offset + 2]) << 16 | static_cast<uint32_t>(data_[offset + 3]) << 24;
    }
    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
    float F32(size_t offset) const {
        const uint32_t bits = U32(offset);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Loaded banks are writable copies: a few runtime values live in them.
    void SetU8(size_t offset, uint8_t value) const {
        if (Has(offset, 1)) {
            data_[offset] = value;
        }
    }
    void SetF32(size_t offset, float value) const {
        if (Has(offset, 4)) {
            uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            for (size_t i = 0; i < 4; ++i) {
                data_[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
            }
        }
    }

    // The view at a signed offset from this record; null when it falls
    // outside the file (negative offsets are refused).
    RecordView At(int64_t offset) const {
        if (data_ == nullptr || offset < 0 || static_cast<uint64_t>(offset) >= size_) {
            return RecordView();
        }
        return RecordView(data_ + offset, size_ - static_cast<size_t>(offset));
    }
    // A zero-terminated text at offset, or null when it does not end inside the file.
    const char* Text(size_t offset) const {
        if (!Has(offset, 1)) {
            return nullptr;
        }
        const void* end = std::memchr(data_ + offset, 0, size_ - offset);
        return end != nullptr ? reinterpret_cast<const char*>(data_ + offset) : nullptr;
    }
    bool TagIs(size_t offset, const char tag[4]) const { return Has(offset, 4) && std::memcmp(data_ + offset, tag, 4) == 0; }

    // The chunk a file's chunk table names by tag: `count` entries of 16
    // bytes from `table` (the tag at +0, the chunk's offset at +8). Null when
    // no entry has the tag; the look-up stops where the table leaves the file.
    RecordView FindChunk(size_t table, int count, const char tag[4]) const {
        for (int i = 0; i < count; ++i) {
            const size_t entry = table + 16 * static_cast<size_t>(i);
            if (!Has(entry, 16)) {
                break;
            }
            if (TagIs(entry, tag)) {
                return At(U32(entry + 8));
            }
        }
        return RecordView();
    }

    // Bytes a stored name takes: rounded up to 16 with at least one zero.
    static size_t PaddedNameSize(unsigned length) { return (length + 16) & 0xF0; }

    // A count read from the file, cut to the entries of `stride` bytes from
    // `offset` that begin inside it: no count reaches past the bytes that
    // hold its entries, whatever the file claims. (A last entry may be cut
    // short; its reads past the end give 0 as every read does.)
    int CountInside(size_t offset, int count, size_t stride) const {
        if (count <= 0 || stride == 0 || !Has(offset, 1)) {
            return 0;
        }
        const size_t room = (size_ - offset + stride - 1) / stride;
        return room < static_cast<size_t>(count) ? static_cast<int>(room) : count;
    }

private:
    template <class T>
    T Read(size_t offset) const {
        if (!Has(offset, sizeof(T))) {
            return T{};
        }
        T value;
        std::memcpy(&value, data_ + offset, sizeof value);
        return value;
    }

    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// A chunk: +2 the offset of its int32 offset table, +4 the record count.
// Record i lies at chunk + table[i]; an index outside the count, or an
// offset outside the file, gives a null record. The count is the stored
// one cut to the table entries that lie inside the file.
class ChunkView {
public:
    static constexpr size_t kTableEntryBytes = 4;

    ChunkView() = default;
    explicit ChunkView(RecordView chunk) : chunk_(chunk) {}
    bool IsNull() const { return chunk_.IsNull(); }
    const RecordView& View() const { return chunk_; }
    int GetVersion() const { return chunk_.U8(0); }
    int GetStoredCount() const { return chunk_.U16(4); }
    // The records a chunk holds whose records are `stride` bytes each, one
    // after the other from +2.
    int GetCountOfPacked(size_t stride) const { return chunk_.CountInside(chunk_.U16(2), GetStoredCount(), stride); }
    int GetCount() const { return GetCountOfPacked(kTableEntryBytes); }
    int64_t GetRecordOffset(int i) const {
        if (chunk_.IsNull() || i < 0 || i >= GetCount()) {
            return -1;
        }
        const size_t entry = static_cast<size_t>(chunk_.U16(2)) + kTableEntryBytes * static_cast<size_t>(i);
        if (!chunk_.Has(entry, kTableEntryBytes)) {
            return -1;
        }
        return chunk_.I32(entry);
    }
    RecordView GetRecord(int i) const {
        const int64_t offset = GetRecordOffset(i);
        return offset < 0 ? RecordView() : chunk_.At(offset);
    }

private:
    RecordView chunk_;
};

// The base of every record view of the configuration and bank formats: the
// record, null when absent; byte 0 of a record is its version.
class RecordBase {
public:
    RecordBase() = default;
    explicit RecordBase(RecordView record) : record_(record) {}
    virtual ~RecordBase() = default;
    bool IsNull() const { return record_.IsNull(); }
    const RecordView& View() const { return record_; }
    int GetVersion() const { return record_.U8(0); }

protected:
    RecordView record_;
};

}  // namespace TAVO::Sd
