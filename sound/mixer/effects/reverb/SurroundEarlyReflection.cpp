#include "sound/mixer/effects/reverb/SurroundEarlyReflection.h"

#include "sound/mixer/effects/AdvanceFades.h"
#include "sound/mixer/effects/EffectSampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TAVO::Sd::Driver {
namespace {

constexpr float kDefaultWet = 1.0f;
constexpr float kDefaultDry = 0.0f;
// A low shelf, three peaks and a high shelf.
using Response = FiveBandEqualiser::Response;
constexpr Response kEarlyBands[FiveBandEqualiser::kBandCount] = {Response::kLowShelf, Response::kPeaking,
                                                                 Response::kPeaking, Response::kPeaking,
                                                                 Response::kHighShelf};
// The centre is folded into the front pair and never reflected on its own.
constexpr float kEarlyCentreFold = 0.7071f;
// How much of the previous frame's reflections each speaker passes on.
constexpr float kCrossFeedLevel = 0.125f;

int Wrap(int index) {
    index %= SurroundEarlyReflection::kHistoryFrames;
    return index < 0 ? index + SurroundEarlyReflection::kHistoryFrames : index;
}

}  // namespace

SurroundEarlyReflection::SurroundEarlyReflection() : equaliser_(kEarlyBands) {
    wetFade_.Reset(kDefaultWet);
    dryFade_.Reset(kDefaultDry);
    preDelayFade_.Reset(0.0f);
    const size_t bytes = sizeof(float) * kLanes * kHistoryFrames;
    history_ = static_cast<float(*)[kLanes]>(Memory::AllocateAligned(16, bytes, kMemoryCategory));
    if (history_ != nullptr) {
        std::memset(history_, 0, bytes);
    }
    DesignHighShelf(sideShelf_, kRearShelfOmegaTimesRate / EffectSampleRate(), kRearShelfInverseQ, kRearShelfGain);
    Recalculate();
    equaliser_.Design(static_cast<int>(EffectSampleRate()));
}

SurroundEarlyReflection::~SurroundEarlyReflection() {
    Memory::FreeAligned(history_);
}

int SurroundEarlyReflection::SetParameter(uint32_t id, float value, float fadeSeconds) {
    if (!std::isfinite(value) || !std::isfinite(fadeSeconds)) {
        return 0;
    }
    const uint32_t low = id & 0xFFFF;
    switch (low) {
    case kParamPattern:
        requestedPattern_ = TruncateParameter(value);
        return 0;
    case kParamStored:
        stored_ = value > 0.0f && value < 4294967040.0f ? static_cast<uint32_t>(value) : 0;
        return 0;
    case kParamWetGain:
        wetFade_.SetTarget(value, fadeSeconds, 0, false);
        return 0;
    case kParamDryGain:
        dryFade_.SetTarget(value, fadeSeconds, 0, false);
        return 0;
    case kParamPreDelay: {
        const float frames = EffectSampleRate() * value * 0.001f;
        preDelayFade_.SetTarget(std::min(frames, static_cast<float>(kHistoryFrames - 1)), fadeSeconds, 0, false);
        return 0;
    }
    default:
        break;
    }
    if (low >= kParamFirstBand && low <= kParamLast) {
        const uint32_t offset = low - kParamFirstBand;
        if (offset % 4 != 0) {  // band types change nothing
            equaliser_.SetField(static_cast<int>(offset / 4), static_cast<int>(offset % 4) - 1, value, fadeSeconds);
        }
    }
    return 0;
}

int SurroundEarlyReflection::GetParameter(float* out, uint32_t id) {
    const uint32_t low = id & 0xFFFF;
    float value = 0.0f;
    switch (low) {
    case kParamPattern:
        value = static_cast<float>(requestedPattern_);
        break;
    case kParamStored:
        value = static_cast<float>(stored_);
        break;
    case kParamWetGain:
        value = wetFade_.GetValue();
        break;
    case kParamDryGain:
        value = dryFade_.GetValue();
        break;
    case kParamPreDelay:
        value = preDelayFade_.GetValue() * 1000.0f / EffectSampleRate();
        break;
    default:
        if (low < kParamFirstBand || low > kParamLast) {
            return -1;
        }
        {
            const uint32_t offset = low - kParamFirstBand;
            value = offset % 4 == 0 ? 0.0f : equaliser_.GetField(static_cast<int>(offset / 4), static_cast<int>(offset % 4) - 1);
        }
        break;
    }
    if (out != nullptr) {
        *out = value;
    }
    return 0;
}

