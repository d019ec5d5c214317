#include "platform/audio/SdlAudioDevice.h"

#include "engine/platform/PlaybackDeviceGate.h"
#include "platform/SyncEvent.h"
#include "platform/audio/AudioDeviceLog.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <mutex>

namespace platform::audio {
namespace {

// Every open device, so that SDL's event watch can route its removal
// events, and every device that could not be opened, for its "added"
// events. They live until the process ends and are never destroyed: a
// device may be closed by an exit handler that runs after the static
// destructors of this file (the sound engine shuts down from one when the
// program calls exit()).
// SDL is never called with the mutex held: its event watch, which takes the
// mutex, may run on SDL's own device-watching thread, which stopping SDL's
// audio waits for.
std::mutex& registryMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::vector<SdlAudioDevice*>& openDevices() {
    static auto* devices = new std::vector<SdlAudioDevice*>;
    return *devices;
}

std::vector<SdlAudioDevice*>& waitingDevices() {
    static auto* devices = new std::vector<SdlAudioDevice*>;
    return *devices;
}

// Moves `device` into `joined` (when not there yet) and out of `left`.
void moveDevice(SdlAudioDevice* device, std::vector<SdlAudioDevice*>& joined, std::vector<SdlAudioDevice*>& left) {
    std::lock_guard<std::mutex> lock(registryMutex());
    left.erase(std::remove(left.begin(), left.end(), device), left.end());
    if (std::find(joined.begin(), joined.end(), device) == joined.end()) {
        joined.push_back(device);
    }
}

void forgetDevice(SdlAudioDevice* device) {
    std::lock_guard<std::mutex> lock(registryMutex());
    for (auto* devices : {&openDevices(), &waitingDevices()}) {
        devices->erase(std::remove(devices->begin(), devices->end(), device), devices->end());
    }
}

void audioCallback(void* user, Uint8* stream, int bytes) {
    static_cast<SdlAudioDevice*>(user)->fillStream(stream, bytes);
}

// Channels of the default playback device, or 2 when SDL cannot say.
int offeredChannels() {
#if SDL_VERSION_ATLEAST(2, 24, 0)
    SDL_AudioSpec info{};
    if (SDL_GetDefaultAudioInfo(nullptr, &info, 0) == 0) {
        return info.channels;
    }
#endif
    return 2;
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

SDL_AudioDeviceID SdlAudioDevice::openDefaultDevice(const SDL_AudioSpec& want, SDL_AudioSpec& have) {
    // Through the gate the movies' sound shares: on a machine without a
    // sound card the default device is tried once, and again when one appears.
    return cocos2d::PlaybackDeviceGate::shared().openDefault(want, have, 0);
}

int SdlAudioDevice::chooseChannelCount(int offered) {
    return offered == 6 || offered == 8 ? offered : 2;
}

int32_t SdlAudioDevice::Initialize(const DeviceSettings& settings) {
    if (settings.sampleRate <= 0 || settings.framesPerPeriod <= 0 || settings.framesPerPeriod > 0xFFFF) {
        return kResultInvalidArg;
    }
    if (deviceId_ != 0) {
        return kResultFail;
    }
    if (!sdlAudioStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            AudioDeviceLog::write(kAudioLogError, "SDL audio could not start! %s", SDL_GetError());
            return kResultFail;
        }
        sdlAudioStarted_ = true;
    }
    // Waiting from here on, past the devices SDL announces as it starts: one
    // announced while this device opens has it tried once more.
    moveDevice(this, waitingDevices(), openDevices());

    const int channels = chooseChannelCount(offeredChannels());
    SDL_AudioSpec want{};
    want.freq = settings.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = static_cast<Uint16>(settings.framesPerPeriod);
    want.callback = &audioCallback;
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = opener_(want, have);
    if (id == 0) {
        AudioDeviceLog::write(kAudioLogError, "Unable to open audio device! %s", SDL_GetError());
        return kResultFail;
    }
    deviceId_ = id;
    // Whatever format the device ends up with, samples are converted to it:
    // float bits never reach a device that is not float.
    if (have.freq != settings.sampleRate || have.channels != channels || !AudioFormatConverter().setFormat(have.format)) {
        AudioDeviceLog::write(kAudioLogError, "Audio device format not usable! rate %d channels %d format %x",
                              have.freq, have.channels, static_cast<unsigned>(have.format));
        closeDevice();
        return kResultFail;
    }
    setFormat(have.freq, have.channels);
    framesPerPeriod_ = static_cast<uint32_t>(settings.framesPerPeriod);
    const size_t ringFrames = static_cast<size_t>(framesPerPeriod_) * kRingPeriods;
    staging_.assign(ringFrames * static_cast<size_t>(have.channels), 0.0f);
    handedOutFrames_ = 0;
    SDL_LockAudioDevice(deviceId_);  // the device is paused; this orders the set-up before any callback
    ring_.reset(ringFrames, have.channels);
    underruns_.store(0, std::memory_order_relaxed);
    SDL_UnlockAudioDevice(deviceId_);
    setOutputFormat(have.format, have.silence, have.samples > 0 ? have.samples : framesPerPeriod_);
    moveDevice(this, openDevices(), waitingDevices());
    return kResultOk;
}

// Only ever while SDL holds the callback back (set-up).
void SdlAudioDevice::setOutputFormat(uint16_t sdlFormat, unsigned char silenceByte, size_t callbackFrames) {
    SDL_LockAudioDevice(deviceId_);
    converter_.setFormat(sdlFormat);
    silenceByte_ = silenceByte;
    if (converter_.isFloat()) {
        convertScratch_.clear();
    } else {
        convertScratch_.assign(callbackFrames * static_cast<size_t>(channelCount()), 0.0f);
    }
    SDL_UnlockAudioDevice(deviceId_);
}

void SdlAudioDevice::closeDevice() {
    if (deviceId_ != 0) {
        SDL_CloseAudioDevice(deviceId_);  // waits for a running callback
        deviceId_ = 0;
    }
}

void SdlAudioDevice::close() {
    forgetDevice(this);
    closeDevice();
    if (sdlAudioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudioStarted_ = false;
    }
}

int32_t SdlAudioDevice::Start() {
    if (deviceId_ == 0) {
        return kResultFail;
    }
    SDL_PauseAudioDevice(deviceId_, 0);
    return kResultOk;
}

int32_t SdlAudioDevice::Stop() {
    if (deviceId_ == 0) {
        return kResultFail;
    }
    SDL_PauseAudioDevice(deviceId_, 1);
    return kResultOk;
}

int32_t SdlAudioDevice::GetBuffer(uint32_t frames, float** data) {
    if (data == nullptr) {
        return kResultInvalidArg;
    }
    if (deviceId_ == 0 || frames > ring_.freeFrames()) {
        *data = nullptr;
        return kResultFail;
    }
    handedOutFrames_ = frames;
    *data = staging_.data();
    return kResultOk;
}

int32_t SdlAudioDevice::ReleaseBuffer(uint32_t frames, uint32_t flags) {
    if (frames > handedOutFrames_) {
        return kResultFail;
    }
    // Space only grows while the area is out, so every frame fits.
    if ((flags & SILENT) != 0) {
        ring_.writeSilence(frames);
    } else {
        ring_.write(staging_.data(), frames);
    }
    handedOutFrames_ = 0;
    return kResultOk;
}

int32_t SdlAudioDevice::GetAvailableFrames(uint32_t* frames) {
    if (frames == nullptr) {
        return kResultInvalidArg;
    }
    if (deviceId_ == 0) {
        *frames = 0;
        return kResultFail;
    }
    *frames = static_cast<uint32_t>(ring_.freeFrames());
    return kResultOk;
}

void SdlAudioDevice::notifyDeviceRemoved(uint32_t sdlDeviceId) {
    if (sdlDeviceId == 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(registryMutex());
    for (SdlAudioDevice* device : openDevices()) {
        if (device->deviceId_ == sdlDeviceId) {
            device->notifyListener();
        }
    }
}

void SdlAudioDevice::notifyDeviceAdded() {
    // The default device may be tried again, by these devices and the movies.
    cocos2d::PlaybackDeviceGate::shared().deviceAnnounced();
    std::lock_guard<std::mutex> lock(registryMutex());
    for (SdlAudioDevice* device : waitingDevices()) {
        device->notifyListener();
    }
}

void SdlAudioDevice::fillStream(unsigned char* stream, int bytes) {
    if (stream == nullptr || bytes <= 0) {
        return;
    }
    const auto channels = static_cast<size_t>(channelCount());
    const size_t frameBytes = channels * converter_.bytesPerSample();
    const auto total = static_cast<size_t>(bytes);
    if (frameBytes == 0) {
        std::memset(stream, silenceByte_, total);
        return;
    }
    const size_t frames = total / frameBytes;
    size_t taken = 0;
    if (converter_.isFloat()) {
        taken = ring_.read(stream, frames);
    } else {
        const size_t chunkFrames = convertScratch_.size() / channels;
        for (size_t done = 0; done < frames && chunkFrames > 0;) {
            const size_t n = std::min(frames - done, chunkFrames);
            taken += ring_.read(convertScratch_.data(), n);  // zeros where the ring runs dry
            converter_.convert(convertScratch_.data(), n * channels,
                               stream + done * frameBytes);
            done += n;
        }
    }
    if (taken < frames) {
        underruns_.fetch_add(1, std::memory_order_relaxed);
    }
    if (frames * frameBytes < total) {
        std::memset(stream + frames * frameBytes, silenceByte_, total - frames * frameBytes);
    }
    if (ring_.freeFrames() >= framesPerPeriod_) {
        signalEvent();
    }
}

}  // namespace platform::audio
