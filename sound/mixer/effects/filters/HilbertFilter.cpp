#include "sound/mixer/effects/filters/HilbertFilter.h"

#include "sound/mixer/effects/AdvanceFades.h"
#include "sound/mixer/effects/EffectSampleRate.h"
#include "sound/mixer/effects/FastTrig.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

constexpr float kDefaultShiftHz = 1.0f;
// The ideal Hilbert transformer's taps 2 / (pi n) for n = -3, -1, 1, 3,
// centred four frames back; the even taps are zero.
constexpr float kTapWeights[HilbertFilter::kTaps] = {0.0f, -0.21220659f, 0.0f, -0.63661975f,
                                               0.0f, 0.63661975f,  0.0f, 0.21220659f};
// The delayed copy lines up with the transformer's centre.
constexpr int kCentre = 4;

}  // namespace

HilbertFilter::HilbertFilter() {
    shift_.Reset(kDefaultShiftHz);
    Recalculate();
}

int HilbertFilter::SetParameter(uint32_t id, float value, float fadeSeconds) {
    if ((id & 0xFFFF) != kParamShift || !std::isfinite(value) || !std::isfinite(fadeSeconds)) {
        return 0;
    }
    shift_.SetTarget(value, fadeSeconds, 0, false);
    if (fadeSeconds == 0.0f) {
        Recalculate();
    }
    return 0;
}

int HilbertFilter::GetParameter(float* out, uint32_t id) {
    if ((id & 0xFFFF) != kParamShift) {
        return -1;
    }
    if (out != nullptr) {
        *out = shift_.GetValue();
    }
    return 0;
}

int HilbertFilter::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    if (AdvanceFade(shift_, elapsedSeconds)) {
        Recalculate();
    }
    return 0;
}

int HilbertFilter::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float /*fadeSeconds*/) {
    if (record.IsNull()) {
        return -1;
    }
    Recalculate();
    return 0;
}

void HilbertFilter::Recalculate() {
    shiftHz_ = shift_.GetValue();
    increment_ = shiftHz_ * kTwoPi / EffectSampleRate();
}

void HilbertFilter::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr) {
        return;
    }
    const int lanes = std::clamp(block->channels, 0, kLanes);
    float* frame = block->samples;
    for (int i = 0; i < block->frames; ++i, frame += kLanes) {
        const float c = FastCos(phase_);
        const float s = FastSin(phase_);
        for (int l = 0; l < lanes; ++l) {
            float* h = history_[l];
            for (int k = kTaps - 1; k > 0; --k) {
                h[k] = h[k - 1];
            }
            h[0] = frame[l];
            float hilbert = 0.0f;
            for (int k = 0; k < kTaps; ++k) {
                hilbert += kTapWeights[k] * h[k];
            }
            frame[l] = c * h[kCentre] - s * hilbert;
        }
        phase_ += increment_;
        // A downward shift wraps at the bottom as well, so the phase keeps
        // its precision over long runs.
        if (phase_ > kTwoPi) {
            phase_ -= kTwoPi;
        } else if (phase_ < -kTwoPi) {
            phase_ += kTwoPi;
        }
        // A shift beyond the sample rate steps more than a turn a frame.
        if (!(std::fabs(phase_) <= kTwoPi)) {
            phase_ = std::isfinite(phase_) ? std::remainder(phase_, kTwoPi) : 0.0f;
        }
    }
}

}  // namespace TAVO::Sd::Driver
