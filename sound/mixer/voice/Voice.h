// A voice plays one material of a bank for one owner (a track, a music or an
// instrument): its codec decodes the material (16-bit PCM in place, MS-ADPCM
// and Ogg Vorbis into a ring of two buffers, HCA into float buffers) and the
// voice keeps its mixer-core source voice fed with at most two queued buffers; its
// effect list starts with a lowpass, and its send list routes it to buses
// or an output. An HCA material marked for the HCA mixer gets no core voice
// of its own: the voice is an input of the HCA mixer voice instead. A
// material of a streaming bank plays through an audio stream of the bank,
// which the voice owns while it lives.
#pragma once

#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/AudioBinaryFile.h"
#include "sound/engine/support/Memory.h"
#include "sound/hca/HcaMixerInput.h"
#include "sound/mixer/CoreVoiceInterfaces.h"
#include "sound/mixer/effects/filters/SimpleFilter.h"
#include "sound/mixer/voice/VoiceCodec.h"

#include <cstdint>
#include <atomic>
#include <mutex>

namespace TAVO::Sd::Driver {

class AudioStream;
class Bank;
class Effect;
class GranularPitchShift;
class VoiceHca;

namespace Core {
class CoreSourceVoice;
}

}  // namespace TAVO::Sd::Driver

namespace TAVO::Sd::Hca {
struct HCAMixerSlot;
}

namespace TAVO::Sd::Magi {
class Music;
}

namespace TAVO::Sd::Driver {

struct VoiceInitParam {
    VonaHandle voiceHandle;
    VonaHandle ownerHandle;  // type 4 track, 8 music, 9 instrument
    VonaHandle bankHandle;
    AudioBinaryFile::Material material;
    float startTime = 0.0f;  // seconds; 0 or less: from the beginning
    uint8_t loopFlag = 1;
    // The bank when the caller already holds it; otherwise it is looked up
    // by its handle.
    Bank* bank = nullptr;
    // Routes given by the caller in place of those of the owner (none:
    // the owner's bus routing).
    const Core::SendEntry* sends = nullptr;
    int sendCount = 0;
};

class Voice : public VonaObject<0, 16>, public Core::ICoreSourceVoiceCallback, public Hca::IHCAMixerVoiceInputVoice {
public:
    enum State { kConstructed = 0, kReady = 1, kPlaying = 2, kPaused = 3, kStopped = 4 };
    enum DecodeMode {
        kModeNone = 0,
        kModeMemoryPcm = 1,
        kModeStreamPcm = 2,
        kModeMemoryAdpcm = 3,
        kModeStreamAdpcm = 4,
        kModeMemoryHca = 5,
        kModeStreamHca = 6,
        kModeMemoryVorbis = 7,
        kModeStreamVorbis = 8,
    };
    enum Codec { kCodecPcm = 1, kCodecMsAdpcm = 2, kCodecVorbis = 3, kCodecHca = 7 };
    static constexpr int kMaxEffects = 4;

    Voice();
    // As made by the voice manager, which numbers the voice.
    explicit Voice(const VonaHandle& handle);
    ~Voice() override;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // 0 (ready, or nothing to play: then the state is already stopped) or -1.
    int Initialize(const VoiceInitParam& param);
    int Play();
    int Stop();
    int Pause();
    int Resume();
    // 0 constructed, 1 ready, 2 playing or paused, 3 stopped.
    int GetState() const;
    int GetRawState() const { return state_.load(); }

    bool IsLooping() const;
    double GetPlayPosition() const;

    int SetVolume(float volume);
    int SetPitch(float ratio);
    int SetLowpassValue(float value);
    int SetLowpassEnabled(bool on);
    int SetEffectParameter(int slot, uint32_t parameterId, float value);
    // The voice's own pitch shifter (a music that asks for one has it,
    // bypassed at first): the shift ratio and the grain rate in Hz, and
    // whether it works; -1 when the voice has none.
    int SetGranularPitch(float pitch, float grainRate);
    int SetPitchShiftEnabled(bool on);
    int SetMainOutputLevel(float level);
    int SetAuxSendLevel(int index, float level);
    int SetSendLevel(float level, int index, bool relative);
    int SetLoop(bool on);
    int SetStartDelay(int32_t samples);
    int SetMarkerPosition(int32_t position);
    int SetPanning(float pan, float depth, float height, float centre, float lfeLevel);

