#include "sound/mixer/effects/WahWah.h"

#include "sound/mixer/effects/FastTrig.h"
#include "sound/mixer/effects/AdvanceFades.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

// The three sweeps sit a third of a cycle apart.
constexpr float kBandSpacing = 2.0943952f;

// Set value 1 of the base frequency is just under a sixth of the sample rate.
constexpr float kBaseScale = 0.499f;
constexpr float kBaseReadBack = 2.004008f;
// The bandwidth is set as sharpness: 0 is the widest band (100), 1 the
// narrowest (0.01).
constexpr float kBandwidthWidest = 100.0f;
constexpr float kBandwidthSpan = 99.99f;
constexpr float kBandwidthReadBack = -0.010001f;
// Oscillator rates are set per second and stored per 256-frame block.
constexpr float kRateScale = 7.1237926e-5f;
constexpr float kRateReadBack = 14037.467f;

// The sweep takes ln(1 / base) every block, and a band-pass needs a
// positive bandwidth and a centre inside (0, pi): smaller set values are
// raised to these, which keeps the filters stable.
constexpr float kLowestBase = 1.0e-6f;
constexpr float kLowestBandwidth = 1.0e-4f;
constexpr float kLowestCentre = 1.0e-6f;
constexpr float kHighestCentre = 3.1415f;

float ToInternal(int index, float a) {
    switch (index) {
    case 0:
        return kBaseScale * std::max(a, kLowestBase);
    case 1:
        return kBandwidthWidest - kBandwidthSpan * a;
    case 2:
    case 4:
        return a * kRateScale;
    default:
        return a;
    }
}

float ToSetValue(int index, float internal) {
    switch (index) {
    case 0:
        return internal * kBaseReadBack;
    case 1:
        return (internal - kBandwidthWidest) * kBandwidthReadBack;
    case 2:
    case 4:
        return internal * kRateReadBack;
    default:
        return internal;
    }
}

// Wraps an oscillator phase into [-pi, pi]: once for ordinary steps, and
// fully for steps larger than a turn so that the phase never runs away.
float WrapPhase(float phase) {
    if (phase > kPi) {
        phase -= kTwoPi;
    }
    if (phase > kPi || phase < -kPi) {
        phase = std::remainder(phase, kTwoPi);
    }
    return phase;
}

}  // namespace

WahWah::WahWah() {
    const float defaults[kParamCount] = {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    for (int i = 0; i < kParamCount; ++i) {
        params_[i].Reset(ToInternal(i, defaults[i]));
    }
    Recalculate();
}

int WahWah::SetParameter(uint32_t id, float value, float fadeSeconds) {
    const uint32_t index = (id & 0xFFFF) - kParamBase;
    if (index >= kParamCount || !std::isfinite(value) || !std::isfinite(fadeSeconds)) {
        return 0;
    }
    params_[index].SetTarget(ToInternal(static_cast<int>(index), value), fadeSeconds, 0, false);
    if (fadeSeconds == 0.0f) {
        Recalculate();
    }
    return 0;
}

int WahWah::GetParameter(float* out, uint32_t id) {
    const uint32_t index = (id & 0xFFFF) - kParamBase;
    if (index >= kParamCount) {
        return -1;
    }
    if (out != nullptr) {
        *out = ToSetValue(static_cast<int>(index), params_[index].GetValue());
    }
    return 0;
}

int WahWah::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    if (AdvanceFades(params_, elapsedSeconds)) {
        Recalculate();
    }
    return 0;
}

int WahWah::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    for (int i = 0; i < kParamCount; ++i) {
        SetParameter(kParamBase + static_cast<uint32_t>(i), record.F32(static_cast<size_t>(i) * 4), fadeSeconds);
    }
    return 0;
}

void WahWah::Recalculate() {
    for (int i = 0; i < kParamCount; ++i) {
        current_[i] = params_[i].GetValue();
    }
}

float WahWah::GetCentre(int band) const {
    const float base = current_[0];
    const float sweep = std::log(1.0f / base) * current_[3];
    float t = phase1_;
    for (int k = 0; k < band; ++k) {
        t = WrapPhase(t + kBandSpacing);
    }
    const float w = base * std::exp2(sweep * (std::sin(phase2_) + std::sin(t)));
    // Also catches NaN, which fails every comparison.
    return w > kLowestCentre ? std::min(w, kHighestCentre) : kLowestCentre;
}

void WahWah::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr) {
        return;
    }
    // The oscillators step once a block, so the three designs hold for the
    // whole block.
    const float bandwidth = std::max(current_[1], kLowestBandwidth);
    for (int k = 0; k < kBands; ++k) {
        DesignBandPass(bands_[k], GetCentre(k), bandwidth);
    }
    const float dry = current_[6];
    const float wet = current_[7];
    float* frame = block->samples;
    for (int i = 0; i < block->frames; ++i, frame += kBiquadLanes) {
        alignas(16) float y[kBands][kBiquadLanes];
        for (int k = 0; k < kBands; ++k) {
            ProcessBiquadFrame(frame, y[k], bands_[k], false, false);
        }
        for (int l = 0; l < kBiquadLanes; ++l) {
            frame[l] = dry * frame[l] + wet * (y[0][l] + y[1][l] + y[2][l]);
        }
    }
    phase1_ = WrapPhase(phase1_ + current_[2]);
    phase2_ = WrapPhase(phase2_ + current_[4]);
}

}  // namespace TAVO::Sd::Driver
