/*
 * Clears, scales, mixes and measures blocks of interleaved float samples, eight to a frame, so
 * that n frames span n x 8 values.
 */
#include "sound/mixer/BlockMath.h"

#include <cmath>
#include <cstring>

namespace TAVO::Sd::Driver::Core {

void ZeroBlock(float* block, int frames) {
    if (block != nullptr && frames > 0) {
        std::memset(block, 0, sizeof(float) * 8 * static_cast<size_t>(frames));
    }
}

void MixBlock(float* destination, const float* source, int frames, float level, bool add) {
    // Three frames make 24 samples; with a count of zero or less the loops do not run and the
    // destination stays as it was.
    const int samples = frames * 8;
    if (add) {
        for (int i = 0; i < samples; ++i) {
            destination[i] += source[i] * level;
        }
    } else {
        for (int i = 0; i < samples; ++i) {
            destination[i] = source[i] * level;
        }
    }
}

void ScaleBlock(float* block, int frames, float factor) {
    const int samples = frames * 8;
    for (int i = 0; i < samples; ++i) {
        block[i] *= factor;
    }
}

void BlockPeaks(const float* block, int frames, float* peaks) {
    // Starting from zero means a block without frames reports eight zero peaks. Lane samples of
    // -0.7 and 0.5 give 0.7.
    float p[8] = {};
    for (int f = 0; f < frames; ++f, block += 8) {
        for (int l = 0; l < 8; ++l) {
            const float a = std::fabs(block[l]);
            p[l] = a > p[l] ? a : p[l];
        }
    }
    for (int l = 0; l < 8; ++l) {
        peaks[l] = p[l];
    }
}

}  // namespace TAVO::Sd::Driver::Core
