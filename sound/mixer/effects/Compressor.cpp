/*
 * Turns the level of a detector signal into a gain for each lane and applies it to the block in
 * place. Settings arrive in decibels and milliseconds and are kept in fades as factors and
 * seconds. Update advances the fades, then Recalculate copies their values into plain members and
 * derives the smoothing coefficients that Process reads. Recalculate also resolves the side-chain
 * bus and slot into the pointer Process takes its key from, while gainState_ carries the smoothed
 * gain from block to block.
 */
#include "sound/mixer/effects/Compressor.h"

#include "sound/mixer/BusGraph.h"
#include "sound/mixer/effects/AdvanceFades.h"
#include "sound/mixer/effects/SideChainInput.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace TAVO::Sd::Driver {
namespace {

// 10^(dB/20) as e^(dB * ln10/20), and back.
constexpr float kDecibelToLog = 0.115129255f;
constexpr float kLogToDecibel = 8.685889f;
// Decibel settings beyond this are taken as this: a factor of a million
// either way, so that input times gains stays finite.
constexpr float kLargestDecibels = 120.0f;
constexpr float kDefaultThresholdDb = -6.0f;
constexpr float kMillisecondsToSeconds = 0.001f;
constexpr float kSecondsToMilliseconds = 1000.0f;
// Keeps the target gain and gain state off exact zero and denormals.
constexpr float kGainBias = 1e-25f;

float FromDecibels(float db) {
    return std::exp(std::clamp(db, -kLargestDecibels, kLargestDecibels) * kDecibelToLog);
}

float ToDecibels(float factor) {
    return std::log(factor) * kLogToDecibel;
}

// e^(-k / (fs * t)) for a positive time, else 0 (the gain jumps).
float SmoothingCoefficient(float k, float sampleRate, float seconds) {
    if (!(seconds > 0.0f)) {
        return 0.0f;
    }
    // With k = 1, 48000 Hz and 0.01 s this is e^(-1/480), about 0.9979 per frame, so after 480
    // frames about 37% of the distance to the target is left; k = 2 leaves about 14%.
    return std::exp(-k / (sampleRate * seconds));
}

}  // namespace

Compressor::Compressor(float sampleRate) : sampleRate_(sampleRate), threshold_(FromDecibels(kDefaultThresholdDb)) {
    // The fades start at the values the plain members already hold, so Process can run before the
    // first Recalculate: a hard limit at about 0.501, unsmoothed because both coefficients are 0.
    thresholdFade_.Reset(threshold_);
    slopeFade_.Reset(0.0f);
    inputGainFade_.Reset(1.0f);
    outputGainFade_.Reset(1.0f);
    attackFade_.Reset(0.0f);
    releaseFade_.Reset(0.0f);
    std::fill(std::begin(gainState_), std::end(gainState_), 1.0f);
}

// Side-chain ids give null because they have no fade. GetParameter dereferences the result
// unchecked, so it may ask only for ids listed in this switch.
DynamicValue<2>* Compressor::fadeOf(uint32_t id) {
    switch (id & 0xFFFF) {
    case kParamThreshold:
        return &thresholdFade_;
    case kParamSlope:
        return &slopeFade_;
    case kParamInputGain:
        return &inputGainFade_;
    case kParamOutputGain:
        return &outputGainFade_;
    case kParamAttack:
        return &attackFade_;
    case kParamRelease:
        return &releaseFade_;
    default:
        return nullptr;
    }
}

int Compressor::SetParameter(uint32_t id, float value, float fadeSeconds) {
    if (!std::isfinite(value) || !std::isfinite(fadeSeconds)) {
        return 0;
    }
    const uint32_t low = id & 0xFFFF;
    if (low == kParamSideChainBus || low == kParamSideChainSlot) {
        (low == kParamSideChainBus ? sideChainBus_ : sideChainSlot_) = TruncateParameter(value);
        // Bus and slot have no fade that would make Update recalculate, so the lookup has to be
        // repeated here.
        Recalculate();
        return 0;
    }
    DynamicValue<2>* fade = fadeOf(id);
    if (fade == nullptr) {
        return 0;
    }
    switch (low) {
    case kParamThreshold:
    case kParamInputGain:
    case kParamOutputGain:
        value = FromDecibels(value);
        break;
    case kParamAttack:
    case kParamRelease:
        value *= kMillisecondsToSeconds;
        break;
    default:
        break;
    }
    fade->SetTarget(value, fadeSeconds, 0, false);
    return 0;
}

