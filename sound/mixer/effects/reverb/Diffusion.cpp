#include "sound/mixer/effects/reverb/Diffusion.h"

#include "sound/mixer/effects/EffectFades.h"

#include <algorithm>
#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

// Each stage's all-pass gain per unit of amount: the first stage diffuses
// most, the long last one least, so the tail does not ring.
constexpr float kStageGainPerAmount[3] = {0.997f, 0.977f, 0.907f};
// The amount is kept within +-1 when the gains are made, so that every
// all-pass gain stays below 1 and the filter stays stable.
constexpr float kLargestAmount = 1.0f;

// One all-pass step on the eight lanes of a frame: line[write] takes the
// new state, line[read] holds the state `delay` frames ago.
inline void AllPassStep(float* lanes, float (*line)[8], int write, int read, float g, int channels) {
    const float* delayed = line[read];
    float* stored = line[write];
    for (int c = 0; c < channels; ++c) {
        const float z = delayed[c];
        const float w = lanes[c] - g * z;
        stored[c] = w;
        lanes[c] = g * w + z;
    }
}

}  // namespace

Diffusion::Diffusion() {
    amount_.Reset(0.0f);
    wet_.Reset(0.0f);
    dry_.Reset(1.0f);
    Recalculate();
}

DynamicValue<2>* Diffusion::fadeOf(uint32_t id) {
    switch (id & 0xFFFF) {
    case kParamAmount:
        return &amount_;
    case kParamWetGain:
        return &wet_;
    case kParamDryGain:
        return &dry_;
    default:
        return nullptr;
    }
}

int Diffusion::SetParameter(uint32_t id, float value, float fadeSeconds) {
    DynamicValue<2>* fade = fadeOf(id);
    if (fade == nullptr || !std::isfinite(value)) {
        return 0;
    }
    fade->SetTarget(value, std::isfinite(fadeSeconds) ? fadeSeconds : 0.0f, 0, false);
    return 0;
}

int Diffusion::GetParameter(float* out, uint32_t id) {
    DynamicValue<2>* fade = fadeOf(id);
    if (fade == nullptr) {
        return -1;
    }
    if (out != nullptr) {
        *out = fade->GetValue();
    }
    return 0;
}

int Diffusion::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    if (AdvanceFades({&amount_, &wet_, &dry_}, elapsedSeconds)) {
        Recalculate();
    }
    return 0;
}

int Diffusion::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    SetParameter(kParamAmount, record.F32(0), fadeSeconds);
    SetParameter(kParamWetGain, record.F32(4), fadeSeconds);
    SetParameter(kParamDryGain, record.F32(8), fadeSeconds);
    Recalculate();
    return 0;
}

void Diffusion::Recalculate() {
    const float amount = std::clamp(amount_.GetValue(), -kLargestAmount, kLargestAmount);
    for (int s = 0; s < 3; ++s) {
        gains_[s] = kStageGainPerAmount[s] * amount;
    }
    wetGain_ = LimitGain(wet_.GetValue());
    dryGain_ = LimitGain(dry_.GetValue());
}

void Diffusion::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr) {
        return;
    }
    const int channels = std::clamp(block->channels, 0, 8);
    const float wet = wetGain_;
    const float dry = dryGain_;
    float* frame = block->samples;
    alignas(16) float lanes[8];
    for (int i = 0; i < block->frames; ++i, frame += 8) {
        std::copy(frame, frame + 8, lanes);
        AllPassStep(lanes, line1_, index1_, (index1_ - kStageDelays[0]) & (kShortLineFrames - 1), gains_[0], channels);
        AllPassStep(lanes, line2_, index2_, (index2_ - kStageDelays[1]) & (kLongLineFrames - 1), gains_[1], channels);
        AllPassStep(lanes, line3_, index3_, (index3_ - kStageDelays[2]) & (kLongLineFrames - 1), gains_[2], channels);
        for (int c = 0; c < channels; ++c) {
            frame[c] = lanes[c] * wet + frame[c] * dry;
        }
        index1_ = (index1_ + 1) & (kShortLineFrames - 1);
        index2_ = (index2_ + 1) & (kLongLineFrames - 1);
        index3_ = (index3_ + 1) & (kLongLineFrames - 1);
    }
}

}  // namespace TAVO::Sd::Driver
