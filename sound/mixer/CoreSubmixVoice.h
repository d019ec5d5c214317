// The voice of a bus: sums its inputs, runs its effects (tails keep
// sounding without input) and adds the result into its destinations.
#pragma once

#include "sound/mixer/CoreMixVoice.h"

namespace TAVO::Sd::Driver::Core {

class CoreSubmixVoice final : public CoreMixVoice {
public:
    int32_t GetType() const override { return kTypeSubmix; }

    int Initialize(float* renderBuffer, int frames, const SendEntry* outputs, int outputCount,
                   ICoreEffect* const* effects, int effectCount);
    void Render();

    int GetOutputCount() override { return outputCount_; }
    int GetOutput(int index, SendEntry* out) override;
    int SetOutputLevel(float level, int index) override;

private:
    SendEntry outputs_[kMaxSends] = {};
    int outputCount_ = 0;
};

}  // namespace TAVO::Sd::Driver::Core
