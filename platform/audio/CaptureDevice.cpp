/*
 * Hands out space only when pump() is called and keeps whatever is released. pump() adds a period
 * under the mutex, sets the event and sleeps on the condition variable; the renderer, on another
 * thread, answers with GetBuffer() and ReleaseBuffer(), which appends the frames to `captured_`
 * and wakes pump(). Initialize() succeeds once and must come before Start(), and pump() plays
 * nothing until the device is started and has an event.
 */
#include "platform/audio/CaptureDevice.h"

#include "platform/SyncEvent.h"

#include <algorithm>
#include <chrono>

namespace platform::audio {

CaptureDevice::CaptureDevice(int channelCount) : requestedChannels_(channelCount) {}

int32_t CaptureDevice::Initialize(const DeviceSettings& settings) {
    const int channels = requestedChannels_ > 0 ? requestedChannels_ : settings.channelCount;
    if (settings.sampleRate <= 0 || settings.framesPerPeriod <= 0 || channels <= 0) {
        return kResultInvalidArg;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (initialized_) {
        return kResultFail;
    }
    setFormat(settings.sampleRate, channels);
    framesPerPeriod_ = settings.framesPerPeriod;
    // Room for the most that pump() lets pile up, so any request GetBuffer() accepts fits.
    staging_.assign(static_cast<size_t>(framesPerPeriod_) * kMaxQueuedPeriods * static_cast<size_t>(channels),
                    0.0f);
    initialized_ = true;
    return kResultOk;
}

int32_t CaptureDevice::Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialized_) {
        return kResultFail;
    }
    started_ = true;
    return kResultOk;
}

int32_t CaptureDevice::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!initialized_) {
            return kResultFail;
        }
        started_ = false;
    }
    // Wakes a pump() still waiting for its period, which would otherwise sit out its whole give-up
    // time.
    released_.notify_all();
    return kResultOk;
}

int32_t CaptureDevice::GetBuffer(uint32_t frames, float** data) {
    if (data == nullptr) {
        return kResultInvalidArg;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (!initialized_ || frames > availableFrames_) {
        *data = nullptr;
        return kResultFail;
    }
    handedOutFrames_ = frames;
    *data = staging_.data();
    return kResultOk;
}

int32_t CaptureDevice::ReleaseBuffer(uint32_t frames, uint32_t flags) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A hand-out can be released once, as its count is zeroed below; after a partial release
        // the remaining frames stay available.
        if (frames > handedOutFrames_) {
            return kResultFail;
        }
        const size_t samples = static_cast<size_t>(frames) * static_cast<size_t>(channelCount());
        if ((flags & SILENT) != 0) {
            captured_.insert(captured_.end(), samples, 0.0f);
        } else {
            captured_.insert(captured_.end(), staging_.begin(), staging_.begin() + static_cast<ptrdiff_t>(samples));
        }
        // Cannot wrap: GetBuffer() checked the hand-out against this count, and only pump()
        // changes it in between, upwards.
        availableFrames_ -= frames;
        handedOutFrames_ = 0;
    }
    released_.notify_all();
    return kResultOk;
}

int32_t CaptureDevice::GetAvailableFrames(uint32_t* frames) {
    if (frames == nullptr) {
        return kResultInvalidArg;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    *frames = availableFrames_;
    return kResultOk;
}

int CaptureDevice::pump(int periods, int giveUpMs) {
    int done = 0;
    for (; done < periods; ++done) {
        thread::Event* event = this->event();
        std::unique_lock<std::mutex> lock(mutex_);
        if (!started_ || event == nullptr) {
            break;
        }
        const auto period = static_cast<uint32_t>(framesPerPeriod_);
        // With 256-frame periods, 1024 frames may be waiting; a fifth period would make 1280 and
        // is refused.
        if (availableFrames_ + period > period * kMaxQueuedPeriods) {
            break;  // earlier periods were never taken
        }
        availableFrames_ += period;
        // Unlocked while signalling, because the woken renderer needs the mutex for its calls. A
        // release that lands before the lock is retaken is not missed, since wait_for tests the
        // condition before it sleeps.
        lock.unlock();
        event->set();
        lock.lock();
        const bool taken = released_.wait_for(lock, std::chrono::milliseconds(giveUpMs),
                                              [this] { return availableFrames_ == 0 || !started_; });
        // Stop() also ends the wait, so a period that still has frames left is not counted.
        if (!taken || availableFrames_ != 0) {
            break;
        }
    }
    return done;
}

std::vector<float> CaptureDevice::captured() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return captured_;
}

size_t CaptureDevice::capturedFrames() const {
    std::lock_guard<std::mutex> lock(mutex_);
    const int32_t channels = channelCount();
    return channels > 0 ? captured_.size() / static_cast<size_t>(channels) : 0;
}

void CaptureDevice::clearCaptured() {
    std::lock_guard<std::mutex> lock(mutex_);
    captured_.clear();
}

void CaptureDevice::notifyDeviceChanged() {
    notifyListener();
}

}  // namespace platform::audio
