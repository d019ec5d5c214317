// The engine's main eight-channel reverberator: the centre folded into the
// front pair, early reflections from one of four tap patterns cross-fed
// between speakers and diffused, and a late part from sixteen delay lines
// with a Hadamard feedback matrix, per-line absorption and tone correction.
// The early part and the whole wet signal each pass a five-band equaliser.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/mixer/effects/FrameLine.h"
#include "sound/mixer/effects/filters/Biquad.h"
#include "sound/mixer/effects/filters/FiveBandEqualiser.h"
#include "sound/mixer/effects/reverb/EarlyReflectionPatterns.h"

namespace TAVO::Sd::Driver {

class SurroundReverb final : public Effect {
public:
    static constexpr uint32_t kParamLateInputGain = 0x00;
    static constexpr uint32_t kParamWetGain = 0x01;
    static constexpr uint32_t kParamDryGain = 0x02;
    static constexpr uint32_t kParamPattern = 0x03;
    static constexpr uint32_t kParamEarlyLevel = 0x04;
    static constexpr uint32_t kParamSize = 0x05;
    static constexpr uint32_t kParamPreDelay = 0x06;  // milliseconds in, frames stored
    static constexpr uint32_t kParamLateLevel = 0x07;
    static constexpr uint32_t kParamDecayTime = 0x08;  // milliseconds
    static constexpr uint32_t kParamDamping = 0x09;
    static constexpr uint32_t kParamDiffusion = 0x0A;
    static constexpr uint32_t kParamSpare = 0x0B;
    // Equaliser A band b (0..4): type at 0x0C + 4b, then frequency,
    // inverse Q, gain; equaliser B the same from 0x21.
    static constexpr uint32_t kParamEqualiserA = 0x0C;
    static constexpr uint32_t kParamTag = 0x20;
    static constexpr uint32_t kParamEqualiserB = 0x21;
    static constexpr int kLineFrames = 12288;
    static constexpr int kPreDelayFrames = 24000;
    static constexpr int kLineCount = 16;

    // How the frames are worked: on the vector unit (SSE2, always there on
    // 64-bit x86, or NEON), or lane by lane in plain floats. Both give the
    // same output.
    enum class LanePath { kVector, kPlain };
#if defined(__SSE2__) || defined(__ARM_NEON)
    static constexpr LanePath kDefaultLanePath = LanePath::kVector;
#else
    static constexpr LanePath kDefaultLanePath = LanePath::kPlain;
#endif

    explicit SurroundReverb(LanePath path = kDefaultLanePath);

    int GetType() const override { return kTypeSurroundReverb; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int Update(float elapsedSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return true; }
    void Process(const Core::ProcessBlock* block) override;
    void Recalculate();

    // The largest size that keeps every line shorter than its ring.
    static float LargestSize();

    int GetLineLength(int line) const { return lineLength_[line]; }
    float GetLineFeedback(int line) const { return lineFeedback_[line]; }
    int GetPatternInUse() const { return patternInUse_; }
    int GetPreDelayFrames() const { return preDelay_; }

private:
    template <class Lanes>
    void ProcessOn(const Core::ProcessBlock* block);
    // Equalises and mixes the wet output of a run of frames into them.
    template <class Lanes>
    void FinishRun(float* frames, float (*early)[8], const float (*late)[8], int count);
    DynamicValue<2>* fadeOf(uint32_t id);

    // Ids 0x00 to 0x0B by id; the pattern's slot is unused.
    DynamicValue<2> fades_[12];
    int32_t pattern_ = 0;
    uint32_t tag_ = 0;
    FiveBandEqualiser equaliserA_;
    FiveBandEqualiser equaliserB_;
    BiquadRecord shelf_;

    FrameLine preDelayLine_;
    // The sixteen lines end to end, kLineFrames frames each.
    FrameLine lines_;
    FrameLine diffusers_[3];
    int32_t preDelayWrite_ = 0;
    int32_t lineWrite_ = 0;
    int32_t diffuserWrite_[3] = {};
    Frame8 absorption_[kLineCount] = {};
    Frame8 previousLate_ = {};
    Frame8 previousEarly_ = {};
    // The rings and states hold frames in tap order (SurroundTapOrder.h).
    // The cross-feed table by input lane in frame order, then output lane
    // in tap order.
    alignas(16) float crossFeedByInput_[8][8] = {};

    float wetGain_ = 1.0f;
    float dryGain_ = 0.0f;
    float earlyLevel_ = 1.0f;
    float lateLevel_ = 1.0f;
    int32_t preDelay_ = 0;
    int32_t patternInUse_ = 0;
    // Each tap's delay in frames, left row then right row.
    int32_t tapFrames_[2][kReflectionTaps] = {};
    int32_t lineLength_[kLineCount] = {};
    float lineInputGain_[kLineCount] = {};
    float diffuserGain_[3] = {};
    float lineFeedback_[kLineCount] = {};
    float lineAbsorption_[kLineCount] = {};
    float toneCorrection0_ = 1.0f;
    float toneCorrection1_ = 0.0f;
    int sampleRate_ = 48000;
    bool ready_ = false;
    LanePath path_;
};

}  // namespace TAVO::Sd::Driver
