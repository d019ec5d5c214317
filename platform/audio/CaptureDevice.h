// A device for tests: no thread and no clock. The test calls pump(); each
// period adds one period of space, signals the renderer's event, waits until
// the renderer has released the frames and keeps them, bit for bit, in a
// vector the test reads.
#pragma once

#include "platform/audio/AudioDeviceBase.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace platform::audio {

class CaptureDevice final : public AudioDeviceBase {
public:
    // channelCount 0 takes the settings' channel count.
    explicit CaptureDevice(int channelCount = 0);
    ~CaptureDevice() override = default;
    CaptureDevice(const CaptureDevice&) = delete;
    CaptureDevice& operator=(const CaptureDevice&) = delete;

    int32_t Initialize(const DeviceSettings& settings) override;
    int32_t Start() override;
    int32_t Stop() override;
    int32_t GetBuffer(uint32_t frames, float** data) override;
    int32_t ReleaseBuffer(uint32_t frames, uint32_t flags) override;
    int32_t GetAvailableFrames(uint32_t* frames) override;

    // Plays `periods` periods; returns how many the renderer released in
    // full. Stops early when the device is not started, has no event, or the
    // renderer leaves a period unreleased for `giveUpMs` milliseconds (a
    // guard against a hung test, not a timing check).
    int pump(int periods, int giveUpMs = 10000);
    // Interleaved samples of every released frame so far.
    std::vector<float> captured() const;
    size_t capturedFrames() const;
    void clearCaptured();
    // Tells the listener that the device must be replaced.
    void notifyDeviceChanged();

    static constexpr int kMaxQueuedPeriods = 4;

private:
    const int requestedChannels_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool initialized_ = false;
    bool started_ = false;
    int32_t framesPerPeriod_ = 0;
    uint32_t availableFrames_ = 0;
    uint32_t handedOutFrames_ = 0;
    std::vector<float> staging_;
    std::vector<float> captured_;
};

}  // namespace platform::audio
