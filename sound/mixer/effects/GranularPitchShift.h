// Changes pitch without changing duration: two grains read a delay buffer
// at delays drifting by (1 - ratio) frames per frame, restart in turn and
// are crossfaded with a raised-sine window so each restarts while silent.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class GranularPitchShift final : public Effect {
public:
    static constexpr uint32_t kParamRatio = 0x0600;  // 2 an octave up, 0.5 an octave down
    static constexpr uint32_t kParamRate = 0x0601;   // grain cycles per second
    static constexpr int kBufferFrames = 14400;

    GranularPitchShift();

    int GetType() const override { return kTypeGranularPitchShift; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return true; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    // The ratio and phase step the grains use (after the buffer's limits).
    float GetAppliedRatio() const { return ratio_; }
    float GetPhaseStep() const { return increment_; }
    float GetDelayA() const { return delayA_; }

private:
    // The two buffer frames a grain reads between, and the weight of the second.
    struct Tap {
        int first;
        int second;
        float fraction;
    };
    Tap TapAt(float delayFrames) const;

    DynamicValue<2> ratioFade_;
    DynamicValue<2> rateFade_;
    float ratio_ = 1.0f;
    float increment_ = 0.0f;
    float phase_ = 0.0f;
    float driftA_ = 0.0f;
    float driftB_ = 0.0f;
    float delayA_ = 0.0f;
    float delayB_ = 0.0f;
    uint8_t restartedA_ = 0;
    uint8_t restartedB_ = 0;
    alignas(16) float buffer_[kBufferFrames][kLanes] = {};
    int32_t writeIndex_ = 0;
};

}  // namespace TAVO::Sd::Driver
