#include "sound/mixer/effects/reverb/BuildReverb.h"

#include "sound/mixer/effects/FastTrig.h"
#include "sound/mixer/effects/filters/Biquad.h"
#include "sound/mixer/effects/EffectFades.h"
#include "sound/mixer/Core.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::Driver {
namespace {


// Range and default of each parameter, in id order.
constexpr float kNoLimit = 3.0e38f;
constexpr ParamRange kBuildRanges[BuildReverb::kParamCount] = {
    {0.0f, 1.0f, 0.0f},           // size: scales the wet gain, time, late delay and damping
    {0.0f, 1.0f, 1.0f},           // dry gain
    {0.0f, 1.0f, 1.0f},           // wet gain
    {0.0f, 1.0f, 1.0f},           // early-reflection gain
    {0.0f, 1.0f, 0.2f},           // late gain
    {0.0f, 0.1f, 0.08f},          // late delay, seconds: always fits the late line
    {0.0f, kNoLimit, 2.0f},       // reverb time, seconds
    {2000.0f, 20000.0f, 2000.0f}  // damping frequency, Hz
};

// The early line's span and the late line's (a little longer than the
// longest late delay), in seconds.
constexpr float kBuildEarlySeconds = 0.1f;
constexpr float kLateSeconds = 0.11f;

// The early reflections: when each arrives and how loud.
constexpr float kTapSeconds[BuildReverb::kTapCount] = {0.0043f, 0.0215f, 0.0225f, 0.0270f, 0.0298f, 0.0458f,
                                                       0.0485f, 0.0572f, 0.0587f, 0.0595f, 0.0612f, 0.0707f,
                                                       0.0726f, 0.0747f, 0.0753f, 0.0797f};
constexpr float kTapGains[BuildReverb::kTapCount] = {0.841f, 0.504f, 0.491f, 0.379f, 0.346f, 0.289f,
                                                     0.272f, 0.192f, 0.193f, 0.217f, 0.181f, 0.181f,
                                                     0.176f, 0.142f, 0.167f, 0.134f};

// Each comb's loop time, and how far below the damping frequency its
// lowpass sits, so that the combs darken differently.
constexpr float kCombSeconds[BuildReverb::kCombCount] = {0.050f, 0.056f, 0.061f, 0.068f, 0.072f, 0.078f};
constexpr float kCombDampingOffsetHz[BuildReverb::kCombCount] = {58.0f, 637.0f, 688.0f, 426.0f, 1019.0f, 964.0f};

// The diffusers' lengths and their shared gain.
constexpr float kAllPassSeconds[BuildReverb::kAllPassCount] = {0.005f, 0.0017f};
constexpr float kAllPassGain = 0.7f;

// Decibels of decay that define the reverb time (60 dB: 10^-3 in amplitude).
constexpr float kBuildDecayExponent = -3.0f;
// The largest comb feedback: a reverb time long enough to round the gain to
// 1 would let a steady input grow without end.
constexpr float kLargestCombGain = 0.9999f;

int advance(int index, int length) {
    return index + 1 < length ? index + 1 : 0;
}

}  // namespace

BuildReverb::BuildReverb() {
    for (int p = 0; p < kParamCount; ++p) {
        params_[p].Reset(kBuildRanges[p].byDefault);
    }
    sampleRate_ = Core::GetSampleRate();
    bool ok = early_.Allocate(FramesOfSeconds(sampleRate_, kBuildEarlySeconds));
    for (int k = 0; k < kTapCount; ++k) {
        tapRead_[k] = early_.Length() - FramesOfSeconds(sampleRate_, kTapSeconds[k]);
    }
    for (int i = 0; i < kCombCount; ++i) {
        ok = comb_[i].Allocate(FramesOfSeconds(sampleRate_, kCombSeconds[i])) && ok;
    }
    for (int i = 0; i < kAllPassCount; ++i) {
        ok = allPass_[i].Allocate(FramesOfSeconds(sampleRate_, kAllPassSeconds[i])) && ok;
    }
    ok = late_.Allocate(FramesOfSeconds(sampleRate_, kLateSeconds)) && ok;
    // Without its lines the reverb leaves the bus untouched.
    ready_ = ok;
}

int BuildReverb::SetParameter(uint32_t id, float value, float fadeSeconds) {
    const uint32_t p = (id & 0xFFFF) - kParamSize;
    if ((id & 0xFFFF) < kParamSize || p >= kParamCount) {
        return 0;
    }
    if (value != value) {
        value = kBuildRanges[p].byDefault;
    }
    value = std::clamp(value, kBuildRanges[p].lowest, kBuildRanges[p].highest);
    params_[p].SetTarget(value, std::isfinite(fadeSeconds) ? fadeSeconds : 0.0f, 0, false);
    return 0;
}

int BuildReverb::GetParameter(float* out, uint32_t id) {
    const uint32_t p = (id & 0xFFFF) - kParamSize;
    if ((id & 0xFFFF) < kParamSize || p >= kParamCount) {
        return -1;
    }
    if (out != nullptr) {
        *out = params_[p].GetValue();
    }
    return 0;
}

