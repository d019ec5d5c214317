/*
 * A corner angle and a 1/Q become the five coefficients of a second-order section. The design
 * functions take sine, cosine and alpha from angleOf, form numerator and denominator for their
 * response and hand them to storeScaled, which divides by a0; the all-pass writes its coefficients
 * itself. Redesigning keeps the sample history, so a caller that wants a fresh start must call
 * ClearState.
 */
#include "sound/mixer/effects/filters/Biquad.h"

#include "sound/mixer/effects/FastTrig.h"

#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

// The radius of complex poles is the square root of a2, so the scale pulls them inwards: at alpha
// 0, a2 / a0 is 1 and is stored as 0.9999.
constexpr float kDesignScale = 0.9999f;

// Stores b0..b2, a1, a2 divided by a0 and scaled slightly below one.
void storeScaled(BiquadRecord& r, float b0, float b1, float b2, float a0, float a1, float a2) {
    r.b0 = b0 / a0 * kDesignScale;
    r.b1 = b1 / a0 * kDesignScale;
    r.b2 = b2 / a0 * kDesignScale;
    r.a1 = a1 / a0 * kDesignScale;
    r.a2 = a2 / a0 * kDesignScale;
}

struct Angle {
    float s;
    float c;
    float alpha;
};

Angle angleOf(float w0, float inverseQ) {
    const float s = FastSin(w0);
    return {s, FastCos(w0), s * 0.5f * inverseQ};
}

}  // namespace

void BiquadRecord::SetPassThrough() {
    a1 = a2 = b1 = b2 = 0.0f;
    b0 = 1.0f;
}

void BiquadRecord::SetCoefficients(const Coefficients& c) {
    a1 = c.a1;
    a2 = c.a2;
    b0 = c.b0;
    b1 = c.b1;
    b2 = c.b2;
}

bool BiquadRecord::HasFiniteCoefficients() const {
    return std::isfinite(a1) && std::isfinite(a2) && std::isfinite(b0) && std::isfinite(b1) && std::isfinite(b2);
}

void BiquadRecord::ClearState() {
    for (int l = 0; l < kBiquadLanes; ++l) {
        x1[l] = x2[l] = y1[l] = y2[l] = 0.0f;
    }
}

void DesignLowPass(BiquadRecord& record, float w0, float inverseQ) {
    const Angle a = angleOf(w0, inverseQ);
    const float b = (1.0f - a.c) / 2.0f;
    storeScaled(record, b, 1.0f - a.c, b, 1.0f + a.alpha, -2.0f * a.c, 1.0f - a.alpha);
}

void DesignHighPass(BiquadRecord& record, float w0, float inverseQ) {
    const Angle a = angleOf(w0, inverseQ);
    const float b = (1.0f + a.c) / 2.0f;
    storeScaled(record, b, -(1.0f + a.c), b, 1.0f + a.alpha, -2.0f * a.c, 1.0f - a.alpha);
}

void DesignBandPass(BiquadRecord& record, float w0, float inverseQ) {
    const Angle a = angleOf(w0, inverseQ);
    storeScaled(record, a.alpha, 0.0f, -a.alpha, 1.0f + a.alpha, -2.0f * a.c, 1.0f - a.alpha);
}

void DesignNotch(BiquadRecord& record, float w0, float inverseQ) {
    const Angle a = angleOf(w0, inverseQ);
    storeScaled(record, 1.0f, -2.0f * a.c, 1.0f, 1.0f + a.alpha, -2.0f * a.c, 1.0f - a.alpha);
}

// The numerator b0, b1, b2 mirrors a2, a1, 1, which keeps the magnitude equal at all frequencies.
// The scale in storeScaled would break that match.
void DesignAllPass(BiquadRecord& record, float w0, float inverseQ) {
    const Angle a = angleOf(w0, inverseQ);
    const float a0 = 1.0f + a.alpha;
    record.b0 = record.a2 = (1.0f - a.alpha) / a0;
    record.b1 = record.a1 = -2.0f * a.c / a0;
    record.b2 = 1.0f;
}

// At gain 1 numerator and denominator are equal, so the shelf is flat apart from the final scale.
// A negative gain makes the square root NaN, which HasFiniteCoefficients detects.
void DesignLowShelf(BiquadRecord& record, float w0, float inverseQ, float gain) {
    const Angle a = angleOf(w0, inverseQ);
    const float A = gain;
    const float k = 2.0f * std::sqrt(A) * a.alpha;
    storeScaled(record, A * ((A + 1.0f) - (A - 1.0f) * a.c + k), 2.0f * A * ((A - 1.0f) - (A + 1.0f) * a.c),
                A * ((A + 1.0f) - (A - 1.0f) * a.c - k), (A + 1.0f) + (A - 1.0f) * a.c + k,
                -2.0f * ((A - 1.0f) + (A + 1.0f) * a.c), (A + 1.0f) + (A - 1.0f) * a.c - k);
}

void DesignHighShelf(BiquadRecord& record, float w0, float inverseQ, float gain) {
    const Angle a = angleOf(w0, inverseQ);
    const float A = gain;
    const float k = 2.0f * std::sqrt(A) * a.alpha;
    storeScaled(record, A * ((A + 1.0f) + (A - 1.0f) * a.c + k), -2.0f * A * ((A - 1.0f) + (A + 1.0f) * a.c),
                A * ((A + 1.0f) + (A - 1.0f) * a.c - k), (A + 1.0f) - (A - 1.0f) * a.c + k,
                2.0f * ((A - 1.0f) - (A + 1.0f) * a.c), (A + 1.0f) - (A - 1.0f) * a.c - k);
}

// A gain of 0 divides alpha by zero and leaves a2 non-finite.
void DesignPeaking(BiquadRecord& record, float w0, float inverseQ, float gain) {
    const Angle a = angleOf(w0, inverseQ);
    const float A = gain;
    storeScaled(record, 1.0f + a.alpha * A, -2.0f * a.c, 1.0f - a.alpha * A, 1.0f + a.alpha / A, -2.0f * a.c,
                1.0f - a.alpha / A);
}

}  // namespace TAVO::Sd::Driver
