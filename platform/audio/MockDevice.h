// The software output device: used when no audio device can be opened. Its
// thread adds one period of space every period and signals the renderer, so
// the mix keeps its pace and its output is discarded. It asks the renderer to
// try the real device again after one second of counted periods, then after
// twice as long each time up to a minute, and then once a minute for as long
// as it runs: a card that is listed but busy at start (held by another
// program, or its sound server not up yet) is taken up once it is free. A
// retry falls due in silence while the real device may not be tried (by
// default: while PlaybackDeviceGate is shut, no playback device listed), so
// a machine without a sound card is not asked again and again; a device
// plugged in later is announced by the system and tried then
// (SdlAudioDevice::notifyDeviceAdded).
#pragma once

#include "platform/SyncEvent.h"
#include "platform/Thread.h"
#include "platform/audio/AudioDeviceBase.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform::audio {

class MockDevice final : public AudioDeviceBase {
public:
    // Waits up to `ms` milliseconds on the stop event: kWaitSignalled when it
    // was signalled, kWaitTimeout when the period passed. Tests replace it.
    using PeriodWait = std::function<int(thread::Event& stopEvent, int ms)>;
    // Whether the real device may be tried now; asked on the device's thread
    // when a retry falls due. Tests replace it.
    using RetryAllowed = std::function<bool()>;

    MockDevice();
    explicit MockDevice(PeriodWait periodWait, RetryAllowed retryAllowed = RetryAllowed());
    ~MockDevice() override;  // signals the stop event and joins the thread
    MockDevice(const MockDevice&) = delete;
    MockDevice& operator=(const MockDevice&) = delete;

    int32_t Initialize(const DeviceSettings& settings) override;
    int32_t Start() override;
    int32_t Stop() override;
    int32_t GetBuffer(uint32_t frames, float** data) override;
    int32_t ReleaseBuffer(uint32_t frames, uint32_t flags) override;
    int32_t GetAvailableFrames(uint32_t* frames) override;

    // Whole milliseconds of one period (at least 1, at most the first retry
    // interval).
    static int periodMilliseconds(int framesPerPeriod, int sampleRate);
    // Counted time before the first retry of the real device; each later
    // retry waits kRetryGrowth times as long as the one before, up to
    // kRetryCeilingMs (retries 1, 3, 7, 15, 31 and 63 s after the device was
    // lost, then every minute): a device busy for a moment is taken up at
    // once, one busy for long within a minute of its release.
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kRetryGrowth = 2;
    static constexpr int kRetryCeilingMs = 60 * 1000;

private:
    static void threadEntry(void* self);
    void run();

    thread::Thread thread_;
    thread::Event stopEvent_{false};
    int32_t framesPerPeriod_ = 0;
    int periodMs_ = 0;
    std::mutex availableMutex_;
    uint32_t availableFrames_ = 0;
    // The thread's own: time counted towards the next retry and the time
    // that retry waits for.
    int countedMs_ = 0;
    int retryAfterMs_ = kFirstRetryMs;

    std::mutex runMutex_;
    std::condition_variable runCondition_;
    bool initialized_ = false;
    bool running_ = false;
    bool stopping_ = false;
    PeriodWait periodWait_;
    RetryAllowed retryAllowed_;
};

}  // namespace platform::audio
