/*
 * Sums a pass's inputs into one block, runs the effects over it and tracks its peaks. A pass needs
 * this order: ClearInputs, the MixInput calls, RenderInputsAndEffects, then UpdatePeaks once the
 * block is final. passInputCount_ links the steps: it tells the first input to overwrite the old
 * block, and tells the render whether there is anything to process. The lock guards the peaks and
 * their reset flag, not the block.
 */
#include "sound/mixer/CoreMixVoice.h"

#include "sound/engine/Log.h"
#include "sound/mixer/BlockMath.h"
#include "sound/mixer/effects/Effect.h"

#include <cstring>

namespace TAVO::Sd::Driver::Core {

CoreMixVoice::~CoreMixVoice() {
    Memory::FreeAligned(blockPeaks_);
    Memory::FreeAligned(heldPeaks_);
}

int CoreMixVoice::InitializeMix(float* renderBuffer, int frames, ICoreEffect* const* effects, int effectCount) {
    renderBuffer_ = renderBuffer;
    frames_ = frames;
    effectCount_ = 0;
    for (int i = 0; i < effectCount && i < kMaxVoiceEffects; ++i) {
        if (effects != nullptr && effects[i] != nullptr) {
            effects_[effectCount_++] = effects[i];
        }
    }
    if (blockPeaks_ == nullptr) {
        blockPeaks_ = static_cast<float*>(Memory::AllocateAligned(16, sizeof(float) * 8, kMemoryCategory));
    }
    if (heldPeaks_ == nullptr) {
        heldPeaks_ = static_cast<float*>(Memory::AllocateAligned(16, sizeof(float) * 8, kMemoryCategory));
    }
    if (blockPeaks_ == nullptr || heldPeaks_ == nullptr) {
        return -1;
    }
    std::memset(blockPeaks_, 0, sizeof(float) * 8);
    std::memset(heldPeaks_, 0, sizeof(float) * 8);
    ZeroBlock(renderBuffer_, frames_);
    return 0;
}

void CoreMixVoice::MixInput(const float* source, float level) {
    if (renderBuffer_ == nullptr || source == nullptr) {
        return;
    }
    MixBlock(renderBuffer_, source, frames_, level, passInputCount_ > 0);
    // The count stops at 32767: wrapped to a negative number, it would make the next input
    // overwrite the sum.
    if (passInputCount_ < INT16_MAX) {
        ++passInputCount_;
    }
}

int CoreMixVoice::GetPeakLevels(float* peaks) {
    if (peaks == nullptr) {
        return -1;
    }
    platform::thread::ScopedCriticalSection guard(lock_);
    if (heldPeaks_ != nullptr) {
        std::memcpy(peaks, heldPeaks_, sizeof(float) * 8);
    } else {
        std::memset(peaks, 0, sizeof(float) * 8);
    }
    // Reading starts a new hold: after a held 0.9 is read, blocks peaking at 0.3, 0.5 and 0.4
    // leave 0.5.
    heldResetFlag_ = 1;
    return 0;
}

bool CoreMixVoice::RenderInputsAndEffects() {
    lastInputCount_ = passInputCount_;
    if (lastInputCount_ <= 0) {
        ZeroBlock(renderBuffer_, frames_);
        platform::thread::ScopedCriticalSection guard(lock_);
        if (blockPeaks_ != nullptr && heldPeaks_ != nullptr) {
            std::memset(blockPeaks_, 0, sizeof(float) * 8);
            if (heldResetFlag_ != 0) {
                std::memset(heldPeaks_, 0, sizeof(float) * 8);
            }
        }
        // A requested reset is done by now, so if an effect tail still sounds, UpdatePeaks
        // compares its peaks with zero.
        heldResetFlag_ = 0;
    }
    bool active = lastInputCount_ > 0;
    const ProcessBlock block{renderBuffer_, frames_, 8};
    for (int i = 0; i < effectCount_; ++i) {
        ICoreEffect* effect = effects_[i];
        if (effect->IsBypassed()) {
            continue;
        }
        // With no inputs, only effects that still have a tail run, and they keep the voice active.
        if (lastInputCount_ > 0 || effect->HasTail()) {
            effect->Process(&block);
            active = true;
        }
    }
    return active;
}

void CoreMixVoice::UpdatePeaks() {
    if (blockPeaks_ == nullptr || heldPeaks_ == nullptr) {
        return;
    }
    float peaks[8];
    // Measured outside the lock, so a reader waits only for the eight comparisons.
    BlockPeaks(renderBuffer_, frames_, peaks);
    platform::thread::ScopedCriticalSection guard(lock_);
    for (int l = 0; l < 8; ++l) {
        blockPeaks_[l] = peaks[l];
        heldPeaks_[l] = heldResetFlag_ != 0 || peaks[l] > heldPeaks_[l] ? peaks[l] : heldPeaks_[l];
    }
    heldResetFlag_ = 0;
}

void MixIntoDestination(const SendEntry& send, const float* block) {
    if (send.voice == nullptr) {
        return;
    }
    // The kind is checked before the cast to CoreMixVoice, which would be invalid for a source
    // voice.
    const int32_t type = send.voice->GetType();
    if (type != ICoreVoice::kTypeMaster && type != ICoreVoice::kTypeSubmix) {
        VONA_LOG_ERROR("CoreSourceVoice::Render unknown type rendermix!!! %d", type);
        return;
    }
    static_cast<CoreMixVoice*>(send.voice)->MixInput(block, send.level);
}

}  // namespace TAVO::Sd::Driver::Core
