// An eight-channel reverberator: a tapped early-reflection line, six damped
// feedback combs in parallel, two all-pass diffusers in series and a late
// line that places the combs' tail after the early part. Every lane runs
// alike and alone; nothing crosses between channels.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/mixer/effects/FrameLine.h"

namespace TAVO::Sd::Driver {

class BuildReverb final : public Effect {
public:
    static constexpr uint32_t kParamSize = 0x1000;
    static constexpr uint32_t kParamDryGain = 0x1001;
    static constexpr uint32_t kParamWetGain = 0x1002;
    static constexpr uint32_t kParamEarlyGain = 0x1003;
    static constexpr uint32_t kParamLateGain = 0x1004;
    static constexpr uint32_t kParamLateDelay = 0x1005;
    static constexpr uint32_t kParamReverbTime = 0x1006;
    static constexpr uint32_t kParamDampingFrequency = 0x1007;
    static constexpr int kParamCount = 8;
    static constexpr int kTapCount = 16;
    static constexpr int kCombCount = 6;
    static constexpr int kAllPassCount = 2;

    BuildReverb();

    int GetType() const override { return kTypeBuildReverb; }
    // Clamps the value to the parameter's range and fades to it.
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int ResetParameters(float fadeSeconds) override;
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return true; }
    void Process(const Core::ProcessBlock* block) override;

    // The comb coefficients the last block used.
    float GetCombGain(int comb) const { return combGain_[comb]; }
    float GetCombDamping(int comb) const { return combDamping_[comb]; }
    int GetLateLength() const { return late_.Length(); }

private:
    DynamicValue<2> params_[kParamCount];
    FrameLine early_;
    int32_t earlyWrite_ = 0;
    int32_t tapRead_[kTapCount] = {};
    FrameLine comb_[kCombCount];
    int32_t combIndex_[kCombCount] = {};
    Frame8 combState_[kCombCount] = {};
    float combGain_[kCombCount] = {};
    float combDamping_[kCombCount] = {};
    FrameLine allPass_[kAllPassCount];
    int32_t allPassIndex_[kAllPassCount] = {};
    FrameLine late_;
    int32_t lateWrite_ = 0;
    int sampleRate_ = 48000;
    bool ready_ = false;
};

}  // namespace TAVO::Sd::Driver
