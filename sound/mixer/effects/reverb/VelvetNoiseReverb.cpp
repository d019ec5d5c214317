#include "sound/mixer/effects/reverb/VelvetNoiseReverb.h"

#include "sound/mixer/effects/FastTrig.h"
#include "sound/engine/support/Random.h"
#include "sound/mixer/effects/EffectFades.h"
#include "sound/mixer/Core.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TAVO::Sd::Driver {
namespace {

constexpr FiveBandEqualiser::Response kBands[FiveBandEqualiser::kBandCount] = {
    FiveBandEqualiser::Response::kHighPass, FiveBandEqualiser::Response::kPeaking,
    FiveBandEqualiser::Response::kPeaking, FiveBandEqualiser::Response::kPeaking,
    FiveBandEqualiser::Response::kLowPass};

// The length parameter maps 0..1 onto this share of the buffer and above.
constexpr float kShortestLengthShare = 0.75f;
constexpr float kLengthShareRange = 0.25f;
// The grid step (frames) must stay below the shortest span (three quarters
// of the buffer, 12288 frames) so that at least one impulse fits: at any
// length both lists together are never empty and the norm stays finite.
constexpr float kLongestGridStep = 12000.0f;
// Denser grids only put more impulses on the lists, until each holds its
// 128 and further ones are dropped. The one bound above is a step of one
// frame: below it several grid points would fall on one frame, and at
// extreme densities the grid count would overflow and the walk along the
// grid stop advancing. Under two frames a step has no room for jitter, so
// each impulse sits one frame before its grid point.
constexpr float kShortestGridStep = 1.0f;
// The impulse sum is scaled so that all impulses together stay below unity.
constexpr float kImpulseSumLimit = 0.99f;
// 60 dB of decay over the reverb time (ms): 10^(-3 x seconds / time).
constexpr float kVelvetDecayExponent = -3.0f;
constexpr float kVelvetMillisecondsPerSecond = 999.99994f;
// The loop adds the buffer's own frame to the impulse sum (up to 0.99 of
// it), so a feedback gain of one half keeps every frequency decaying: a
// longer reverb time than that allows would let the loop grow without end.
constexpr float kLargestDecay = 0.5f;
// The loop shelf's bandwidth.
constexpr float kVelvetShelfInverseQ = 3.0f;
// The input enters the loop at 1/64 and the impulse sum leaves it at 256.
constexpr float kLoopInputScale = 1.0f / 64.0f;
constexpr float kWetScale = 256.0f;

constexpr float kDefaultTime = 500.0f;
constexpr float kDefaultDamping = 0.5f;
constexpr float kLowestDamping = 0.01f;
constexpr float kHighestDamping = 0.99f;

// The position in the record of each id from the reverb time on (the
// density, then the damping onward; the length has no field).
constexpr size_t kOffsetOfDamping = 8;

}  // namespace

VelvetNoiseReverb::VelvetNoiseReverb() : equaliser_(kBands) {
    sampleRate_ = Core::GetSampleRate();
    time_.Reset(kDefaultTime);
    damping_.Reset(kDefaultDamping);
    wet_.Reset(1.0f);
    dry_.Reset(0.0f);
    buffer_.Allocate(kBufferFrames);
    Recalculate();
    buildImpulseLists();
    equaliser_.Design(sampleRate_);
}

float VelvetNoiseReverb::LowestDensity() {
    return static_cast<float>(Core::GetSampleRate()) / kLongestGridStep;
}

float VelvetNoiseReverb::HighestDensity() {
    return static_cast<float>(Core::GetSampleRate()) / kShortestGridStep;
}

int VelvetNoiseReverb::GetPosition(bool positive, int i) const {
    const ImpulseLists& lists = lists_[active_.load()];
    return positive ? lists.positive[i] : lists.negative[i];
}

DynamicValue<2>* VelvetNoiseReverb::fadeOf(uint32_t id) {
    switch (id) {
    case kParamReverbTime:
        return &time_;
    case kParamDamping:
        return &damping_;
    case kParamWetGain:
        return &wet_;
    case kParamDryGain:
        return &dry_;
    default:
        return nullptr;
    }
}

