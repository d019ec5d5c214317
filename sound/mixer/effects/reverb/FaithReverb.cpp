#include "sound/mixer/effects/reverb/FaithReverb.h"

#include "sound/mixer/effects/FastTrig.h"
#include "sound/mixer/effects/filters/Biquad.h"
#include "sound/mixer/effects/EffectFades.h"
#include "sound/mixer/effects/reverb/FaithReverbTables.h"
#include "sound/mixer/Core.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

using namespace faithreverb;

constexpr float kFaithHalfPi = 1.5707964f;
// Folding: a side channel reaches its neighbours 3 dB down; the output
// spreads the wet lanes 3 dB down too.
constexpr float kFold = 0.70710677f;

constexpr ParamRange kFaithRanges[FaithReverb::kParamCount] = {
    {0.0f, 1.0f, 0.5f},                  // dry/wet balance
    {0.0f, kLargestEffectGain, 0.3f},    // early-reflection output gain
    {0.0f, kLargestEffectGain, 0.3f},    // network input gain
    {20.0f, 20000.0f, 2000.0f},          // shelf corner, Hz
    {-60.0f, 12.0f, -12.0f},             // shelf gain, dB
    {0.0f, 5.0f, 1.0f},                  // kept and reported only
    {0.0f, 1.0f, 0.8f},                  // early/direct balance into the pre-delay
    {1.0f, 200.0f, 7.4f},                // pre-delay, ms: always fits its line
    {10.0f, 5000.0f, 1000.0f},           // reverb time, ms
    {-1.0f, 0.0f, -0.3f},                // damping of every network lane
    {0.0f, 1.0f, 0.7f},                  // early pattern
};
constexpr int kBalance = 0, kEarlyOutput = 1, kNetworkInput = 2, kShelfFrequency = 3, kShelfGain = 4,
              kEarlyBalance = 6, kPreDelay = 7, kReverbTime = 8, kDamping = 9, kPattern = 10;

// Lengths of the lines, in seconds.
constexpr float kFaithEarlySeconds = 0.3f;
constexpr float kPreDelaySeconds = 0.3f;
constexpr float kDiffuserSeconds = 0.035f;
constexpr float kNetworkSeconds = 0.3f;
// The diffusers' feedback gain per lane (forward with the opposite sign).
constexpr float kDiffuserGain[4] = {-0.6f, 0.6f, -0.6f, 0.6f};
// The Hadamard mix is unnormalised (gain 4): a quarter keeps it lossless.
constexpr float kMixScale = 0.25f;
constexpr float kFaithMillisecondsPerSecond = 999.99994f;
// 60 dB of decay over the reverb time: 10^(-3 x loop seconds / time).
constexpr float kDecayPerMs = -0.003f;
// How the early pattern fades its three tap sets in, one after another.
constexpr float kSetStart[3] = {0.0f, 0.3f, 0.6f};
constexpr float kSetEnd[3] = {0.4f, 0.7f, 1.0f};
constexpr float kSetSlope[3] = {2.5f, 2.5000002f, 2.5000002f};

// The 16 x 16 Sylvester Hadamard matrix: +1 where r AND c has an even
// number of set bits.
constexpr std::array<std::array<float, 16>, 16> makeHadamard() {
    std::array<std::array<float, 16>, 16> h{};
    for (unsigned r = 0; r < 16; ++r) {
        for (unsigned c = 0; c < 16; ++c) {
            h[r][c] = std::popcount(r & c) % 2 == 0 ? 1.0f : -1.0f;
        }
    }
    return h;
}
constexpr std::array<std::array<float, 16>, 16> kHadamard = makeHadamard();

int wrap(int index, int length) {
    return index < 0 ? index + length : index;
}

float setWeight(int set, float p) {
    const int i = set - 1;
    if (p <= kSetStart[i]) {
        return 0.0f;
    }
    if (p >= kSetEnd[i]) {
        return 1.0f;
    }
    const float x = 1.0f - kSetSlope[i] * (p - kSetStart[i]);
    return 1.0f - x * x;
}

}  // namespace

FaithReverb::FaithReverb() {
    sampleRate_ = Core::GetSampleRate();
    const float fs = static_cast<float>(sampleRate_);
    bool ok = early_.Allocate(FramesOfSeconds(sampleRate_, kFaithEarlySeconds));
    ok = preDelayLine_.Allocate(FramesOfSeconds(sampleRate_, kPreDelaySeconds)) && ok;
    for (int j = 0; j < 4; ++j) {
        ok = diffusers_[j].Allocate(FramesOfSeconds(sampleRate_, kDiffuserSeconds)) && ok;
        ok = network_[j].Allocate(FramesOfSeconds(sampleRate_, kNetworkSeconds)) && ok;
    }
    // Without its lines the reverb leaves the bus untouched.
    ready_ = ok;
    for (int t = 0; t < kTapCount; ++t) {
        const int a = static_cast<int>(fs * kTaps[t].msA * 0.001f);
        const int b = static_cast<int>(fs * kTaps[t].msB * 0.001f);
        tapDelay_[t][0] = tapDelay_[t][2] = a;
        tapDelay_[t][1] = tapDelay_[t][3] = b;
    }
    for (int k = 0; k < kNetworkLanes; ++k) {
        diffuserDelay_[k] = static_cast<int>(fs * kDiffuserMs[k] * 0.001f);
        networkDelay_[k] = static_cast<int>(fs * (kLoopMs[k] - kDiffuserMs[k]) * 0.001f);
    }
    for (int p = 0; p < kParamCount; ++p) {
        params_[p].Reset(kFaithRanges[p].byDefault);
    }
    // Fades of 0 seconds mark every parameter as moving, so the first
    // block computes every cached value.
    ResetParameters(0.0f);
}

