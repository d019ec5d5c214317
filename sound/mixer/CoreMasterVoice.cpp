/*
 * Finishes an output's block: the shared step sums and processes it, the volume scales it, and the
 * peaks are taken last, so they include the volume.
 */
#include "sound/mixer/CoreMasterVoice.h"

#include "sound/mixer/BlockMath.h"

namespace TAVO::Sd::Driver::Core {

int CoreMasterVoice::Initialize(float* renderBuffer, int frames, ICoreEffect* const* effects, int effectCount,
                                float volume) {
    volume_.store(volume);
    return InitializeMix(renderBuffer, frames, effects, effectCount);
}

void CoreMasterVoice::Render() {
    // Without inputs or a sounding effect tail the block is already zeroed, so there is nothing to
    // scale or measure.
    if (!RenderInputsAndEffects()) {
        return;
    }
    const float volume = GetVolume();
    if (volume != 1.0f) {
        ScaleBlock(renderBuffer_, frames_, volume);
    }
    UpdatePeaks();
}

int CoreMasterVoice::GetOutput(int index, SendEntry* out) {
    if (index != 0 || out == nullptr) {
        return -1;
    }
    out->voice = nullptr;
    out->level = GetVolume();
    return 0;
}

int CoreMasterVoice::SetOutputLevel(float level, int index) {
    if (index != 0) {
        return -1;
    }
    volume_.store(level);
    return 0;
}

}  // namespace TAVO::Sd::Driver::Core
