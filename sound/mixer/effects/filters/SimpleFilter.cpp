/*
 * Smooths eight interleaved lanes with a one-pole recursion, y = b * x + a * y, whose two
 * coefficients come from a type and a fadeable frequency. Parameter changes and running fades end
 * in Recalculate, which turns them into the pair that Process reads. The frequency limits and
 * sample period are shared by all instances and refreshed from the mixer's rate on construction.
 */
#include "sound/mixer/effects/filters/SimpleFilter.h"

#include "sound/mixer/effects/FastTrig.h"
#include "sound/mixer/effects/filters/Biquad.h"
#include "sound/mixer/effects/Lane8.h"
#include "sound/mixer/Core.h"

#include <atomic>
#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

// Shared by every simple filter; set again by each constructor from the
// mixer's rate. Atomic because voices are made while the mix runs.
std::atomic<float> gSamplePeriod{1.0f / 48000.0f};
std::atomic<float> gHighest{24000.0f};
std::atomic<float> gLowest{10.0f};
std::atomic<float> gExponent{-3.3802112f};

void setRateValues() {
    const float fs = static_cast<float>(Core::GetSampleRate());
    const float highest = fs / 2.0f;
    // The ratio is 1/2400, so a 48000 Hz rate gives a range of 10 to 24000 Hz and an exponent of
    // about -3.38.
    const float lowest = highest * 0.00041666667f;
    gSamplePeriod.store(1.0f / fs);
    gHighest.store(highest);
    gLowest.store(lowest);
    gExponent.store(-std::log10(highest / lowest));
}

}  // namespace

SimpleFilter::SimpleFilter() {
    setRateValues();
    // No Recalculate is needed here: type 0 passes the input through, which the initial
    // coefficients 0 and 1 already do.
    frequency_.Reset(2000.0f);
}

float SimpleFilter::GetLowestFrequency() {
    return gLowest.load();
}

float SimpleFilter::GetHighestFrequency() {
    return gHighest.load();
}

float SimpleFilter::NormalizedToFrequency(float x) {
    // At x = 1 the power is 1, giving the highest frequency; x = 0 gives the lowest, and 0.5 their
    // geometric mean, about 490 Hz at 48000 Hz.
    return gHighest.load() * std::pow(10.0f, (1.0f - x) * gExponent.load());
}

int SimpleFilter::SetParameter(uint32_t id, float value, float fadeSeconds) {
    switch (id & 0xFFFF) {
    case kParamFrequency: {
        const float highest = gHighest.load();
        const float lowest = gLowest.load();
        if (value > highest) {
            value = highest;
        } else if (!(value >= lowest)) {
            value = lowest;  // NaN included
        }
        if (!std::isfinite(fadeSeconds)) {
            fadeSeconds = 0.0f;
        }
        frequency_.SetTarget(value, fadeSeconds, 0, false);
        // With a fade, the coefficients follow in Update instead.
        if (fadeSeconds == 0.0f) {
            Recalculate();
        }
        return 0;
    }
    case kParamType:
        type_ = TruncateParameter(value);
        Recalculate();
        return 0;
    default:
        return 0;
    }
}

int SimpleFilter::GetParameter(float* out, uint32_t id) {
    float value;
    switch (id & 0xFFFF) {
    case kParamFrequency:
        value = frequency_.GetValue();
        break;
    case kParamType:
        value = static_cast<float>(type_);
        break;
    default:
        return -1;
    }
    if (out != nullptr) {
        *out = value;
    }
    return 0;
}

int SimpleFilter::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    // Tested before advancing, so the step that finishes a fade still reaches the coefficients.
    if (frequency_.active != 0) {
        frequency_.Advance(elapsedSeconds);
        Recalculate();
    }
    return 0;
}

int SimpleFilter::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    SetParameter(kParamType, static_cast<float>(record.I32(0)), fadeSeconds);
    SetParameter(kParamFrequency, record.F32(4), fadeSeconds);
    // Picks up the state after both fields are set, even when the frequency is fading.
    Recalculate();
    return 0;
}

void SimpleFilter::Recalculate() {
    // Radians per frame: 2000 Hz at 48000 Hz gives about 0.262, so type 1 gets a pole near 0.77
    // and an input gain near 0.23.
    const float w = frequency_.GetValue() * kTwoPi * gSamplePeriod.load();
    switch (type_) {
    case 0:
        a_ = 0.0f;
        b_ = 1.0f;
        break;
    case 1:
        a_ = std::exp(-w);
        // The two coefficients sum to 1, so a constant input settles at its own level.
        b_ = 1.0f - a_;
        break;
    case 2:
        // Runs the opposite way to type 1: the pole grows with the frequency.
        a_ = std::exp(w - kPi);
        b_ = 1.0f - a_;
        break;
    // An unknown type keeps the previous coefficients.
    default:
        break;
    }
}

void SimpleFilter::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr) {
        return;
    }
    const float a = a_;
    const float b = b_;
    // The state stays in registers for the block, eight lanes at a time.
    Lane8 y = Lane8::Load(y1_);
    float* frame = block->samples;
    for (int i = 0; i < block->frames; ++i, frame += 8) {
        y = b * Lane8::Load(frame) + a * y;
        y.Store(frame);
    }
    // Once a block, so that a decaying state never lingers as denormals.
    FlushTiny(y).Store(y1_);
}

}  // namespace TAVO::Sd::Driver
