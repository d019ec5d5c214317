// Decoding of one HCA subframe from a loaded block: the bit reader, side
// information, dequantisation, high-frequency reconstruction, intensity
// stereo and the windowed inverse transform.
#pragma once

#include "sound/engine/hca/HcaDecoder.h"

namespace TAVO::Sd::Hca {

// Reads most-significant bit first; every bit past the end reads as 0.
class HcaBitReader {
public:
    HcaBitReader(const uint8_t* data, int bits, int position) : data_(data), bits_(bits), position_(position) {}
    int Peek(int count) const;
    int Read(int count) {
        const int value = Peek(count);
        position_ += count;
        return value;
    }
    void Skip(int count) { position_ += count; }
    int Position() const { return position_; }

private:
    const uint8_t* data_;
    int bits_;
    int position_;
};

// One line value of the given resolution (0 to 15), read from the reader.
int hcaReadLine(HcaBitReader& reader, int resolution);

// Decodes the next subframe (state 1 to 10) and advances state; outputs
// null or one pointer per channel (a null entry skips that channel's
// transform) receive 128 samples each.
void hcaDecodeSubframe(HCADecoder& decoder, float* const* outputs);

// 128 lines to 128 samples through the transform state's overlap.
void hcaInverseTransform(const float* lines, HCATransformState& state, float* out);

}  // namespace TAVO::Sd::Hca
