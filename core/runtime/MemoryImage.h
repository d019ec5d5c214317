#pragma once

#include <cstddef>
#include <cstdint>

// The emulated console memory: one zero-filled block of 0x60000 bytes per
// process. Every access is checked here and only here: a byte outside the
// block reads as 0 and a write to it is dropped (the first such access is
// logged; debug builds stop on it), so bad data can never reach host memory.
// Multi-byte values are little-endian and work at any address.
class MemoryImage {
public:
    static constexpr uint32_t kSize = 0x60000;

    MemoryImage();
    MemoryImage(const MemoryImage&) = delete;
    MemoryImage& operator=(const MemoryImage&) = delete;

    static constexpr bool contains(uint64_t offset, uint64_t length = 1) {
        return offset < kSize && length <= kSize - offset;
    }

    uint8_t read8(uint32_t offset) const {
        if (offset < kSize) return bytes_[offset];
        reportOutside(offset);
        return 0;
    }
    uint32_t read16(uint32_t offset) const {
        if (offset < kSize - 1) return bytes_[offset] | (bytes_[offset + 1] << 8);
        return readSlow(offset, 2);
    }
    uint32_t read24(uint32_t offset) const {
        if (offset < kSize - 2) {
            return bytes_[offset] | (bytes_[offset + 1] << 8) | (bytes_[offset + 2] << 16);
        }
        return readSlow(offset, 3);
    }
    void write8(uint32_t offset, uint32_t value) {
        if (offset < kSize) bytes_[offset] = static_cast<uint8_t>(value);
        else reportOutside(offset);
    }
    void write16(uint32_t offset, uint32_t value) {
        if (offset < kSize - 1) {
            bytes_[offset] = static_cast<uint8_t>(value);
            bytes_[offset + 1] = static_cast<uint8_t>(value >> 8);
        } else {
            writeSlow(offset, value, 2);
        }
    }

    // Bulk transfers: the bytes inside the image are copied, the rest read as
    // zero or are dropped. False when any byte lay outside.
    bool readBytes(uint64_t offset, void* out, size_t length) const;
    bool writeBytes(uint64_t offset, const void* in, size_t length);
    bool fill(uint64_t offset, uint8_t value, size_t length);
    // Puts a loaded file into its area of room bytes: the first
    // min(length, room) bytes of in, then zeros to the end of the area, so a
    // file cut short never leaves what an earlier load put there behind it.
    // Returns the bytes of in copied.
    size_t writeArea(uint64_t offset, size_t room, const void* in, size_t length);

    // The block [offset, offset + length) when it lies wholly inside, else
    // null (reported like any other access outside).
    const uint8_t* span(uint64_t offset, size_t length) const;
    uint8_t* span(uint64_t offset, size_t length);

    void clear();

    // Called for every access outside the image.
    static void reportOutside(uint64_t offset);

private:
    uint32_t readSlow(uint64_t offset, int count) const;
    void writeSlow(uint64_t offset, uint32_t value, int count);

    uint8_t bytes_[kSize];
};

// The process-wide image; null until createMemoryImage runs.
extern MemoryImage* memoryImage;

// Creates the process-wide image the first time (zero-filled) and returns it;
// later calls return the same image. It is never freed.
MemoryImage* createMemoryImage();
