#include "sound/mixer/effects/GranularPitchShift.h"

#include "sound/mixer/effects/AdvanceFades.h"
#include "sound/mixer/effects/EffectSampleRate.h"
#include "sound/mixer/effects/FastTrig.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

constexpr float kDefaultRatio = 1.0f;
constexpr float kDefaultRateHz = 10.0f;
// Grain A restarts a quarter into the cycle, grain B at three quarters:
// where each one's window weight is zero.
constexpr float kRestartA = 0.25f;
constexpr float kRestartB = 0.75f;
// A grain's delay reaches |1 - ratio| / step frames: kept this far inside
// the buffer (with room for the interpolation's second frame and rounding).
constexpr float kLongestGrainDelay = 14000.0f;
// More than half a cycle per frame is no grain at all.
constexpr float kLargestPhaseStep = 0.5f;

}  // namespace

GranularPitchShift::GranularPitchShift() {
    ratioFade_.Reset(kDefaultRatio);
    rateFade_.Reset(kDefaultRateHz);
    Recalculate();
}

int GranularPitchShift::SetParameter(uint32_t id, float value, float fadeSeconds) {
    DynamicValue<2>* fade = nullptr;
    switch (id & 0xFFFF) {
    case kParamRatio:
        fade = &ratioFade_;
        break;
    case kParamRate:
        fade = &rateFade_;
        break;
    default:
        return 0;
    }
    if (!std::isfinite(value) || !std::isfinite(fadeSeconds)) {
        return 0;
    }
    fade->SetTarget(value, fadeSeconds, 0, false);
    if (fadeSeconds == 0.0f) {
        Recalculate();
    }
    return 0;
}

int GranularPitchShift::GetParameter(float* out, uint32_t id) {
    float value = 0.0f;
    switch (id & 0xFFFF) {
    case kParamRatio:
        value = ratioFade_.GetValue();
        break;
    case kParamRate:
        value = rateFade_.GetValue();
        break;
    default:
        return -1;
    }
    if (out != nullptr) {
        *out = value;
    }
    return 0;
}

int GranularPitchShift::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    if (AdvanceFades({&ratioFade_, &rateFade_}, elapsedSeconds)) {
        Recalculate();
    }
    return 0;
}

int GranularPitchShift::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    SetParameter(kParamRatio, record.F32(0), fadeSeconds);
    SetParameter(kParamRate, record.F32(4), fadeSeconds);
    Recalculate();
    return 0;
}

void GranularPitchShift::Recalculate() {
    // The grain delays must stay inside the buffer: a ratio too far from 1
    // for the fastest grains is limited, and grains too slow for the ratio
    // are sped up to the slowest rate the buffer holds.
    const float ratioReach = kLargestPhaseStep * kLongestGrainDelay;
    ratio_ = std::clamp(ratioFade_.GetValue(), kDefaultRatio - ratioReach, kDefaultRatio + ratioReach);
    const float slowest = std::fabs(1.0f - ratio_) / kLongestGrainDelay;
    const float step = rateFade_.GetValue() / EffectSampleRate();
    increment_ = std::clamp(step, slowest, kLargestPhaseStep);
}

GranularPitchShift::Tap GranularPitchShift::TapAt(float delayFrames) const {
    double whole = 0.0;
    const double fraction = std::modf(static_cast<double>(delayFrames), &whole);
    int r = static_cast<int>(static_cast<float>(writeIndex_) - static_cast<float>(whole));
    if (r < 0) {
        r += kBufferFrames;
    }
    // A delay that drifted to the limit by rounding cannot leave the buffer.
    r = std::clamp(r, 0, kBufferFrames - 1);
    return {r, r > 0 ? r - 1 : kBufferFrames - 1, static_cast<float>(fraction)};
}

void GranularPitchShift::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr) {
        return;
    }
    const int lanes = std::clamp(block->channels, 0, kLanes);
    const float f = ratio_;
    const float i = increment_;
    float* frame = block->samples;
    for (int n = 0; n < block->frames; ++n, frame += kLanes) {
        phase_ += i;
        if (phase_ > 1.0f) {
            phase_ -= 1.0f;
            restartedA_ = 0;
            restartedB_ = 0;
        }
        if (phase_ > kRestartA && restartedA_ == 0) {
            restartedA_ = 1;
            driftA_ = 1.0f - f;
            delayA_ = f > 1.0f ? -(driftA_ / i) : 0.0f;
        }
        if (phase_ > kRestartB && restartedB_ == 0) {
            restartedB_ = 1;
            driftB_ = 1.0f - f;
            delayB_ = f > 1.0f ? -(driftB_ / i) : 0.0f;
        }
        delayA_ += driftA_;
        delayB_ += driftB_;
        const Tap a = TapAt(delayA_);
        const Tap b = TapAt(delayB_);
        const float v = (FastSin(kTwoPi * phase_) + 1.0f) * 0.5f;
        float* written = buffer_[writeIndex_];
        for (int c = 0; c < lanes; ++c) {
            written[c] = frame[c];
            const float grainA = (1.0f - a.fraction) * buffer_[a.first][c] + a.fraction * buffer_[a.second][c];
            const float grainB = (1.0f - b.fraction) * buffer_[b.first][c] + b.fraction * buffer_[b.second][c];
            frame[c] = grainA * (1.0f - v) + grainB * v;
        }
        writeIndex_ = writeIndex_ + 1 < kBufferFrames ? writeIndex_ + 1 : 0;
    }
}

}  // namespace TAVO::Sd::Driver