int VelvetNoiseReverb::SetParameter(uint32_t id, float value, float fadeSeconds) {
    id &= 0xFFFF;
    if (!std::isfinite(value)) {
        return 0;
    }
    if (id == kParamDensity) {
        density_ = std::clamp(value, LowestDensity(), HighestDensity());
        buildImpulseLists();
        return 0;
    }
    if (id == kParamLength) {
        length_ = kShortestLengthShare + kLengthShareRange * std::clamp(value, 0.0f, 1.0f);
        Recalculate();
        return 0;
    }
    if (!std::isfinite(fadeSeconds)) {
        fadeSeconds = 0.0f;
    }
    if (id >= kParamFirstBand && id <= kParamLastBand) {
        const int field = static_cast<int>((id - kParamFirstBand) % 4) - 1;  // -1: the band type
        if (field >= 0) {
            equaliser_.SetField(static_cast<int>((id - kParamFirstBand) / 4), field, value, fadeSeconds);
        }
        return 0;
    }
    if (id == kParamDamping) {
        value = std::clamp(value, kLowestDamping, kHighestDamping);
    }
    if (DynamicValue<2>* fade = fadeOf(id)) {
        fade->SetTarget(value, fadeSeconds, 0, false);
    }
    return 0;
}

int VelvetNoiseReverb::GetParameter(float* out, uint32_t id) {
    id &= 0xFFFF;
    float value = 0.0f;
    if (id == kParamDensity) {
        value = density_;
    } else if (id == kParamLength) {
        value = (length_ - kShortestLengthShare) / kLengthShareRange;
    } else if (id >= kParamFirstBand && id <= kParamLastBand) {
        const int field = static_cast<int>((id - kParamFirstBand) % 4) - 1;
        value = field >= 0 ? equaliser_.GetField(static_cast<int>((id - kParamFirstBand) / 4), field) : 0.0f;
    } else if (const DynamicValue<2>* fade = fadeOf(id)) {
        value = fade->GetValue();
    } else {
        return -1;
    }
    if (out != nullptr) {
        *out = value;
    }
    return 0;
}

int VelvetNoiseReverb::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    if (AdvanceFades({&time_, &damping_, &wet_, &dry_}, elapsedSeconds)) {
        Recalculate();
    }
    equaliser_.Advance(elapsedSeconds);
    return 0;
}

int VelvetNoiseReverb::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    SetParameter(kParamReverbTime, record.F32(0), fadeSeconds);
    SetParameter(kParamDensity, record.F32(4), fadeSeconds);
    for (uint32_t id = kParamDamping; id <= kParamLastBand; ++id) {
        const size_t offset = kOffsetOfDamping + 4 * (id - kParamDamping);
        const bool isBandType = id >= kParamFirstBand && (id - kParamFirstBand) % 4 == 0;
        SetParameter(id, isBandType ? static_cast<float>(record.I32(offset)) : record.F32(offset), fadeSeconds);
    }
    Recalculate();
    equaliser_.Design(sampleRate_);
    buildImpulseLists();
    return 0;
}

void VelvetNoiseReverb::Recalculate() {
    const float fs = static_cast<float>(sampleRate_);
    loopLength_ = std::max(1, static_cast<int>(length_ * kBufferFrames));
    const float decay = std::pow(10.0f, static_cast<float>(loopLength_) * kVelvetDecayExponent * (1.0f / fs) *
                                            (kVelvetMillisecondsPerSecond / time_.GetValue()));
    // fmin also turns the NaN of a zero time's 0 x infinity into the limit.
    decay_ = std::fmin(decay, kLargestDecay);
    DesignHighShelf(loopShelf_, (1.0f - damping_.GetValue()) * kPi, kVelvetShelfInverseQ, decay_);
    if (!loopShelf_.HasFiniteCoefficients()) {
        loopShelf_.SetPassThrough();
    }
    wetGain_ = LimitGain(wet_.GetValue());
    dryGain_ = LimitGain(dry_.GetValue());
    setWeights(lists_[active_.load()]);
}

