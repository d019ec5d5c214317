// A voice fed by its owner's decoded buffers: resamples them to the mix
// rate by linear interpolation, spreads each input channel over the eight
// lanes with an output matrix and a volume ramp, runs up to four effects
// and adds the block into its destinations. Owners change pending values;
// the mix picks them up at CommitChanges.
#pragma once

#include "platform/Locks.h"
#include "sound/engine/support/Memory.h"
#include "sound/mixer/CoreVoiceInterfaces.h"

#include <atomic>

namespace TAVO::Sd::Driver::Core {

class CoreSourceVoice final : public VonaObject<1, 16>, public ICoreSourceVoice {
public:
    enum State { kConstructed = 0, kInitialized = 1, kStopped = 2, kPlaying = 3, kReleased = 4 };
    // A block never steps further than this through its source per frame.
    static constexpr float kLargestStep = 1024.0f;

    CoreSourceVoice() = default;
    ~CoreSourceVoice() override;  // waits for a render in progress
    CoreSourceVoice(const CoreSourceVoice&) = delete;
    CoreSourceVoice& operator=(const CoreSourceVoice&) = delete;

    int32_t GetType() const override { return kTypeSource; }

    // -1 for more than 8 (or no) channels or format 0.
    int Initialize(int sampleRate, int channelCount, int format, float* renderBuffer,
                   ICoreSourceVoiceCallback* callback, const SendEntry* outputs, int outputCount,
                   ICoreEffect* const* effects, int effectCount);

    int GetQueuedBufferCount() override;
    int Start() override;
    int Stop() override;
    int Release() override;
    int SetVolume(float volume) override;
    int SetFrequencyRatio(float ratio) override;
    int SetOutputMatrix(const float* matrix) override;
    int CommitChanges() override;
    int SubmitSourceBuffer(const void* data, uint32_t bytes, int32_t context, int32_t positionTag) override;
    float GetVolume() override;
    int GetOutputMatrix(float* matrix) override;
    int GetChannelCount() override { return channelCount_; }
    int GetFormat() override { return format_; }
    int GetOutputCount() override;
    int GetOutput(int index, SendEntry* out) override;
    int SetOutputLevel(float level, int index) override;
    int SetOutputs(const SendEntry* outputs, int count) override;

    int SetStartDelay(int frames);
    int SetMarkerPosition(int frame);
    // One block of `frames` frames at the mix rate (mixing thread).
    void Render(int frames, int mixRate);

    int GetState() const { return state_.load(std::memory_order_acquire); }
    // Source frame index of the next output frame.
    double GetPosition() const;
    // Minus the frames of silence still to come before the voice sounds
    // (0 once it sounds).
    double GetStartDelay();
    float* GetRenderBuffer() const { return renderBuffer_; }

private:
    struct QueuedBuffer {
        const uint8_t* data = nullptr;
        uint32_t bytes = 0;
        int32_t positionTag = 0;
        int32_t context = 0;
    };
    struct RenderRun;

    bool IsUsable() const;
    int FrameBytes() const;
    // The head buffer leaves the queue and its owner hears of it; false
    // when nothing is queued after it.
    bool ChangeBuffer();
    // The frame at the fraction between the previous frame and `next`.
    void Interpolate(const float* next, int channels, float* samples) const;
    template <int C>
    void RenderFrames(RenderRun& run);
    template <int C>
    void RenderDirect(RenderRun& run);
    // The queue has run dry with the interpolation window still on the
    // source's last frame: plays it against silence past the end.
    void RenderLastFrame(RenderRun& run);

    // Held through a whole render pass, which reads the owner's buffers and
    // the current volume, ratio, matrix and ramp: Release waits for it, so
    // the owner may free them once it returns, and CommitChanges changes the
    // current values only between blocks.
    platform::thread::CriticalSection renderLock_;
    platform::thread::CriticalSection stateLock_;     // state and pending values
    platform::thread::CriticalSection callbackLock_;  // callback, marker, effects
    platform::thread::CriticalSection queueLock_;
    platform::thread::CriticalSection outputsLock_;

    std::atomic<int> state_{kConstructed};
    ICoreSourceVoiceCallback* callback_ = nullptr;
    int format_ = kFormatNone;
    int sampleRate_ = 0;
    std::atomic<double> position_{0.0};
    double startDelay_ = 0.0;  // under the state lock
    int32_t markerPosition_ = -1;
    int channelCount_ = 0;

    std::atomic<int> queuedCount_{0};
    int head_ = 0;
    uint32_t readOffset_ = 0;
    QueuedBuffer queue_[2];

    float pendingVolume_ = 1.0f;
    float pendingRatio_ = 1.0f;
    float pendingMatrix_[64] = {};
    // Under the render lock.
    float currentVolume_ = 1.0f;
    float currentRatio_ = 1.0f;
    float currentMatrix_[64] = {};
    float rampVolume_ = 1.0f;

    float* renderBuffer_ = nullptr;
    SendEntry outputs_[kMaxSends] = {};
    int outputCount_ = 0;
    ICoreEffect* effects_[kMaxVoiceEffects] = {};
    int effectCount_ = 0;
    float fraction_ = 1.0f;
    float previous_[8] = {};
    // The last buffer played ended with the window between its last frame
    // and the next one, which has not come yet.
    bool lastFrameOpen_ = false;
};

}  // namespace TAVO::Sd::Driver::Core
