// A feed-forward compressor: per lane it follows the level of a detector
// (its own input, or the copy a side-chain input keeps on another bus),
// computes a gain from a threshold and a slope, smooths it with attack and
// release times and applies it with input and output gains.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"

namespace TAVO::Sd::Driver {

class SideChainInput;

class Compressor final : public Effect {
public:
    static constexpr uint32_t kParamThreshold = 0x0100;  // dB
    static constexpr uint32_t kParamSlope = 0x0101;      // 1 no change, 0 hard limit
    static constexpr uint32_t kParamInputGain = 0x0102;  // dB
    static constexpr uint32_t kParamOutputGain = 0x0103;  // dB
    static constexpr uint32_t kParamAttack = 0x0104;     // ms
    static constexpr uint32_t kParamRelease = 0x0105;    // ms
    static constexpr uint32_t kParamSideChainBus = 0x0106;
    static constexpr uint32_t kParamSideChainSlot = 0x0107;

    explicit Compressor(float sampleRate);

    int GetType() const override { return kTypeCompressor; }
    // Threshold to release take effect at the next Update, even without a
    // fade; the side-chain bus and slot are looked up again at once.
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return false; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    bool HasSideChain() const { return sideChain_ != nullptr; }
    float GetGainState(int lane) const { return gainState_[lane]; }
    float GetAttackCoefficient() const { return attack_; }
    float GetReleaseCoefficient() const { return release_; }

private:
    DynamicValue<2>* fadeOf(uint32_t id);

    DynamicValue<2> thresholdFade_;
    DynamicValue<2> slopeFade_;
    DynamicValue<2> inputGainFade_;
    DynamicValue<2> outputGainFade_;
    DynamicValue<2> attackFade_;
    DynamicValue<2> releaseFade_;
    float sampleRate_;
    int32_t sideChainBus_ = -1;
    int32_t sideChainSlot_ = 0;
    float threshold_;
    float slope_ = 0.0f;
    float inputGain_ = 1.0f;
    float outputGain_ = 1.0f;
    float attack_ = 0.0f;
    float release_ = 0.0f;
    alignas(16) float gainState_[kLanes];
    SideChainInput* sideChain_ = nullptr;
};

}  // namespace TAVO::Sd::Driver
