// One faded gain per output channel, applied to the bus block; a new fader
// is silent until a record or a parameter opens it.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class MultichannelFader final : public Effect {
public:
    static constexpr int kChannels = 8;
    // Gain of channel c is id kParamFirstGain + c.
    static constexpr uint32_t kParamFirstGain = 0x0C00;
    // The record carries four more fields that change nothing.
    static constexpr uint32_t kParamLastIgnored = 0x0C0B;
    static constexpr int kRecordFields = 12;

    MultichannelFader();

    int GetType() const override { return kTypeMultichannelFader; }
    // Gains reach the audio at the next Update, even without a fade.
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return false; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    float GetAppliedGain(int channel) const { return applied_[channel]; }

private:
    DynamicValue<2> gains_[kChannels];
    alignas(16) float applied_[kChannels] = {};
};

}  // namespace TAVO::Sd::Driver
