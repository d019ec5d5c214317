// A one-pole smoothing filter with a faded frequency on all eight lanes:
// every voice carries one as its built-in lowpass.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class SimpleFilter final : public Effect {
public:
    static constexpr uint32_t kParamFrequency = 0x400;
    static constexpr uint32_t kParamType = 0x401;

    SimpleFilter();

    int GetType() const override { return kTypeSimpleFilter; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    // Record: int32 type, float frequency.
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return false; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    // 0..1 on a logarithmic scale from the lowest frequency to half the rate.
    static float NormalizedToFrequency(float x);
    static float GetLowestFrequency();
    static float GetHighestFrequency();

    float GetPole() const { return a_; }
    float GetInputGain() const { return b_; }

private:
    DynamicValue<2> frequency_;
    int32_t type_ = 0;
    float a_ = 0.0f;
    float b_ = 1.0f;
    alignas(16) float y1_[8] = {};
};

}  // namespace TAVO::Sd::Driver
