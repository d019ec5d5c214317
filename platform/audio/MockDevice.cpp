/*
 * Paces the renderer from a thread that Initialize() starts and that parks until Start(). From
 * then on each period wait adds frames to `availableFrames_`, signals the event and counts towards
 * the next retry, which is reported through the listener. `runMutex_` guards the state flags and
 * `availableMutex_` the frame count; where both are held, `runMutex_` is taken first.
 */
#include "platform/audio/MockDevice.h"

#include "engine/platform/PlaybackDeviceGate.h"
#include "platform/audio/AudioDeviceLog.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace platform::audio {

MockDevice::MockDevice() : MockDevice(PeriodWait()) {}

MockDevice::MockDevice(PeriodWait periodWait, RetryAllowed retryAllowed)
    : periodWait_(std::move(periodWait)), retryAllowed_(std::move(retryAllowed)) {
    // run() calls both functions unchecked, and an empty std::function would throw.
    if (!periodWait_) {
        periodWait_ = [](thread::Event& stopEvent, int ms) { return stopEvent.wait(ms); };
    }
    if (!retryAllowed_) {
        // The real device is SDL's default one, which the gate keeps shut
        // while no playback device is listed.
        retryAllowed_ = [] { return cocos2d::PlaybackDeviceGate::shared().mayOpen(); };
    }
}

MockDevice::~MockDevice() {
    {
        std::lock_guard<std::mutex> lock(runMutex_);
        // Set under the mutex, so the thread cannot miss it between testing its condition and
        // going to sleep. The thread may be parked on the condition or waiting out a period, hence
        // both wake-ups before the join.
        stopping_ = true;
    }
    runCondition_.notify_all();
    stopEvent_.set();
    thread_.join();
}

int MockDevice::periodMilliseconds(int framesPerPeriod, int sampleRate) {
    if (framesPerPeriod <= 0 || sampleRate <= 0) {
        return 1;
    }
    // Truncates: 256 frames at 48000 Hz last 5.33 ms and count as 5.
    const auto ms = static_cast<int64_t>(static_cast<double>(framesPerPeriod) / sampleRate * 1000.0);
    // A period shorter than a millisecond would spin and never count a second.
    return ms < 1 ? 1 : static_cast<int>(ms < kFirstRetryMs ? ms : kFirstRetryMs);
}

int32_t MockDevice::Initialize(const DeviceSettings& settings) {
    if (settings.sampleRate <= 0 || settings.framesPerPeriod <= 0 || settings.channelCount <= 0) {
        return kResultInvalidArg;
    }
    {
        std::lock_guard<std::mutex> lock(runMutex_);
        if (initialized_) {
            return kResultFail;
        }
        setFormat(settings.sampleRate, settings.channelCount);
        framesPerPeriod_ = settings.framesPerPeriod;
        periodMs_ = periodMilliseconds(framesPerPeriod_, settings.sampleRate);
    }
    thread::ThreadParams params;
    params.proc = &MockDevice::threadEntry;
    params.arg = this;
    params.priority = settings.threadPriority;
    params.affinityMask = settings.affinityMask;
    params.name = "MockDeviceThread";
    if (!thread_.start(params)) {
        AudioDeviceLog::write(kAudioLogError, "create MockDeviceThread failed! %x", static_cast<unsigned>(kResultFail));
        return kResultFail;
    }
    std::lock_guard<std::mutex> lock(runMutex_);
    // Set only after the thread has started, so a failed start leaves Initialize() free to be
    // called again and Start() refusing.
    initialized_ = true;
    return kResultOk;
}

int32_t MockDevice::Start() {
    {
        std::lock_guard<std::mutex> lock(runMutex_);
        if (!initialized_) {
            return kResultFail;
        }
        running_ = true;
    }
    runCondition_.notify_all();
    return kResultOk;
}

int32_t MockDevice::Stop() {
    std::lock_guard<std::mutex> lock(runMutex_);
    if (!initialized_) {
        return kResultFail;
    }
    running_ = false;  // once this returns, no more periods are added
    return kResultOk;
}

int32_t MockDevice::GetBuffer(uint32_t /*frames*/, float** data) {
    if (data == nullptr) {
        return kResultInvalidArg;
    }
    *data = nullptr;  // nothing is played, so nothing needs writing
    return kResultOk;
}

int32_t MockDevice::ReleaseBuffer(uint32_t frames, uint32_t /*flags*/) {
    std::lock_guard<std::mutex> lock(availableMutex_);
    availableFrames_ = frames < availableFrames_ ? availableFrames_ - frames : 0;
    return kResultOk;
}

int32_t MockDevice::GetAvailableFrames(uint32_t* frames) {
    if (frames == nullptr) {
        return kResultInvalidArg;
    }
    std::lock_guard<std::mutex> lock(availableMutex_);
    *frames = availableFrames_;
    return kResultOk;
}

void MockDevice::threadEntry(void* self) {
    static_cast<MockDevice*>(self)->run();
}

void MockDevice::run() {
    const auto period = static_cast<uint32_t>(framesPerPeriod_);
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(runMutex_);
            runCondition_.wait(lock, [this] { return running_ || stopping_; });
            if (stopping_) {
                return;
            }
        }
        if (periodWait_(stopEvent_, periodMs_) == thread::kWaitSignalled) {
            return;
        }
        {
            // Held until the event is set, so Stop() returns either before this period is added or
            // after it has been signalled.
            std::lock_guard<std::mutex> lock(runMutex_);
            if (stopping_) {
                return;
            }
            if (!running_) {
                continue;  // stopped during the wait: that period never played
            }
            {
                std::lock_guard<std::mutex> availableLock(availableMutex_);
                // If the renderer takes nothing, the count sticks at its maximum instead of
                // wrapping to a small number.
                const uint32_t room = std::numeric_limits<uint32_t>::max() - availableFrames_;
                availableFrames_ += period < room ? period : room;
            }
            signalEvent();
        }
        // Counts nominal period lengths, not clock time: at 5 ms, the first retry falls due after
        // 200 periods. Stop() and Start() leave the count as it is.
        countedMs_ += periodMs_;
        if (countedMs_ >= retryAfterMs_) {
            countedMs_ = 0;
            // Grows even when the retry is then not allowed: 1000, 2000, 4000 and so on to 32000,
            // where doubling gives 64000 and is cut to 60000.
            retryAfterMs_ = std::min(retryAfterMs_ * kRetryGrowth, kRetryCeilingMs);
            if (retryAllowed_()) {
                // Called with neither mutex held, so the listener may call Stop() here, but it
                // must not destroy the device, whose destructor joins this thread.
                notifyListener();
            }
        }
    }
}

}  // namespace platform::audio
