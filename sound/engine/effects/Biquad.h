// Second-order IIR sections on eight lanes: the coefficient designs of the
// filter responses and one step of the difference equation. Shared by the
// filter and the effects built on it.
#pragma once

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
    // Clears state magnitudes too small to survive (once a block).
    void FlushState();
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

// One eight-lane step; in and out may be the same frame. The flush flags
// clear magnitudes too small to survive by adding and subtracting 1.
void ProcessBiquadFrame(const float* in, float* out, BiquadRecord& record, bool flushInput, bool flushOutput);

// Flushes a value too small to matter to zero: (x + 1) - 1 in single precision.
inline float FlushTiny(float x) {
    // Without fast-math the compiler keeps both operations.
    return (x + 1.0f) - 1.0f;
}

}  // namespace TAVO::Sd::Driver
