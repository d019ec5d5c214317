// Mixes each frame with a copy of itself from a short delay line whose read
// position a sine oscillator sweeps; all eight lanes alike.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class Flanger final : public Effect {
public:
    static constexpr uint32_t kParamDelay = 0x500;  // milliseconds in, frames stored
    static constexpr uint32_t kParamDepth = 0x501;
    static constexpr uint32_t kParamRate = 0x502;
    static constexpr uint32_t kParamDryGain = 0x503;
    static constexpr uint32_t kParamWetGain = 0x504;
    static constexpr int kLineFrames = 2048;
    static constexpr int kLongestDelay = 1023;

    Flanger();

    int GetType() const override { return kTypeFlanger; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    // Advances all five parameter fades.
    int Update(float elapsedSeconds) override;
    // The flanger has no record: a record only recalculates.
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return false; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    int GetDelayFrames() const { return delayFrames_; }
    float GetSweepDepth() const { return sweepDepth_; }
    float GetPhase() const { return phase_; }

private:
    DynamicValue<2>* fadeOf(uint32_t id);

    DynamicValue<2> delay_;
    DynamicValue<2> depth_;
    DynamicValue<2> rate_;
    DynamicValue<2> dry_;
    DynamicValue<2> wet_;
    int32_t delayFrames_ = 0;
    float dryGain_ = 1.0f;
    float wetGain_ = 0.0f;
    float phase_ = 0.0f;
    float phaseIncrement_ = 0.0f;
    float sweepDepth_ = 0.0f;
    alignas(16) float line_[kLineFrames][8] = {};
    int32_t writeIndex_ = 0;
};

}  // namespace TAVO::Sd::Driver
