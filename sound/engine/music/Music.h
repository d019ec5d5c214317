// An interactive music of a music bank as an engine sound object: its data,
// play state, fades and lifecycle. Sections, layers and their voices, the
// transitions and the per-pass music update build on this object.
#pragma once

#include "sound/engine/formats/MabFile.h"
#include "sound/engine/music/MeterState.h"
#include "sound/engine/objects/SoundBase.h"
#include "sound/engine/support/Memory.h"

namespace TAVO::Sd::Magi {

// Told what a music does: it started, it is released, its section changed,
// a timing callback fired. Return values are not used.
class MusicListener {
public:
    virtual ~MusicListener() = default;
    virtual int OnStarted(int userValue) = 0;
    virtual int OnReleased(int userValue) = 0;
    virtual int OnSectionChanged(int section) = 0;
    virtual int OnTiming(const Timing& timing, int value) = 0;
};

struct MusicCreation {
    VonaHandle handle;
    MusicListener* listener = nullptr;
    Driver::Bank* bank = nullptr;
    MabFile::Music data;  // null for a bank whose data arrives later
    int number = 0;
    int userValue = 0;
    int userValue2 = 0;
};

// Where the next sync point of the current section lies.
struct SampleDelay {
    int32_t delay = 0;  // samples from now + lead to the sync point
    int32_t currentSample = 0;
    int32_t syncSample = 0;  // current + lead + delay
    Timing syncTiming;
    int32_t markerValue = 0;  // the value stored with a marker point
};

// A request to move to another section: where the new section starts, what
// must fall on the sync point, and the crossfade around it.
struct SectionRequest {
    int32_t section = -1;
    int32_t syncType = 0;
    int32_t seekSample = 0;   // where the new section's voices start
    int32_t entrySample = 0;  // the new section's sample on the sync point
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    float fadeOutDelay = 0.0f;  // seconds after the entry; may be negative
    int32_t sampleRate = 0;
    int32_t useTransitionSound = 0;
    int32_t fadeCurve = 0;
    uint8_t valid = 0;
    Timing syncTiming;
    uint8_t syncToTiming = 0;  // sync when the current section reaches syncTiming
};

// The music object keeps its state and the operations that are its own:
// its life (set-up, the update pass, teardown), the sound-object interface
// and the commands its ACTIONs give. The routines that carry them out are
// free functions over it, one namespace per area, declared beside their
// sources: mplay (MusicPlay.h), mvoices (MusicVoices.h), msync
// (MusicSync.h), mtransition (MusicTransition.h), minstrument
// (MusicInstruments.h), mending (MusicEnding.h), mmode (MusicMode.h),
// mparams (MusicParameters.h), mautomation (MusicAutomation.h), mupdate
// (MusicUpdate.h) and mzeroone (MusicZeroOne.h).
class Music : public Driver::SoundBase, public VonaObject<4, 4> {
public:
    static constexpr int kVersionRefused = static_cast<int>(0x85000000u);
    // CalcSampleDelay: no sync point is left (the section does not loop
    // and has no exit point ahead).
    static constexpr int kNoSyncPoint = static_cast<int>(0x84000000u);
    static constexpr int kType = 2;
    // A section has at most this many layers, one voice each.
    static constexpr int kMaxLayers = 8;
    static constexpr int kMaxTimingCallbacks = 8;

    // The mix parameters one mode gives one section.
    struct ModeParameters {
        float volume = 1.0f;
        float pitch = 1.0f;
        float lowpass = 1.0f;
        float tempo = 1.0f;
        uint8_t lowpassEnabled = 0;
        uint8_t pitchShiftEnabled = 0;
        float layerVolume[kMaxLayers] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    };
    // Where a play starts: seconds, a timing, or the section's beginning.
    enum SeekType { kSeekSeconds = 0, kSeekTiming = 1, kSeekNone = 2 };
    struct TimingCallback {
        int syncType = 0;
        int kind = 0;  // 0 the current timing reaches the point, 1 the next one
        int value = 0;
        bool used = false;
    };