void VelvetNoiseReverb::setWeights(ImpulseLists& lists) const {
    // 1 at the buffer's newest frame, falling linearly towards g at the
    // loop's length: t x (1 - g), then divided by the length.
    const float fall = 1.0f - decay_;
    const float length = static_cast<float>(loopLength_);
    for (int i = 0; i < lists.positiveCount; ++i) {
        lists.positiveWeight[i] = 1.0f - static_cast<float>(lists.positive[i]) * fall / length;
    }
    for (int i = 0; i < lists.negativeCount; ++i) {
        lists.negativeWeight[i] = 1.0f - static_cast<float>(lists.negative[i]) * fall / length;
    }
}

void VelvetNoiseReverb::buildImpulseLists() {
    ImpulseLists& lists = lists_[1 - active_.load()];
    lists.positiveCount = 0;
    lists.negativeCount = 0;
    const float span = length_ * kBufferFrames;
    const float step = static_cast<float>(sampleRate_) / density_;
    const int n = static_cast<int>(span / step);
    const int half = n / 2;
    // The layout depends on the grid step alone: the same density always
    // gives the same impulses. The generator is the effect's own, so no
    // other random sequence of the engine moves.
    uint32_t seed;
    std::memcpy(&seed, &step, sizeof seed);
    Random& random = Random::VelvetNoise();
    random.Seed(seed);
    const int jitter = std::max(1, static_cast<int>(step * 0.5f));
    int remaining = n + 1;
    for (float e = step; span > e; e += step) {
        const int t = static_cast<int>(e) - random.Next() % jitter - 1;
        const int s = random.Next() % std::max(1, remaining);
        --remaining;
        if (s < half - lists.positiveCount) {
            if (lists.positiveCount < kLargestListSize) {
                lists.positive[lists.positiveCount++] = t;
            }
        } else if (lists.negativeCount < kLargestListSize) {
            lists.negative[lists.negativeCount++] = t;
        }
        if (lists.positiveCount + lists.negativeCount >= 2 * kLargestListSize) {
            break;
        }
    }
    const int count = lists.positiveCount + lists.negativeCount;
    lists.norm = count > 0 ? kImpulseSumLimit / static_cast<float>(count) : 0.0f;
    setWeights(lists);
    active_.store(1 - active_.load());
}

void VelvetNoiseReverb::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr || buffer_.IsEmpty()) {
        return;
    }
    constexpr int kMask = kBufferFrames - 1;
    const ImpulseLists& lists = lists_[active_.load()];
    const float decay = decay_;
    const float wet = wetGain_ * kWetScale;
    const float dry = dryGain_;
    int writeIndex = (readIndex_ + loopLength_) & kMask;
    float* frame = block->samples;
    for (int n = 0; n < block->frames; ++n, frame += 8) {
        // The positive and the negative impulses summed apart, then the one
        // sum less the other: the histories below keep their inputs only to
        // within (x + 1) - 1, so the order of the sums is part of the sound.
        float sum[8] = {};
        float negativeSum[8] = {};
        for (int i = 0; i < lists.positiveCount; ++i) {
            const float* tap = buffer_[(readIndex_ - lists.positive[i]) & kMask];
            const float weight = lists.positiveWeight[i];
            for (int l = 0; l < 8; ++l) {
                sum[l] += weight * tap[l];
            }
        }
        for (int i = 0; i < lists.negativeCount; ++i) {
            const float* tap = buffer_[(readIndex_ - lists.negative[i]) & kMask];
            const float weight = lists.negativeWeight[i];
            for (int l = 0; l < 8; ++l) {
                negativeSum[l] += weight * tap[l];
            }
        }
        alignas(16) float loop[8];
        alignas(16) float wetFrame[8];
        const float* current = buffer_[readIndex_];
        for (int l = 0; l < 8; ++l) {
            sum[l] = (sum[l] - negativeSum[l]) * lists.norm;
            loop[l] = (current[l] + frame[l] * kLoopInputScale + sum[l]) * decay;
            wetFrame[l] = sum[l] * wet;
        }
        ProcessBiquadFrame(loop, buffer_[writeIndex], loopShelf_, true, false);
        equaliser_.ProcessFrame(wetFrame, true);
        for (int l = 0; l < 8; ++l) {
            frame[l] = frame[l] * dry + wetFrame[l];
        }
        readIndex_ = (readIndex_ + 1) & kMask;
        writeIndex = (writeIndex + 1) & kMask;
    }
}

}  // namespace TAVO::Sd::Driver
