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
    // Play (fade-in seconds, start seconds) the current section; state must
    // be initialised. 0 or -1; a music not ready yet waits for the update.
    int Play(float fadeInTime, float startSeconds);
    int PlayFromSection(int section, int mode, float fadeInTime, float startSeconds);
    int PlayFrom(Timing timing, float fadeInTime, int section, int mode);
    // Starts the music by its start method: 0, or -1 (logged) for an index
    // outside the methods or a method of unknown type. Without data the
    // index waits for the data.
    int Start(int method);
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
    int GetCurrentSection() const { return currentSection_; }
    int GetCurrentMode() const { return currentMode_; }
    int GetCurrentVoiceCount() const { return currentVoiceCount_; }
    const VonaHandle& GetCurrentVoice(int layer) const { return currentVoices_[layer & (kMaxLayers - 1)]; }
    const Timing& GetCurrentTiming() const { return currentTiming_; }
    int GetCurrentMeterIndex() const { return currentMeterIndex_; }
    // The current section's position in samples from its playing layers:
    // 0, or -1 while no layer plays.
    int GetCurrentSample(int32_t* out) const;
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

    // A section has at most this many layers, one voice each.
    static constexpr int kMaxLayers = 8;

private:
    // Where a play starts: seconds, a timing, or the section's beginning.
    enum SeekType { kSeekSeconds = 0, kSeekTiming = 1, kSeekNone = 2 };

    int FadeOutStop(float fadeTime);
    // Waiting musics start once ready; a playing one ends when its layers have.
    void UpdatePlayState();
    void StartPlayFade(float fadeInTime);
    // The start of a play; the section's voices, timing and state.
    int CorePlay(float extraDelay);
    int CoreCreateVoice(const MabFile::Section& section, VonaHandle (&handles)[kMaxLayers], float position);
    int CorePlayVoice(int sectionIndex, VonaHandle (&handles)[kMaxLayers], float seekSeconds, float delaySeconds);
    void StartTiming(const MabFile::Section& section, int32_t startSample);
    float GetSeekTimingSec();
    int32_t GetSampleOfTiming(const MabFile::Section& section, Timing timing);
    int SetMeterOfSection(int sectionIndex, int meter);
    void StopVoices(VonaHandle* handles, int count);
    void StopAllVoices();
    void PauseAllVoices();
    void ResumeAllVoices();
    bool ClearPlayRequest(int section, int mode);

    MabFile::Music data_;
    int number_ = 0;
    int sampleRate_ = 0;
    int currentSection_ = 0;
    int currentMode_ = 0;
    int targetMode_ = 0;
    int nextSection_ = 0;
    int previousSection_ = 0;
    int preparedSection_ = -1;
    // The section a pending next-section request asks for (-1 none).
    int requestedSection_ = -1;
    int pendingStartMethod_ = -1;
    int currentMeterIndex_ = -1;
    int loopCount_ = 0;
    int transitionState_ = 0;
    int modeChangeState_ = 0;
    float blend_ = 0.0f;
    MeterState currentMeter_;
    Timing currentTiming_;
    Timing nextTiming_;
    Timing previousCurrentTiming_;
    Timing previousNextTiming_;
    int seekType_ = kSeekSeconds;
    double startSeconds_ = 0.0;
    Timing startTiming_;
    float timingFadeInTime_ = 0.0f;
    VonaHandle currentVoices_[kMaxLayers];
    VonaHandle nextVoices_[kMaxLayers];
    int currentVoiceCount_ = 0;
    int nextVoiceCount_ = 0;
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
