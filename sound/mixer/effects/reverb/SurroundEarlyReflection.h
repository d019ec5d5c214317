// Nineteen early reflections per channel from a half-second history of the
// bus, spread between the speakers by a fixed cross-feed, shaped by a
// five-band equaliser and mixed with the dry signal.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/mixer/effects/filters/Biquad.h"
#include "sound/mixer/effects/filters/FiveBandEqualiser.h"
#include "sound/mixer/effects/reverb/EarlyReflectionPatterns.h"

namespace TAVO::Sd::Driver {

class SurroundEarlyReflection final : public Effect {
public:
    static constexpr uint32_t kParamPattern = 0x0900;
    static constexpr uint32_t kParamWetGain = 0x0901;
    static constexpr uint32_t kParamDryGain = 0x0902;
    static constexpr uint32_t kParamPreDelay = 0x0903;  // ms in, frames held
    static constexpr uint32_t kParamStored = 0x0904;    // kept and read back only
    // Band b (0 to 4) has its type at kParamFirstBand + 4b, then frequency,
    // bandwidth factor and amplitude.
    static constexpr uint32_t kParamFirstBand = 0x0905;
    static constexpr uint32_t kParamLast = 0x0918;
    static constexpr int kHistoryFrames = 24000;

    SurroundEarlyReflection();
    ~SurroundEarlyReflection() override;
    SurroundEarlyReflection(const SurroundEarlyReflection&) = delete;
    SurroundEarlyReflection& operator=(const SurroundEarlyReflection&) = delete;

    int GetType() const override { return kTypeSurroundEarlyReflection; }
    // Every change reaches the sound at the next Update.
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return true; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    int GetPattern() const { return pattern_; }
    int GetPreDelayFrames() const { return preDelay_; }
    // Tap k's delay in frames on channel c's side.
    int GetTapDelay(int channel, int tap) const;

private:
    DynamicValue<2> wetFade_;
    DynamicValue<2> dryFade_;
    DynamicValue<2> preDelayFade_;
    int32_t requestedPattern_ = 0;
    uint32_t stored_ = 0;
    float wet_ = 1.0f;
    float dry_ = 0.0f;
    int32_t preDelay_ = 0;
    int32_t pattern_ = 0;
    float (*history_)[kLanes] = nullptr;
    int32_t writeIndex_ = 0;
    int32_t leftDelays_[kReflectionTaps] = {};
    int32_t rightDelays_[kReflectionTaps] = {};
    float gains_[kReflectionTaps] = {};
    alignas(16) float crossFeedState_[kLanes] = {};
    BiquadRecord sideShelf_;
    FiveBandEqualiser equaliser_;
};

}  // namespace TAVO::Sd::Driver
