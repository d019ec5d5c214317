// A playable instrument of a music bank as an engine sound object (handle
// type 9): it follows a music and plays one material of its record through
// one voice, started so that the material's lead-in falls on the music's
// next sync point of a chosen kind.
#pragma once

#include "sound/engine/formats/MabFile.h"
#include "sound/engine/formats/MabInstrument.h"
#include "sound/engine/objects/SoundBase.h"
#include "sound/engine/support/Memory.h"

namespace TAVO::Sd::Magi {

class Music;
class MusicListener;

struct InstrumentCreation {
    VonaHandle handle;
    Driver::Bank* bank = nullptr;
    MabFile::Instrument data;
    MusicListener* listener = nullptr;  // told when it starts and when it is released
    int userValue = 0;
    int userValue2 = 0;
};

class Instrument : public Driver::SoundBase, public VonaObject<4, 4> {
public:
    explicit Instrument(const VonaHandle& handle) : SoundBase(handle) {}
    ~Instrument() override = default;

    // 0, or -1 without a bank or an instrument record.
    int Initialize(const InstrumentCreation& creation);
    // Follows music and plays, semitones away from the material's pitch, its
    // lead-in on the music's next sync point of syncType, fading in over
    // fadeTime; only from the initialised state (else -1). A start the
    // category or the streams hold back is tried again by the update.
    int Play(const VonaHandle& music, int syncType, int semitones, float fadeTime);
    // Lets the voice play out: a looping voice stops looping; -1 when there
    // is no voice or it does not loop.
    int Stop();
    // Command 25: the value a selection by value reads.
    void SetValue(float value) { value_ = value; }
    float GetValue() const { return value_; }
    // One pass of the update thread.
    void Update(float elapsed);
    // Before the manager deletes an ended instrument: the bank reference
    // goes and the listener hears of it.
    void Release();

    const VonaHandle& GetVoice() const { return voice_; }
    const VonaHandle& GetMusic() const { return music_; }
    float GetPitchRatio() const { return pitchRatio_; }
    int GetSyncType() const { return syncType_; }
    const MabFile::Instrument& GetData() const { return data_; }

    // SoundBase
    int Stop(float fadeTime, int curveIndex) override;
    void StopNow() override;
    int Pause(float fadeTime, int curveIndex) override;
    int Resume(float fadeTime, int curveIndex) override;
    void SetCategoryVolume(float value) override { categoryVolume_ = value; }
    void SetCategoryPitch(float value) override { categoryPitch_ = value; }
    int SetMacroVolume(float target, float time) override;
    int SetVolume(float target, float time, int curveIndex) override;
    int SetPitch(float target, float time) override;
    int SetPanning(float pan, float frpan, float udpan, float time) override;
    int SetPanningRateLimited(bool on) override;
    int SetVolumeRateLimited(bool on) override;
    int SetLowpassEnabled(bool on) override;
    int SetLowpassValue(float target, float time) override;
    int SetZeroOneSlot(int, float, float) override { return -1; }
    int SetSendVolume(int, float, bool) override { return -1; }
    int FadeSendVolume(int, float, float) override { return -1; }
    bool HasData() const override { return !data_.IsNull(); }
    bool IsReady() const override;
    float GetVolume() const override;
    float GetPitch() const override;
    int GetPanning(float* pan, float* frpan, float* udpan) const override;
    float GetZeroOneSlot(int) const override { return 0.0f; }
    const SabFile::ISound* GetSoundData() const override { return data_.IsNull() ? nullptr : &data_; }

private:
    // The start once admitted: the voice, playing, and the listener told.
    int TryPlay();
    int CreateInstrumentVoice();
    // The selection value the record's rule reads.
    int SelectionValue(Music& music) const;
    void ApplyToVoice();
    void StopVoice();

    MabFile::Instrument data_;
    MusicListener* listener_ = nullptr;
    VonaHandle music_;
    VonaHandle voice_;
    int syncType_ = 0;
    float value_ = 0.0f;
    float pitchRatio_ = 1.0f;
    float materialVolume_ = 1.0f;
    float categoryVolume_ = 1.0f;
    float categoryPitch_ = 1.0f;
    uint8_t lowpassEnabled_ = 0;
    CurvedDynamicValue<4> volume_;
    CurvedDynamicValue<4> playFade_;
    CurvedDynamicValue<4> pauseFade_;
    CurvedDynamicValue<4> macroVolume_;
    DynamicValue<4> pitch_;
    DynamicValue<4> lowpass_;
    DynamicValue<4> pan_;
    DynamicValue<4> frpan_;
    DynamicValue<4> udpan_;
};

}  // namespace TAVO::Sd::Magi
