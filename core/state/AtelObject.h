#pragma once

#include <cstdint>

// One event-script object of the field: 85 words. The field code gives the
// words their meaning through its own accessors; bytes 336-338 lie in word 84.
struct AtelObject {
    static constexpr int kWords = 85;
    int32_t v[kWords] = {};

    // Byte k (0-3) of the last word, little-endian.
    uint8_t lastWordByte(int k) const { return static_cast<uint8_t>(static_cast<uint32_t>(v[84]) >> (8 * (k & 3))); }
    void setLastWordByte(int k, uint8_t value) {
        const int shift = 8 * (k & 3);
        v[84] = static_cast<int32_t>((static_cast<uint32_t>(v[84]) & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) << shift));
    }
};

static_assert(sizeof(AtelObject) == 340, "AtelObject is 85 words");
