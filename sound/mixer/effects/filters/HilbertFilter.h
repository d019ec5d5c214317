// A single-sideband frequency shifter: each channel's eight-tap Hilbert
// transform and its four-frame delayed copy are mixed with the cosine and
// sine of a running oscillator, moving every frequency up by the shift.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class HilbertFilter final : public Effect {
public:
    static constexpr uint32_t kParamShift = 0x0700;  // Hz, negative shifts down
    static constexpr int kTaps = 8;

    HilbertFilter();

    int GetType() const override { return kTypeHilbertFilter; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    // There is no record of this type: a record only recalculates.
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return true; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    float GetPhase() const { return phase_; }

private:
    DynamicValue<2> shift_;
    float shiftHz_ = 1.0f;
    float increment_ = 0.0f;
    float phase_ = 0.0f;
    // history_[lane][0] is the newest sample.
    alignas(16) float history_[kLanes][kTaps] = {};
};

}  // namespace TAVO::Sd::Driver
