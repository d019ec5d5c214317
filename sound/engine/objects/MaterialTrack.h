// A track whose output is a voice playing one material of a bank.
#pragma once

#include "sound/engine/objects/Track.h"

namespace TAVO::Sd::Driver {

class MaterialTrack : public Track {
public:
    explicit MaterialTrack(const VonaHandle& handle) : Track(handle) {}

    int GetType() const override { return kMaterial; }
    // Finds the bank and material and has the voice layer make the voice.
    int Initialize(const TrackCreation& creation) override;
    int SetParameter(int slot, int id, float value) override;
    bool HasOutput() const override;
    int SetOutputVolume(float value) override;
    int SetOutputPitch(float value) override;
    // Refuses values that are not finite: nothing but numbers reaches a voice.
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

    const VonaHandle& GetVoice() const { return voice_; }

private:
    VonaHandle voice_;
};

}  // namespace TAVO::Sd::Driver
