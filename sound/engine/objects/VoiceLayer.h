// What tracks need of voices: creation for a material and the voice's
// setters, addressed by the voice's handle. The engine's voice manager
// answers these once it exists; tests put a recording layer in its place.
// Without an installed layer no voice can be made.
#pragma once

#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/AudioBinaryFile.h"

#include <cstdint>

namespace TAVO::Sd::Driver {

class Bank;

class VoiceLayer {
public:
    virtual ~VoiceLayer() = default;

    // 0 with the voice's handle written, or a negative code (nothing made).
    virtual int CreateVoice(VonaHandle* out, const VonaHandle& track, Bank* bank,
                            const AudioBinaryFile::Material& material, float startTime) = 0;
    // Whether the voice still lives (it ends by itself when its data runs out).
    virtual bool Exists(const VonaHandle& voice) = 0;

    virtual int Play(const VonaHandle& voice) = 0;
    virtual int Stop(const VonaHandle& voice) = 0;
    virtual int Pause(const VonaHandle& voice) = 0;
    virtual int Resume(const VonaHandle& voice) = 0;

    virtual int SetVolume(const VonaHandle& voice, float volume) = 0;
    virtual int SetPitch(const VonaHandle& voice, float ratio) = 0;
    // pan, depth, height, centre level, LFE level
    virtual int SetPanning(const VonaHandle& voice, const float (&values)[5]) = 0;
    virtual int SetLowpassEnabled(const VonaHandle& voice, bool on) = 0;
    virtual int SetLowpassValue(const VonaHandle& voice, float value) = 0;
    virtual int SetMainOutputLevel(const VonaHandle& voice, float level) = 0;
    virtual int SetAuxSendLevel(const VonaHandle& voice, int index, float level) = 0;
    virtual int SetEffectParameter(const VonaHandle& voice, int slot, int parameterId, float value) = 0;

    // What music sections need beyond that: playing layers in step. A layer
    // that serves only tracks may leave these failing.
    virtual int SetLoop(const VonaHandle&, bool) { return -1; }
    // Samples of silence before the voice sounds once played.
    virtual int SetStartDelay(const VonaHandle&, int32_t) { return -1; }
    // Samples played so far (negative while the start delay runs).
    virtual double GetPlayPosition(const VonaHandle&) { return 0.0; }
    // Started and not yet stopped (a paused voice counts as playing).
    virtual bool IsPlaying(const VonaHandle&) { return false; }
    // The voice plays its material's loop again and again.
    virtual bool IsLooping(const VonaHandle&) { return false; }
    // The voice's own pitch shifter: ratio and grain rate (Hz), and on/off.
    virtual int SetGranularPitch(const VonaHandle&, float, float) { return -1; }
    virtual int SetPitchShiftEnabled(const VonaHandle&, bool) { return -1; }
    // The level of output index (1.. the aux sends), absolute or relative
    // to the voice's volume.
    virtual int SetSendLevel(const VonaHandle&, int, float, bool) { return -1; }

    // The installed layer; never null (a layer that makes no voices when
    // none is installed). Set it before the engine starts.
    static VoiceLayer& Get();
    static void Install(VoiceLayer* layer);
};

}  // namespace TAVO::Sd::Driver
