// What every output device shares: the renderer's event and listener (set
// from any thread, read by the device's own thread or callback without a
// lock) and the format the device settled on when it was initialised.
#pragma once

#include "platform/audio/AudioDevice.h"

#include <atomic>

namespace platform::audio {

class AudioDeviceBase : public AudioDevice {
public:
    int32_t SetEventHandle(thread::Event* event) override;
    int32_t SetListener(IAudioDeviceCallbackListener* listener) override;
    // 0 until the device is initialised.
    int32_t GetSampleRate() override;
    int32_t GetChannelCount() override;

protected:
    void setFormat(int32_t sampleRate, int32_t channelCount);
    int32_t channelCount() const { return channelCount_.load(std::memory_order_relaxed); }
    // The renderer's event, null while none is set.
    thread::Event* event() const { return event_.load(std::memory_order_acquire); }
    // Sets the renderer's event, when one is set.
    void signalEvent();
    // Tells the listener, when one is set, that the device must be replaced.
    void notifyListener();

private:
    std::atomic<thread::Event*> event_{nullptr};
    std::atomic<IAudioDeviceCallbackListener*> listener_{nullptr};
    std::atomic<int32_t> sampleRate_{0};
    std::atomic<int32_t> channelCount_{0};
};

}  // namespace platform::audio
