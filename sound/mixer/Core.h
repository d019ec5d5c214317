// The mixer core: one process-wide set of state that owns every core voice,
// runs one render pass per output period on the output thread, converts the
// master blocks to the devices' formats and hands them to the output layer.
#pragma once

#include <cstdint>

namespace TAVO::Sd::Driver {

class Effect;

namespace Core {

class ICoreSourceVoice;
class ICoreSubmixVoice;
class ICoreSourceVoiceCallback;
class ICoreEffect;
struct SendEntry;

constexpr int kMixChannels = 8;
constexpr int kDefaultSampleRate = 48000;
constexpr int kDefaultFramesPerPass = 256;
constexpr int kMaxOutputs = 2;

struct CoreSettings {
    int sampleRate = kDefaultSampleRate;
    int channelCount = kMixChannels;
    int framesPerPass = kDefaultFramesPerPass;
    int sourceVoiceCount = 0;
    int submixVoiceCount = 0;
    int threadPriority = 15;
    int64_t threadAffinity = -1;
    uint8_t secondOutput = 0;
};

// 0, or -1: a channel count other than 8, memory that could not be had, or
// an output layer that could not start on any device.
int Initialize(const CoreSettings& settings);
void Finalize();
bool IsInitialized();

int CreateMasterVoice(ICoreSubmixVoice** out, ICoreEffect* const* effects, int effectCount, float volume,
                      int outputKey);
int CreateSourceVoice(ICoreSourceVoice** out, int sampleRate, int channelCount, int format,
                      ICoreSourceVoiceCallback* callback, const SendEntry* outputs, int outputCount,
                      ICoreEffect* const* effects, int effectCount, int flags);
int CreateSubmixVoice(ICoreSubmixVoice** out, const SendEntry* outputs, int outputCount, ICoreEffect* const* effects,
                      int effectCount);
// The master voice of an output (key 1 or 2), or null.
ICoreSubmixVoice* GetMasterVoice(int outputKey);

// The update thread groups voice changes under this lock; the render pass
// only tries it.
void Lock();
void Unlock();

int StartOutput();
int SuspendOutput();
int ResumeOutput();

// Slot 0: the last block's peaks; 1 and 2: held peaks.
int GetChannelPeaks(int slot, float* destination, int* count, bool reset);
// out[0]: seconds measured (0 while stopped), out[1]: integrated loudness.
int GetLoudness(float* out);
int StartLoudnessMeasure();
int StopLoudnessMeasure();

int GetSampleRate();
int GetChannelCount();
int GetFramesPerPass();
int GetBlockBytes();

// The output layer's callbacks (exposed for the output layer and tests).
void RenderCallback(uintptr_t argument);
void DeviceChangedCallback(int outputKey);

// Bytes of one device buffer for a device of c channels at rate r.
int ComputeDeviceBufferBytes(int framesPerPass, int mixRate, int deviceRate, int deviceChannels);

}  // namespace Core

// Queues a parameter change of a bus effect (bus index, effect slot 0..3).
struct BusEffectAddress {
    uint16_t slot = 0;
    uint16_t bus = 0;
};
int SetBusEffectParameter(BusEffectAddress address, uint32_t parameterId, float value, float fadeSeconds);

}  // namespace TAVO::Sd::Driver
