// Second-order IIR sections on eight lanes: the coefficient designs of the
// filter responses and one step of the difference equation. Shared by the
// filter and the effects built on it.
#pragma once

#include "sound/mixer/effects/Lane8.h"

namespace TAVO::Sd::Driver {

constexpr int kBiquadLanes = 8;

// Coefficients already divided by a0, then the per-lane states.
struct alignas(16) BiquadRecord {
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    alignas(16) float x1[kBiquadLanes] = {};
    alignas(16) float x2[kBiquadLanes] = {};
    alignas(16) float y1[kBiquadLanes] = {};
    alignas(16) float y2[kBiquadLanes] = {};

    struct Coefficients {
        float a1, a2, b0, b1, b2;
    };

    void SetPassThrough();
    void ClearState();
    Coefficients GetCoefficients() const { return {a1, a2, b0, b1, b2}; }
    void SetCoefficients(const Coefficients& c);
    bool HasFiniteCoefficients() const;
};

// w0 is the centre or corner in radians per sample; inverseQ is 1/Q; gain
// is a linear amplitude. The state is left alone.
void DesignLowPass(BiquadRecord& record, float w0, float inverseQ);
void DesignHighPass(BiquadRecord& record, float w0, float inverseQ);
void DesignBandPass(BiquadRecord& record, float w0, float inverseQ);
void DesignNotch(BiquadRecord& record, float w0, float inverseQ);
void DesignAllPass(BiquadRecord& record, float w0, float inverseQ);
void DesignLowShelf(BiquadRecord& record, float w0, float inverseQ, float gain);
void DesignHighShelf(BiquadRecord& record, float w0, float inverseQ, float gain);
void DesignPeaking(BiquadRecord& record, float w0, float inverseQ, float gain);

// Flushes a value too small to matter to zero: (x + 1) - 1 in single precision.
inline float FlushTiny(float x) {
    // Without fast-math the compiler keeps both operations.
    return (x + 1.0f) - 1.0f;
}

// One eight-lane step; in and out may be the same frame. The flush flags
// clear magnitudes too small to survive by adding and subtracting 1. Inline
// and on whole frames of lanes (Lane8, or Lane8Plain for the plain path):
// each lane gives what one scalar step would.
template <class Lanes>
inline void ProcessBiquadFrameOn(const float* in, float* out, BiquadRecord& r, bool flushInput, bool flushOutput) {
    const Lanes x = Lanes::Load(in);
    const Lanes x1 = Lanes::Load(r.x1);
    const Lanes y1 = Lanes::Load(r.y1);
    Lanes y = r.b0 * x + r.b1 * x1 + r.b2 * Lanes::Load(r.x2) - r.a1 * y1 - r.a2 * Lanes::Load(r.y2);
    if (flushOutput) {
        y = FlushTiny(y);
    }
    x1.Store(r.x2);
    (flushInput ? FlushTiny(x) : x).Store(r.x1);
    y1.Store(r.y2);
    y.Store(r.y1);
    y.Store(out);
}

inline void ProcessBiquadFrame(const float* in, float* out, BiquadRecord& r, bool flushInput, bool flushOutput) {
    ProcessBiquadFrameOn<Lane8>(in, out, r, flushInput, flushOutput);
}

// The same step over a run of frames in place (the input flushed when
// asked): the state stays in registers for the whole run.
template <class Lanes>
inline void ProcessBiquadFramesOn(float* frames, int count, BiquadRecord& r, bool flushInput) {
    Lanes x1 = Lanes::Load(r.x1);
    Lanes x2 = Lanes::Load(r.x2);
    Lanes y1 = Lanes::Load(r.y1);
    Lanes y2 = Lanes::Load(r.y2);
    // The coefficients in locals: the frames are written through pointers
    // that may alias the record, which would have them read again per frame.
    const float b0 = r.b0;
    const float b1 = r.b1;
    const float b2 = r.b2;
    const float a1 = r.a1;
    const float a2 = r.a2;
    for (int n = 0; n < count; ++n, frames += kBiquadLanes) {
        const Lanes x = Lanes::Load(frames);
        const Lanes y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = flushInput ? FlushTiny(x) : x;
        y2 = y1;
        y1 = y;
        y.Store(frames);
    }
    x1.Store(r.x1);
    x2.Store(r.x2);
    y1.Store(r.y1);
    y2.Store(r.y2);
}

inline void ProcessBiquadFrames(float* frames, int count, BiquadRecord& r, bool flushInput = false) {
    ProcessBiquadFramesOn<Lane8>(frames, count, r, flushInput);
}

}  // namespace TAVO::Sd::Driver
