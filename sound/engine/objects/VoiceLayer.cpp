/*
 * Keeps the one shared pointer through which voices are reached, with a fallback object behind it.
 * Get hands out the installed layer, or the fallback while the pointer is null, so callers see
 * failing calls instead of needing a null check. Install stores only the pointer, so the layer
 * must outlive its use here.
 */
#include "sound/engine/objects/VoiceLayer.h"

#include <atomic>

namespace TAVO::Sd::Driver {
namespace {

// Makes no voice; every call on a voice fails.
class NoVoiceLayer final : public VoiceLayer {
public:
    int CreateVoice(VonaHandle* out, const VonaHandle&, Bank*, const AudioBinaryFile::Material&, float) override {
        // Cleared so that a caller ignoring the result does not go on with an old handle.
        out->Clear();
        return -1;
    }
    bool Exists(const VonaHandle&) override { return false; }
    int Play(const VonaHandle&) override { return -1; }
    int Stop(const VonaHandle&) override { return -1; }
    int Pause(const VonaHandle&) override { return -1; }
    int Resume(const VonaHandle&) override { return -1; }
    int SetVolume(const VonaHandle&, float) override { return -1; }
    int SetPitch(const VonaHandle&, float) override { return -1; }
    int SetPanning(const VonaHandle&, const float (&)[5]) override { return -1; }
    int SetLowpassEnabled(const VonaHandle&, bool) override { return -1; }
    int SetLowpassValue(const VonaHandle&, float) override { return -1; }
    int SetMainOutputLevel(const VonaHandle&, float) override { return -1; }
    int SetAuxSendLevel(const VonaHandle&, int, float) override { return -1; }
    int SetEffectParameter(const VonaHandle&, int, int, float) override { return -1; }
};

NoVoiceLayer gNoVoices;
std::atomic<VoiceLayer*> gLayer{nullptr};

}  // namespace

VoiceLayer& VoiceLayer::Get() {
    // Loaded once, so an Install on another thread cannot change the pointer between the test and
    // the return.
    VoiceLayer* layer = gLayer.load();
    return layer != nullptr ? *layer : gNoVoices;
}

// Passing null brings the fallback back.
void VoiceLayer::Install(VoiceLayer* layer) {
    gLayer.store(layer);
}

}  // namespace TAVO::Sd::Driver