    explicit Music(const VonaHandle& handle) : SoundBase(handle) {}
    ~Music() override = default;

    // ---- Life (Music.cpp, MusicUpdate.cpp).
    // 0, or kVersionRefused when the data is too old to be read (nothing
    // is taken then: no bank reference, state stays built).
    int Initialize(const MusicCreation& creation);
    // 0, or -1 (logged) for a section or mode header older than readable.
    int CheckVersion() const;
    // One pass of the update thread: waiting musics start, a playing one
    // follows its position through meters and loops (ending once its voices
    // have run out), a fading stop ends at silence, and the fades reach the
    // voices.
    void Update(float elapsed);
    // Before the manager deletes an ended music: the finish macro, then the
    // bank reference goes.
    void Teardown();
    int GetNumber() const { return number_; }
    int GetSampleRate() const { return sampleRate_; }
    const MabFile::Music& GetData() const { return data_; }

    // ---- Commands (MusicPlay.cpp).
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
    // (an unknown type also stops the music at once). (Music.cpp)
    int End(int method);

    // ---- Commands (MusicSync.cpp).
    // ACTION 29 and end methods of type 2: before the music plays, the
    // section it starts with (kept until data arrives); while it plays, a
    // request for that section at the current section's exit sync type.
    // 0 or -1 (logged) for an invalid index or an ended music.
    int SetNextSection(int section);
    // ACTION 37: a jump to a timing of a section at once (no fades); the
    // music must be playing or fading out.
    int JumpToTiming(int section, Timing timing);
    // ACTION 38: the next section entered at a timing, offset by offset
    // seconds, with fades of fadeTime; 0 or -1 (logged).
    int SetNextSectionAndTiming(int section, Timing timing, float offset, float fadeTime, bool useTransitionSound);
    // ACTION 39: the next section continues at the same musical position,
    // crossfading over crossfadeTime seconds; 0 or -1 (logged).
    int SyncTo(int section, float crossfadeTime);

    // ---- Commands (MusicEnding.cpp).
    // ACTION 44: hand over to another music at this one's exit sync point;
    // 0 or -1 (logged).
    int SetNextMusic(const VonaHandle& next, int section, int mode);
    // End method type 3: at the exit sync point the aux send sendIndex
    // (1-based) opens over sendFadeTime, then the music fades out over
    // stopFadeTime while the reverb rings on. 0 or -1 (logged).
    int ReverbEnd(int sendIndex, float sendFadeTime, float stopFadeTime);

    // ---- Commands (MusicMode.cpp).
    // ACTION 34: towards a fixed mix (blend 0..1) of the current and mode
    // over time seconds; the current mode stays. 0 or -1 (logged).
    int BlendToMode(int mode, float blend, float time);
    // ACTION 33: before the music plays, the mode it starts in; while it
    // plays, a change to mode at the sync point its transition parameters
    // name (at once or with a fade). 0 or negative (logged).
    int SetMode(int mode);

    // ---- Commands (MusicUpdate.cpp).
    // ACTION 42: a callback at each point of a grid (sync types 1-11) or of
    // a marker list (12-19); its node id, or -1 when all are in use.
    // Callbacks are told to the music's listener; musics of this game are
    // made without one.
    int AddTimingCallback(int syncType, int value);
    // ACTION 43: 0, or -1 for an id out of range or a node not in use.
    int RemoveTimingCallback(int id);

    // ---- Commands (MusicParameters.cpp).
    // ACTION 30: the granular pitch shift of musics whose tempo may change.
    int SetPitchShiftEnabled(bool on);
    // ACTION 31: the tempo factor fades towards target over time seconds.
    int SetTempoFactor(float target, float time);
    // ACTION 32: a layer slot's volume (0..7, shared by current and next
    // section) fades towards volume over time seconds; -1 (logged) above 7.
    int SetLayerVolume(int layer, float volume, float time);

