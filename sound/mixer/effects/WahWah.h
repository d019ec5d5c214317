// Three resonant band-pass filters whose centres sweep under two slow
// oscillators, a third of a cycle apart, mixed with the dry signal.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/mixer/effects/filters/Biquad.h"

namespace TAVO::Sd::Driver {

class WahWah final : public Effect {
public:
    static constexpr uint32_t kParamBase = 0x0E00;       // set 0..1, stored as radians per frame
    static constexpr uint32_t kParamBandwidth = 0x0E01;  // set 0..1, larger is sharper
    static constexpr uint32_t kParamRate1 = 0x0E02;      // set in Hz-like units, stored per block
    static constexpr uint32_t kParamDepth = 0x0E03;
    static constexpr uint32_t kParamRate2 = 0x0E04;
    static constexpr uint32_t kParamSpare = 0x0E05;  // stored and reported only
    static constexpr uint32_t kParamDryGain = 0x0E06;
    static constexpr uint32_t kParamWetGain = 0x0E07;
    static constexpr int kParamCount = 8;
    static constexpr int kBands = 3;

    WahWah();

    int GetType() const override { return kTypeWahWah; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return false; }
    void Process(const Core::ProcessBlock* block) override;
    virtual void Recalculate();

    // The centre of band k (radians per frame) that the next block uses.
    float GetCentre(int band) const;
    float GetPhase1() const { return phase1_; }
    float GetPhase2() const { return phase2_; }

private:
    DynamicValue<2> params_[kParamCount];
    float current_[kParamCount] = {};
    float phase1_ = 0.0f;
    float phase2_ = 0.0f;
    BiquadRecord bands_[kBands];
};

}  // namespace TAVO::Sd::Driver
