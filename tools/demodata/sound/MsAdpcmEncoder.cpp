#include "tools/demodata/sound/MsAdpcmEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <limits>

namespace demosound {
// The format's tables and the encoder's steps, apart from the names the
// rest of demosound uses.
namespace adpcmsteps {
namespace {

// The format's predictor pairs and step adaptation, as its decoders use them.
constexpr int kPredictors = 7;
constexpr int kCoefficients[kPredictors][2] = {{256, 0},   {512, -256}, {0, 0},      {192, 64},
                                               {240, 0},   {460, -208}, {392, -232}};
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
// The step size's bounds while decoding (the largest keeps its next
// adaptation, at most x768, within an int).
constexpr int kMinDelta = 16;
constexpr int kMaxAdaptation = 768;
constexpr int kMaxDelta = std::numeric_limits<int32_t>::max() / kMaxAdaptation;
// The header keeps the first step's size in 16 bits.
constexpr int kMaxStartDelta = std::numeric_limits<int16_t>::max();
constexpr int kHeaderBytes = 7;
constexpr int kExtraBytes = 16;

int16_t toSample(double value) {
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
}

int16_t clamp16(int64_t value) {
    return static_cast<int16_t>(std::clamp<int64_t>(value, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

struct Encoded {
    std::vector<uint8_t> nibbles;  // one per sample after the header's two
    int64_t error = 0;             // the squared error of the decoded samples
};

// The steps of samples [from, from + count) after a header of predictor
// `predictor`, step `delta` and samples s2, s1, as the decoder reckons them.
Encoded encodeRun(const int16_t* samples, int count, int predictor, int delta, int s2, int s1) {
    Encoded out;
    out.nibbles.reserve(static_cast<size_t>(count));
    const int c1 = kCoefficients[predictor][0];
    const int c2 = kCoefficients[predictor][1];
    for (int i = 0; i < count; ++i) {
        const int predicted = (s1 * c1 + s2 * c2) / 256;
        const double ideal = static_cast<double>(samples[i] - predicted) / delta;
        const int step = std::clamp(static_cast<int>(std::lround(ideal)), -8, 7);
        const int16_t decoded = clamp16(int64_t{predicted} + int64_t{step} * delta);
        const int64_t miss = int64_t{samples[i]} - decoded;
        out.error += miss * miss;
        const int nibble = step & 0x0F;
        out.nibbles.push_back(static_cast<uint8_t>(nibble));
        s2 = s1;
        s1 = decoded;
        delta = static_cast<int>(std::clamp<int64_t>(int64_t{kAdaptation[nibble]} * delta / 256, kMinDelta, kMaxDelta));
    }
    return out;
}

void putI16(std::vector<uint8_t>& out, int value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

}  // namespace
}  // namespace adpcmsteps

std::vector<uint8_t> encodeMsAdpcm(const std::vector<double>& samples) {
    using namespace adpcmsteps;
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
        int bestDelta = kMinDelta;
        bool found = false;
        for (int predictor = 0; predictor < kPredictors; ++predictor) {
            // The first step's size: the first miss of the prediction.
            const int predicted = (s1 * kCoefficients[predictor][0] + s2 * kCoefficients[predictor][1]) / 256;
            const int delta = std::clamp(std::abs(block[2] - predicted), kMinDelta, kMaxStartDelta);
            Encoded run = encodeRun(block + 2, kAdpcmSamplesPerBlock - 2, predictor, delta, s2, s1);
            if (!found || run.error < best.error) {
                best = std::move(run);
                bestPredictor = predictor;
                bestDelta = delta;
                found = true;
            }
        }
        out.push_back(static_cast<uint8_t>(bestPredictor));
        putI16(out, bestDelta);
        putI16(out, s1);
        putI16(out, s2);
        for (size_t i = 0; i < best.nibbles.size(); i += 2) {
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
    extra[4] = static_cast<uint8_t>(kAdpcmBlockAlign & 0xFF);
    extra[5] = static_cast<uint8_t>(kAdpcmBlockAlign >> 8);
    for (int k = 0; k < 4; ++k) {
        extra[8 + k] = static_cast<uint8_t>(loopStart >> (8 * k));
        extra[12 + k] = static_cast<uint8_t>(loopEnd >> (8 * k));
    }
    return extra;
}

}  // namespace demosound
