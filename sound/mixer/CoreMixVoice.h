// What submix and master voices share: a render buffer that sums the inputs
// of a pass, up to four effects, and block and held peaks per lane.
#pragma once

#include "platform/Locks.h"
#include "sound/engine/support/Memory.h"
#include "sound/mixer/CoreVoiceInterfaces.h"

namespace TAVO::Sd::Driver::Core {

class CoreMixVoice : public VonaObject<1, 16>, public ICoreSubmixVoice {
public:
    CoreMixVoice() = default;
    ~CoreMixVoice() override;
    CoreMixVoice(const CoreMixVoice&) = delete;
    CoreMixVoice& operator=(const CoreMixVoice&) = delete;

    // Start of every pass.
    void ClearInputs() { passInputCount_ = 0; }
    // Writes (first input of the pass) or adds source x level.
    void MixInput(const float* source, float level);

    int GetInputCount() override { return lastInputCount_; }
    int GetPeakLevels(float* peaks) override;

    float* GetRenderBuffer() const { return renderBuffer_; }
    int GetFrames() const { return frames_; }

protected:
    // Keeps the buffer and effects and allocates the level arrays; -1 when
    // they could not be had.
    int InitializeMix(float* renderBuffer, int frames, ICoreEffect* const* effects, int effectCount);
    // Steps shared by both renders: takes the pass's input count, silences
    // the block without inputs, runs the effects; true when the voice
    // carries signal in this pass.
    bool RenderInputsAndEffects();
    void UpdatePeaks();

    platform::thread::CriticalSection lock_;
    float* renderBuffer_ = nullptr;
    int frames_ = 0;
    ICoreEffect* effects_[kMaxVoiceEffects] = {};
    int effectCount_ = 0;
    float* blockPeaks_ = nullptr;
    float* heldPeaks_ = nullptr;
    uint8_t heldResetFlag_ = 1;
    int16_t passInputCount_ = 0;
    int16_t lastInputCount_ = 0;
};

// Adds a block into a destination after checking its kind; other kinds are
// logged and skipped. Shared by source and submix voices.
void MixIntoDestination(const SendEntry& send, const float* block);

}  // namespace TAVO::Sd::Driver::Core
