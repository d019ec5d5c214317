// A sequence plays one sequence record of a sound: a small command program
// that waits, loops and keys one track at a time on and off, and passes the
// values its sound pushes down on to that track.
#pragma once

#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/SabFile.h"
#include "sound/engine/support/Memory.h"

namespace TAVO::Sd::Driver {

class Sound;
class Track;

class Sequence : public VonaObject<0, 4> {
public:
    enum State { kBuilt = 0, kInitialized = 1, kPlaying = 2, kStopping = 3, kEnded = 4, kPaused = 5 };
    // Command types of the command area.
    enum Command {
        kNothing = 0,
        kEnd = 1,
        kKeyOn = 2,
        kWait = 3,
        kKeyOff = 4,
        kRandomWait = 5,
        kLoopStart = 6,
        kLoopEnd = 7,
        kWaitForValue = 8,
    };
    // Commands run in one pass at most; a loop without a wait inside it
    // goes on in the next pass instead of holding the update thread.
    static constexpr int kMaxCommandsPerPass = 4096;

    Sequence(const VonaHandle& handle, const VonaHandle& sound) : handle_(handle), soundHandle_(sound) {}
    ~Sequence() override = default;

    int Initialize(const SabFile::Sequence& data);
    int Start(float offset, float delay);
    int Stop();
    // Neither touches a sequence that is stopping or has ended.
    int Pause();
    int Resume();
    void ReleaseLoop();
    void Update(float elapsed);

    void SetVolume(float value);
    void SetPitch(float value);
    void SetPanning(float pan, float frpan, float udpan);
    void SetLowpassEnabled(bool on);
    void SetLowpass(float value);
    void SetMainSendVolume(float value);
    int SetAuxBus(int i, int bus);
    int SetAuxSendVolume(int i, float value);
    int SetZeroOneSlot(int i, float value);

    const VonaHandle& GetHandle() const { return handle_; }
    const SabFile::Sequence& GetData() const { return data_; }
    const VonaHandle& GetSoundHandle() const { return soundHandle_; }
    const VonaHandle& GetTrackHandle() const { return trackHandle_; }
    int GetState() const { return state_; }
    float GetPitch() const { return pitch_ * zeroOnePitch_; }
    // The owning sound; the caller is on the update thread.
    Sound* GetSound() const;
    // The value a wait-for-value command reads; false when there is none.
    bool GetNamedValue(const char* name, float* out) const;
    void Dump() const;

private:
    bool ProcessCommands(float elapsed, bool catchUp);
    bool WaitForValuePasses(const RecordView& area, size_t command);
    int StartTrack(int command, float time);
    Track* CurrentTrack() const;
    void StopTrack();
    void PushToTrack();

    VonaHandle handle_;
    VonaHandle soundHandle_;
    VonaHandle trackHandle_;
    SabFile::Sequence data_;
    size_t cursor_ = 0;
    float wait_ = 0.0f;
    float volume_ = 1.0f;
    float zeroOneVolume_ = 1.0f;
    float pitch_ = 1.0f;
    float zeroOnePitch_ = 1.0f;
    float pan_ = 0.0f;
    float frpan_ = 1.0f;
    float udpan_ = 0.0f;
    float lowpass_ = 1.0f;
    float zeroOneLowpass_ = 1.0f;
    uint8_t lowpassSwitch_[2] = {};
    float zeroOneSlot_[2] = {};
    float mainSendVolume_ = 1.0f;
    int auxBus_[4] = {0xFE, 0xFE, 0xFE, 0xFE};
    float auxVolume_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float auxGain_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    size_t loopStart_ = 0;
    int loopCounter_ = 0;
    uint8_t looping_ = 0;
    uint8_t loopRelease_ = 0;
    int state_ = kBuilt;
    uint8_t ended_ = 0;
    uint8_t volumeDirty_ = 0;
    uint8_t pitchDirty_ = 0;
    uint8_t panningDirty_ = 0;
    uint8_t lowpassSwitchDirty_ = 0;
    uint8_t lowpassDirty_ = 0;
    uint8_t mainSendDirty_ = 0;
    uint8_t auxSendDirty_ = 0;
    uint8_t auxBusDirty_ = 0;
    uint8_t firstUpdate_ = 0;
    float startOffset_ = 0.0f;
    int keyOnCommand_ = -1;  // offset in the command area; -1 none
    float keyOnTime_ = 0.0f;
    uint8_t restartPending_ = 0;
    uint8_t mutedByZeroOne_ = 0;
    float startDelay_ = 0.0f;
    uint8_t malformedLogged_ = 0;
};

}  // namespace TAVO::Sd::Driver
