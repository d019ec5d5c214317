#include "core/runtime/Asm.h"

#include <cstring>

namespace {

// One byte at a time, ascending, so that an overlapping destination above the
// source repeats the source's first bytes (the console's behaviour).
void moveBytes(uint64_t src, uint64_t dst, uint32_t count) {
    if (count == 0) return;
    MemoryImage& image = *memoryImage;
    if (MemoryImage::contains(src, count) && MemoryImage::contains(dst, count)) {
        uint8_t* to = image.span(dst, count);
        const uint8_t* from = image.span(src, count);
        if (dst <= src || dst >= src + count) {
            std::memmove(to, from, count);  // same result as the ascending copy
        } else {
            for (uint32_t k = 0; k < count; ++k) to[k] = from[k];
        }
        return;
    }
    // Some part lies outside: byte by byte through the checked accessors.
    for (uint32_t k = 0; k < count; ++k) {
        const uint64_t s = src + k;
        const uint64_t d = dst + k;
        const uint8_t value = s < MemoryImage::kSize ? image.read8(static_cast<uint32_t>(s)) : 0;
        if (s >= MemoryImage::kSize) MemoryImage::reportOutside(s);
        if (d < MemoryImage::kSize) image.write8(static_cast<uint32_t>(d), value);
        else MemoryImage::reportOutside(d);
    }
}

uint32_t moveCount(int32_t a) { return (static_cast<uint32_t>(a) + 1) & 0xFFFF; }

uint64_t moveAddress(uint32_t bank, int32_t reg) {
    return static_cast<uint64_t>(Asm::bankBase(bank)) + static_cast<uint32_t>(reg);
}

}  // namespace

void Asm::blockCopy(uint32_t srcBank, uint32_t dstBank, int32_t& x, int32_t& y, int32_t& a) {
    moveBytes(moveAddress(srcBank, x), moveAddress(dstBank, y), moveCount(a));
}

void Asm::mvn(uint32_t srcBank, uint32_t dstBank, int32_t& x, int32_t& y, int32_t& a) {
    const uint32_t count = moveCount(a);
    moveBytes(moveAddress(srcBank, x), moveAddress(dstBank, y), count);
    x = static_cast<int32_t>(static_cast<uint32_t>(x) + count);
    y = static_cast<int32_t>(static_cast<uint32_t>(y) + count);
    a = 0xFFFF;
}
