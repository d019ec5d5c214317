/*
 * Eight lanes run through one biquad whose coefficients are redesigned as its settings move.
 * SetParameter starts fades on frequency, 1/Q and gain; Update advances them and calls
 * Recalculate, and Process applies the resulting coefficients to the block. A faded change of
 * response spans several steps: ChangeType marks it pending and, where the old response has a
 * neutral setting, fades towards that, then an Update with no relevant fade running calls
 * FadeInPendingType. While pending_ is set, new settings go to the pending fields, so the fade-out
 * keeps its own targets.
 */
#include "sound/mixer/effects/filters/Filter.h"

#include "sound/mixer/Core.h"
#include "sound/mixer/effects/FastTrig.h"

#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

constexpr int kCurveLinear = 0;
constexpr int kCurveExponentialRise = 4;
constexpr int kCurveExponentialFall = 5;
constexpr float kLowestFrequency = 1.0f;

}  // namespace

Filter::Filter() {
    frequency_.Reset(2000.0f);
    inverseQ_.Reset(kNeutralInverseQ);
    gain_.Reset(1.0f);
    biquad_.SetPassThrough();
}

float Filter::SampleRate() const {
    return static_cast<float>(Core::GetSampleRate());
}

int Filter::SetParameter(uint32_t id, float value, float fadeSeconds) {
    id &= 0xFFFF;
    if (!std::isfinite(value) || !std::isfinite(fadeSeconds)) {
        return -1;  // a non-finite value would poison the filter state for good
    }
    switch (id) {
    case kParamFrequency:
        if (pending_ != 0) {
            pendingFrequency_ = value;
        } else {
            // The curve follows the direction from the present value: 2000 to 500 takes the
            // falling one, 500 to 2000 the rising one.
            const int curve = frequency_.GetValue() > value ? kCurveExponentialFall : kCurveExponentialRise;
            frequency_.SetTarget(value, fadeSeconds, curve, false);
        }
        break;
    case kParamQ: {
        // Q is kept as its inverse, so 0.5 is stored as 2. A Q of 0 is stored as 1, which avoids
        // the division by zero and reads back as 1.
        const float inverse = value == 0.0f ? 1.0f : 1.0f / value;
        if (pending_ != 0) {
            pendingInverseQ_ = inverse;
        } else {
            inverseQ_.SetTarget(inverse, fadeSeconds, kCurveLinear, false);
        }
        break;
    }
    case kParamGain:
        if (pending_ != 0) {
            pendingGain_ = value;
        } else {
            gain_.SetTarget(value, fadeSeconds, kCurveLinear, false);
        }
        break;
    case kParamType:
        ChangeType(TruncateParameter(value), fadeSeconds);
        break;
    default:
        return 0;
    }
    if (fadeSeconds == 0.0f) {
        Recalculate();
    }
    return 0;
}

void Filter::ChangeType(int type, float fadeSeconds) {
    if (type == currentType_) {
        return;
    }
    if (!(fadeSeconds > 0.0f)) {
        currentType_ = type;
        // History left by the old response would otherwise feed the new coefficients.
        biquad_.ClearState();
        Recalculate();
        return;
    }
    pendingType_ = type;
    if (currentType_ == kPassThrough) {
        pending_ = 1;
        pendingFadeSeconds_ = fadeSeconds;
        return;
    }
    // A change between two responses splits the time: 1 second gives 0.5 out and 0.5 in.
    // Pass-through needs no fade-in, so the fade-out gets all of it.
    pendingFadeSeconds_ = type != kPassThrough ? fadeSeconds / 2.0f : fadeSeconds;
    // Only the first change saves the targets. A second one during the fade-out would find the
    // neutral values set below and lose the settings asked for.
    if (pending_ == 0) {
        pendingFrequency_ = frequency_.target;
        pendingInverseQ_ = inverseQ_.target;
        pendingGain_ = gain_.target;
    }
    pending_ = 1;
    switch (currentType_) {
    case kLowPass:
        // Half the sample rate makes w0 equal to pi, where a low-pass lets nearly the whole band
        // through.
        frequency_.SetTarget(SampleRate() / 2.0f, pendingFadeSeconds_, kCurveExponentialRise, false);
        inverseQ_.SetTarget(kNeutralInverseQ, pendingFadeSeconds_, kCurveLinear, false);
        break;
    case kHighPass:
        frequency_.SetTarget(kLowestFrequency, pendingFadeSeconds_, kCurveExponentialFall, false);
        inverseQ_.SetTarget(kNeutralInverseQ, pendingFadeSeconds_, kCurveLinear, false);
        break;
    case kLowShelf:
    case kHighShelf:
    case kPeaking:
        gain_.SetTarget(1.0f, pendingFadeSeconds_, kCurveLinear, false);
        break;
    case kBandPass:
    case kNotch:
    case kAllPass:
        // These three have no neutral setting here to fade towards, so the time is not halved.
        pendingFadeSeconds_ = fadeSeconds;
        break;
    default:
        break;
    }
}

