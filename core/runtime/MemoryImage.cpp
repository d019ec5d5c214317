/*
 * Holds the out-of-line half of the checked memory: the accesses that the inline accessors cannot
 * serve directly. Multi-byte values touching the end go byte by byte through the slow paths, while
 * bulk transfers are first cut by clipToImage to the leading part that fits. Whatever falls
 * outside ends in reportOutside.
 */
#include "core/runtime/MemoryImage.h"

#include <atomic>
#include <cassert>
#include <cinttypes>
#include <cstdio>
#include <cstring>

MemoryImage* memoryImage = nullptr;

MemoryImage::MemoryImage() { clear(); }

void MemoryImage::clear() { std::memset(bytes_, 0, sizeof bytes_); }

void MemoryImage::reportOutside(uint64_t offset) {
    // Shared by all callers in the process; the atomic exchange lets just one thread see false and
    // print.
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) {
        std::fprintf(stderr, "memory image: access outside the image at 0x%" PRIX64 " (ignored)\n", offset);
    }
#ifndef NDEBUG
    assert(!"memory image access outside the image");
#endif
}

uint32_t MemoryImage::readSlow(uint64_t offset, int count) const {
    uint32_t value = 0;
    for (int k = 0; k < count; ++k) {
        // The sum is 64-bit, so an offset of 0xFFFFFFFF plus 1 stays outside instead of wrapping
        // to 0. A 2-byte read at 0x5FFFF yields the last byte with a zero high byte.
        const uint64_t at = offset + static_cast<uint64_t>(k);
        if (at < kSize) value |= static_cast<uint32_t>(bytes_[at]) << (8 * k);
        else reportOutside(at);
    }
    return value;
}

void MemoryImage::writeSlow(uint64_t offset, uint32_t value, int count) {
    for (int k = 0; k < count; ++k) {
        const uint64_t at = offset + static_cast<uint64_t>(k);
        if (at < kSize) bytes_[at] = static_cast<uint8_t>(value >> (8 * k));
        else reportOutside(at);
    }
}

namespace {

// The part of [offset, offset + length) that lies inside the image.
struct Clip {
    size_t count;  // bytes inside, counted from the start of the range
};

Clip clipToImage(uint64_t offset, size_t length) {
    if (offset >= MemoryImage::kSize) return {0};
    // Cannot wrap, because offset is below kSize here. Comparing length with the room left also
    // avoids overflow in offset + length: 0x20 bytes at 0x5FFF0 are cut to 0x10.
    const uint64_t room = MemoryImage::kSize - offset;
    return {static_cast<size_t>(length < room ? length : room)};
}

}  // namespace

bool MemoryImage::readBytes(uint64_t offset, void* out, size_t length) const {
    if (length == 0) return true;
    const Clip clip = clipToImage(offset, length);
    auto* dst = static_cast<uint8_t*>(out);
    if (clip.count) std::memcpy(dst, bytes_ + offset, clip.count);
    if (clip.count == length) return true;
    std::memset(dst + clip.count, 0, length - clip.count);
    // One report per transfer, naming the first byte outside.
    reportOutside(offset + clip.count);
    return false;
}

bool MemoryImage::writeBytes(uint64_t offset, const void* in, size_t length) {
    if (length == 0) return true;
    const Clip clip = clipToImage(offset, length);
    if (clip.count) std::memcpy(bytes_ + offset, in, clip.count);
    if (clip.count == length) return true;
    reportOutside(offset + clip.count);
    return false;
}

bool MemoryImage::fill(uint64_t offset, uint8_t value, size_t length) {
    if (length == 0) return true;
    const Clip clip = clipToImage(offset, length);
    if (clip.count) std::memset(bytes_ + offset, value, clip.count);
    if (clip.count == length) return true;
    reportOutside(offset + clip.count);
    return false;
}

size_t MemoryImage::writeArea(uint64_t offset, size_t room, const void* in, size_t length) {
    // Capping at room keeps room - copied from wrapping; 0x300 bytes for a 0x400 area leave 0x100
    // to zero.
    const size_t copied = length < room ? length : room;
    writeBytes(offset, in, copied);
    fill(offset + copied, 0, room - copied);
    return copied;
}

const uint8_t* MemoryImage::span(uint64_t offset, size_t length) const {
    // An offset equal to kSize gives null even for zero length.
    if (contains(offset, length)) return bytes_ + offset;
    reportOutside(offset);
    return nullptr;
}

uint8_t* MemoryImage::span(uint64_t offset, size_t length) {
    if (contains(offset, length)) return bytes_ + offset;
    reportOutside(offset);
    return nullptr;
}

MemoryImage* createMemoryImage() {
    // Must run before the static Asm helpers, which dereference the pointer without a null check.
    if (!memoryImage) memoryImage = new MemoryImage();
    return memoryImage;
}
