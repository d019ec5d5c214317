/*
 * Mixes several HCA streams as spectra instead of as samples. HCAMixer_Mix takes one subframe from
 * each slot that can supply one, adds its lines, weighted by send level and volume, into one
 * accumulator per output channel, and then runs a single inverse transform per output, so the
 * number of transforms does not grow with the number of voices. Mixer, accumulators, slots and
 * gains share one caller-given work area. HCAMixer_Initialize must come before HCAMixer_Create,
 * and the caller must keep the decoders fed between mixes.
 */
#include "sound/hca/HcaMixer.h"

#include "sound/hca/HcaSubframe.h"

#include <cstring>
#include <new>

namespace TAVO::Sd::Hca {

namespace {

static_assert(std::atomic<float>::is_always_lock_free, "send levels are read by the mixing thread without a lock");

std::atomic<int> gMixerInitializeCount{0};

constexpr size_t kAlign = 16;
// Counts past these would only waste memory: a decoder has at most 16
// channels, and the engine asks for a few dozen slots.
constexpr int kMaxInputChannels = kHcaMaxChannels;
constexpr int kMaxSlots = 65535;
// Gains at or below 2^-24 add nothing.
constexpr float kSilentGain = 5.9604645e-8f;

// Rounds up to a multiple of 16, which works because kAlign is a power of two: 17 + 15 = 32 stays
// 32, while 16 + 15 = 31 drops to 16.
constexpr size_t alignMixerBlock(size_t value) { return (value + kAlign - 1) & ~(kAlign - 1); }

bool countsValid(int slotCount, int inputChannels, int outputChannels) {
    return slotCount >= 0 && slotCount <= kMaxSlots && inputChannels >= 1 && inputChannels <= kMaxInputChannels &&
           outputChannels >= 1 && outputChannels <= kHcaMaxChannels;
}

size_t gainCount(int slotCount, int inputChannels, int outputChannels) {
    return static_cast<size_t>(slotCount) * static_cast<size_t>(inputChannels) * static_cast<size_t>(outputChannels);
}

// A handle is good only if it sits at its own index in its mixer's array. HCAMixer_Destroy clears
// that array pointer, so handles kept past it fail here as long as the work area still exists.
bool slotValid(const HCAMixerSlot* slot) {
    if (slot == nullptr || slot->mixer == nullptr) {
        return false;
    }
    const HCAMixer* mixer = slot->mixer;
    return mixer->slots != nullptr && slot->index >= 0 && slot->index < mixer->slotCount &&
           &mixer->slots[slot->index] == slot;
}

// Decodes the next subframe of the slot's input; false when it has none.
bool nextSubframe(HCADecoder* decoder) {
    // A decode can succeed with zero samples; the loop then goes on to the next subframe, until
    // one has samples or the data runs out. A decoder error counts as having no data.
    for (;;) {
        int empty = 1;
        if (HCADecoder_IsDataEmpty(decoder, &empty) != kHcaOk || empty != 0) {
            return false;
        }
        int samples = 0;
        if (HCADecoder_DecodeBlockSpectrum(decoder, &samples) != kHcaOk) {
            return false;
        }
        if (samples > 0) {
            return true;
        }
    }
}

void addLines(float* to, const float* from, int count, float gain) {
    // Gain is capped at 1: a product of 1.5 adds the lines unscaled, while a send of 2.0 at volume
    // 0.25 still scales them by 0.5.
    if (gain >= 1.0f) {
        for (int i = 0; i < count; ++i) {
            to[i] += from[i];
        }
    } else {
        for (int i = 0; i < count; ++i) {
            to[i] += from[i] * gain;
        }
    }
}

// True means the decoder moved on by a subframe, even if the gains were all silent. A muted voice
// therefore keeps its place in the stream and still counts as mixed.
bool mixSlot(HCAMixer& mixer, HCAMixerSlot& slot) {
    if (slot.decoder == nullptr || !nextSubframe(slot.decoder)) {
        return false;
    }
    float* spectra[kHcaMaxChannels] = {};
    int channels = 0;
    int bands = 0;
    if (HCADecoder_GetSpectrum(slot.decoder, spectra, kHcaMaxChannels, &channels, &bands) != kHcaOk) {
        return false;
    }
    // Clips the slot's band window to the bands the stream has. With 100 bands, a start of 0 and
    // count of 128 give span 100; a start of 110 gives lo 100 and span 0, which adds nothing.
    const int lo = bands < slot.bandStart ? bands : slot.bandStart;
    const int span = bands - lo < slot.bandCount ? bands - lo : slot.bandCount;
    const int inputs = channels < mixer.inputChannels ? channels : mixer.inputChannels;
    const float volume = slot.volume.load(std::memory_order_relaxed);
    for (int i = 0; i < inputs; ++i) {
        for (int o = 0; o < mixer.outputChannels; ++o) {
            const float g =
                slot.gains[static_cast<size_t>(i) * static_cast<size_t>(mixer.outputChannels) + static_cast<size_t>(o)]
                    .load(std::memory_order_relaxed) *
                volume;
            // Written as a negated comparison so that NaN is skipped too, along with negative
            // gains.
            if (!(g > kSilentGain) || span <= 0) {
                continue;
            }
            addLines(mixer.accumulator[o] + lo, spectra[i] + lo, span, g);
        }
    }
    return true;
}

}  // namespace

// Must add up the same blocks as HCAMixer_Create lays out. The extra 15 bytes let the work area
// start at any address.
size_t HCAMixer_GetWorkSize(int slotCount, int inputChannels, int outputChannels) {
    if (!countsValid(slotCount, inputChannels, outputChannels)) {
        return 0;
    }
    const auto outputs = static_cast<size_t>(outputChannels);
    return kAlign - 1 + alignMixerBlock(sizeof(HCAMixer)) +
           outputs * (alignMixerBlock(sizeof(float) * kHcaLines) + alignMixerBlock(sizeof(HCATransformState))) +
           alignMixerBlock(sizeof(HCAMixerSlot) * static_cast<size_t>(slotCount)) +
           sizeof(std::atomic<float>) * gainCount(slotCount, inputChannels, outputChannels);
}

int HCAMixer_Initialize() {
    if (gMixerInitializeCount.fetch_add(1) == 0) {
        HCADecoder_Initialize();
    }
    return kHcaOk;
}

int HCAMixer_Finalize() {
    gMixerInitializeCount.fetch_sub(1);
    return kHcaOk;
}

int HCAMixer_Create(int slotCount, int inputChannels, int outputChannels, void* workArea, size_t workSize,
                    HCAMixer** mixer) {
    if (mixer != nullptr) {
        *mixer = nullptr;
    }
    if (gMixerInitializeCount.load() < 1) {
        return kHcaNotInitialized;
    }
    if (workArea == nullptr || mixer == nullptr) {
        return kHcaInvalidArgument;
    }
    // Has to come before the size test: for bad counts HCAMixer_GetWorkSize returns 0, which any
    // workSize would satisfy.
    if (!countsValid(slotCount, inputChannels, outputChannels)) {
        return kHcaOutOfRange;
    }
    const size_t required = HCAMixer_GetWorkSize(slotCount, inputChannels, outputChannels);
    if (workSize < required) {
        return kHcaWorkAreaTooSmall;
    }
    std::memset(workArea, 0, required);
    auto* base = static_cast<uint8_t*>(workArea);
    size_t at = alignMixerBlock(reinterpret_cast<uintptr_t>(base)) - reinterpret_cast<uintptr_t>(base);
    auto* m = ::new (base + at) HCAMixer{};
    at += alignMixerBlock(sizeof(HCAMixer));
    for (int o = 0; o < outputChannels; ++o) {
        m->accumulator[o] = reinterpret_cast<float*>(base + at);  // zeroed above
        at += alignMixerBlock(sizeof(float) * kHcaLines);
        m->outputTransform[o] = ::new (base + at) HCATransformState{};
        at += alignMixerBlock(sizeof(HCATransformState));
    }
    auto* slots = reinterpret_cast<HCAMixerSlot*>(base + at);
    at += alignMixerBlock(sizeof(HCAMixerSlot) * static_cast<size_t>(slotCount));
    const size_t perSlot = static_cast<size_t>(inputChannels) * static_cast<size_t>(outputChannels);
    auto* gains = reinterpret_cast<std::atomic<float>*>(base + at);
    at += sizeof(std::atomic<float>) * gainCount(slotCount, inputChannels, outputChannels);
    if (at > required) {
        return kHcaLayoutTooLarge;
    }
    for (size_t g = 0; g < gainCount(slotCount, inputChannels, outputChannels); ++g) {
        ::new (static_cast<void*>(gains + g)) std::atomic<float>(0.0f);
    }
    for (int s = 0; s < slotCount; ++s) {
        HCAMixerSlot* slot = ::new (static_cast<void*>(slots + s)) HCAMixerSlot{};
        // Slots share one gain array in equal runs. With 2 inputs and 2 outputs a run is 4 long,
        // so slot 3 starts at element 12.
        slot->gains = gains + static_cast<size_t>(s) * perSlot;
        slot->index = s;
        slot->mixer = m;
    }
    m->inputChannels = inputChannels;
    m->outputChannels = outputChannels;
    m->slotCount = slotCount;
    m->mixCount = 0;
    m->slots = slotCount > 0 ? slots : nullptr;
    *mixer = m;
    return kHcaOk;
}

// Frees nothing, since the work area belongs to the caller; it only leaves the mixer without slots
// or transforms, so a later mix yields zero samples.
int HCAMixer_Destroy(HCAMixer* mixer) {
    if (mixer == nullptr) {
        return kHcaInvalidArgument;
    }
    mixer->slots = nullptr;
    mixer->slotCount = 0;
    for (HCATransformState*& state : mixer->outputTransform) {
        state = nullptr;
    }
    return kHcaOk;
}

int HCAMixer_CreateVoice(HCAMixer* mixer, HCADecoder* decoder, HCAMixerSlot** slot) {
    if (mixer == nullptr || decoder == nullptr || slot == nullptr) {
        return kHcaInvalidArgument;
    }
    for (int s = 0; s < mixer->slotCount; ++s) {
        HCAMixerSlot& candidate = mixer->slots[s];
        if (candidate.decoder != nullptr) {
            continue;
        }
        const size_t perSlot =
            static_cast<size_t>(mixer->inputChannels) * static_cast<size_t>(mixer->outputChannels);
        // A reused slot still holds the last voice's levels. Zeroing them keeps the new voice
        // silent until HCAMixer_SetSendLevel is called.
        for (size_t g = 0; g < perSlot; ++g) {
            candidate.gains[g].store(0.0f, std::memory_order_relaxed);
        }
        candidate.mixer = mixer;
        candidate.index = s;
        candidate.bandStart = 0;
        candidate.bandCount = kHcaLines;
        candidate.volume.store(1.0f, std::memory_order_relaxed);
        candidate.decoder = decoder;
        *slot = &candidate;
        return kHcaOk;
    }
    return kHcaNoFreeSlot;
}

int HCAMixer_DestroyVoice(HCAMixerSlot* slot) {
    if (!slotValid(slot)) {
        return kHcaInvalidArgument;
    }
    slot->decoder = nullptr;
    return kHcaOk;
}

int HCAMixer_SetSendLevel(HCAMixerSlot* slot, int inputChannel, int outputChannel, float level) {
    if (slot == nullptr || slot->mixer == nullptr) {
        return kHcaInvalidArgument;
    }
    const HCAMixer& mixer = *slot->mixer;
    if (!slotValid(slot) || inputChannel < 0 || inputChannel >= mixer.inputChannels || outputChannel < 0 ||
        outputChannel >= mixer.outputChannels) {
        return kHcaOutOfRange;
    }
    // Rows go by input channel: with 2 outputs, input 1 to output 0 is element 1 * 2 + 0 = 2.
    // mixSlot uses the same formula, so the two must change together.
    slot->gains[static_cast<size_t>(inputChannel) * static_cast<size_t>(mixer.outputChannels) +
                static_cast<size_t>(outputChannel)]
        .store(level, std::memory_order_relaxed);
    return kHcaOk;
}

int HCAMixer_SetVolume(HCAMixerSlot* slot, float volume) {
    if (slot == nullptr || slot->mixer == nullptr) {
        return kHcaInvalidArgument;
    }
    if (!slotValid(slot)) {
        return kHcaOutOfRange;
    }
    slot->volume.store(volume, std::memory_order_relaxed);
    return kHcaOk;
}

int HCAMixer_Mix(HCAMixer* mixer, float* const* outputs, int outputCount, int outputLength, int* samples) {
    if (samples != nullptr) {
        *samples = 0;
    }
    if (mixer == nullptr || outputs == nullptr || samples == nullptr || outputCount < 0 || outputLength < 0) {
        return kHcaInvalidArgument;
    }
    if (outputCount < mixer->outputChannels || outputLength < kHcaLines) {
        return kHcaOutOfRange;
    }
    for (int o = 0; o < mixer->outputChannels; ++o) {
        std::memset(mixer->accumulator[o], 0, sizeof(float) * kHcaLines);
    }
    int mixed = 0;
    // The slot order flips after each mix that produced samples: 0, 1, 2 and then 2, 1, 0.
    const bool ascending = (mixer->mixCount & 1) == 0;
    for (int k = 0; k < mixer->slotCount; ++k) {
        HCAMixerSlot& slot = mixer->slots[ascending ? k : mixer->slotCount - 1 - k];
        if (mixSlot(*mixer, slot)) {
            ++mixed;
        }
    }
    // With nothing mixed the outputs are not written, so callers must go by samples, which stays
    // 0, and not by the result code.
    if (mixed == 0) {
        // The next sound starts from silence.
        for (int o = 0; o < mixer->outputChannels; ++o) {
            if (mixer->outputTransform[o] != nullptr) {
                std::memset(mixer->outputTransform[o], 0, sizeof(HCATransformState));
            }
        }
        return kHcaOk;
    }
    for (int o = 0; o < mixer->outputChannels; ++o) {
        // A null output is skipped without running its transform, so that channel's state does not
        // advance.
        if (mixer->outputTransform[o] == nullptr || outputs[o] == nullptr) {
            continue;
        }
        hcaInverseTransform(mixer->accumulator[o], *mixer->outputTransform[o], outputs[o]);
    }
    // Goes through unsigned because signed overflow is undefined; the low bit that sets the slot
    // order keeps alternating across the wrap.
    mixer->mixCount = static_cast<int32_t>(static_cast<uint32_t>(mixer->mixCount) + 1u);
    *samples = kHcaLines;
    return kHcaOk;
}

}  // namespace TAVO::Sd::Hca
