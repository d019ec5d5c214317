// The voice of an output: sums its inputs, runs its effects, applies its
// volume and leaves the block for the output stage.
#pragma once

#include "sound/mixer/CoreMixVoice.h"

#include <atomic>

namespace TAVO::Sd::Driver::Core {

class CoreMasterVoice final : public CoreMixVoice {
public:
    int32_t GetType() const override { return kTypeMaster; }

    int Initialize(float* renderBuffer, int frames, ICoreEffect* const* effects, int effectCount, float volume);
    void Render();

    // One output: index 0, whose level is the volume.
    int GetOutputCount() override { return 1; }
    int GetOutput(int index, SendEntry* out) override;
    int SetOutputLevel(float level, int index) override;
    float GetVolume() const { return volume_.load(std::memory_order_relaxed); }

private:
    std::atomic<float> volume_{1.0f};
};

}  // namespace TAVO::Sd::Driver::Core
