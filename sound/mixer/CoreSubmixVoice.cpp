/*
 * Drives a bus voice through one render pass: the inputs are summed and run through the effects,
 * the finished block is added to each destination, and then the peaks are updated. Initialize
 * fills the send list before rendering. Afterwards levels can change at any time, so the send
 * entries are copied and altered under the lock.
 */
#include "sound/mixer/CoreSubmixVoice.h"

namespace TAVO::Sd::Driver::Core {

int CoreSubmixVoice::Initialize(float* renderBuffer, int frames, const SendEntry* outputs, int outputCount,
                                ICoreEffect* const* effects, int effectCount) {
    outputCount_ = 0;
    // Sends past kMaxSends are dropped, and a null list leaves the voice with no destinations.
    for (int i = 0; i < outputCount && i < kMaxSends; ++i) {
        if (outputs != nullptr) {
            outputs_[outputCount_++] = outputs[i];
        }
    }
    return InitializeMix(renderBuffer, frames, effects, effectCount);
}

void CoreSubmixVoice::Render() {
    if (!RenderInputsAndEffects()) {
        return;
    }
    // Mixing works on a local copy so the lock is not held during it; a level set meanwhile is
    // heard from the next render.
    SendEntry outputs[kMaxSends];
    int count;
    {
        platform::thread::ScopedCriticalSection guard(lock_);  // levels change from the update thread
        count = outputCount_;
        for (int i = 0; i < count; ++i) {
            outputs[i] = outputs_[i];
        }
    }
    for (int i = 0; i < count; ++i) {
        MixIntoDestination(outputs[i], renderBuffer_);
    }
    UpdatePeaks();
}

int CoreSubmixVoice::GetOutput(int index, SendEntry* out) {
    if (index < 0 || index >= outputCount_ || out == nullptr) {
        return -1;
    }
    platform::thread::ScopedCriticalSection guard(lock_);
    *out = outputs_[index];
    return 0;
}

int CoreSubmixVoice::SetOutputLevel(float level, int index) {
    if (index < 0 || index >= outputCount_) {
        return -1;
    }
    platform::thread::ScopedCriticalSection guard(lock_);
    outputs_[index].level = level;
    return 0;
}

}  // namespace TAVO::Sd::Driver::Core
