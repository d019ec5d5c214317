// Passes its bus's audio through unchanged and keeps a scaled copy of the
// last block it saw, for a compressor on another bus to listen to.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class SideChainInput final : public Effect {
public:
    static constexpr uint32_t kParamGain = 0x0300;
    static constexpr uint32_t kParamOffset = 0x0301;  // set only, never read back

    // The copy holds one mixer period (the standard one when the mixer
    // has not started).
    SideChainInput();
    ~SideChainInput() override;
    SideChainInput(const SideChainInput&) = delete;
    SideChainInput& operator=(const SideChainInput&) = delete;

    int GetType() const override { return kTypeSideChainInput; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return false; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    // The last block, frame after frame of eight lanes; null when memory ran out.
    const float* GetBuffer() const { return copy_; }
    int GetBufferFrames() const { return copyFrames_; }

private:
    DynamicValue<2> gain_;
    float* copy_ = nullptr;
    int copyFrames_ = 0;
    float appliedGain_ = 1.0f;
    float offset_ = 0.0f;
};

}  // namespace TAVO::Sd::Driver