int SurroundEarlyReflection::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    bool recalculate = requestedPattern_ != pattern_;
    recalculate = AdvanceFades({&wetFade_, &dryFade_, &preDelayFade_}, elapsedSeconds) || recalculate;
    if (recalculate) {
        Recalculate();
    }
    equaliser_.Advance(elapsedSeconds);
    return 0;
}

int SurroundEarlyReflection::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    SetParameter(kParamWetGain, record.F32(0), fadeSeconds);
    SetParameter(kParamDryGain, record.F32(4), fadeSeconds);
    SetParameter(kParamPreDelay, record.F32(8), fadeSeconds);
    SetParameter(kParamPattern, static_cast<float>(record.I32(12)), fadeSeconds);
    for (uint32_t id = kParamFirstBand; id <= kParamLast; ++id) {
        const size_t offset = 16 + 4 * static_cast<size_t>(id - kParamFirstBand);
        const bool isType = (id - kParamFirstBand) % 4 == 0;
        SetParameter(id, isType ? static_cast<float>(record.I32(offset)) : record.F32(offset), fadeSeconds);
    }
    Recalculate();
    equaliser_.Design(static_cast<int>(EffectSampleRate()));
    return 0;
}

void SurroundEarlyReflection::Recalculate() {
    wet_ = wetFade_.GetValue();
    dry_ = dryFade_.GetValue();
    // Only four patterns exist: other numbers take the nearest one.
    pattern_ = requestedPattern_;
    const ReflectionPattern& pattern = kReflectionPatternTable[std::clamp(pattern_, 0, kReflectionPatterns - 1)];
    const float framesPerMs = EffectSampleRate() * 0.001f;
    int longest = 0;
    for (int k = 0; k < kReflectionTaps; ++k) {
        leftDelays_[k] = static_cast<int32_t>(pattern.leftMs[k] * framesPerMs);
        rightDelays_[k] = static_cast<int32_t>(pattern.rightMs[k] * framesPerMs);
        gains_[k] = pattern.gain[k];
        longest = std::max({longest, leftDelays_[k], rightDelays_[k]});
    }
    // Pre-delay plus the longest tap stays inside the history, so no
    // reflection wraps round and arrives early.
    const float preDelay = preDelayFade_.GetValue();
    const int cap = std::max(kHistoryFrames - 1 - longest, 0);
    preDelay_ = preDelay > 0.0f ? std::min(static_cast<int>(preDelay), cap) : 0;
}

int SurroundEarlyReflection::GetTapDelay(int channel, int tap) const {
    return kReflectionRightSide[channel] ? rightDelays_[tap] : leftDelays_[tap];
}

void SurroundEarlyReflection::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr || history_ == nullptr) {
        return;
    }
    float* frame = block->samples;
    for (int i = 0; i < block->frames; ++i, frame += kLanes) {
        alignas(16) float m[kLanes];
        for (int row = 0; row < kLanes; ++row) {
            float sum = 0.0f;
            for (int col = 0; col < kLanes; ++col) {
                sum += kReflectionCrossFeed[row][col] * crossFeedState_[col];
            }
            m[row] = sum;
        }
        frame[0] += kEarlyCentreFold * frame[2];
        frame[1] += kEarlyCentreFold * frame[2];
        frame[2] = 0.0f;
        std::memcpy(history_[writeIndex_], frame, sizeof(float) * kLanes);

        alignas(16) float r[kLanes];
        for (int c = 0; c < kLanes; ++c) {
            const int32_t* delays = kReflectionRightSide[c] ? rightDelays_ : leftDelays_;
            float sum = 0.0f;
            for (int k = 0; k < kReflectionTaps; ++k) {
                sum += gains_[k] * history_[Wrap(writeIndex_ - preDelay_ - delays[k])][c];
            }
            r[c] = FlushTiny(sum);
        }
        alignas(16) float shelved[kLanes];
        ProcessBiquadFrame(r, shelved, sideShelf_, false, true);
        alignas(16) float y[kLanes];
        for (int c = 0; c < kLanes; ++c) {
            const float s = c == 4 || c == 5 ? shelved[c] : r[c];
            crossFeedState_[c] = s;
            y[c] = s + kCrossFeedLevel * m[c];
        }
        equaliser_.ProcessFrame(y, false);
        for (int c = 0; c < kLanes; ++c) {
            frame[c] = y[c] * wet_ + frame[c] * dry_;
        }
        writeIndex_ = writeIndex_ + 1 < kHistoryFrames ? writeIndex_ + 1 : 0;
    }
}

}  // namespace TAVO::Sd::Driver
