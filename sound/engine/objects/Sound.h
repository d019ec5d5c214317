// A sound of a sound bank: a play command becomes sequences, each sequence
// keys tracks, and the sound composes its volume, pitch, panning, lowpass,
// sends and zero-one values from its record, its category and the fades set
// through the interface, pushing the results down to its sequences.
#pragma once

#include "sound/engine/objects/SoundBase.h"
#include "sound/engine/support/HashTable.h"
#include "sound/engine/support/Memory.h"

namespace TAVO::Sd::Driver {

// Told when a sound starts and when it ends.
class SoundListener {
public:
    virtual ~SoundListener() = default;
    virtual void Started(int userValue) = 0;
    virtual int Ended(int userValue) = 0;
};

struct SoundCreation {
    VonaHandle handle;
    Bank* bank = nullptr;
    VonaHandle parentTrack;  // empty for sounds made through the interface
    SabFile::Sound data;
    SoundListener* listener = nullptr;
    int userValue = 0;
    int userValue2 = 0;
    int number = 0;  // the record's id; before the bank loads, the number asked for
    int index = 0;   // the index the creation asked for (a search by id has kSearchById added)
};

class Sound : public SoundBase, public VonaObject<0, 4>, public IHashObject {
public:
    static constexpr int kMaxSequences = 32;
    // Aux bus ids are kept as the record's bytes: 0xFE is no send (what a
    // negative bus of the record reads as), 0xFF a slot that a send-volume
    // command may claim for its bus.
    static constexpr int kAuxBusNone = 0xFE;
    static constexpr int kAuxBusFree = 0xFF;

    explicit Sound(const VonaHandle& handle) : SoundBase(handle) {}
    ~Sound() override = default;

    // SoundBase
    int Stop(float fadeTime, int curveIndex) override;
    void StopNow() override;
    int Pause(float fadeTime, int curveIndex) override;
    int Resume(float fadeTime, int curveIndex) override;
    void SetCategoryVolume(float value) override;
    void SetCategoryPitch(float value) override;
    int SetMacroVolume(float target, float time) override;
    int SetVolume(float target, float time, int curveIndex) override;
    int SetPitch(float target, float time) override;
    int SetPanning(float pan, float frpan, float udpan, float time) override;
    int SetPanningRateLimited(bool on) override;
    int SetVolumeRateLimited(bool on) override;
    int SetLowpassEnabled(bool on) override;
    int SetLowpassValue(float target, float time) override;
    int SetZeroOneSlot(int index, float target, float time) override;
    int SetSendVolume(int bus, float value, bool claim) override;
    int FadeSendVolume(int bus, float target, float time) override;
    bool IsChild() const override { return !parentTrack_.IsEmpty(); }
    int GetType() const override { return 1; }
    bool HasData() const override { return !data_.IsNull(); }
    bool IsReady() const override;
    float GetVolume() const override;
    float GetPitch() const override;
    int GetPanning(float* pan, float* frpan, float* udpan) const override;
    float GetZeroOneSlot(int index) const override;
    const SabFile::ISound* GetSoundData() const override { return data_.IsNull() ? nullptr : &data_; }

    // IHashObject
    int GetHashKey() const override;
    HashLink& GetHashLink() override { return hashLink_; }

    // Sound's own operations.
    virtual int GetNumber() const { return data_.IsNull() ? number_ : data_.GetNumber(); }
    virtual bool IsPlaceholder() const { return false; }
    virtual bool EndsWithoutSequences() const { return true; }
    virtual int Initialize(const SoundCreation& creation);
    virtual int Finalize();
    virtual void Update(float elapsed);
    virtual void StartSequences();

    int Play(float fadeTime, float startOffset, int curveIndex);
    // Takes over the play state of the placeholder this sound replaces.
    void CopyPlayState(const Sound& placeholder);
    int AddSequence(const SabFile::Sequence& sequence);
    void Dump() const;

    const SabFile::Sound& GetData() const { return data_; }
    SoundListener* GetListener() const { return listener_; }
    int GetUserValue() const { return userValue_; }
    const VonaHandle& GetParentTrack() const { return parentTrack_; }
    int GetSequenceCount() const { return sequenceCount_; }
    const VonaHandle& GetSequence(int i) const { return sequences_[i]; }
    float GetSwitchValue() const { return switchValue_; }
    void SetSwitchValue(float value) { switchValue_ = value; }
    // What a parent track writes into its child directly.
    void SetMainSendVolumeDirect(float value);
    void SetAuxBusDirect(int i, int bus);
    void SetAuxSendVolumeDirect(int i, float value);
    float GetMainSend() const;
    float GetAuxSend(int i) const;
    int GetAuxBus(int i) const { return i >= 0 && i < 4 ? auxBus_[i] : kAuxBusNone; }

private:
    bool HasPauseDelay() const { return !data_.IsNull() && data_.HasPauseDelay(); }
    template <class Act>
    void ForEachSequence(Act act) const;
    void PauseSequences();
    void ResumeSequences();
    void StopSequences();
    void StartNow();

    SabFile::Sound data_;
    SoundListener* listener_ = nullptr;
    VonaHandle parentTrack_;
    int number_ = 0;
    int sequenceCount_ = 0;
    uint8_t volumeDirty_ = 0;
    uint8_t pitchDirty_ = 0;
    uint8_t lowpassSwitchDirty_ = 0;
    uint8_t mainSendDirty_ = 0;
    uint8_t auxSendDirty_ = 0;
    uint8_t auxBusDirty_ = 0;
    float categoryVolume_ = 1.0f;
    float categoryPitch_ = 1.0f;
    float mainSendVolume_ = 1.0f;
    float auxSendVolume_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int auxBus_[4] = {kAuxBusNone, kAuxBusNone, kAuxBusNone, kAuxBusNone};
    CurvedDynamicValue<0> volumeFade_;
    CurvedDynamicValue<0> playFade_;
    CurvedDynamicValue<0> pauseFade_;
    CurvedDynamicValue<0> macroVolume_;
    DynamicValue<0> pitch_;
    DynamicValue<0> pan_;
    DynamicValue<0> frpan_;
    DynamicValue<0> udpan_;
    DynamicValue<0> zeroOneSlot_[2];
    DynamicValue<0> lowpass_;
    DynamicValue<0> mainSendFade_;
    DynamicValue<0> auxSendFade_[4];
    uint8_t lowpassEnabled_ = 0;
    VonaHandle sequences_[kMaxSequences];
    float startOffset_ = 0.0f;
    float switchValue_ = 0.0f;
    HashLink hashLink_;
};

}  // namespace TAVO::Sd::Driver
