/*
 * Keeps the renderer's event and listener as atomic pointers, so one thread can set or clear them
 * while the device's own thread signals through them. Neither object is owned here, so each must
 * outlive its last use by the device.
 */
#include "platform/audio/AudioDeviceBase.h"

#include "platform/SyncEvent.h"

namespace platform::audio {

int32_t AudioDeviceBase::SetEventHandle(thread::Event* event) {
    event_.store(event, std::memory_order_release);
    return kResultOk;
}

int32_t AudioDeviceBase::SetListener(IAudioDeviceCallbackListener* listener) {
    listener_.store(listener, std::memory_order_release);
    return kResultOk;
}

int32_t AudioDeviceBase::GetSampleRate() {
    return sampleRate_.load(std::memory_order_relaxed);
}

int32_t AudioDeviceBase::GetChannelCount() {
    return channelCount();
}

void AudioDeviceBase::setFormat(int32_t sampleRate, int32_t channelCount) {
    sampleRate_.store(sampleRate, std::memory_order_relaxed);
    channelCount_.store(channelCount, std::memory_order_relaxed);
}

void AudioDeviceBase::signalEvent() {
    // One load serves both the test and the call, so a concurrent SetEventHandle(nullptr) cannot
    // slip a null in between.
    if (thread::Event* signalled = event()) {
        signalled->set();
    }
}

void AudioDeviceBase::notifyListener() {
    if (IAudioDeviceCallbackListener* listener = listener_.load(std::memory_order_acquire)) {
        listener->OnDeviceChanged();
    }
}

}  // namespace platform::audio
