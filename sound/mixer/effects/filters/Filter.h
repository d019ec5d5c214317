// One biquad on all eight lanes with nine responses; frequency, Q and gain
// fade, and a faded change of response first opens the old response out,
// switches, then fades the new one in, so that switching does not click.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/mixer/effects/filters/Biquad.h"

namespace TAVO::Sd::Driver {

class Filter final : public Effect {
public:
    enum Response {
        kPassThrough = 0,
        kLowPass = 1,
        kHighPass = 2,
        kBandPass = 3,
        kNotch = 4,
        kLowShelf = 5,
        kHighShelf = 6,
        kPeaking = 7,
        kAllPass = 8,
    };
    static constexpr uint32_t kParamFrequency = 0x200;
    static constexpr uint32_t kParamQ = 0x201;
    static constexpr uint32_t kParamGain = 0x202;
    static constexpr uint32_t kParamType = 0x203;
    static constexpr float kNeutralInverseQ = 1.414f;

    Filter();

    int GetType() const override { return kTypeFilter; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    // Record: int32 type, float frequency, float Q, float gain.
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return false; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    int GetCurrentResponse() const { return currentType_; }
    bool IsChangePending() const { return pending_ != 0; }
    const BiquadRecord& GetBiquad() const { return biquad_; }

private:
    void ChangeType(int type, float fadeSeconds);
    void FadeInPendingType();
    float SampleRate() const;

    int32_t currentType_ = kLowPass;
    int32_t pendingType_ = kLowPass;
    float pendingFrequency_ = 2000.0f;
    float pendingInverseQ_ = kNeutralInverseQ;
    float pendingGain_ = 1.0f;
    float pendingFadeSeconds_ = 0.0f;
    uint8_t pending_ = 0;
    DynamicValue<2> frequency_;
    DynamicValue<2> inverseQ_;
    DynamicValue<2> gain_;
    BiquadRecord biquad_;
};

}  // namespace TAVO::Sd::Driver
