// A reverberator whose tail is a sparse velvet-noise sequence (impulses of
// +1 or -1 at jittered places on a regular grid, with linearly decaying
// weights) read out of one feedback buffer, followed by a five-band
// equaliser on the wet signal. Every lane runs alike and alone.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/mixer/effects/FrameLine.h"
#include "sound/mixer/effects/filters/Biquad.h"
#include "sound/mixer/effects/filters/FiveBandEqualiser.h"

#include <atomic>

namespace TAVO::Sd::Driver {

class VelvetNoiseReverb final : public Effect {
public:
    static constexpr uint32_t kParamReverbTime = 0x0B00;  // milliseconds
    static constexpr uint32_t kParamDensity = 0x0B01;     // impulses per second
    static constexpr uint32_t kParamLength = 0x0B02;      // 0..1
    static constexpr uint32_t kParamDamping = 0x0B03;     // 0.01..0.99
    static constexpr uint32_t kParamWetGain = 0x0B04;
    static constexpr uint32_t kParamDryGain = 0x0B05;
    // Band b (0..4) has its type at kParamFirstBand + 4b, then frequency,
    // inverse Q and gain.
    static constexpr uint32_t kParamFirstBand = 0x0B06;
    static constexpr uint32_t kParamLastBand = 0x0B19;
    static constexpr int kBufferFrames = 16384;
    static constexpr int kLargestListSize = 128;

    VelvetNoiseReverb();

    int GetType() const override { return kTypeVelvetNoiseReverb; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return true; }
    void Process(const Core::ProcessBlock* block) override;
    void Recalculate();

    // The densities that give at least one impulse at any length and a
    // grid step of at least one frame, at the mixer's rate.
    static float LowestDensity();
    static float HighestDensity();

    int GetPositiveCount() const { return lists_[active_.load()].positiveCount; }
    int GetNegativeCount() const { return lists_[active_.load()].negativeCount; }
    int GetPosition(bool positive, int i) const;
    float GetNorm() const { return lists_[active_.load()].norm; }
    float GetDecay() const { return decay_; }
    int GetLoopLength() const { return loopLength_; }

private:
    // The impulse layout; two of them, so that a rebuild on the update
    // thread never rewrites the one a block is reading.
    struct ImpulseLists {
        int32_t positive[kLargestListSize] = {};
        float positiveWeight[kLargestListSize] = {};
        int32_t negative[kLargestListSize] = {};
        float negativeWeight[kLargestListSize] = {};
        int positiveCount = 0;
        int negativeCount = 0;
        float norm = 0.0f;
    };

    void buildImpulseLists();
    void setWeights(ImpulseLists& lists) const;
    DynamicValue<2>* fadeOf(uint32_t id);

    float density_ = 100.0f;
    float length_ = 1.0f;
    DynamicValue<2> time_;
    DynamicValue<2> damping_;
    DynamicValue<2> wet_;
    DynamicValue<2> dry_;
    FiveBandEqualiser equaliser_;
    FrameLine buffer_;
    int32_t readIndex_ = 0;
    ImpulseLists lists_[2];
    std::atomic<int> active_{0};
    float decay_ = 0.0f;
    int32_t loopLength_ = kBufferFrames;
    float wetGain_ = 1.0f;
    float dryGain_ = 0.0f;
    BiquadRecord loopShelf_;
    int sampleRate_ = 48000;
};

}  // namespace TAVO::Sd::Driver
