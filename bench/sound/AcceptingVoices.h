// A voice layer for the sound benchmarks: every voice exists, accepts every
// call and stands at one play position, so a pass measures the engine's own
// work and not a mixer's.
#pragma once

#include <cstdint>

#include "sound/engine/objects/VoiceLayer.h"

namespace soundbench {

// Implements VoiceLayer with no state per voice: the handle passed in is ignored, and the only
// data are a fixed position and a counter for new handles. Because nothing is remembered, stopping
// or pausing a voice does not change later answers. The benchmarks install its address and install
// null again before the object goes out of scope.
class AcceptingVoices final : public TAVO::Sd::Driver::VoiceLayer {
public:
    explicit AcceptingVoices(double position = 0.0) : position_(position) {}

    // Hands out a new handle whatever the bank and material are. The counter is masked to 16 bits:
    // the 65536th call gets 0xFFFF and the next gets 0, so handles repeat from there.
    int CreateVoice(TAVO::Sd::VonaHandle* out, const TAVO::Sd::VonaHandle&, TAVO::Sd::Driver::Bank*,
                    const TAVO::Sd::AudioBinaryFile::Material&, float) override {
        *out = TAVO::Sd::VonaHandle::Make(TAVO::Sd::kHandleVoice, next_++ & 0xFFFF, 1);
        return 0;
    }
    bool Exists(const TAVO::Sd::VonaHandle&) override { return true; }
    int Play(const TAVO::Sd::VonaHandle&) override { return 0; }
    int Stop(const TAVO::Sd::VonaHandle&) override { return 0; }
    int Pause(const TAVO::Sd::VonaHandle&) override { return 0; }
    int Resume(const TAVO::Sd::VonaHandle&) override { return 0; }
    int SetVolume(const TAVO::Sd::VonaHandle&, float) override { return 0; }
    int SetPitch(const TAVO::Sd::VonaHandle&, float) override { return 0; }
    int SetPanning(const TAVO::Sd::VonaHandle&, const float (&)[5]) override { return 0; }
    int SetLowpassEnabled(const TAVO::Sd::VonaHandle&, bool) override { return 0; }
    int SetLowpassValue(const TAVO::Sd::VonaHandle&, float) override { return 0; }
    int SetMainOutputLevel(const TAVO::Sd::VonaHandle&, float) override { return 0; }
    int SetAuxSendLevel(const TAVO::Sd::VonaHandle&, int, float) override { return 0; }
    int SetEffectParameter(const TAVO::Sd::VonaHandle&, int, int, float) override { return 0; }
    int SetLoop(const TAVO::Sd::VonaHandle&, bool) override { return 0; }
    int SetStartDelay(const TAVO::Sd::VonaHandle&, int32_t) override { return 0; }
    double GetPlayPosition(const TAVO::Sd::VonaHandle&) override { return position_; }
    // True even after Stop, so a caller never sees a voice end by itself.
    bool IsPlaying(const TAVO::Sd::VonaHandle&) override { return true; }

private:
    double position_;
    int next_ = 0;
};

}  // namespace soundbench
