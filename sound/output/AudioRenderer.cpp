/*
 * Carries mixed sound from a ring of submissions to an audio device on a dedicated thread.
 * Initialize must come first: it creates the thread suspended, opens a device and then lets the
 * thread run. From there other threads act on it indirectly, by queueing commands or buffers and
 * by setting events, while the thread itself replaces, starts, stops and feeds the device.
 * Commands, submissions and the device pointer each have their own lock, and the state is atomic
 * so that it can be read without one.
 */
#include "sound/output/AudioRenderer.h"

#include "platform/audio/MockDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "sound/engine/Log.h"

#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <utility>

namespace TAVO::Sd::Driver::WASAPI {
namespace {

using platform::audio::AudioDevice;
using platform::audio::kResultFail;
using platform::audio::kResultOk;

using Exclusive = std::unique_lock<platform::thread::SharedLock>;
using Shared = std::shared_lock<platform::thread::SharedLock>;

// ResetDevice's result when the software device plays on.
constexpr int32_t kDeviceKept = 1;

}  // namespace

DeviceFactory DeviceFactory::Default() {
    DeviceFactory factory;
    factory.createDevice = [] { return std::unique_ptr<AudioDevice>(new platform::audio::SdlAudioDevice()); };
    factory.createFallback = [] { return std::unique_ptr<AudioDevice>(new platform::audio::MockDevice()); };
    return factory;
}

AudioRenderer::AudioRenderer(DeviceFactory factory) : factory_(std::move(factory)) {}

AudioRenderer::~AudioRenderer() {
    if (threadStarted_) {
        if (PostCommand(kCommandExit) < 0) {
            // The command ring is full: ask for the exit all the same.
            exitRequested_.store(true, std::memory_order_release);
            // The ring being full does not matter here: the event wakes the thread, which checks
            // exitRequested_ at the end of its pass.
            commandEvent_.set();
        }
        // The thread uses device_ without the lock, so it must have ended before the device is
        // destroyed.
        thread_.join();
    }
    Exclusive guard(deviceLock_);
    device_.reset();
    // Before the events go: the failed device calls back until it is gone.
    failedRealDevice_.reset();
}

int32_t AudioRenderer::Initialize(const platform::audio::DeviceSettings& settings, Callback consumed,
                                  Callback reset) {
    // Kept because every later ResetDevice opens its device with the same settings.
    settings_ = settings;
    consumed_ = consumed;
    reset_ = reset;
    rendererNumber_ = settings.rendererNumber;

    platform::thread::ThreadParams params;
    params.proc = &AudioRenderer::ThreadEntry;
    params.arg = this;
    params.priority = settings.threadPriority;
    params.affinityMask = settings.affinityMask;
    params.name = "AudioSampleThread";
    // The thread must not enter its loop before ResetDevice has provided a device.
    params.startSuspended = true;
    if (!thread_.start(params)) {
        VONA_LOG_ERROR("create AudioSampleThread failed! %x", static_cast<unsigned>(kResultFail));
        return kResultFail;
    }
    // From here on the destructor has a thread to end and join, even if opening the device fails.
    threadStarted_ = true;
    // Priority and affinity are applied on a best-effort basis by the
    // thread itself; a refusal is not a failure here.
    const int32_t result = ResetDevice();
    if (result < 0) {
        return result;  // the thread stays at its gate until the destructor
    }
    thread_.resume();
    state_.store(kInitialized, std::memory_order_release);
    return result;
}

int32_t AudioRenderer::PostCommand(int command) {
    {
        Exclusive guard(commandLock_);
        if (commandCount_ >= kRingSize) {
            return kResultFail;
        }
        // The free slot follows the waiting commands, wrapping round: head 3 with 2 waiting gives
        // (3 + 2) % 4 = slot 1.
        commands_[(commandHead_ + commandCount_) % kRingSize] = command;
        ++commandCount_;
    }
    // One signal may stand for several commands, since RunCommands takes all that are waiting.
    commandEvent_.set();
    return kResultOk;
}

// Stores the pointer, not the samples. The caller must keep the bytes valid and unchanged until
// the renderer has copied them or dropped the entry in a reset.
bool AudioRenderer::Submit(const void* data, uint32_t bytes) {
    Exclusive guard(ringLock_);
    if (ringCount_ >= kRingSize) {
        return false;
    }
    Submission& entry = ring_[(ringHead_ + ringCount_) % kRingSize];
    entry.data = static_cast<const uint8_t*>(data);
    entry.bytes = bytes;
    ++ringCount_;
    return true;
}

int AudioRenderer::GetQueuedBufferCount() {
    Shared guard(ringLock_);
    return ringCount_;
}

void AudioRenderer::ClearSubmissions() {
    Exclusive guard(ringLock_);
    for (Submission& entry : ring_) {
        entry = Submission();
    }
    ringCount_ = 0;
    ringHead_ = 0;
    // The offset belongs to the head entry, so it must go back to zero together with the ring.
    readOffset_ = 0;
}

int AudioRenderer::GetChannelCount() {
    Shared guard(deviceLock_);
    return device_ != nullptr ? device_->GetChannelCount() : -1;
}

int AudioRenderer::GetSampleRate() {
    Shared guard(deviceLock_);
    return device_ != nullptr ? device_->GetSampleRate() : -1;
}

bool AudioRenderer::IsUsingDevice(const AudioDevice* device) {
    Shared guard(deviceLock_);
    return device_.get() == device;
}

void AudioRenderer::OnDeviceChanged() {
    // Only signals: the notice may come from the very device that ResetDevice destroys, so the
    // replacement is left to the render thread.
    resetEvent_.set();
}

std::unique_ptr<AudioDevice> AudioRenderer::realDeviceToTry() {
    // Moving the pointer out empties failedRealDevice_; if the device fails again, ResetDevice
    // hands it back through keepFailedRealDevice.
    if (failedRealDevice_ != nullptr) return std::move(failedRealDevice_);
    return factory_.createDevice ? factory_.createDevice() : nullptr;
}

void AudioRenderer::keepFailedRealDevice(std::unique_ptr<AudioDevice> device) {
    if (device != nullptr) {
        device->SetListener(this);  // a device that appears is tried at once
    }
    failedRealDevice_ = std::move(device);
}

int32_t AudioRenderer::ListenTo(AudioDevice& device) {
    int32_t result = device.SetListener(this);
    if (result >= 0) {
        result = device.SetEventHandle(&bufferEvent_);
    }
    if (result < 0) {
        VONA_LOG_ERROR("AudioDevice::SetEventHandle failed! %x", static_cast<unsigned>(result));
    }
    return result;
}

int32_t AudioRenderer::ResetDevice() {
    Exclusive guard(deviceLock_);
    if (onFallback_ && device_ != nullptr) {
        // The software device plays on unless the real one opens now.
        std::unique_ptr<AudioDevice> real = realDeviceToTry();
        // On failure device_ is left untouched, and kDeviceKept tells ThreadProc to leave the
        // queued periods alone and skip the reset callback.
        if (real == nullptr || real->Initialize(settings_) < 0) {
            keepFailedRealDevice(std::move(real));
            return kDeviceKept;
        }
        // The software device is destroyed here, once its replacement has opened.
        device_ = std::move(real);
        onFallback_ = false;
        return ListenTo(*device_);
    }
    // Outside fallback the old device is released before another is opened, so the two never hold
    // the output at the same time.
    device_.reset();
    std::unique_ptr<AudioDevice> device = realDeviceToTry();
    int32_t result = device != nullptr ? device->Initialize(settings_) : kResultFail;
    onFallback_ = result < 0;
    if (onFallback_) {
        keepFailedRealDevice(std::move(device));
        device = factory_.createFallback ? factory_.createFallback() : nullptr;
        result = device != nullptr ? device->Initialize(settings_) : kResultFail;
        if (result < 0) {
            // With neither device open, the flag is cleared so that the next reset takes the full
            // path and tries both again.
            onFallback_ = false;
            device_ = std::move(device);  // the renderer keeps the device that failed
            return result;
        }
    }
    device_ = std::move(device);
    return ListenTo(*device_);
}

void AudioRenderer::ThreadEntry(void* self) {
    static_cast<AudioRenderer*>(self)->ThreadProc();
}

void AudioRenderer::ThreadProc() {
    // The order sets the priority and matches the branch numbers below: a pending reset is handled
    // before any rendering to the old device.
    platform::thread::Event* events[3] = {&resetEvent_, &bufferEvent_, &commandEvent_};
    while (!exited_) {
        const int signalled = platform::thread::waitAny(events, 3, platform::thread::kInfinite);
        if (signalled == 0) {
            resetEvent_.reset();
            const int32_t reset = ResetDevice();
            if (reset < 0) {
                state_.store(kFailed, std::memory_order_release);
                // The thread lives on after a failed reset, so another reset signal or an exit can
                // still reach it.
                continue;
            }
            if (reset != kDeviceKept) {
                // Periods mixed for the old device do not fit the new one.
                ClearSubmissions();
                // Called after the ring is cleared, so periods submitted from the callback are not
                // thrown away with the old ones.
                if (reset_ != nullptr) {
                    reset_(rendererNumber_);
                }
                // A suspended or not yet started renderer gets its new device but leaves it
                // stopped until a start or resume command.
                if (GetState() == kRunning) {
                    // Drops a signal left by the old device before the new one starts to signal.
                    bufferEvent_.reset();
                    if (device_->Start() < 0) {
                        VONA_LOG_ERROR("Reset start failed");
                    }
                }
            }
        } else if (signalled == 1) {
            // Reset before Render looks at the device's free space: a signal
            // after the look stays set for the next wait.
            bufferEvent_.reset();
            if (Render(false) < 0) {
                state_.store(kFailed, std::memory_order_release);
            }
        } else if (signalled == 2) {
            // Reset before the ring is emptied: a command posted meanwhile sets the event again
            // and is not missed.
            commandEvent_.reset();
            RunCommands();
        }
        // Serves the destructor's full-ring case. The exited_ test avoids stopping twice when an
        // exit command in that same ring has already run.
        if (exitRequested_.load(std::memory_order_acquire) && !exited_) {
            Render(true);
            if (device_ != nullptr) {
                device_->Stop();
            }
            state_.store(kStopped, std::memory_order_release);
            exited_ = true;
        }
    }
}

void AudioRenderer::RunCommands() {
    int batch[kRingSize];
    int count;
    {
        // The batch is copied under the lock and run after it is released, so posting threads
        // never wait for device calls.
        Exclusive guard(commandLock_);
        count = commandCount_;
        for (int i = 0; i < count; ++i) {
            batch[i] = commands_[(commandHead_ + i) % kRingSize];
        }
        commandHead_ = (commandHead_ + count) % kRingSize;
        commandCount_ = 0;
    }
    for (int i = 0; i < count; ++i) {
        int command = batch[i];
        // Start is a resume with the device's free space first filled with silence; if that fails,
        // the resume is skipped.
        if (command == kCommandStart) {
            if (Render(true) < 0) {
                continue;
            }
            command = kCommandResume;
        }
        switch (command) {
        case kCommandResume:
            if (device_ != nullptr && device_->Start() >= 0) {
                state_.store(kRunning, std::memory_order_release);
            } else {
                state_.store(kFailed, std::memory_order_release);
            }
            break;
        case kCommandSuspend:
            if (device_ != nullptr) {
                device_->Stop();
            }
            state_.store(kSuspended, std::memory_order_release);
            break;
        case kCommandExit:
            Render(true);
            if (device_ != nullptr) {
                device_->Stop();
            }
            state_.store(kStopped, std::memory_order_release);
            exited_ = true;
            break;
        default:
            break;
        }
    }
}

// With prefill set, fills all free space with silence and leaves the ring alone. Otherwise it
// copies queued periods, continuing at readOffset_ in the head entry, and pads with silence
// whatever the ring cannot supply.
int32_t AudioRenderer::Render(bool prefill) {
    // No lock is needed: once the thread runs, nothing else replaces device_ until the destructor
    // has joined it.
    AudioDevice* device = device_.get();
    if (device == nullptr) {
        return kResultFail;
    }
    uint32_t available = 0;
    int32_t result = device->GetAvailableFrames(&available);
    // No free space is not an error; the result is passed on and nothing is written.
    if (result < 0 || available == 0) {
        return result;
    }
    float* destination = nullptr;
    if (prefill) {
        result = device->GetBuffer(available, &destination);
        if (result < 0) {
            return result;
        }
        return device->ReleaseBuffer(available, platform::audio::AudioDevice::SILENT);
    }
    // While not running, queued periods stay in the ring.
    if (GetState() != kRunning) {
        return kResultOk;
    }
    result = device->GetBuffer(available, &destination);
    if (result < 0) {
        return result;
    }
    if (GetQueuedBufferCount() == 0) {
        result = device->ReleaseBuffer(available, platform::audio::AudioDevice::SILENT);
        // Nothing was consumed, but the request must go out all the same. The other one is sent
        // when an entry is used up, so an empty ring would otherwise stay empty.
        if (consumed_ != nullptr) {
            consumed_(rendererNumber_);
        }
        return result;
    }
    const int channels = device->GetChannelCount();
    // Samples are 4-byte floats, so a stereo frame takes 8 bytes.
    const auto frameBytes = static_cast<uint32_t>(channels > 0 ? channels : 1) * 4U;
    uint32_t remaining = available;
    auto* out = reinterpret_cast<uint8_t*>(destination);
    // One request may span several entries. With 512 stereo frames free and 2048 bytes per entry,
    // the first gives 256 frames and is removed, and the second gives the remaining 256.
    while (remaining > 0) {
        Submission head;
        {
            Shared guard(ringLock_);
            if (ringCount_ == 0) {
                break;
            }
            // The copy stays valid after the lock is released, because entries are removed on this
            // thread alone.
            head = ring_[ringHead_];
        }
        const uint32_t left = head.bytes > readOffset_ ? head.bytes - readOffset_ : 0;
        if (left < frameBytes) {
            readOffset_ = head.bytes;  // a trailing partial frame is skipped
        } else {
            const uint32_t frames = left / frameBytes < remaining ? left / frameBytes : remaining;
            // Without a destination the entry still advances, so the mixer keeps being asked for
            // periods.
            if (out != nullptr) {
                std::memcpy(out, head.data + readOffset_, static_cast<size_t>(frames) * frameBytes);
                out += static_cast<size_t>(frames) * frameBytes;
            }
            readOffset_ += frames * frameBytes;
            remaining -= frames;
        }
        if (readOffset_ >= head.bytes) {
            readOffset_ = 0;
            {
                // The entry is removed and the lock released before the callback runs. Submit
                // takes the same lock, so a callback that submits would otherwise deadlock, and
                // the freed slot is ready for it.
                Exclusive guard(ringLock_);
                ring_[ringHead_] = Submission();
                ringHead_ = (ringHead_ + 1) % kRingSize;
                --ringCount_;
            }
            if (consumed_ != nullptr) {
                consumed_(rendererNumber_);
            }
        }
    }
    // The ring ran dry partway; the tail is zeroed because the whole buffer is released as sound.
    if (out != nullptr && remaining > 0) {
        std::memset(out, 0, static_cast<size_t>(remaining) * frameBytes);
    }
    return device->ReleaseBuffer(available, 0);
}

}  // namespace TAVO::Sd::Driver::WASAPI
