// One low-frequency oscillator of a track: a waveform over a phase 0..1,
// scaled by a depth, with the phase advancing by elapsed / period.
#pragma once

#include "sound/engine/objects/DynamicValue.h"

namespace TAVO::Sd::Driver {

class TrackLFO {
public:
    TrackLFO();

    // Waveform 0 is off; so is a period that is not above 0 (no phase step
    // could be taken from it).
    bool IsRunning() const;
    void Set(int waveform, float period, float depth);
    void Advance(float dt);
    // w(phase) x depth; 0 while off.
    float GetValue() const;
    float GetPhase() const { return phase_; }
    int GetWaveform() const { return waveform_; }

    // The waveform's shape at phase p (0..1); waveform 5 draws a fresh
    // random value from the engine's generator.
    static float Shape(int waveform, float p);

private:
    float phase_ = 0.0f;
    DynamicValue<0> depth_;
    DynamicValue<0> period_;
    int waveform_ = 0;
};

}  // namespace TAVO::Sd::Driver