int FaithReverb::SetParameter(uint32_t id, float value, float fadeSeconds) {
    const uint32_t p = (id & 0xFFFF) - kParamBalance;
    if ((id & 0xFFFF) < kParamBalance || p >= kParamCount || value != value) {
        return 0;
    }
    value = std::clamp(value, kFaithRanges[p].lowest, kFaithRanges[p].highest);
    const std::lock_guard<std::mutex> guard(lock_);
    params_[p].SetTarget(value, std::isfinite(fadeSeconds) ? fadeSeconds : 0.0f, 0, false);
    return 0;
}

int FaithReverb::GetParameter(float* out, uint32_t id) {
    const uint32_t p = (id & 0xFFFF) - kParamBalance;
    if ((id & 0xFFFF) < kParamBalance || p >= kParamCount) {
        return -1;
    }
    if (out != nullptr) {
        const std::lock_guard<std::mutex> guard(lock_);
        *out = params_[p].GetValue();
    }
    return 0;
}

int FaithReverb::ResetParameters(float fadeSeconds) {
    for (int p = 0; p < kParamCount; ++p) {
        SetParameter(kParamBalance + static_cast<uint32_t>(p), kFaithRanges[p].byDefault, fadeSeconds);
    }
    return 0;
}

int FaithReverb::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    // Ten fields, 0x1100 to 0x1109; the pattern has none.
    for (int p = 0; p < kPattern; ++p) {
        SetParameter(kParamBalance + static_cast<uint32_t>(p), record.F32(static_cast<size_t>(4 * p)), fadeSeconds);
    }
    Update(0.0f);
    return 0;
}

void FaithReverb::parameterStep(float seconds) {
    const std::lock_guard<std::mutex> guard(lock_);
    bool moved[kParamCount];
    for (int p = 0; p < kParamCount; ++p) {
        moved[p] = params_[p].active != 0;
        params_[p].Advance(seconds);
    }
    const float fs = static_cast<float>(sampleRate_);
    if (moved[kPattern]) {
        const float pattern = params_[kPattern].GetValue();
        for (int t = 0; t < kTapCount; ++t) {
            tapGain_[t] = kTaps[t].gain * setWeight(kTaps[t].set, pattern);
        }
    }
    if (moved[kShelfFrequency] || moved[kShelfGain]) {
        // The cookbook high shelf with a slope of 1.
        const float A = std::pow(10.0f, 0.025f * params_[kShelfGain].GetValue());
        const float w0 = kTwoPi * params_[kShelfFrequency].GetValue() / fs;
        const float c = std::cos(w0);
        const float k = std::sin(w0) * 0.70710677f * 2.0f * std::sqrt(A);
        const float a0 = (A + 1.0f) - (A - 1.0f) * c + k;
        shelf_[0] = A * ((A + 1.0f) + (A - 1.0f) * c + k) / a0;
        shelf_[1] = -2.0f * A * ((A - 1.0f) + (A + 1.0f) * c) / a0;
        shelf_[2] = A * ((A + 1.0f) + (A - 1.0f) * c - k) / a0;
        shelf_[3] = 2.0f * ((A - 1.0f) - (A + 1.0f) * c) / a0;
        shelf_[4] = ((A + 1.0f) - (A - 1.0f) * c - k) / a0;
    }
    if (moved[kPreDelay]) {
        preDelay_ = static_cast<int>(fs * params_[kPreDelay].GetValue() * 0.001f);
    }
    if (moved[kReverbTime] || moved[kDamping]) {
        damping_ = params_[kDamping].GetValue();
        const float perMs = kFaithMillisecondsPerSecond / params_[kReverbTime].GetValue();
        for (int k = 0; k < kNetworkLanes; ++k) {
            laneGain_[k] = (1.0f + damping_) * std::pow(10.0f, perMs * kLoopMs[k] * kDecayPerMs);
        }
    }
    if (moved[kNetworkInput]) {
        inputGain_ = params_[kNetworkInput].GetValue();
    }
    if (moved[kBalance]) {
        const float b = params_[kBalance].GetValue() * kFaithHalfPi;
        dryGain_ = std::sin(b);
        wetGain_ = std::cos(b);
    }
    if (moved[kEarlyBalance]) {
        const float q = params_[kEarlyBalance].GetValue() * kFaithHalfPi;
        earlyGain_ = std::sin(q);
        directGain_ = std::cos(q);
    }
    earlyOutput_ = params_[kEarlyOutput].GetValue();
}

