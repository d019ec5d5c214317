// Decoding of one HCA subframe from a loaded block: the bit reader, side
// information, dequantisation, high-frequency reconstruction, intensity
// stereo and the windowed inverse transform.
#pragma once

#include "sound/hca/HcaDecoder.h"
#include "sound/hca/HcaTables.h"

#include <cstdint>
#include <cstring>

namespace TAVO::Sd::Hca {

// Reads most-significant bit first; every bit past the end reads as 0.
// Reads of up to 32 bits away from the end take one 64-bit load.
class HcaBitReader {
public:
    HcaBitReader(const uint8_t* data, int bits, int position) : data_(data), bits_(bits), position_(position) {}
    int Peek(int count) const {
        const int p = position_;
        // The eight bytes from p's byte lie wholly inside the data.
        if (p >= 0 && count <= 32 && (p >> 3) + 8 <= (bits_ >> 3)) {
            uint64_t word;
            std::memcpy(&word, data_ + (p >> 3), sizeof word);
            word = __builtin_bswap64(word) << (p & 7);
            return count > 0 ? static_cast<int>(word >> (64 - count)) : 0;
        }
        return PeekNearEnd(count);
    }
    int Read(int count) {
        const int value = Peek(count);
        position_ += count;
        return value;
    }
    void Skip(int count) { position_ += count; }
    int Position() const { return position_; }

private:
    int PeekNearEnd(int count) const;

    const uint8_t* data_;
    int bits_;
    int position_;
};

// One line value of the given resolution (0 to 15), read from the reader.
inline int hcaReadLine(HcaBitReader& reader, int resolution, const HcaTables& tables) {
    if (resolution <= 0 || resolution > 15) {
        return 0;
    }
    const int width = kHcaMaxBits[resolution];
    const int c = reader.Peek(width);
    if (resolution < 8) {
        const HcaPrefixCode& code = tables.prefix[resolution][c];
        reader.Skip(code.length);
        return code.value;
    }
    const int magnitude = c >> 1;
    if (magnitude == 0) {
        reader.Skip(width - 1);
        return 0;
    }
    reader.Skip(width);
    return (c & 1) != 0 ? -magnitude : magnitude;
}

inline int hcaReadLine(HcaBitReader& reader, int resolution) { return hcaReadLine(reader, resolution, hcaTables()); }

// Decodes the next subframe (state 1 to 10) and advances state; outputs
// null or one pointer per channel (a null entry skips that channel's
// transform) receive 128 samples each.
void hcaDecodeSubframe(HCADecoder& decoder, float* const* outputs);

// 128 lines to 128 samples through the transform state's overlap.
void hcaInverseTransform(const float* lines, HCATransformState& state, float* out);

}  // namespace TAVO::Sd::Hca
