/*
 * Produces an oscillator's output from a phase counted in cycles. Advance moves the depth, the
 * period and then the phase, while GetValue reads the shape at that phase and scales it by the
 * depth. Until Set supplies a nonzero waveform and a positive period, Advance changes nothing and
 * GetValue gives 0.
 */
#include "sound/engine/objects/TrackLFO.h"

#include "sound/mixer/effects/FastTrig.h"
#include "sound/engine/support/Random.h"

#include <cmath>

namespace TAVO::Sd::Driver {

TrackLFO::TrackLFO() {
    depth_.Reset(0.0f);
    period_.Reset(0.0f);
}

bool TrackLFO::IsRunning() const {
    return waveform_ != 0 && period_.GetValue() > 0.0f;
}

// The phase is left alone, so a new setting carries on from the point the cycle had reached.
void TrackLFO::Set(int waveform, float period, float depth) {
    waveform_ = waveform;
    period_.Reset(period);
    depth_.Reset(depth);
}

void TrackLFO::Advance(float dt) {
    if (!IsRunning()) {
        return;
    }
    depth_.Advance(dt);
    period_.Advance(dt);
    // Read again because the step above may have moved the period to 0, and the division below
    // needs it positive.
    const float period = period_.GetValue();
    if (!(period > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    phase_ += dt / period;
    if (!std::isfinite(phase_)) {
        phase_ = 0.0f;
    } else if (phase_ >= 1.0f) {
        // Keeps the fraction, however many cycles the step spans: phase 0.75 with dt 3 and period
        // 2 gives 2.25, then 0.25.
        phase_ -= std::floor(phase_);
    }
}

float TrackLFO::GetValue() const {
    if (!IsRunning()) {
        return 0.0f;
    }
    const float value = Shape(waveform_, phase_) * depth_.GetValue();
    return std::isfinite(value) ? value : 0.0f;
}

float TrackLFO::Shape(int waveform, float p) {
    switch (waveform) {
    case 1:
        return std::sin(kTwoPi * p);
    case 2:
        return p < 0.5f ? 1.0f : -1.0f;
    case 3:
        if (p < 0.25f) {
            return 4.0f * p;
        }
        return p < 0.75f ? 1.0f - 4.0f * (p - 0.25f) : 4.0f * (p - 0.75f) - 1.0f;
    case 4:
        return p < 0.5f ? 2.0f * p : 2.0f * p - 2.0f;
    case 5:
        return Random::Engine().NextUnit();
    case 6:
        // Cases 6 to 9 are cases 1 to 4 with the sign reversed.
        return -std::sin(kTwoPi * p);
    case 7:
        return p < 0.5f ? -1.0f : 1.0f;
    case 8:
        if (p < 0.25f) {
            return -4.0f * p;
        }
        return p < 0.75f ? 4.0f * (p - 0.25f) - 1.0f : 1.0f - 4.0f * (p - 0.75f);
    case 9:
        return p < 0.5f ? -2.0f * p : 2.0f - 2.0f * p;
    default:
        return 0.0f;
    }
}

}  // namespace TAVO::Sd::Driver
