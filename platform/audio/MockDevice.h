// The software output device: used when no audio device can be opened. Its
// thread adds one period of space every period and signals the renderer, so
// the mix keeps its pace and its output is discarded; after every second of
// counted periods it asks the renderer to try the real device again.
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

    MockDevice();
    explicit MockDevice(PeriodWait periodWait);
    ~MockDevice() override;  // signals the stop event and joins the thread
    MockDevice(const MockDevice&) = delete;
    MockDevice& operator=(const MockDevice&) = delete;

    int32_t Initialize(const DeviceSettings& settings) override;
    int32_t Start() override;
    int32_t Stop() override;
    int32_t GetBuffer(uint32_t frames, float** data) override;
    int32_t ReleaseBuffer(uint32_t frames, uint32_t flags) override;
    int32_t GetAvailableFrames(uint32_t* frames) override;

    // Whole milliseconds of one period (at least 1).
    static int periodMilliseconds(int framesPerPeriod, int sampleRate);
    static constexpr int kResetIntervalMs = 1000;

private:
    static void threadEntry(void* self);
    void run();

    thread::Thread thread_;
    thread::Event stopEvent_{false};
    int32_t framesPerPeriod_ = 0;
    int periodMs_ = 0;
    std::mutex availableMutex_;
    uint32_t availableFrames_ = 0;
    int countedMs_ = 0;  // the thread's own

    std::mutex runMutex_;
    std::condition_variable runCondition_;
    bool initialized_ = false;
    bool running_ = false;
    bool stopping_ = false;
    PeriodWait periodWait_;
};

}  // namespace platform::audio
