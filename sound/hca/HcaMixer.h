// The HCA mixer: sums the frequency lines of the next subframe of every
// input decoder, each with its own send levels, into one line buffer per
// output channel, and runs a single inverse transform per output. A plain
// function library on a caller-given work area, like the decoder: 0 or an
// HcaResult code, nothing allocates, no locks.
#pragma once

#include "sound/hca/HcaDecoder.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace TAVO::Sd::Hca {

struct HCAMixer;

// One input. Send levels and the volume may be changed from another thread
// while the mixer runs, so they are kept as atomic floats.
struct HCAMixerSlot {
    HCADecoder* decoder;  // null while the slot is free
    HCAMixer* mixer;
    std::atomic<float>* gains;  // input channel i to output o at i x outputChannels + o
    std::atomic<float> volume;
    int32_t bandStart;
    int32_t bandCount;
    int32_t index;
};

struct HCAMixer {
    float* accumulator[kHcaMaxChannels];
    HCATransformState* outputTransform[kHcaMaxChannels];
    int32_t inputChannels;
    int32_t outputChannels;
    int32_t slotCount;
    int32_t mixCount;
    HCAMixerSlot* slots;
};

// The smallest work area HCAMixer_Create accepts: the records as laid out
// on this machine plus alignment slack. 0 for counts HCAMixer_Create refuses.
size_t HCAMixer_GetWorkSize(int slotCount, int inputChannels, int outputChannels);

int HCAMixer_Initialize();
int HCAMixer_Finalize();
int HCAMixer_Create(int slotCount, int inputChannels, int outputChannels, void* workArea, size_t workSize,
                    HCAMixer** mixer);
int HCAMixer_Destroy(HCAMixer* mixer);
// What HCAMixer_CreateVoice gives when every slot is taken (the code the
// library also uses for a work area too small).
inline constexpr int kHcaNoFreeSlot = kHcaWorkAreaTooSmall;
// Attaches decoder to a free slot: kHcaOk, kHcaInvalidArgument without a
// decoder (or mixer, or slot pointer), kHcaNoFreeSlot.
int HCAMixer_CreateVoice(HCAMixer* mixer, HCADecoder* decoder, HCAMixerSlot** slot);
int HCAMixer_DestroyVoice(HCAMixerSlot* slot);
int HCAMixer_SetSendLevel(HCAMixerSlot* slot, int inputChannel, int outputChannel, float level);
int HCAMixer_SetVolume(HCAMixerSlot* slot, float volume);
// One step: 128 samples into every output when some input gave a subframe,
// else 0 samples and the outputs untouched.
int HCAMixer_Mix(HCAMixer* mixer, float* const* outputs, int outputCount, int outputLength, int* samples);

}  // namespace TAVO::Sd::Hca
