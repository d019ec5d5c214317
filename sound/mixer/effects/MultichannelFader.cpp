/*
 * Scales each channel of the block in place by its own gain. SetParameter only sets a fade target;
 * Update advances the fades and Recalculate copies their values into applied_, which is all that
 * Process reads. The gains start at 0, so the output is silent until some are raised.
 */
#include "sound/mixer/effects/MultichannelFader.h"

#include "sound/mixer/effects/AdvanceFades.h"

#include <cmath>

namespace TAVO::Sd::Driver {

MultichannelFader::MultichannelFader() {
    for (DynamicValue<2>& gain : gains_) {
        gain.Reset(0.0f);
    }
    Recalculate();
}

int MultichannelFader::SetParameter(uint32_t id, float value, float fadeSeconds) {
    const uint32_t low = id & 0xFFFF;
    if (low < kParamFirstGain || low >= kParamFirstGain + kChannels) {
        return 0;
    }
    if (!std::isfinite(value) || !std::isfinite(fadeSeconds)) {
        return 0;
    }
    // Even with a zero fade time, applied_ stays as it is until Update or ApplyParamRecord
    // recalculates.
    gains_[low - kParamFirstGain].SetTarget(value, fadeSeconds, 0, false);
    return 0;
}

int MultichannelFader::GetParameter(float* out, uint32_t id) {
    const uint32_t low = id & 0xFFFF;
    // These ids are accepted but hold no gain, so out is left unwritten. Taking them out first
    // also keeps the index into gains_ below kChannels.
    if (low >= kParamFirstGain + kChannels && low <= kParamLastIgnored) {
        return 0;
    }
    if (low < kParamFirstGain || low > kParamLastIgnored) {
        return -1;
    }
    if (out != nullptr) {
        *out = gains_[low - kParamFirstGain].GetValue();
    }
    return 0;
}

int MultichannelFader::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    if (AdvanceFades(gains_, elapsedSeconds)) {
        Recalculate();
    }
    return 0;
}

int MultichannelFader::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    for (int i = 0; i < kRecordFields; ++i) {
        // SetParameter's range check drops a field that has no channel.
        SetParameter(kParamFirstGain + static_cast<uint32_t>(i), record.F32(static_cast<size_t>(i) * 4), fadeSeconds);
    }
    Recalculate();
    return 0;
}

void MultichannelFader::Recalculate() {
    for (int c = 0; c < kChannels; ++c) {
        applied_[c] = gains_[c].GetValue();
    }
}

void MultichannelFader::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr) {
        return;
    }
    float* frame = block->samples;
    for (int i = 0; i < block->frames; ++i, frame += kChannels) {
        for (int c = 0; c < kChannels; ++c) {
            frame[c] *= applied_[c];
        }
    }
}

}  // namespace TAVO::Sd::Driver
