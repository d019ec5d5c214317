// A track plays one track record through one output, a voice or a child
// sound. It runs its own automation program (fades, random offsets, four
// LFOs, a panning path), combines the results with what its sequence
// pushes, and forwards them to the output.
#pragma once

#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/SabFile.h"
#include "sound/engine/objects/DynamicValue.h"
#include "sound/engine/objects/TrackLFO.h"
#include "sound/engine/support/Memory.h"

namespace TAVO::Sd::Driver {

class Sequence;
class Sound;

struct TrackCreation {
    VonaHandle sequence;
    VonaHandle sound;  // the sound that owns the sequence
    SabFile::Track data;
    float startTime = 0.0f;  // seconds into the track's own timeline
};

class Track : public VonaObject<0, 4> {
public:
    enum State { kBuilt = 0, kInitialized = 1, kPlaying = 2, kPaused = 3, kStopping = 4, kEnded = 5 };
    enum Type { kMaterial = 1, kSound = 2 };
    enum Command {
        kNothing = 0,
        kEnd = 1,
        kWait = 2,
        kVolumeFade = 3,
        kPitchFade = 4,
        kPanFade = 5,
        kFrpanFade = 6,
        kRandomVolume = 7,
        kRandomPitch = 8,
        kRandomPan = 9,
        kRandomFrpan = 10,
        kLfoVolume = 11,
        kLfoFrpan = 14,
        kLfeFade = 15,
        kCentreFade = 16,
        kPanningPath = 17,
    };
    static constexpr int kMaxCommandsPerPass = 4096;

    explicit Track(const VonaHandle& handle);
    ~Track() override = default;

    virtual int GetType() const = 0;
    // The common part: stores the handles and the record; -1 (ended) without one.
    virtual int Initialize(const TrackCreation& creation);
    virtual int SetParameter(int slot, int id, float value);
    virtual bool HasOutput() const = 0;
    virtual int SetOutputVolume(float value) = 0;
    virtual int SetOutputPitch(float value) = 0;
    virtual int SetOutputPanning(const float (&values)[5]) = 0;
    virtual int SetOutputLowpassEnabled(bool on) = 0;
    virtual int SetOutputLowpass(float value) = 0;
    virtual int SetOutputMainSend(float value) = 0;
    virtual int SetOutputAuxBus(int i, int bus) = 0;
    virtual int SetOutputAuxSend(int i, float value) = 0;
    virtual int StartOutput(float offset) = 0;
    virtual int StopOutput() = 0;
    virtual int PauseOutput() = 0;
    virtual int ResumeOutput() = 0;
    virtual void Dump() const;

    int Start(float offset);
    int Stop();
    void Pause();
    void Resume();
    void Update(float elapsed);

    void SetVolume(float value);
    void SetPitch(float value);
    void SetPanning(float pan, float frpan, float udpan);
    void SetLowpassEnabled(bool on);
    void SetLowpass(float value);
    void SetMainSendVolume(float value);
    int SetAuxBus(int i, int bus);
    int SetAuxSendVolume(int i, float value);

    float GetVolume() const;
    float GetPitch() const;
    void GetPanning(float (&out)[5]) const;

    const VonaHandle& GetHandle() const { return handle_; }
    const VonaHandle& GetSequenceHandle() const { return sequenceHandle_; }
    const VonaHandle& GetSoundHandle() const { return soundHandle_; }
    Sequence* GetSequence() const;
    Sound* GetOwnerSound() const;
    int GetState() const { return state_; }
    const SabFile::Track& GetData() const { return data_; }
    const TrackLFO& GetLfo(int i) const { return lfo_[i]; }

protected:
    // Runs the automation; with accumulate, returns the content offset of
    // the time skipped (start catch-up), else 0.
    float ProcessCommands(float elapsed, bool accumulate);
    void EvaluatePanningPath();

    VonaHandle handle_;
    VonaHandle sequenceHandle_;
    VonaHandle soundHandle_;
    SabFile::Track data_;
    size_t cursor_ = 0;
    float wait_ = 0.0f;
    float volume_ = 1.0f;
    DynamicValue<0> volumeFade_;
    float pitch_ = 1.0f;
    DynamicValue<0> pitchFade_;
    float pan_ = 0.0f;
    float frpan_ = 1.0f;
    float udpan_ = 0.0f;
    float panValue5_ = 1.0f;  // LFE level factor
    float panValue4_ = 1.0f;  // centre level factor
    DynamicValue<0> panFade_[5];
    float lowpass_ = 1.0f;
    uint8_t lowpassSwitch_[2] = {};
    float mainSendVolume_ = 1.0f;
    int auxBus_[4] = {0xFE, 0xFE, 0xFE, 0xFE};
    float auxSendVolume_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    struct Random {
        int op = 0;  // 1 add, 2 multiply, other none
        float value = 0.0f;
    } random_[4];
    int state_ = kBuilt;
    uint8_t ended_ = 0;
    uint8_t volumeDirty_ = 0;
    uint8_t pitchDirty_ = 0;
    uint8_t panningDirty_ = 0;
    uint8_t frpanRandomDirty_ = 0;
    uint8_t lowpassSwitchDirty_ = 0;
    uint8_t lowpassDirty_ = 0;
    uint8_t mainSendDirty_ = 0;
    uint8_t auxSendDirty_ = 0;
    uint8_t auxBusDirty_ = 0;
    TrackLFO lfo_[4];  // volume, pitch, pan, frpan
    int panPath_ = -1;  // offset of the panning path command; -1 none
    float panPathTime_ = 0.0f;
    uint8_t malformedLogged_ = 0;
};

}  // namespace TAVO::Sd::Driver