int BuildReverb::ResetParameters(float fadeSeconds) {
    for (int p = 0; p < kParamCount; ++p) {
        SetParameter(kParamSize + static_cast<uint32_t>(p), kBuildRanges[p].byDefault, fadeSeconds);
    }
    return 0;
}

int BuildReverb::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    for (DynamicValue<2>& fade : params_) {
        fade.Advance(elapsedSeconds);
    }
    return 0;
}

int BuildReverb::ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    SetParameter(kParamSize, record.F32(0), fadeSeconds);
    for (int p = 1; p < kParamCount - 1; ++p) {
        // Records before version 1 carry the size alone.
        const float value = recordVersion >= 1 ? record.F32(static_cast<size_t>(4 * p)) : kBuildRanges[p].byDefault;
        SetParameter(kParamSize + static_cast<uint32_t>(p), value, fadeSeconds);
    }
    // The damping frequency came with version 2.
    const int last = kParamCount - 1;
    SetParameter(kParamSize + last, recordVersion >= 2 ? record.F32(4 * last) : kBuildRanges[last].byDefault, fadeSeconds);
    return 0;
}

void BuildReverb::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr || !ready_) {
        return;
    }
    const float size = params_[0].GetValue();
    const float dry = params_[1].GetValue();
    const float wet = params_[2].GetValue() * size;
    const float earlyGain = params_[3].GetValue();
    const float lateGain = params_[4].GetValue();
    const float lateDelay = params_[5].GetValue() * size;
    const float time = params_[6].GetValue() * size;
    const float damping = params_[7].GetValue();
    const float fs = static_cast<float>(sampleRate_);

    const int lateLength = late_.Length();
    int lateRead = lateWrite_ + lateLength - FramesOfSeconds(sampleRate_, lateDelay);
    while (lateRead >= lateLength) {
        lateRead -= lateLength;
    }
    if (lateRead == lateWrite_) {
        lateRead = lateRead > 0 ? lateRead - 1 : lateLength - 1;
    }
    for (int i = 0; i < kCombCount; ++i) {
        combDamping_[i] = std::exp(-kTwoPi * (damping - kCombDampingOffsetHz[i]) * size / fs);
        // A zero time gives an exponent of minus infinity: no feedback.
        const float gain = time > 0.0f ? std::pow(10.0f, kBuildDecayExponent * kCombSeconds[i] / time) : 0.0f;
        combGain_[i] = std::min(gain, kLargestCombGain);
    }

    const int earlyLength = early_.Length();
    float* frame = block->samples;
    for (int n = 0; n < block->frames; ++n, frame += 8) {
        float e[8] = {};
        for (int k = 0; k < kTapCount; ++k) {
            const float* tap = early_[tapRead_[k]];
            for (int l = 0; l < 8; ++l) {
                e[l] += kTapGains[k] * tap[l];
            }
        }
        float* earlyIn = early_[earlyWrite_];
        float u[8];
        for (int l = 0; l < 8; ++l) {
            earlyIn[l] = frame[l];
            u[l] = frame[l] + e[l];
        }
        float a[8] = {};
        for (int i = 0; i < kCombCount; ++i) {
            float* cell = comb_[i][combIndex_[i]];
            float* state = combState_[i].lane;
            const float feed = (1.0f - combDamping_[i]) * combGain_[i];
            const float hold = combDamping_[i];
            for (int l = 0; l < 8; ++l) {
                state[l] = feed * cell[l] + hold * state[l];
                const float v = u[l] + state[l];
                cell[l] = v;
                a[l] += v;
            }
            combIndex_[i] = advance(combIndex_[i], comb_[i].Length());
        }
        for (int i = 0; i < kAllPassCount; ++i) {
            float* cell = allPass_[i][allPassIndex_[i]];
            for (int l = 0; l < 8; ++l) {
                const float y = cell[l];
                const float t = a[l] + kAllPassGain * y;
                cell[l] = t;
                a[l] = y - kAllPassGain * t;
            }
            allPassIndex_[i] = advance(allPassIndex_[i], allPass_[i].Length());
        }
        const float* lateOut = late_[lateRead];
        float* lateIn = late_[lateWrite_];
        for (int l = 0; l < 8; ++l) {
            const float o = lateOut[l];
            lateIn[l] = a[l];
            frame[l] = dry * frame[l] + wet * (earlyGain * e[l] + lateGain * o);
        }
        earlyWrite_ = advance(earlyWrite_, earlyLength);
        for (int k = 0; k < kTapCount; ++k) {
            tapRead_[k] = advance(tapRead_[k], earlyLength);
        }
        lateWrite_ = advance(lateWrite_, lateLength);
        lateRead = advance(lateRead, lateLength);
    }
    // Once a block, so that a dying tail never lingers as denormals.
    for (Frame8& state : combState_) {
        for (float& s : state.lane) {
            s = FlushTiny(s);
        }
    }
}

}  // namespace TAVO::Sd::Driver
