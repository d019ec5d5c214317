/*
 * Adds a delayed copy of the signal to itself, with the delay swept by a sine. Parameters live in
 * fades; Recalculate turns their current values into a delay in frames, a sweep depth, a phase
 * step and two gains, and Process works from those alone. The delay line, its write index and the
 * phase carry over between blocks, so the sweep continues across block borders.
 */
#include "sound/mixer/effects/Flanger.h"

#include "sound/mixer/Core.h"
#include "sound/mixer/effects/FastTrig.h"

#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

// The oscillator's wrap: deliberately not a full turn.
constexpr float kPhaseWrap = 5.1415925f;
// Read offsets beyond this are out of any sensible sweep; they are kept
// finite so that the conversion to an index stays defined.
constexpr float kLargestOffset = 1.0e6f;

}  // namespace

Flanger::Flanger() {
    delay_.Reset(0.0f);
    depth_.Reset(0.0f);
    rate_.Reset(0.0f);
    dry_.Reset(1.0f);
    wet_.Reset(0.0f);
}

DynamicValue<2>* Flanger::fadeOf(uint32_t id) {
    switch (id & 0xFFFF) {
    case kParamDelay:
        return &delay_;
    case kParamDepth:
        return &depth_;
    case kParamRate:
        return &rate_;
    case kParamDryGain:
        return &dry_;
    case kParamWetGain:
        return &wet_;
    default:
        return nullptr;
    }
}

int Flanger::SetParameter(uint32_t id, float value, float fadeSeconds) {
    DynamicValue<2>* fade = fadeOf(id);
    if (fade == nullptr || !std::isfinite(value) || !std::isfinite(fadeSeconds)) {
        return 0;
    }
    if ((id & 0xFFFF) == kParamDelay) {
        // The fade holds frames, so 5 ms at 48000 Hz is stored as 240, and GetParameter returns
        // 240 rather than 5.
        value = value * static_cast<float>(Core::GetSampleRate()) * 0.001f;
    }
    fade->SetTarget(value, fadeSeconds, 0, false);
    // Without a fade the derived values are refreshed at once; with one they follow as Update
    // advances it.
    if (fadeSeconds == 0.0f) {
        Recalculate();
    }
    return 0;
}

int Flanger::GetParameter(float* out, uint32_t id) {
    DynamicValue<2>* fade = fadeOf(id);
    if (fade == nullptr) {
        return -1;
    }
    if (out != nullptr) {
        *out = fade->GetValue();
    }
    return 0;
}

int Flanger::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    bool moved = false;
    for (DynamicValue<2>* fade : {&delay_, &depth_, &rate_, &dry_, &wet_}) {
        if (fade->active != 0) {
            fade->Advance(elapsedSeconds);
            moved = true;
        }
    }
    if (moved) {
        Recalculate();
    }
    return 0;
}

int Flanger::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float /*fadeSeconds*/) {
    if (record.IsNull()) {
        return -1;
    }
    Recalculate();
    return 0;
}

void Flanger::Recalculate() {
    const float delay = delay_.GetValue();
    int frames = kLongestDelay;
    // Only values that truncate to 0 through 1023 reach the cast: 240.9 becomes 240 and -0.5
    // becomes 0. Everything else, NaN included, takes the longest delay.
    if (delay > -1.0f && delay < static_cast<float>(kLongestDelay + 1)) {
        frames = static_cast<int>(delay);
    }
    delayFrames_ = frames;
    // Depth is a fraction of the truncated delay: 240 frames at depth 0.5 swing the read position
    // by up to 120 frames either way.
    sweepDepth_ = static_cast<float>(frames) * depth_.GetValue();
    phaseIncrement_ = rate_.GetValue() * kTwoPi / static_cast<float>(Core::GetSampleRate());
    dryGain_ = dry_.GetValue();
    wetGain_ = wet_.GetValue();
}

void Flanger::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr) {
        return;
    }
    const float dry = dryGain_;
    const float wet = wetGain_;
    const float sweep = sweepDepth_;
    const int delay = delayFrames_;
    float* frame = block->samples;
    for (int i = 0; i < block->frames; ++i, frame += 8) {
        const float s = FastSin(phase_);
        float offset = s * sweep + static_cast<float>(writeIndex_ - delay);
        if (!(std::fabs(offset) < kLargestOffset)) {
            offset = 0.0f;
        }
        // Any depth reads inside the line: the index wraps as often as needed.
        int j = static_cast<int>(offset) % kLineFrames;
        // The remainder keeps the sign of the offset. Write index 100 with a delay of 240 and no
        // sweep gives -140, which becomes slot 1908.
        if (j < 0) {
            j += kLineFrames;
        }
        // The input is stored before the line is read, so a delay of 0 finds the current frame,
        // and before the mix overwrites it, so no output feeds back into the line.
        float* written = line_[writeIndex_];
        for (int l = 0; l < 8; ++l) {
            written[l] = frame[l];
        }
        const float* delayed = line_[j];
        for (int l = 0; l < 8; ++l) {
            frame[l] = frame[l] * dry + delayed[l] * wet;
        }
        phase_ += phaseIncrement_;
        if (phase_ > kPi) {
            // The phase drops from just above pi to about -2, so with a positive rate the sine
            // steps from about 0 to -0.91 here.
            phase_ -= kPhaseWrap;
        }
        // The mask replaces a remainder only because kLineFrames is a power of two: 2047 + 1 wraps
        // to 0.
        writeIndex_ = (writeIndex_ + 1) & (kLineFrames - 1);
    }
}

}  // namespace TAVO::Sd::Driver