int Filter::GetParameter(float* out, uint32_t id) {
    float value;
    switch (id & 0xFFFF) {
    case kParamFrequency:
        // The value in force is reported, so during a fade-out this shows the moving frequency,
        // not the one waiting in pendingFrequency_.
        value = frequency_.GetValue();
        break;
    case kParamQ:
        value = 1.0f / inverseQ_.GetValue();
        break;
    case kParamGain:
        value = gain_.GetValue();
        break;
    case kParamType:
        value = static_cast<float>(currentType_);
        break;
    default:
        return -1;
    }
    if (out != nullptr) {
        *out = value;
    }
    return 0;
}

int Filter::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    // The flags are read before Advance so that the step that ends a fade still gets its
    // Recalculate. A pending switch then waits for a later Update.
    const bool frequencyRan = frequency_.active != 0;
    const bool inverseQRan = inverseQ_.active != 0;
    const bool gainRan = gain_.active != 0;
    frequency_.Advance(elapsedSeconds);
    inverseQ_.Advance(elapsedSeconds);
    gain_.Advance(elapsedSeconds);
    if (frequencyRan || inverseQRan) {
        Recalculate();
        return 0;
    }
    // Gain shapes only these responses; in the others its fade neither redesigns the filter nor
    // holds back a pending switch.
    if (gainRan && (currentType_ == kLowShelf || currentType_ == kHighShelf || currentType_ == kPeaking)) {
        Recalculate();
        return 0;
    }
    if (pending_ != 0) {
        FadeInPendingType();
    }
    return 0;
}

void Filter::FadeInPendingType() {
    currentType_ = pendingType_;
    pending_ = 0;
    const float fade = pendingFadeSeconds_;
    switch (currentType_) {
    case kLowPass:
        frequency_.Reset(SampleRate() / 2.0f);
        inverseQ_.Reset(kNeutralInverseQ);
        frequency_.SetTarget(pendingFrequency_, fade, kCurveExponentialFall, false);
        inverseQ_.SetTarget(pendingInverseQ_, fade, kCurveLinear, false);
        break;
    case kHighPass:
        frequency_.Reset(kLowestFrequency);
        inverseQ_.Reset(kNeutralInverseQ);
        frequency_.SetTarget(pendingFrequency_, fade, kCurveExponentialRise, false);
        inverseQ_.SetTarget(pendingInverseQ_, fade, kCurveLinear, false);
        break;
    case kLowShelf:
    case kHighShelf:
    case kPeaking:
        // At gain 1 these responses are flat, so frequency and Q can jump to their new values and
        // gain alone fades in.
        frequency_.Reset(pendingFrequency_);
        inverseQ_.Reset(pendingInverseQ_);
        gain_.Reset(1.0f);
        gain_.SetTarget(pendingGain_, fade, kCurveLinear, false);
        break;
    default:
        break;
    }
    biquad_.ClearState();
    Recalculate();
}

int Filter::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    // The type goes first: a faded change sets pending_, and the three values after it then land
    // in the pending fields instead of disturbing the fade-out.
    SetParameter(kParamType, static_cast<float>(record.I32(0)), fadeSeconds);
    SetParameter(kParamFrequency, record.F32(4), fadeSeconds);
    SetParameter(kParamQ, record.F32(8), fadeSeconds);
    SetParameter(kParamGain, record.F32(12), fadeSeconds);
    Recalculate();
    // No time passes here, but a change from pass-through can switch at once when no frequency or
    // Q fade is running.
    Update(0.0f);
    return 0;
}

void Filter::Recalculate() {
    const float w0 = frequency_.GetValue() * kTwoPi / SampleRate();
    const float iq = inverseQ_.GetValue();
    const float A = gain_.GetValue();
    // Saved first because the designs overwrite the record in place; a peaking gain of 0, for one,
    // yields NaN.
    const BiquadRecord::Coefficients before = biquad_.GetCoefficients();
    switch (currentType_) {
    case kPassThrough:
        biquad_.SetPassThrough();
        break;
    case kLowPass:
        DesignLowPass(biquad_, w0, iq);
        break;
    case kHighPass:
        DesignHighPass(biquad_, w0, iq);
        break;
    case kBandPass:
        DesignBandPass(biquad_, w0, iq);
        break;
    case kNotch:
        DesignNotch(biquad_, w0, iq);
        break;
    case kLowShelf:
        DesignLowShelf(biquad_, w0, iq, A);
        break;
    case kHighShelf:
        DesignHighShelf(biquad_, w0, iq, A);
        break;
    case kPeaking:
        DesignPeaking(biquad_, w0, iq, A);
        break;
    case kAllPass:
        DesignAllPass(biquad_, w0, iq);
        break;
    default:
        break;  // an unknown response keeps the coefficients in force
    }
    if (!biquad_.HasFiniteCoefficients()) {
        biquad_.SetCoefficients(before);  // a gain or Q that has no response keeps the last one
    }
}

void Filter::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr) {
        return;
    }
    ProcessBiquadFrames(block->samples, block->frames, biquad_);
}

}  // namespace TAVO::Sd::Driver
