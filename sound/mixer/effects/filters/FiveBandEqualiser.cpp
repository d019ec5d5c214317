#include "sound/mixer/effects/filters/FiveBandEqualiser.h"

#include "sound/mixer/effects/AdvanceFades.h"
#include "sound/mixer/effects/FastTrig.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

// Where the bands sit until told otherwise: low cut, three mid bands, high cut.
constexpr float kDefaultFrequencies[FiveBandEqualiser::kBandCount] = {40.0f, 200.0f, 800.0f, 2000.0f, 8000.0f};
constexpr float kDefaultInverseQ = 1.414f;
constexpr float kDefaultGain = 1.0f;

// Limits that keep every design finite and stable whatever the parameters
// say: a corner inside the audible band below Nyquist, a bandwidth neither
// zero nor absurd, and at most 60 dB of boost or cut per band. The stored
// values are not changed; only the design sees the limited ones.
constexpr float kEqualiserLowestFrequency = 1.0f;
constexpr float kHighestShareOfRate = 0.49f;
constexpr float kSmallestInverseQ = 0.01f;
constexpr float kLargestInverseQ = 10.0f;
constexpr float kSmallestGain = 0.001f;
constexpr float kLargestGain = 1000.0f;

}  // namespace

FiveBandEqualiser::FiveBandEqualiser(const Response (&responses)[kBandCount]) {
    for (int b = 0; b < kBandCount; ++b) {
        responses_[b] = responses[b];
        fields_[b][kFrequency].Reset(kDefaultFrequencies[b]);
        fields_[b][kInverseQ].Reset(kDefaultInverseQ);
        fields_[b][kGain].Reset(kDefaultGain);
    }
}

void FiveBandEqualiser::SetField(int band, int field, float value, float fadeSeconds) {
    if (band < 0 || band >= kBandCount || field < 0 || field >= kFieldCount || !std::isfinite(value)) {
        return;
    }
    fields_[band][field].SetTarget(value, std::isfinite(fadeSeconds) ? fadeSeconds : 0.0f, 0, false);
}

float FiveBandEqualiser::GetField(int band, int field) const {
    return fields_[band][field].GetValue();
}

bool FiveBandEqualiser::Advance(float elapsedSeconds) {
    bool moved = false;
    for (auto& band : fields_) {
        moved = AdvanceFades(band, elapsedSeconds) || moved;
    }
    if (moved) {
        Design(sampleRate_);
    }
    return moved;
}

void FiveBandEqualiser::Design(int sampleRate) {
    sampleRate_ = sampleRate;
    const float fs = static_cast<float>(sampleRate);
    for (int b = 0; b < kBandCount; ++b) {
        const float frequency = std::clamp(fields_[b][kFrequency].GetValue(), kEqualiserLowestFrequency, fs * kHighestShareOfRate);
        const float inverseQ = std::clamp(fields_[b][kInverseQ].GetValue(), kSmallestInverseQ, kLargestInverseQ);
        const float gain = std::clamp(fields_[b][kGain].GetValue(), kSmallestGain, kLargestGain);
        const float w0 = frequency * kTwoPi / fs;
        BiquadRecord& record = bands_[b];
        switch (responses_[b]) {
        case Response::kHighPass:
            DesignHighPass(record, w0, inverseQ);
            break;
        case Response::kLowPass:
            DesignLowPass(record, w0, inverseQ);
            break;
        case Response::kPeaking:
            DesignPeaking(record, w0, inverseQ, gain);
            break;
        case Response::kLowShelf:
            DesignLowShelf(record, w0, inverseQ, gain);
            break;
        case Response::kHighShelf:
            DesignHighShelf(record, w0, inverseQ, gain);
            break;
        }
        if (!record.HasFiniteCoefficients()) {
            record.SetPassThrough();
        }
    }
}

void FiveBandEqualiser::ProcessFrame(float* frame, bool flushFirstInput) {
    for (int b = 0; b < kBandCount; ++b) {
        ProcessBiquadFrame(frame, frame, bands_[b], b > 0 || flushFirstInput, false);
    }
}

}  // namespace TAVO::Sd::Driver
