// The output layer as the mixer core sees it: one renderer for the main
// output (and a second when asked), buffer submission, and the callbacks
// through which the renderers ask the mixer for periods and report device
// changes.
#pragma once

#include <cstdint>

namespace TAVO::Sd::Driver::WASAPI {

struct DeviceFactory;
class AudioRenderer;

using RenderCallback = void (*)(uintptr_t argument);
using DeviceChangedCallback = void (*)(int rendererNumber);

struct OutputSettings {
    int sampleRate = 48000;
    int channelCount = 8;
    RenderCallback renderCallback = nullptr;
    DeviceChangedCallback deviceChangedCallback = nullptr;
    int framesPerPeriod = 256;
    int threadPriority = 15;
    int64_t threadAffinity = -1;
    uint8_t secondOutput = 0;
};

// One mixed buffer for a renderer. The argument is handed through unread.
struct BufferEntry {
    const void* buffer = nullptr;
    uint32_t bytes = 0;
    int32_t rendererNumber = 0;
    uintptr_t argument = 0;
};

// 0, or -1 after deleting the renderer that could not start on any device.
int InitializeRenderers(const OutputSettings& settings);
void FinalizeRenderers();
// The current device's format; -1 for a renderer number other than 1 or 2
// or a renderer that does not exist.
int GetChannelCount(int rendererNumber);
int GetSampleRate(int rendererNumber);
// Appends each entry to its renderer's ring (dropped when the ring is full).
int SubmitBuffers(const BufferEntry* entries, int count);
// Posts a renderer command (0 start, 1 exit, 2 suspend, 3 resume) to every
// existing renderer; 0, or the first failure.
int PostCommand(int command);
AudioRenderer* GetRenderer(int rendererNumber);

// The renderers' callbacks: renderer 1's consumed period asks the mixer for
// the next one; a device reset tells the mixer the renderer's number. Both
// run under one process-wide lock.
void OnBufferConsumed(int rendererNumber);
void OnDeviceReset(int rendererNumber);

// Replaces the device factory of renderers created from now on (null
// factory functions restore the default devices).
void SetDeviceFactory(const DeviceFactory& factory);
void ResetDeviceFactory();

}  // namespace TAVO::Sd::Driver::WASAPI
