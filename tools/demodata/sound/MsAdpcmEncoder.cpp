/*
 * Turns samples into fixed-size ADPCM blocks and builds the loop data that goes with them.
 * encodeMsAdpcm rounds the samples to 16 bits, has encodeRun encode each block once per predictor
 * and writes out the run with the smallest squared error. encodeRun carries the decoder's state
 * along, so the next prediction sees each rounding miss. No state passes between blocks.
 */
#include "tools/demodata/sound/MsAdpcmEncoder.h"

#include "sound/mixer/voice/VoiceMsAdpcm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace demosound {
// The encoder's steps, apart from the names the rest of demosound uses.
namespace adpcmsteps {
namespace {

using TAVO::Sd::Driver::kMsAdpcmCoefficients;
using TAVO::Sd::Driver::kMsAdpcmMinDelta;
using TAVO::Sd::Driver::kMsAdpcmPredictors;
using TAVO::Sd::Driver::MsAdpcmChannel;
using TAVO::Sd::Driver::MsAdpcmDecodeNibble;
using TAVO::Sd::Driver::MsAdpcmPredict;

// The header keeps the first step's size in 16 bits.
constexpr int kMaxStartDelta = std::numeric_limits<int16_t>::max();
constexpr int kHeaderBytes = 7;
constexpr int kExtraBytes = 16;

// Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767; anything
// beyond is clamped first.
int16_t toSample(double value) {
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

struct Encoded {
    std::vector<uint8_t> nibbles;  // one per sample after the header's two
    int64_t error = 0;             // the squared error of the decoded samples
};

// The steps of samples [from, from + count) after a header of predictor
// `predictor`, step `delta` and samples s2, s1, each reckoned by the
// decoder's own step.
Encoded encodeRun(const int16_t* samples, int count, int predictor, int delta, int s2, int s1) {
    Encoded out;
    out.nibbles.reserve(static_cast<size_t>(count));
    MsAdpcmChannel state{kMsAdpcmCoefficients[predictor][0], kMsAdpcmCoefficients[predictor][1], delta, s1, s2};
    for (int i = 0; i < count; ++i) {
        const double ideal = static_cast<double>(samples[i] - MsAdpcmPredict(state)) / state.delta;
        // A nibble holds -8 to 7, so a larger miss is cut short and left for later samples to make
        // up.
        const int step = std::clamp(static_cast<int>(std::lround(ideal)), -8, 7);
        // Two's complement in four bits: -3 becomes 13.
        const int nibble = step & 0x0F;
        // Decoding also moves state on to the next sample, so it must run once per sample, after
        // the prediction above.
        const int64_t miss = int64_t{samples[i]} - MsAdpcmDecodeNibble(state, nibble);
        out.error += miss * miss;
        out.nibbles.push_back(static_cast<uint8_t>(nibble));
    }
    return out;
}

// Low byte first; -2 goes out as FE FF.
void putI16(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace
}  // namespace adpcmsteps

std::vector<uint8_t> encodeMsAdpcm(const std::vector<double>& samples) {
    using namespace adpcmsteps;
    // Rounds up: 1001 samples at 500 a block need 3 blocks, and no samples give none.
    const size_t blocks = (samples.size() + kAdpcmSamplesPerBlock - 1) / kAdpcmSamplesPerBlock;
    std::vector<int16_t> pcm(blocks * kAdpcmSamplesPerBlock, 0);
    std::transform(samples.begin(), samples.end(), pcm.begin(), toSample);
    std::vector<uint8_t> out;
    out.reserve(blocks * kAdpcmBlockAlign);
    for (size_t b = 0; b < blocks; ++b) {
        const int16_t* block = &pcm[b * kAdpcmSamplesPerBlock];
        // The decoder gives the header's second sample first.
        const int s2 = block[0];
        const int s1 = block[1];
        Encoded best;
        int bestPredictor = 0;
        int bestDelta = kMsAdpcmMinDelta;
        bool found = false;
        for (int predictor = 0; predictor < kMsAdpcmPredictors; ++predictor) {
            // The first step's size: the first miss of the prediction.
            const MsAdpcmChannel header{kMsAdpcmCoefficients[predictor][0], kMsAdpcmCoefficients[predictor][1], 0,
                                        s1, s2};
            const int predicted = MsAdpcmPredict(header);
            // With the step as large as the first miss, the first nibble comes out near 1 or -1,
            // unless the clamp changes delta.
            const int delta = std::clamp(std::abs(block[2] - predicted), kMsAdpcmMinDelta, kMaxStartDelta);
            Encoded run = encodeRun(block + 2, kAdpcmSamplesPerBlock - 2, predictor, delta, s2, s1);
            // A tie keeps the earlier predictor; found lets the first run in, which has nothing to
            // be compared with.
            if (!found || run.error < best.error) {
                best = std::move(run);
                bestPredictor = predictor;
                bestDelta = delta;
                found = true;
            }
        }
        out.push_back(static_cast<uint8_t>(bestPredictor));
        putI16(out, bestDelta);
        // The later sample is stored first, then the earlier one.
        putI16(out, s1);
        putI16(out, s2);
        for (size_t i = 0; i < best.nibbles.size(); i += 2) {
            // The earlier sample takes the high nibble.
            out.push_back(static_cast<uint8_t>(best.nibbles[i] << 4 | best.nibbles[i + 1]));
        }
        static_assert((kAdpcmSamplesPerBlock - 2) % 2 == 0 && kHeaderBytes + (kAdpcmSamplesPerBlock - 2) / 2 ==
                                                                     kAdpcmBlockAlign,
                      "a block's header and steps fill it exactly");
    }
    return out;
}

std::vector<uint8_t> msAdpcmExtra(uint32_t loopStart, uint32_t loopEnd) {
    using adpcmsteps::kExtraBytes;
    std::vector<uint8_t> extra(kExtraBytes, 0);
    // Low byte first: 256 is stored as 0 and 1. Bytes 0 to 3, 6 and 7 stay zero.
    extra[4] = static_cast<uint8_t>(kAdpcmBlockAlign & 0xFF);
    extra[5] = static_cast<uint8_t>(kAdpcmBlockAlign >> 8);
    for (int k = 0; k < 4; ++k) {
        extra[8 + k] = static_cast<uint8_t>(loopStart >> (8 * k));
        extra[12 + k] = static_cast<uint8_t>(loopEnd >> (8 * k));
    }
    return extra;
}

}  // namespace demosound
