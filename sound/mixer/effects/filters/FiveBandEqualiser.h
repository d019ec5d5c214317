// Five biquad bands in series on eight lanes, each with a faded frequency,
// inverse Q and linear gain: the tone control of the reverbs' wet paths.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/filters/Biquad.h"

namespace TAVO::Sd::Driver {

class FiveBandEqualiser {
public:
    enum class Response { kHighPass, kLowPass, kPeaking, kLowShelf, kHighShelf };
    enum Field { kFrequency = 0, kInverseQ = 1, kGain = 2 };
    static constexpr int kBandCount = 5;
    static constexpr int kFieldCount = 3;

    // The responses of bands 1 to 5; every band starts at its default
    // frequency, inverse Q 1.414 and gain 1.
    explicit FiveBandEqualiser(const Response (&responses)[kBandCount]);

    // Starts a fade of one field of a band (curve 0); a non-finite value is
    // refused. The filter takes it at the next Advance or Design.
    void SetField(int band, int field, float value, float fadeSeconds);
    float GetField(int band, int field) const;
    // Advances the fades of every band that has one running; true (after
    // designing all bands again) when any band moved.
    bool Advance(float elapsedSeconds);
    // Designs the five bands from the current values at the given rate.
    void Design(int sampleRate);
    // Runs one eight-lane frame through bands 1 to 5 in place; band 1
    // flushes its input only when asked, the others always do.
    void ProcessFrame(float* frame, bool flushFirstInput);
    // The same for a run of frames in place, band after band.
    void ProcessFrames(float* frames, int count, bool flushFirstInput) {
        ProcessFramesOn<Lane8>(frames, count, flushFirstInput);
    }
    // The same on the lanes given (Lane8, or Lane8Plain for the plain path).
    template <class Lanes>
    void ProcessFramesOn(float* frames, int count, bool flushFirstInput) {
        for (int b = 0; b < kBandCount; ++b) {
            ProcessBiquadFramesOn<Lanes>(frames, count, bands_[b], b > 0 || flushFirstInput);
        }
    }

    const BiquadRecord& GetBand(int band) const { return bands_[band]; }

private:
    Response responses_[kBandCount];
    DynamicValue<2> fields_[kBandCount][kFieldCount];
    BiquadRecord bands_[kBandCount];
    int sampleRate_ = 48000;
};

}  // namespace TAVO::Sd::Driver
