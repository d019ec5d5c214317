// A track whose output is a child sound of the owning sound's bank.
#pragma once

#include "sound/engine/objects/Track.h"

namespace TAVO::Sd::Driver {

class SoundTrack : public Track {
public:
    explicit SoundTrack(const VonaHandle& handle) : Track(handle) {}

    int GetType() const override { return kSound; }
    // Has the sound manager make the child sound.
    int Initialize(const TrackCreation& creation) override;
    bool HasOutput() const override;
    int SetOutputVolume(float value) override;
    int SetOutputPitch(float value) override;
    // Only pan, depth and height reach the child.
    int SetOutputPanning(const float (&values)[5]) override;
    int SetOutputLowpassEnabled(bool on) override;
    int SetOutputLowpass(float value) override;
    int SetOutputMainSend(float value) override;
    int SetOutputAuxBus(int i, int bus) override;
    int SetOutputAuxSend(int i, float value) override;
    int StartOutput(float offset) override;
    int StopOutput() override;
    int PauseOutput() override;
    int ResumeOutput() override;
    void Dump() const override;

    // Passed straight on to the child.
    void SetChildZeroOneSlot(int i, float value);
    void SetChildSwitchValue(float value);
    const VonaHandle& GetChild() const { return child_; }

private:
    Sound* Child() const;

    VonaHandle child_;
};

}  // namespace TAVO::Sd::Driver
