// The output device interface of the sound engine's output renderer: a
// device offers a buffer of frames in its own format (interleaved 32-bit
// float, its channel count), tells how many frames may be written now, and
// signals an event whenever space has become free.
#pragma once

#include <cstdint>

namespace platform::thread {
class Event;
}

namespace platform::audio {

// Results are HRESULT-style: negative means failure.
constexpr int32_t kResultOk = 0;
constexpr int32_t kResultFail = static_cast<int32_t>(0x80004005U);
constexpr int32_t kResultInvalidArg = static_cast<int32_t>(0x80070057U);

// What the renderer asks of its device (and what the device asks of its
// thread): the mixer's rate, period and channel count, the thread's priority
// and affinity mask (-1 = leave as is), and the renderer's number.
struct DeviceSettings {
    int32_t sampleRate = 48000;
    int32_t framesPerPeriod = 256;
    int32_t channelCount = 8;
    int32_t threadPriority = 15;
    int64_t affinityMask = -1;
    int32_t rendererNumber = 1;
};

// Told when the device must be replaced, or, by a device that could not be
// opened, when trying it again is worth it; may be called from any thread.
class IAudioDeviceCallbackListener {
public:
    virtual ~IAudioDeviceCallbackListener() = default;
    virtual void OnDeviceChanged() = 0;
};

class AudioDevice {
public:
    // ReleaseBuffer flags.
    enum BufferFlags : uint32_t { SILENT = 2 };  // the frames are silence, whatever was written

    virtual ~AudioDevice() = default;

    virtual int32_t Initialize(const DeviceSettings& settings) = 0;
    virtual int32_t Start() = 0;
    virtual int32_t Stop() = 0;
    // The device signals this manual-reset event whenever space has become
    // free, at least once per period while it is started.
    virtual int32_t SetEventHandle(thread::Event* event) = 0;
    // A writable area for `frames` frames (at most the available frames);
    // may be null when the device discards what it plays.
    virtual int32_t GetBuffer(uint32_t frames, float** data) = 0;
    // Commits `frames` frames of the area last handed out.
    virtual int32_t ReleaseBuffer(uint32_t frames, uint32_t flags) = 0;
    // Frames that may be written now.
    virtual int32_t GetAvailableFrames(uint32_t* frames) = 0;
    virtual int32_t GetSampleRate() = 0;
    virtual int32_t GetChannelCount() = 0;
    virtual int32_t SetListener(IAudioDeviceCallbackListener* listener) = 0;
};

}  // namespace platform::audio
