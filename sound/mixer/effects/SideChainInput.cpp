/*
 * Samples of a block are multiplied by a gain, shifted by an offset and written to a private
 * buffer, while the bus samples stay as they were. Gain changes go through a fading value that
 * Update advances; Recalculate then copies the result into the plain float that the copy loop
 * reads. The offset skips that route and counts from the next block.
 */
#include "sound/mixer/effects/SideChainInput.h"

#include "sound/mixer/Core.h"
#include "sound/mixer/effects/AdvanceFades.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TAVO::Sd::Driver {
namespace {

constexpr int kSideChainLanes = 8;
constexpr int kStandardPeriodFrames = 256;

}  // namespace

SideChainInput::SideChainInput() {
    gain_.Reset(1.0f);
    const int period = Core::GetFramesPerPass();
    const int frames = period > 0 ? period : kStandardPeriodFrames;
    copy_ = static_cast<float*>(Memory::AllocateAligned(16, sizeof(float) * kSideChainLanes * static_cast<size_t>(frames),
                                                        kMemoryCategory));
    // If the allocation fails, copyFrames_ stays 0 and Process returns before touching the buffer.
    if (copy_ != nullptr) {
        std::memset(copy_, 0, sizeof(float) * kSideChainLanes * static_cast<size_t>(frames));
        copyFrames_ = frames;
    }
}

SideChainInput::~SideChainInput() {
    Memory::FreeAligned(copy_);
}

int SideChainInput::SetParameter(uint32_t id, float value, float fadeSeconds) {
    if (!std::isfinite(value) || !std::isfinite(fadeSeconds)) {
        return 0;
    }
    switch (id & 0xFFFF) {
    case kParamGain:
        gain_.SetTarget(value, fadeSeconds, 0, false);
        break;
    case kParamOffset:
        offset_ = value;
        break;
    default:
        break;
    }
    return 0;
}

int SideChainInput::GetParameter(float* out, uint32_t id) {
    if ((id & 0xFFFF) != kParamGain) {
        return -1;
    }
    if (out != nullptr) {
        *out = gain_.GetValue();
    }
    return 0;
}

int SideChainInput::Update(float elapsedSeconds) {
    Effect::Update(elapsedSeconds);
    if (AdvanceFade(gain_, elapsedSeconds)) {
        Recalculate();
    }
    return 0;
}

int SideChainInput::ApplyParamRecord(const RecordView& record, int /*recordVersion*/, float fadeSeconds) {
    if (record.IsNull()) {
        return -1;
    }
    SetParameter(kParamGain, record.F32(0), fadeSeconds);
    // Without this call appliedGain_ would keep its old value until an Update refreshes it.
    Recalculate();
    return 0;
}

void SideChainInput::Recalculate() {
    appliedGain_ = gain_.GetValue();
}

void SideChainInput::Process(const Core::ProcessBlock* block) {
    if (block == nullptr || block->samples == nullptr || copy_ == nullptr) {
        return;
    }
    // A block longer than the buffer is cut: 512 frames against 256 copy 256 * 8 = 2048 floats. A
    // shorter block leaves older samples in the rest.
    const int samples = std::min(block->frames, copyFrames_) * kSideChainLanes;
    for (int i = 0; i < samples; ++i) {
        copy_[i] = block->samples[i] * appliedGain_ + offset_;
    }
}

}  // namespace TAVO::Sd::Driver
