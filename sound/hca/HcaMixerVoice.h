// The single engine object that owns the HCA mixer: it keeps the list of
// input voices, and each time its core source voice has played a buffer it
// feeds the inputs, mixes one 128-sample step and submits it (silence when
// no input gave anything), so the core voice keeps asking.
#pragma once

#include "sound/engine/support/FixedList.h"
#include "sound/engine/support/Memory.h"
#include "sound/mixer/CoreVoiceInterfaces.h"

#include <cstdint>
#include <mutex>

namespace TAVO::Sd::Hca {
struct HCAMixer;
struct HCAMixerSlot;
}  // namespace TAVO::Sd::Hca

namespace TAVO::Sd::Driver::Hca {

class IHCAMixerVoiceInputVoice;

struct HcaMixerSettings {
    int slotCount = 0;
    int inputChannels = 8;
    int outputChannels = 8;
    int sampleRate = 48000;
};

class HCAMixerVoice final : public VonaObject<5, 4>, public Core::ICoreSourceVoiceCallback {
public:
    // A core source voice carries at most eight channels.
    static constexpr int kMaxOutputs = 8;

    struct INPUTVOICELISTITEM {
        ::TAVO::Sd::Hca::HCAMixerSlot* slot = nullptr;
        IHCAMixerVoiceInputVoice* input = nullptr;
    };

    // Builds the single instance (0 without change when it exists); -1 when
    // any part of it cannot be made: the mixer then stays off.
    static int Create(const HcaMixerSettings& settings);
    static void Destroy();
    static HCAMixerVoice* GetInstance();
    // True while the instance exists and the output renders periods, so
    // that inputs are fed.
    static bool IsRunning();
    // Attaches the input's decoder to a free mixer slot and lists the input:
    // 0 once it is listed. An input without a decoder is listed with a null
    // slot (its volume and send levels then go nowhere). -1, and not
    // listed, without an instance, when every slot is taken or when the
    // list is full.
    static int AddInput(::TAVO::Sd::Hca::HCAMixerSlot** slot, IHCAMixerVoiceInputVoice* input);
    // Frees the input's slot and takes it off the list (nothing when it is
    // not listed); after it returns the mixer no longer touches the input.
    static void RemoveInput(IHCAMixerVoiceInputVoice* input);

    int GetInputCount();
    Core::ICoreSourceVoice* GetCoreVoice() const { return coreVoice_; }
    ::TAVO::Sd::Hca::HCAMixer* GetMixer() const { return mixer_; }

    void OnBufferEnd(int32_t context) override;
    void OnMarker() override {}

    HCAMixerVoice() = default;
    ~HCAMixerVoice() override;
    HCAMixerVoice(const HCAMixerVoice&) = delete;
    HCAMixerVoice& operator=(const HCAMixerVoice&) = delete;

private:
    // Which part failed, or null.
    const char* Build(const HcaMixerSettings& settings);

    // Guards the input list and the mixer's slots: the mixing step holds it
    // throughout, so a slot is never mixed while it changes owner.
    std::recursive_mutex lock_;
    void* workArea_ = nullptr;
    ::TAVO::Sd::Hca::HCAMixer* mixer_ = nullptr;
    Core::ICoreSourceVoice* coreVoice_ = nullptr;
    float* channelBuffers_[kMaxOutputs] = {};
    float* interleaved_[2] = {};
    int current_ = 0;
    int outputChannels_ = 0;
    FixedList<5, INPUTVOICELISTITEM> inputs_;
};

}  // namespace TAVO::Sd::Driver::Hca
