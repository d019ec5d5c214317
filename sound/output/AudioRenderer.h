// The output renderer: a render thread that waits on [reset, buffer,
// command] events (lowest index first), copies mixed periods from a ring of
// up to four submitted buffers into the device whenever it asks for data,
// and asks the mixer for the next period each time one has been consumed,
// so the device's clock paces the mix. The device is replaced on request
// (default device changed, session lost), falling back to the software
// device; while the software device stands in, the real one is tried again
// when the software device asks (further and further apart, then once a
// minute) and whenever the system announces a new device, and the software
// device plays on while that fails.
#pragma once

#include "platform/Locks.h"
#include "platform/SyncEvent.h"
#include "platform/Thread.h"
#include "platform/audio/AudioDevice.h"
#include "sound/engine/support/Memory.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace TAVO::Sd::Driver::WASAPI {

// Makes devices for the renderer: the real device first, the software
// device when it fails. Tests inject their own.
struct DeviceFactory {
    using Make = std::function<std::unique_ptr<platform::audio::AudioDevice>()>;
    Make createDevice;
    Make createFallback;

    // SDL playback first, then the software device.
    static DeviceFactory Default();
};

class AudioRenderer final : public VonaObject<1, 4>, public platform::audio::IAudioDeviceCallbackListener {
public:
    enum State { kConstructed = 0, kInitialized = 1, kRunning = 2, kSuspended = 3, kStopped = 4, kFailed = 5 };
    enum Command { kCommandStart = 0, kCommandExit = 1, kCommandSuspend = 2, kCommandResume = 3 };
    static constexpr int kRingSize = 4;

    using Callback = void (*)(int rendererNumber);

    explicit AudioRenderer(DeviceFactory factory);
    ~AudioRenderer() override;  // posts exit, waits for the thread, deletes the device
    AudioRenderer(const AudioRenderer&) = delete;
    AudioRenderer& operator=(const AudioRenderer&) = delete;

    // 0, or the failing result: no thread, or no device (not even the
    // software device) could be opened.
    int32_t Initialize(const platform::audio::DeviceSettings& settings, Callback consumed, Callback reset);
    // Fails when four commands are already waiting.
    int32_t PostCommand(int command);
    // Appends a mixed buffer (whole frames of the device's format); false
    // when four are already queued.
    bool Submit(const void* data, uint32_t bytes);

    // The device's format, read under the device lock.
    int GetChannelCount();
    int GetSampleRate();
    int GetState() const { return state_.load(std::memory_order_acquire); }
    int GetQueuedBufferCount();
    bool IsUsingDevice(const platform::audio::AudioDevice* device);

    void OnDeviceChanged() override;

private:
    struct Submission {
        const uint8_t* data = nullptr;
        uint32_t bytes = 0;
    };

    static void ThreadEntry(void* self);
    void ThreadProc();
    // Replaces the device (kDeviceKept: the software device plays on, the
    // real one failed again).
    int32_t ResetDevice();
    // The real device to try: the one that failed last time, or a new one.
    std::unique_ptr<platform::audio::AudioDevice> realDeviceToTry();
    // Keeps the real device that failed for the next try.
    void keepFailedRealDevice(std::unique_ptr<platform::audio::AudioDevice> device);
    int32_t ListenTo(platform::audio::AudioDevice& device);
    int32_t Render(bool prefill);
    void RunCommands();
    void ClearSubmissions();

    DeviceFactory factory_;
    platform::audio::DeviceSettings settings_;
    std::unique_ptr<platform::audio::AudioDevice> device_;
    // The real device that could not be opened, tried again at the next
    // reset (a retry makes no device and no thread); the renderer listens
    // to it for the system's notice that a device has appeared.
    std::unique_ptr<platform::audio::AudioDevice> failedRealDevice_;
    bool onFallback_ = false;  // device_ is the software device
    std::atomic<int> state_{kConstructed};
    platform::thread::Event bufferEvent_{true};
    platform::thread::Event commandEvent_{true};
    platform::thread::Event resetEvent_{true};
    platform::thread::Thread thread_;
    bool threadStarted_ = false;
    Callback consumed_ = nullptr;
    Callback reset_ = nullptr;
    int rendererNumber_ = 1;

    platform::thread::SharedLock commandLock_;
    int commands_[kRingSize] = {};
    int commandCount_ = 0;
    int commandHead_ = 0;
    std::atomic<bool> exitRequested_{false};
    bool exited_ = false;

    platform::thread::SharedLock ringLock_;
    Submission ring_[kRingSize];
    uint32_t readOffset_ = 0;
    int ringCount_ = 0;
    int ringHead_ = 0;

    platform::thread::SharedLock deviceLock_;
};

}  // namespace TAVO::Sd::Driver::WASAPI
