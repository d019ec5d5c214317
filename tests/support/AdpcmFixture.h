// MS-ADPCM material bytes for tests and fuzz seeds: mono blocks with a
// chosen header and one nibble byte repeated, and the extra data that gives
// the block size and the loop of a material.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace adpcmfixture {

// One mono block: predictor, delta, sample1, sample2, then nibbleByte.
inline std::vector<uint8_t> AdpcmBlock(int blockAlign, int predictor, int delta, int16_t sample1, int16_t sample2,
                                       uint8_t nibbleByte) {
    std::vector<uint8_t> block(static_cast<size_t>(blockAlign), nibbleByte);
    block[0] = static_cast<uint8_t>(predictor);
    auto put = [&](size_t at, int value) {
        block[at] = static_cast<uint8_t>(value & 0xFF);
        block[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    };
    put(1, delta);
    put(3, sample1);
    put(5, sample2);
    return block;
}

// The extra data of an MS-ADPCM material: block size and loop (samples).
inline std::vector<uint8_t> AdpcmExtra(int blockAlign, uint32_t loopStart, uint32_t loopEnd) {
    std::vector<uint8_t> extra(16, 0);
    extra[4] = static_cast<uint8_t>(blockAlign & 0xFF);
    extra[5] = static_cast<uint8_t>(blockAlign >> 8);
    std::memcpy(extra.data() + 8, &loopStart, 4);
    std::memcpy(extra.data() + 12, &loopEnd, 4);
    return extra;
}

}  // namespace adpcmfixture