int Compressor::GetParameter(float* out, uint32_t id) {
    float value = 0.0f;
    switch (id & 0xFFFF) {
    case kParamThreshold:
    case kParamInputGain:
    case kParamOutputGain:
        value = ToDecibels(fadeOf(id)->GetValue());
        break;
    case kParamSlope:
        value = slopeFade_.GetValue();
        break;
    case kParamAttack:
    case kParamRelease:
        value = fadeOf(id)->GetValue() * kSecondsToMilliseconds;
        break;
    case kParamSideChainBus:
        value = static_cast<float>(sideChainBus_);
        break;
    case kParamSideChainSlot:
        value = static_cast<float>(sideChainSlot_);
        break;
    default:
        return -1;
    }
    if (out != nullptr) {
        *out = value;
    }
    return 0;
}

int Compressor::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    if (AdvanceFades({&thresholdFade_, &slopeFade_, &inputGainFade_, &outputGainFade_, &attackFade_, &releaseFade_},
                     elapsedSeconds)) {
        Recalculate();
    }
    return 0;
}

int Compressor::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    // The six floats line up with consecutive ids: i = 4 reads byte offset 16 into 0x0104, the
    // attack. Renumbering those constants would break the mapping.
    for (uint32_t i = 0; i < 6; ++i) {
        SetParameter(kParamThreshold + i, record.F32(i * 4), fadeSeconds);
    }
    SetParameter(kParamSideChainBus, static_cast<float>(record.I32(24)), fadeSeconds);
    SetParameter(kParamSideChainSlot, static_cast<float>(record.I32(28)), fadeSeconds);
    Recalculate();
    return 0;
}

void Compressor::Recalculate() {
    threshold_ = thresholdFade_.GetValue();
    slope_ = slopeFade_.GetValue();
    inputGain_ = inputGainFade_.GetValue();
    outputGain_ = outputGainFade_.GetValue();
    // The attack closes twice as fast as its time would say.
    attack_ = SmoothingCoefficient(2.0f, sampleRate_, attackFade_.GetValue());
    release_ = SmoothingCoefficient(1.0f, sampleRate_, releaseFade_.GetValue());
    Effect* effect = BusGraph::GetBusEffect(sideChainBus_, sideChainSlot_);
    // The type is checked before the cast because a different kind of effect may sit in that slot;
    // the pointer is then null and Process follows its own input.
    sideChain_ = effect != nullptr && effect->GetType() == kTypeSideChainInput ? static_cast<SideChainInput*>(effect)
                                                                                : nullptr;
}

void Compressor::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr) {
        return;
    }
    const float* key = sideChain_ != nullptr ? sideChain_->GetBuffer() : nullptr;
    const int keyFrames = key != nullptr ? sideChain_->GetBufferFrames() : 0;
    const float t = threshold_;
    const float r = slope_;
    const float g = inputGain_;
    float* frame = block->samples;
    for (int i = 0; i < block->frames; ++i, frame += kLanes) {
        // Frames past the end of the key fall back to the block's own input, so one block can use
        // both modes.
        const bool keyed = i < keyFrames;
        // Keyed by another bus, the input gain works on the detector only.
        const float outputFactor = keyed ? outputGain_ : outputGain_ * g;
        for (int l = 0; l < kLanes; ++l) {
            const float d = keyed ? key[i * kLanes + l] : frame[l];
            const float b = std::fabs(d);
            // For slopes up to 1, min() adds nothing below the threshold, and above it pulls e
            // under b. With t = 0.5, g = 1 and b = 0.8, slope 0 gives e = 0.5 and a target of
            // 0.625; slope 0.5 gives e = 0.65.
            const float e = b + std::min((r - 1.0f) * (b * g - t), 0.0f);
            // A silent detector leaves e at 0 or below, so this test also prevents a division by b
            // = 0 and makes the target 1.
            float target = e > 0.0f ? e / b : 1.0f;
            target += kGainBias;
            float& s = gainState_[l];
            // A falling gain uses the attack coefficient, otherwise the release applies. A
            // coefficient of 0 lands on the target at once; one near 1 keeps most of the old gain.
            s = target + (target < s ? attack_ : release_) * (s - target);
            s -= kGainBias;
            frame[l] = frame[l] * outputFactor * s;
        }
    }
}

}  // namespace TAVO::Sd::Driver