    void OnBufferEnd(int32_t context) override;
    void OnMarker() override;

    // The HCA mixer's input face: the decoder in modes 5 and 6 (else null),
    // and the feeding before each mix; true once the voice has ended.
    ::TAVO::Sd::Hca::HCADecoder* GetDecoder() override;
    bool FeedDecoder(int32_t flags) override;
    bool UsesHcaMixer() const { return usesMixer_; }
    const VoiceHca* GetHca() const { return hca_; }

    void Dump() const;

    const VonaHandle& GetHandle() const { return handle_; }
    const VonaHandle& GetOwnerHandle() const { return ownerHandle_; }
    int GetDecodeMode() const { return decodeMode_; }
    bool IsDataFinished() const { return dataFinished_ != 0; }
    uint32_t GetSamplePosition() const { return samplePosition_; }
    int GetEffectCount() const { return effectCount_; }
    Effect* GetEffect(int i) const { return i >= 0 && i < effectCount_ ? effects_[i] : nullptr; }
    Core::ICoreSourceVoice* GetCoreVoice() const { return coreVoice_; }
    // The music that plays this voice, or null for other owners.
    Magi::Music* GetOwnerMusic() const;

    // Keeps the core voice's queue filled (two buffers at most); 0 or -1.
    int FillBuffers();

    // Ogg Vorbis memory source: the material's data and the read offset.
    const uint8_t* GetData() const { return data_; }
    size_t GetDataSize() const { return dataSize_; }
    size_t& ReadOffset() { return readOffset_; }

private:
    VoiceCodec::SetupResult SetUpDecoder(float startTime);
    // Takes the bank's stream of the material and moves it to the start
    // time; false (logged) when the bank has none ready.
    bool OpenStream(float startTime);
    VoiceCodec* CreateCodec(int codec, bool streamed);
    VoiceSource Source();
    int CreateSendInfo(Core::SendEntry* sends, int* count);
    int BuildEffects();
    void AddRecordEffect(const RecordView& record);
    void AddMusicPitchShift();
    GranularPitchShift* FindPitchShift() const;
    bool AddEffect(Effect* effect);
    int FillOne();
    int Queue(const void* data, uint32_t bytes, int32_t context);
    void AdvancePosition(uint32_t bytes);
    void ReleaseDecoder();
    bool NeedsCoreVoice() const { return coreVoice_ != nullptr && state_ != kStopped; }
    Core::CoreSourceVoice* Core() const;

    std::recursive_mutex lock_;
    VonaHandle handle_;
    VonaHandle bankHandle_;
    VonaHandle ownerHandle_;
    Bank* bank_ = nullptr;
    AudioBinaryFile::Material material_;
    Core::ICoreSourceVoice* coreVoice_ = nullptr;
    std::atomic<int32_t> state_{kConstructed};
    int32_t effectCount_ = 0;
    SimpleFilter lowpass_;
    Effect* effects_[kMaxEffects] = {};
    uint8_t loopFlag_ = 1;

    int32_t decodeMode_ = kModeNone;
    uint8_t dataFinished_ = 0;
    uint32_t samplePosition_ = 0;
    int channels_ = 0;
    const uint8_t* data_ = nullptr;
    size_t dataSize_ = 0;
    size_t readOffset_ = 0;
    VoiceCodec* codec_ = nullptr;
    VoiceHca* hca_ = nullptr;  // the codec when it is HCA
    AudioStream* stream_ = nullptr;  // owned while the voice lives (streaming banks)
    ::TAVO::Sd::Hca::HCAMixerSlot* mixerSlot_ = nullptr;
    bool usesMixer_ = false;
    uint32_t sampleBytes_ = 2;  // bytes of one decoded sample: 2, or 4 for float
};

}  // namespace TAVO::Sd::Driver
