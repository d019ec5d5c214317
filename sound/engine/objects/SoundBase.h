// The base of everything that plays under a sound, music or instrument
// handle: the handle and bank, the play state, the pause bookkeeping and the
// operations that commands, categories, macros and tracks call.
#pragma once

#include <atomic>

#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/SabFile.h"
#include "sound/engine/objects/DynamicValue.h"

namespace TAVO::Sd::Driver {

class Bank;

class SoundBase {
public:
    // Play states.
    enum State {
        kBuilt = 0,
        kInitialized = 1,
        kWaitReady = 2,
        kRetryAdmission = 3,
        kWaitStreams = 4,
        kPlaying = 5,
        kStopping = 6,
        kEnded = 7,
    };
    enum PauseState { kNotPaused = 0, kPausing = 1, kPaused = 2 };

    explicit SoundBase(const VonaHandle& handle) : handle_(handle) {}
    virtual ~SoundBase() = default;
    SoundBase(const SoundBase&) = delete;
    SoundBase& operator=(const SoundBase&) = delete;

    virtual int Stop(float fadeTime, int curveIndex) = 0;
    // Stops at once whatever stop is under way and whatever the data ask
    // for (a release tail, a stop fade): what a bank that must go asks.
    virtual void StopNow() = 0;
    virtual int Pause(float fadeTime, int curveIndex) = 0;
    virtual int Resume(float fadeTime, int curveIndex) = 0;
    virtual void SetCategoryVolume(float value) = 0;
    virtual void SetCategoryPitch(float value) = 0;
    virtual int SetMacroVolume(float target, float time) = 0;
    virtual int SetVolume(float target, float time, int curveIndex) = 0;
    virtual int SetPitch(float target, float time) = 0;
    virtual int SetPanning(float pan, float frpan, float udpan, float time) = 0;
    virtual int SetPanningRateLimited(bool on) = 0;
    virtual int SetVolumeRateLimited(bool on) = 0;
    virtual int SetLowpassEnabled(bool on) = 0;
    virtual int SetLowpassValue(float target, float time) = 0;
    virtual int SetZeroOneSlot(int index, float target, float time) = 0;
    virtual int SetSendVolume(int bus, float value, bool claim) = 0;
    virtual int FadeSendVolume(int bus, float target, float time) = 0;
    virtual bool IsChild() const { return false; }
    virtual int GetType() const { return 0; }
    virtual bool HasData() const = 0;
    virtual bool IsReady() const = 0;
    virtual float GetVolume() const = 0;
    virtual float GetPitch() const = 0;
    // The three panning values; 0.
    virtual int GetPanning(float* pan, float* frpan, float* udpan) const = 0;
    virtual float GetZeroOneSlot(int index) const = 0;
    virtual const SabFile::ISound* GetSoundData() const = 0;

    // 3 ended; 4 pausing or paused; 1 initialized; 0 built; 2 otherwise.
    int GetState() const;
    int GetPlayState() const { return state_; }
    int GetPauseState() const { return pauseState_; }
    int GetPauseCount() const { return pauseCount_; }
    Bank* GetBank() const { return bank_; }
    const VonaHandle& GetBankHandle() const { return bankHandle_; }
    // (bank number << 16) | sound number; -1 without a loaded bank or data.
    int GetId() const;
    const VonaHandle& GetHandle() const { return handle_; }
    int GetUserValue2() const { return userValue2_; }
    float GetPlayTime() const { return playTime_; }
    float GetDistance() const { return distance_; }
    float GetDistanceRate() const { return distanceRate_; }
    float GetNarrowing() const { return narrowing_; }
    void SetDistance(float value) { distance_ = value; }
    void SetDistanceRate(float value) { distanceRate_ = value; }
    void SetNarrowing(float value) { narrowing_ = value; }
    void SetSequenceDelay(float value) { sequenceDelay_ = value; }
    float GetSequenceDelay() const { return sequenceDelay_; }
    unsigned GetFlags() const { return flags_; }

    // Category admission and, on a streaming bank, the claim of its
    // streams; started is set when the sound may start now.
    int TryStart(bool* started);
    // The bank delivers its materials through audio streams.
    bool IsStreamingBank() const;
    // Gives the streaming bank's streams back: 0, or -1 when this object
    // does not hold them.
    int ReleaseBankStreams();

protected:
    // Flag bits: the panning fades, and the volume fade, keep to a rate.
    static constexpr unsigned kPanningRateLimitFlag = 0x01;
    static constexpr unsigned kVolumeRateLimitFlag = 0x02;
    void SetFlag(unsigned bit, bool on) { flags_ = on ? (flags_ | bit) : (flags_ & ~bit); }

    VonaHandle handle_;
    VonaHandle bankHandle_;
    Bank* bank_ = nullptr;  // referenced for as long as the object lives
    // Written by the update thread, read by handle queries on the game thread.
    std::atomic<int> state_{kBuilt};
    std::atomic<int> pauseState_{kNotPaused};
    std::atomic<int> pauseCount_{0};
    int userValue_ = 0;
    int userValue2_ = 0;
    unsigned flags_ = 0;  // bit 0 panning rate limit, bit 1 volume rate limit
    float distance_ = 0.0f;
    float distanceRate_ = 0.0f;
    float narrowing_ = 0.0f;
    std::atomic<float> playTime_{0.0f};
    float sequenceDelay_ = 0.0f;
    DynamicValue<0> pauseDelayFade_;
};

}  // namespace TAVO::Sd::Driver