void FaithReverb::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr || !ready_) {
        return;
    }
    parameterStep(static_cast<float>(block->frames) / static_cast<float>(sampleRate_));
    const int earlyLength = early_.Length();
    const int preDelayLength = preDelayLine_.Length();
    const int diffuserLength = diffusers_[0].Length();
    const int networkLength = network_[0].Length();
    const float earlyOut = wetGain_ * kFold * earlyOutput_;
    const float lateOut = wetGain_ * kFold;
    float* x = block->samples;
    for (int n = 0; n < block->frames; ++n, x += 8) {
        // Fold eight channels into four lanes, then the shelf.
        const float m[4] = {x[0] + kFold * (x[2] + x[4]), x[1] + kFold * (x[2] + x[5]), x[6] + kFold * x[4],
                            x[7] + kFold * x[5]};
        float f[4];
        for (int l = 0; l < 4; ++l) {
            const float y = shelf_[0] * m[l] + shelf_[1] * shelfIn_[0][l] + shelf_[2] * shelfIn_[1][l] -
                            (shelf_[3] * shelfOut_[0][l] + shelf_[4] * shelfOut_[1][l]);
            f[l] = FlushTiny(y);
            shelfIn_[1][l] = shelfIn_[0][l];
            shelfIn_[0][l] = m[l];
            shelfOut_[1][l] = shelfOut_[0][l];
            shelfOut_[0][l] = f[l];
        }

        // Early reflections, then the shelved frame into the early line.
        float e[4] = {};
        for (int t = 0; t < kTapCount; ++t) {
            for (int l = 0; l < 4; ++l) {
                e[l] += tapGain_[t] * early_[wrap(earlyWrite_ - tapDelay_[t][l], earlyLength)][l];
            }
        }
        std::copy(f, f + 4, early_[earlyWrite_]);
        earlyWrite_ = earlyWrite_ + 1 < earlyLength ? earlyWrite_ + 1 : 0;

        // Pre-delay.
        float d[4];
        const float* delayed = preDelayLine_[wrap(preDelayWrite_ - preDelay_, preDelayLength)];
        float* into = preDelayLine_[preDelayWrite_];
        for (int l = 0; l < 4; ++l) {
            d[l] = delayed[l];
            into[l] = e[l] * earlyGain_ + f[l] * directGain_;
        }
        preDelayWrite_ = preDelayWrite_ + 1 < preDelayLength ? preDelayWrite_ + 1 : 0;

        // Network input and the four diffusers.
        float v[kNetworkLanes];
        for (int j = 0; j < 4; ++j) {
            const float sign = j % 2 == 0 ? 1.0f : -1.0f;
            float* cell = diffusers_[j][diffuserWrite_];
            for (int l = 0; l < 4; ++l) {
                const int k = 4 * j + l;
                const float u = networkOut_[k] + sign * inputGain_ * d[l];
                const float y = FlushTiny(diffusers_[j][wrap(diffuserWrite_ - diffuserDelay_[k], diffuserLength)][l]);
                const float t = u + kDiffuserGain[l] * y;
                v[k] = y - kDiffuserGain[l] * t;
                cell[l] = t;
            }
        }
        diffuserWrite_ = diffuserWrite_ + 1 < diffuserLength ? diffuserWrite_ + 1 : 0;

        // Hadamard mix, damping, and the four network lines.
        float z[kNetworkLanes];
        for (int r = 0; r < kNetworkLanes; ++r) {
            float sum = 0.0f;
            for (int c = 0; c < kNetworkLanes; ++c) {
                sum += kHadamard[r][c] * v[c];
            }
            z[r] = kMixScale * sum;
            damped_[r] = laneGain_[r] * z[r] - damping_ * damped_[r];
        }
        for (int j = 0; j < 4; ++j) {
            float* cell = network_[j][networkWrite_];
            for (int l = 0; l < 4; ++l) {
                const int k = 4 * j + l;
                networkOut_[k] = network_[j][wrap(networkWrite_ - networkDelay_[k], networkLength)][l];
                cell[l] = damped_[k];
            }
        }
        networkWrite_ = networkWrite_ + 1 < networkLength ? networkWrite_ + 1 : 0;

        // Spread back over six channels beside the dry signal.
        const float D = dryGain_;
        const float E = earlyOut;
        const float L = lateOut;
        x[0] = D * x[0] + E * e[0] + L * z[1];
        x[1] = D * x[1] + E * e[1] + L * z[2];
        x[2] = D * x[2];
        x[3] = D * x[3];
        x[4] = D * x[4] + E * (e[0] + e[2]) + L * (z[0] + z[1]);
        x[5] = D * x[5] + E * (e[1] + e[3]) + L * (z[3] + z[2]);
        x[6] = D * x[6] + E * e[2] + L * z[0];
        x[7] = D * x[7] + E * e[3] + L * z[3];
    }
    for (float& s : damped_) {
        s = FlushTiny(s);
    }
}

}  // namespace TAVO::Sd::Driver
