// An interactive music of a music bank as an engine sound object: its data,
// play state, fades and lifecycle. Sections, layers and their voices, the
// transitions and the per-pass music update build on this object.
#pragma once

#include "sound/engine/Memory.h"
#include "sound/engine/formats/MabFile.h"
#include "sound/engine/music/MeterState.h"
#include "sound/engine/objects/SoundBase.h"

namespace TAVO::Sd::Magi {

struct MusicCreation {
    VonaHandle handle;
    Driver::Bank* bank = nullptr;
    MabFile::Music data;  // null for a bank whose data arrives later
    int number = 0;
    int userValue = 0;
    int userValue2 = 0;
};

class Music : public Driver::SoundBase, public VonaObject<4, 4> {
public:
    static constexpr int kVersionRefused = static_cast<int>(0x85000000u);
    static constexpr int kType = 2;

    explicit Music(const VonaHandle& handle) : SoundBase(handle) {}
    ~Music() override = default;

    // 0, or kVersionRefused when the data is too old to be read (nothing
    // is taken then: no bank reference, state stays built).
    int Initialize(const MusicCreation& creation);
    // 0, or -1 (logged) for a section or mode header older than readable.
    int CheckVersion() const;
    // Ends the music by its end method: 0, or -1 (logged) without data, for
    // an index outside the methods, or for a method this engine cannot run
    // (an unknown type also stops the music at once).
    int End(int method);
    // The fades advance and a fading stop ends at silence.
    void Update(float elapsed);
    // Before the manager deletes an ended music: the finish macro, then the
    // bank reference goes.
    void Teardown();
    int GetNumber() const { return number_; }
    int GetSampleRate() const { return sampleRate_; }
    const MabFile::Music& GetData() const { return data_; }

    // SoundBase
    int Stop(float fadeTime, int curveIndex) override;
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
    int SetZeroOneSlot(int index, float target, float time) override;
    int SetSendVolume(int, float, bool) override { return -1; }
    int FadeSendVolume(int, float, float) override { return -1; }
    int GetType() const override { return kType; }
    bool HasData() const override { return !data_.IsNull(); }
    bool IsReady() const override;
    float GetVolume() const override;
    float GetPitch() const override;
    void GetPanning(float* pan, float* frpan, float* udpan) const override;
    float GetZeroOneSlot(int index) const override;
    const SabFile::ISound* GetSoundData() const override { return data_.IsNull() ? nullptr : &data_; }

private:
    int FadeOutStop(float fadeTime);

    MabFile::Music data_;
    int number_ = 0;
    int sampleRate_ = 0;
    int currentSection_ = 0;
    int currentMode_ = 0;
    MeterState currentMeter_;
    CurvedDynamicValue<4> volume_;
    CurvedDynamicValue<4> playFade_;
    CurvedDynamicValue<4> pauseFade_;
    CurvedDynamicValue<4> macroVolume_;
    DynamicValue<4> pitch_;
    DynamicValue<4> pan_;
    DynamicValue<4> frpan_;
    DynamicValue<4> udpan_;
    DynamicValue<4> zeroOneSlot_[2];
    DynamicValue<4> lowpass_;
    float categoryVolume_ = 1.0f;
    float categoryPitch_ = 1.0f;
    uint8_t lowpassEnabled_ = 0;
};

}  // namespace TAVO::Sd::Magi
