// A surround reverberator on four folded lanes: a high shelf, 24 early
// reflections, a pre-delay and a sixteen-lane feedback network (diffusing
// all-passes, a 16 x 16 Hadamard mix, per-lane damping, four delay lines),
// spread back over six of the eight channels beside the dry signal.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/mixer/effects/Effect.h"
#include "sound/mixer/effects/FrameLine.h"

#include <mutex>

namespace TAVO::Sd::Driver {

class FaithReverb final : public Effect {
public:
    static constexpr uint32_t kParamBalance = 0x1100;       // 0 wet .. 1 dry
    static constexpr uint32_t kParamEarlyOutput = 0x1101;
    static constexpr uint32_t kParamNetworkInput = 0x1102;
    static constexpr uint32_t kParamShelfFrequency = 0x1103;
    static constexpr uint32_t kParamShelfGain = 0x1104;     // dB
    static constexpr uint32_t kParamSpare = 0x1105;
    static constexpr uint32_t kParamEarlyBalance = 0x1106;  // 0 direct .. 1 early
    static constexpr uint32_t kParamPreDelay = 0x1107;      // ms
    static constexpr uint32_t kParamReverbTime = 0x1108;    // ms
    static constexpr uint32_t kParamDamping = 0x1109;
    static constexpr uint32_t kParamPattern = 0x110A;
    static constexpr int kParamCount = 11;
    static constexpr int kTapCount = 24;
    static constexpr int kNetworkLanes = 16;

    FaithReverb();

    int GetType() const override { return kTypeFaithReverb; }
    int SetParameter(uint32_t id, float value, float fadeSeconds) override;
    int GetParameter(float* out, uint32_t id) override;
    int ResetParameters(float fadeSeconds) override;
    int ApplyParamRecord(const RecordView& record, int recordVersion, float fadeSeconds) override;
    bool HasTail() const override { return true; }
    // Advances the fades by the block's duration, then processes it.
    void Process(const Core::ProcessBlock* block) override;

    float GetTapGain(int tap) const { return tapGain_[tap]; }
    int GetPreDelayFrames() const { return preDelay_; }
    float GetLaneGain(int lane) const { return laneGain_[lane]; }

private:
    void parameterStep(float seconds);

    std::mutex lock_;
    DynamicValue<2> params_[kParamCount];
    FourLaneLine early_;
    int32_t earlyWrite_ = 0;
    int32_t tapDelay_[kTapCount][4] = {};
    float tapGain_[kTapCount] = {};
    FourLaneLine preDelayLine_;
    int32_t preDelayWrite_ = 0;
    int32_t preDelay_ = 0;
    FourLaneLine diffusers_[4];
    int32_t diffuserDelay_[kNetworkLanes] = {};
    int32_t diffuserWrite_ = 0;
    FourLaneLine network_[4];
    int32_t networkDelay_[kNetworkLanes] = {};
    int32_t networkWrite_ = 0;
    float networkOut_[kNetworkLanes] = {};
    float damped_[kNetworkLanes] = {};
    float laneGain_[kNetworkLanes] = {};
    float damping_ = 0.0f;
    // The shelf: coefficients divided by a0, two inputs and outputs a lane.
    float shelf_[5] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float shelfIn_[2][4] = {};
    float shelfOut_[2][4] = {};
    float dryGain_ = 0.0f;
    float wetGain_ = 0.0f;
    float earlyGain_ = 0.0f;
    float directGain_ = 0.0f;
    float inputGain_ = 0.0f;
    float earlyOutput_ = 0.0f;
    int sampleRate_ = 48000;
    bool ready_ = false;
};

}  // namespace TAVO::Sd::Driver
