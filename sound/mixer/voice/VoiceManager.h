// The voice manager: every voice of the engine sits in its pool, numbered
// by voice handles; it answers the voice layer that tracks drive, and its
// update deletes the voices that have ended.
#pragma once

#include "sound/engine/objects/VoiceLayer.h"

namespace TAVO::Sd::Driver {

class Voice;

class VoiceManager final : public VoiceLayer {
public:
    // Makes the pool and installs the manager as the voice layer; 0 or -1.
    static int Initialize(int capacity);
    // Deletes every voice and takes the manager out of the voice layer.
    static int Finalize();
    static VoiceManager& Instance();

    // The voice of a handle, or null once it is gone (update thread).
    static Voice* GetVoice(const VonaHandle& handle);
    // Deletes the voices that have ended.
    static void Update(float elapsedSeconds);
    static void StopAll();
    static int GetCount();
    static int GetCapacity();
    // Logs the usage line (voices used / capacity), then every voice.
    static void Dump();

    int CreateVoice(VonaHandle* out, const VonaHandle& track, Bank* bank, const AudioBinaryFile::Material& material,
                    float startTime) override;
    bool Exists(const VonaHandle& voice) override;
    int Play(const VonaHandle& voice) override;
    int Stop(const VonaHandle& voice) override;
    int Pause(const VonaHandle& voice) override;
    int Resume(const VonaHandle& voice) override;
    int SetVolume(const VonaHandle& voice, float volume) override;
    int SetPitch(const VonaHandle& voice, float ratio) override;
    int SetPanning(const VonaHandle& voice, const float (&values)[5]) override;
    int SetLowpassEnabled(const VonaHandle& voice, bool on) override;
    int SetLowpassValue(const VonaHandle& voice, float value) override;
    int SetMainOutputLevel(const VonaHandle& voice, float level) override;
    int SetAuxSendLevel(const VonaHandle& voice, int index, float level) override;
    int SetEffectParameter(const VonaHandle& voice, int slot, int parameterId, float value) override;
    int SetLoop(const VonaHandle& voice, bool on) override;
    int SetStartDelay(const VonaHandle& voice, int32_t samples) override;
    double GetPlayPosition(const VonaHandle& voice) override;
    bool IsPlaying(const VonaHandle& voice) override;
    bool IsLooping(const VonaHandle& voice) override;
    int SetGranularPitch(const VonaHandle& voice, float pitch, float grainRate) override;
    int SetPitchShiftEnabled(const VonaHandle& voice, bool on) override;
    int SetSendLevel(const VonaHandle& voice, int output, float level, bool relative) override;
};

}  // namespace TAVO::Sd::Driver
