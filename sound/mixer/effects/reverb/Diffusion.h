// Three all-pass filters in series on every channel: smears transients
// without colouring the spectrum, mixed with the dry signal. The delays are
// fixed numbers of frames, whatever the sample rate.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class Diffusion final : public Effect {
public:
    static constexpr uint32_t kParamAmount = 0x0A00;
    static constexpr uint32_t kParamWetGain = 0x0A01;
    static constexpr uint32_t kParamDryGain = 0x0A02;
    static constexpr int kShortLineFrames = 1024;
    static constexpr int kLongLineFrames = 2048;
    static constexpr int kStageDelays[3] = {367, 512, 1179};

    Diffusion();

    int GetType() const override { return kTypeDiffusion; }
    // Starts the fade; the filter takes the value at the next Update.
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return false; }
    void Process(const Core::ProcessBlock* block) override;
    void Recalculate();

    float GetStageGain(int stage) const { return gains_[stage]; }

private:
    DynamicValue<2>* fadeOf(uint32_t id);

    DynamicValue<2> amount_;
    DynamicValue<2> wet_;
    DynamicValue<2> dry_;
    float gains_[3] = {};
    float wetGain_ = 0.0f;
    float dryGain_ = 1.0f;
    // Each line holds the eight lanes of a frame side by side.
    alignas(16) float line1_[kShortLineFrames][8] = {};
    alignas(16) float line2_[kLongLineFrames][8] = {};
    alignas(16) float line3_[kLongLineFrames][8] = {};
    int32_t index1_ = 0;
    int32_t index2_ = 0;
    int32_t index3_ = 0;
};

}  // namespace TAVO::Sd::Driver
