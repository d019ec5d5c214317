/*
 * Owns up to two renderers and links them to the mixer. InitializeRenderers stores the mixer's
 * callbacks and creates the renderers, whose threads then call back through OnBufferConsumed and
 * OnDeviceReset. Mixed buffers and commands travel the other way, through SubmitBuffers and
 * PostCommand. Renderer 1 alone sets the pace of mixing. FinalizeRenderers destroys the renderers
 * and must come after any other use of them, since the pointers are read without a lock.
 */
#include "sound/output/OutputDriver.h"

#include "platform/Locks.h"
#include "platform/audio/AudioDeviceLog.h"
#include "sound/engine/Log.h"
#include "sound/output/AudioRenderer.h"

#include <mutex>
#include <string>

namespace TAVO::Sd::Driver::WASAPI {
namespace {

// Indexed by renderer number minus one; the second slot stays null without a second output.
AudioRenderer* gRenderers[2] = {nullptr, nullptr};
RenderCallback gRenderCallback = nullptr;
DeviceChangedCallback gDeviceChangedCallback = nullptr;

// Held while a mixer callback runs, so the two render threads never call into the mixer at once.
platform::thread::SharedLock& callbackLock() {
    static platform::thread::SharedLock lock;
    return lock;
}

std::mutex& factoryMutex() {
    static std::mutex mutex;
    return mutex;
}

// The reference is to shared data, so callers hold factoryMutex while using it.
DeviceFactory& factory() {
    static DeviceFactory current = DeviceFactory::Default();
    return current;
}

// Returns a copy, so the mutex is not held while devices are made and opened.
DeviceFactory currentFactory() {
    std::lock_guard<std::mutex> guard(factoryMutex());
    return factory();
}

// The devices' own messages go into the engine's log. Without a sound card
// the renderer retries the device a few times and it fails the same way
// each time: a message equal to the one before it is dropped.
void deviceLogSink(int level, const char* text) {
    static std::mutex mutex;
    static std::string last;
    {
        std::lock_guard<std::mutex> guard(mutex);
        // Compares with the last message only: A, A, B, A is logged as A, B, A.
        if (text == last) {
            return;
        }
        last = text;
    }
    // Passed as an argument, so percent signs in the message are not read as formatting.
    Log::Write(level, "%s", text);
}

AudioRenderer* createRenderer(const OutputSettings& settings, int number) {
    AudioRenderer* renderer = CreateObject<AudioRenderer>(currentFactory());
    if (renderer == nullptr) {
        return nullptr;
    }
    platform::audio::DeviceSettings device;
    device.sampleRate = settings.sampleRate;
    device.framesPerPeriod = settings.framesPerPeriod;
    device.channelCount = settings.channelCount;
    device.threadPriority = settings.threadPriority;
    device.affinityMask = settings.threadAffinity;
    device.rendererNumber = number;
    if (renderer->Initialize(device, &OnBufferConsumed, &OnDeviceReset) < 0) {
        // Initialize may have failed after creating the thread; destroying the renderer ends that
        // thread too.
        DestroyObject(renderer);
        return nullptr;
    }
    return renderer;
}

}  // namespace

int InitializeRenderers(const OutputSettings& settings) {
    // The callbacks and the log sink are set before any renderer exists, because opening a device
    // can log and a running thread can call back.
    gRenderCallback = settings.renderCallback;
    gDeviceChangedCallback = settings.deviceChangedCallback;
    platform::audio::AudioDeviceLog::setSink(&deviceLogSink);
    gRenderers[0] = createRenderer(settings, 1);
    if (gRenderers[0] == nullptr) {
        return -1;
    }
    if (settings.secondOutput != 0) {
        gRenderers[1] = createRenderer(settings, 2);
        if (gRenderers[1] == nullptr) {
            // The first renderer stays in its slot until FinalizeRenderers destroys it.
            return -1;
        }
    }
    return 0;
}

void FinalizeRenderers() {
    for (AudioRenderer*& renderer : gRenderers) {
        DestroyObject(renderer);  // the destructor ends its thread
        renderer = nullptr;
    }
    // Removed last, so messages logged while the devices close still arrive.
    platform::audio::AudioDeviceLog::setSink(nullptr);
}

AudioRenderer* GetRenderer(int rendererNumber) {
    return rendererNumber == 1 || rendererNumber == 2 ? gRenderers[rendererNumber - 1] : nullptr;
}

int GetChannelCount(int rendererNumber) {
    AudioRenderer* renderer = GetRenderer(rendererNumber);
    return renderer != nullptr ? renderer->GetChannelCount() : -1;
}

int GetSampleRate(int rendererNumber) {
    AudioRenderer* renderer = GetRenderer(rendererNumber);
    return renderer != nullptr ? renderer->GetSampleRate() : -1;
}

int SubmitBuffers(const BufferEntry* entries, int count) {
    for (int i = 0; i < count && entries != nullptr; ++i) {
        // Entries for a renderer that does not exist are skipped.
        if (AudioRenderer* renderer = GetRenderer(entries[i].rendererNumber)) {
            renderer->Submit(entries[i].buffer, entries[i].bytes);
        }
    }
    return 0;
}

int PostCommand(int command) {
    int result = 0;
    for (AudioRenderer* renderer : gRenderers) {
        if (renderer != nullptr) {
            const int posted = renderer->PostCommand(command);
            // Keeps the first failure but still posts to the other renderer.
            if (posted < 0 && result == 0) {
                result = posted;
            }
        }
    }
    return result;
}

void OnBufferConsumed(int rendererNumber) {
    if (rendererNumber != 1) {
        return;  // the second output only ever receives what the first asks for
    }
    std::unique_lock<platform::thread::SharedLock> guard(callbackLock());
    if (gRenderCallback != nullptr) {
        gRenderCallback(0);
    }
}

void OnDeviceReset(int rendererNumber) {
    std::unique_lock<platform::thread::SharedLock> guard(callbackLock());
    if (gDeviceChangedCallback != nullptr) {
        gDeviceChangedCallback(rendererNumber);
    }
}

// Affects renderers created afterwards, as each existing one holds its own copy. A maker left
// empty is filled from the defaults, so a replacement may supply just createDevice and keep the
// standard fallback.
void SetDeviceFactory(const DeviceFactory& replacement) {
    std::lock_guard<std::mutex> guard(factoryMutex());
    factory() = replacement;
    const DeviceFactory defaults = DeviceFactory::Default();
    if (!factory().createDevice) {
        factory().createDevice = defaults.createDevice;
    }
    if (!factory().createFallback) {
        factory().createFallback = defaults.createFallback;
    }
}

void ResetDeviceFactory() {
    std::lock_guard<std::mutex> guard(factoryMutex());
    factory() = DeviceFactory::Default();
}

}  // namespace TAVO::Sd::Driver::WASAPI
