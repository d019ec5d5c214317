// The real output: SDL's default playback device in 32-bit float at the
// mixer's rate, 2 channels unless the device offers 6 or 8. A lock-free ring
// of four periods sits between the renderer (its one writer) and SDL's
// callback (its one reader): the callback takes frames from it, plays
// silence and counts an underrun when it runs dry, and signals the
// renderer's event whenever a period of space is free. The callback never
// waits for the renderer. A device that could not be opened keeps SDL's
// audio running, so that SDL can announce a device that appears later, and
// may be initialised again.
#pragma once

#include "platform/audio/AudioDeviceBase.h"
#include "platform/audio/AudioFormatConverter.h"
#include "platform/audio/AudioRingBuffer.h"

#include <SDL_audio.h>

#include <atomic>
#include <functional>
#include <vector>

namespace platform::audio {

class SdlAudioDevice final : public AudioDeviceBase {
public:
    static constexpr int kRingPeriods = 4;

    // Opens SDL's playback device for `want` and fills `have` with what it
    // runs in: the device id, or 0 when it cannot be opened.
    using DeviceOpener = std::function<SDL_AudioDeviceID(const SDL_AudioSpec& want, SDL_AudioSpec& have)>;
    // The default device, no changes allowed: SDL converts to whatever the
    // hardware wants, so the device runs at the mixer's rate in float.
    static SDL_AudioDeviceID openDefaultDevice(const SDL_AudioSpec& want, SDL_AudioSpec& have);

    // Initialize opens the device through `opener` (another one can report
    // another format back, as a device that is not float does).
    explicit SdlAudioDevice(DeviceOpener opener = openDefaultDevice) : opener_(std::move(opener)) {}
    ~SdlAudioDevice() override;  // closes the SDL device
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Fails (negative) when SDL audio cannot be opened; may be called again
    // after a failure, never on an open device.
    int32_t Initialize(const DeviceSettings& settings) override;
    int32_t Start() override;  // unpauses the SDL device
    int32_t Stop() override;   // pauses it
    int32_t GetBuffer(uint32_t frames, float** data) override;
    int32_t ReleaseBuffer(uint32_t frames, uint32_t flags) override;
    int32_t GetAvailableFrames(uint32_t* frames) override;

    // SDL's event watch (platform::input::startEventWatch) calls this for
    // SDL's "audio device removed" event of a playback device, on the thread
    // that posts the event (SDL's own device-watching thread for a device
    // that went away); the open device with that id tells its listener.
    static void notifyDeviceRemoved(uint32_t sdlDeviceId);
    // SDL's event watch calls this for SDL's "audio device added" event of a
    // playback device, on the thread that posts it (SDL's device-watching
    // thread): the default device may be opened again (PlaybackDeviceGate),
    // and every device that could not be opened tells its listener, which
    // tries it again.
    static void notifyDeviceAdded();
    // 2, unless the device offers 6 or 8 channels.
    static int chooseChannelCount(int offeredChannels);

    uint32_t sdlDeviceId() const { return deviceId_; }
    // SDL's callback: fills `bytes` bytes of output from the ring. Public so
    // that tests can drive it while the device is paused.
    void fillStream(unsigned char* stream, int bytes);
    // Callbacks that found fewer frames than they had to play.
    uint64_t underrunCount() const { return underruns_.load(std::memory_order_relaxed); }

private:
    // Closes the SDL device; SDL's audio keeps running.
    void closeDevice();
    // Closes the SDL device and stops SDL's audio.
    void close();
    void setOutputFormat(uint16_t sdlFormat, unsigned char silenceByte, size_t callbackFrames);

    DeviceOpener opener_;
    bool sdlAudioStarted_ = false;
    uint32_t deviceId_ = 0;
    uint32_t framesPerPeriod_ = 0;
    unsigned char silenceByte_ = 0;
    AudioFormatConverter converter_;
    std::vector<float> convertScratch_;  // callback frames when the device is not float

    AudioRingBuffer ring_;
    std::vector<float> staging_;  // the area GetBuffer hands out; the renderer's own
    uint32_t handedOutFrames_ = 0;
    std::atomic<uint64_t> underruns_{0};
};

}  // namespace platform::audio