    // ---- SoundBase (Music.cpp).
    int Stop(float fadeTime, int curveIndex) override;
    void StopNow() override;
    int Pause(float fadeTime, int curveIndex) override;
    int Resume(float fadeTime, int curveIndex) override;
    void SetCategoryVolume(float value) override {
        categoryVolume_ = value;
        volumeDirty_ = 1;
    }
    void SetCategoryPitch(float value) override {
        categoryPitch_ = value;
        pitchDirty_ = 1;
    }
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
    int GetPanning(float* pan, float* frpan, float* udpan) const override;
    float GetZeroOneSlot(int index) const override;
    const SabFile::ISound* GetSoundData() const override { return data_.IsNull() ? nullptr : &data_; }

    // ---- State. The routines of the areas read and write it directly;
    // ---- the play state, the pause state, the bank and the handle come
    // ---- from the sound object.
    using SoundBase::bank_;
    using SoundBase::handle_;
    using SoundBase::pauseState_;
    using SoundBase::playTime_;
    using SoundBase::sequenceDelay_;
    using SoundBase::state_;
    using SoundBase::userValue_;

    MabFile::Music data_;
    MusicListener* listener_ = nullptr;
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
    SectionRequest pendingRequest_;
    SectionRequest activeRequest_;
    int32_t exitPoint_ = -1;
    Timing exitTiming_{-1, 0, 0};
    int32_t transitionCurrentSample_ = 0;
    VonaHandle transitionSound_;
    int transitionInstrument_ = -1;
    int transitionMaterial_ = -1;  // the instrument entry chosen (-1 none)
    VonaHandle nextMusic_;
    // The reverb end: the send that opens (1-based, 0 none), its fade, and
    // where it starts rising (in the request's entry field).
    int sendIndex_ = 0;
    DynamicValue<4> sendFade_;
    SectionRequest reverbEnd_;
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
    CurvedDynamicValue<4> automation_;
    CurvedDynamicValue<4> nextAutomation_;
    CurvedDynamicValue<4> incomingFade_;
    CurvedDynamicValue<4> outgoingFade_;
    int nextAutomationIndex_ = -1;
    DynamicValue<4> tempoFactor_;
    DynamicValue<4> layerVolume_[kMaxLayers];
    int automationIndex_ = -1;
    int32_t currentSample_ = 0;
    int32_t sampleOffset_ = 0;
    TimingCallback timingCallbacks_[kMaxTimingCallbacks];
    // Mode sets: A is heard at blend 0, B at blend 1; the next section has
    // its own pair. The weights say which mix of the current and target
    // mode each set stands for.
    ModeParameters setA_;
    ModeParameters setB_;
    ModeParameters nextA_;
    ModeParameters nextB_;
    float weightA_ = 0.0f;
    float weightB_ = 0.0f;
    DynamicValue<4> blendFade_;
    int32_t modeChangeSample_ = -1;
    int32_t modeChangeSyncSample_ = -1;
    VonaHandle modeSound_;
    int modeInstrument_ = -1;
    int modeMaterial_ = -1;
    // Zero-one factors: named values mapped onto volume, pitch, lowpass
    // and layer volumes.
    float zeroOneVolume_ = 1.0f;
    float zeroOnePitch_ = 1.0f;
    float zeroOneLowpass_ = 1.0f;
    float zeroOneLayer_[kMaxLayers] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    float categoryVolume_ = 1.0f;
    float modeVolume_ = 1.0f;
    float categoryPitch_ = 1.0f;
    float modePitch_ = 1.0f;
    float modeTempo_ = 1.0f;
    float modeLowpass_ = 1.0f;
    uint8_t lowpassEnabled_ = 0;
    uint8_t modeLowpassEnabled_ = 0;
    uint8_t pitchShiftEnabled_ = 0;
    uint8_t modePitchShiftEnabled_ = 0;
    uint8_t volumeDirty_ = 0;
    uint8_t pitchDirty_ = 0;
    uint8_t lowpassValueDirty_ = 0;
    uint8_t lowpassEnabledDirty_ = 0;
    uint8_t pitchShiftEnabledDirty_ = 0;
};

}  // namespace TAVO::Sd::Magi
