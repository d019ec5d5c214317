/*
 * Measures the integrated loudness of an eight-lane stream. Process filters each lane through two
 * stages, adds the weighted squares into one energy per frame, and feeds that to four accumulators
 * staggered by a hop. Each full accumulator passes its mean energy to AddBlock, which applies the
 * gates and updates the running result. One lock guards all state, so AddBlock and ResetLocked
 * rely on their caller holding it, except in the constructor.
 */
#include "sound/mixer/LoudnessMeter.h"

#include "sound/engine/Timer.h"

#include <cmath>

namespace TAVO::Sd::Driver::Core {
namespace {

using MeterLock = platform::thread::ScopedCriticalSection;

struct Coefficients {
    double b0, b1, b2, a1, a2;
};

// The two 48 kHz K-weighting stages: the high-shelf pre-filter and the
// revised low-frequency B-curve high-pass.
constexpr Coefficients kShelf = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                                 0.73248077421585};
constexpr Coefficients kHighPass = {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
// Lane 3, the LFE, is left out of the sum, and the four surround lanes count 1.41 times.
constexpr double kLaneWeights[8] = {1.0, 1.0, 1.0, 0.0, 1.41, 1.41, 1.41, 1.41};
constexpr double kOffset = -0.691;

// One second-order filter step. The older history must be shifted before the newer is overwritten,
// or both would hold the same sample.
template <class Stage>
double step(Stage& s, const Coefficients& c, int lane, double x) {
    const double y = c.b0 * x + c.b1 * s.x1[lane] + c.b2 * s.x2[lane] - c.a1 * s.y1[lane] - c.a2 * s.y2[lane];
    s.x2[lane] = s.x1[lane];
    s.x1[lane] = x;
    s.y2[lane] = s.y1[lane];
    s.y1[lane] = y;
    return y;
}

}  // namespace

LoudnessMeter::LoudnessMeter() {
    ResetLocked();
    stopped_ = true;
}

void LoudnessMeter::ResetLocked() {
    shelf_ = Stage{};
    highPass_ = Stage{};
    for (int a = 0; a < 4; ++a) {
        sums_[a] = 0.0;
        // The counters start at 0, -4800, -9600 and -14400, and negative ones only wait. The first
        // blocks therefore end after 19200, 24000, 28800 and 33600 frames, and from then on one
        // ends every 4800 frames.
        counters_[a] = -kHopFrames * a;
    }
    integrated_ = kSilence;
    relativeThreshold_ = static_cast<float>(kSilence);
    absoluteCount_ = relativeCount_ = 0;
    absoluteSum_ = relativeSum_ = 0.0;
    startMicroseconds_ = Timer::GetMicroseconds();
}

void LoudnessMeter::Start() {
    MeterLock guard(lock_);
    ResetLocked();
    stopped_ = false;
}

void LoudnessMeter::Stop() {
    MeterLock guard(lock_);
    stopped_ = true;
}

bool LoudnessMeter::IsStopped() {
    MeterLock guard(lock_);
    return stopped_;
}

void LoudnessMeter::Process(const float* block, int frames) {
    MeterLock guard(lock_);
    if (stopped_ || block == nullptr) {
        return;
    }
    for (int f = 0; f < frames; ++f, block += 8) {
        double energy = 0.0;
        for (int l = 0; l < 8; ++l) {
            // Filter histories and accumulators persist between calls, so a measuring block may
            // span several Process calls of any length.
            const double y = step(highPass_, kHighPass, l, step(shelf_, kShelf, l, block[l]));
            energy += y * y * kLaneWeights[l];
        }
        for (int a = 0; a < 4; ++a) {
            if (counters_[a] >= 0) {
                sums_[a] += energy;
            }
            if (++counters_[a] > kBlockFrames - 1) {
                AddBlock(sums_[a] / kBlockFrames);
                sums_[a] = 0.0;
                counters_[a] = 0;
            }
        }
    }
}

void LoudnessMeter::AddBlock(double z) {
    // The negated test also rejects NaN, which would otherwise stay in the sums until the next
    // Start.
    if (!(z > 0.0)) {
        return;
    }
    const double loudness = 10.0 * std::log10(z) + kOffset;
    if (!(loudness > kSilence)) {
        return;
    }
    ++absoluteCount_;
    absoluteSum_ += z;
    // Mean energy of the blocks above the absolute gate, lowered by 10. A mean of 0.01 gives -20 -
    // 0.691 - 10 = -30.691. The current block is already included, and earlier blocks are not
    // judged again when the threshold moves.
    relativeThreshold_ =
        static_cast<float>(10.0 * std::log10(absoluteSum_ / static_cast<double>(absoluteCount_)) + kOffset - 10.0);
    if (loudness > relativeThreshold_) {
        ++relativeCount_;
        relativeSum_ += z;
        integrated_ = 10.0 * std::log10(relativeSum_ / static_cast<double>(relativeCount_)) + kOffset;
    }
}

double LoudnessMeter::GetIntegratedLoudness() {
    MeterLock guard(lock_);
    return integrated_;
}

float LoudnessMeter::GetRelativeThreshold() {
    MeterLock guard(lock_);
    return relativeThreshold_;
}

float LoudnessMeter::GetMeasuredSeconds() {
    MeterLock guard(lock_);
    if (stopped_) {
        return 0.0f;
    }
    return static_cast<float>(static_cast<double>(Timer::GetMicroseconds() - startMicroseconds_) / 1.0e6);
}

}  // namespace TAVO::Sd::Driver::Core
