// What the race and whirlpool tests share: a generated sine table in the
// event data area and small command lists written into bank 2.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/runtime/MemoryImage.h"

namespace eventtest {

// Sine magnitudes 0..255 per 1/1024 turn at 0x40100, as the event data has them.
inline void writeSineTable(MemoryImage* image) {
    for (uint32_t a = 0; a < 1024; ++a) {
        const double s = std::fabs(std::sin(a * 2.0 * 3.14159265358979323846 / 1024.0));
        image->write8(0x40100 + a, static_cast<uint32_t>(std::lround(s * 255.0)));
    }
}

// A command list at bank-2 address `at`: the bytes as given, then a jump to
// itself that ends every later turn.
inline void writeCommandList(MemoryImage* image, uint32_t at, std::vector<uint8_t> bytes) {
    const uint32_t loop = at + static_cast<uint32_t>(bytes.size());
    const uint32_t biased = loop + 0x2000;  // list addresses carry a 0x2000 bias
    bytes.insert(bytes.end(), {0xAD, static_cast<uint8_t>(biased & 0xFF), static_cast<uint8_t>(biased >> 8)});
    image->writeBytes(0x20000 + at, bytes.data(), bytes.size());
}

// Command bytes: append an object routine; store a word into the engine area.
inline std::vector<uint8_t> addObjectRoutine(uint32_t id) {
    return {0xAA, static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
}
inline std::vector<uint8_t> storeWord(uint32_t offset, uint32_t value) {
    return {0xA2, static_cast<uint8_t>(offset & 0xFF), static_cast<uint8_t>(offset >> 8),
            static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
}
inline std::vector<uint8_t> joined(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const std::vector<uint8_t>& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace eventtest
