/*
 * Routes calls made with a voice handle to the pooled voice behind it. The pool and an install
 * flag sit in one function-local static, shared by all the methods here; Initialize fills both and
 * Finalize undoes them. Control calls look the handle up anew and return -1 when it names no
 * voice, while the queries answer 0.0 or false. Stopping a voice does not free its slot: Update
 * does that later, once the voice has reached state 3.
 */
#include "sound/mixer/voice/VoiceManager.h"

#include "platform/Locks.h"
#include "sound/engine/Log.h"
#include "sound/engine/ReturnCode.h"
#include "sound/engine/managers/ObjectManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/mixer/voice/Voice.h"

namespace TAVO::Sd::Driver {

namespace {

struct VoiceManagerState {
    ObjectManager<Voice, kHandleVoice> manager;
    bool installed = false;
};

// Built on the first call, so it does not depend on the order in which the statics of other files
// are constructed.
VoiceManagerState& voiceManagerState() {
    static VoiceManagerState instance;
    return instance;
}

// Runs an operation on a live voice; -1 when the handle names none.
template <class Operation>
int WithVoice(const VonaHandle& handle, Operation operation) {
    // The pointer is good for this one call and must not be kept, since a later Update may delete
    // the voice.
    Voice* voice = VoiceManager::GetVoice(handle);
    return voice != nullptr ? operation(*voice) : -1;
}

}  // namespace

int VoiceManager::Initialize(int capacity) {
    VoiceManagerState& s = voiceManagerState();
    // Slots are aligned to 16 bytes or to what Voice asks for if that is more: 8 gives 16, 32
    // gives 32. A pool that fails returns before the layer is installed.
    if (s.manager.Initialize(capacity, sizeof(Voice), alignof(Voice) > 16 ? alignof(Voice) : 16) != 0) {
        return -1;
    }
    VoiceLayer::Install(&Instance());
    s.installed = true;
    return 0;
}

int VoiceManager::Finalize() {
    VoiceManagerState& s = voiceManagerState();
    // The layer lets go of the manager before the pool deletes its voices. The flag keeps a second
    // Finalize from clearing the layer again.
    if (s.installed) {
        VoiceLayer::Install(nullptr);
        s.installed = false;
    }
    return s.manager.Finalize();
}

VoiceManager& VoiceManager::Instance() {
    static VoiceManager instance;
    return instance;
}

Voice* VoiceManager::GetVoice(const VonaHandle& handle) {
    return voiceManagerState().manager.Get(handle);
}

void VoiceManager::Update(float /*elapsedSeconds*/) {
    // Removal depends on the state alone, so the elapsed time is ignored.
    voiceManagerState().manager.Update([](Voice* voice) { return voice->GetState() == 3; });
}

void VoiceManager::StopAll() {
    // The slots stay in use after this, and GetCount still includes them, until an Update finds
    // the voices in state 3.
    voiceManagerState().manager.ForEach([](Voice* voice) { voice->Stop(); });
}

int VoiceManager::GetCount() {
    return voiceManagerState().manager.GetUsedCount();
}

int VoiceManager::GetCapacity() {
    return voiceManagerState().manager.GetCapacity();
}

void VoiceManager::Dump() {
    VoiceManagerState& s = voiceManagerState();
    // Held over the usage line and the walk, so that both are logged under one lock.
    platform::thread::ScopedCriticalSection guard(s.manager.GetLock());
    VONA_LOG_INFO("[VoiceManager] using %d/%d", s.manager.GetUsedCount(), s.manager.GetCapacity());
    s.manager.ForEach([](const Voice* voice) { voice->Dump(); });
}

int VoiceManager::CreateVoice(VonaHandle* out, const VonaHandle& track, Bank* bank,
                              const AudioBinaryFile::Material& material, float startTime) {
    out->Clear();
    VoiceManagerState& s = voiceManagerState();
    // Construct also writes the new voice's handle to out, which the init parameters copy below.
    Voice* voice = s.manager.Construct<Voice>(out);
    if (voice == nullptr) {
        return -1;
    }
    VoiceInitParam param;
    param.voiceHandle = *out;
    param.ownerHandle = track;
    param.bankHandle = bank != nullptr ? bank->GetHandle() : VonaHandle();
    param.bank = bank;
    param.material = material;
    param.startTime = startTime;
    param.loopFlag = 1;
    // The voice already holds a slot here, so a failure has to give it back and clear the handle,
    // or the caller would keep a handle to a voice that was never set up.
    if (voice->Initialize(param) != 0) {
        s.manager.Destroy(voice);
        out->Clear();
        return -1;
    }
    // A voice with nothing to play is already stopped and goes at the next update.
    return 0;
}

bool VoiceManager::Exists(const VonaHandle& voice) {
    const Voice* object = GetVoice(voice);
    // False as soon as the voice is in state 3, even while GetVoice still finds it.
    return object != nullptr && object->GetState() != 3;
}

int VoiceManager::Play(const VonaHandle& voice) {
    return WithVoice(voice, [](Voice& v) { return v.Play(); });
}
int VoiceManager::Stop(const VonaHandle& voice) {
    return WithVoice(voice, [](Voice& v) { return v.Stop(); });
}
int VoiceManager::Pause(const VonaHandle& voice) {
    return WithVoice(voice, [](Voice& v) { return v.Pause(); });
}
int VoiceManager::Resume(const VonaHandle& voice) {
    return WithVoice(voice, [](Voice& v) { return v.Resume(); });
}
int VoiceManager::SetVolume(const VonaHandle& voice, float volume) {
    return WithVoice(voice, [&](Voice& v) { return v.SetVolume(volume); });
}
int VoiceManager::SetPitch(const VonaHandle& voice, float ratio) {
    return WithVoice(voice, [&](Voice& v) { return v.SetPitch(ratio); });
}
int VoiceManager::SetPanning(const VonaHandle& voice, const float (&values)[5]) {
    return WithVoice(voice, [&](Voice& v) { return v.SetPanning(values[0], values[1], values[2], values[3], values[4]); });
}
int VoiceManager::SetLowpassEnabled(const VonaHandle& voice, bool on) {
    return WithVoice(voice, [&](Voice& v) { return v.SetLowpassEnabled(on); });
}
int VoiceManager::SetLowpassValue(const VonaHandle& voice, float value) {
    return WithVoice(voice, [&](Voice& v) { return v.SetLowpassValue(value); });
}
int VoiceManager::SetMainOutputLevel(const VonaHandle& voice, float level) {
    return WithVoice(voice, [&](Voice& v) { return v.SetMainOutputLevel(level); });
}
int VoiceManager::SetAuxSendLevel(const VonaHandle& voice, int index, float level) {
    return WithVoice(voice, [&](Voice& v) { return v.SetAuxSendLevel(index, level); });
}
int VoiceManager::SetEffectParameter(const VonaHandle& voice, int slot, int parameterId, float value) {
    return WithVoice(voice, [&](Voice& v) { return v.SetEffectParameter(slot, static_cast<uint32_t>(parameterId), value); });
}
int VoiceManager::SetLoop(const VonaHandle& voice, bool on) {
    return WithVoice(voice, [&](Voice& v) { return v.SetLoop(on); });
}
int VoiceManager::SetStartDelay(const VonaHandle& voice, int32_t samples) {
    return WithVoice(voice, [&](Voice& v) { return v.SetStartDelay(samples); });
}
int VoiceManager::SetGranularPitch(const VonaHandle& voice, float pitch, float grainRate) {
    return WithVoice(voice, [&](Voice& v) { return v.SetGranularPitch(pitch, grainRate); });
}
int VoiceManager::SetPitchShiftEnabled(const VonaHandle& voice, bool on) {
    return WithVoice(voice, [&](Voice& v) { return v.SetPitchShiftEnabled(on); });
}
int VoiceManager::SetSendLevel(const VonaHandle& voice, int output, float level, bool relative) {
    // The voice takes the level before the output, the reverse of this method's order.
    return WithVoice(voice, [&](Voice& v) { return v.SetSendLevel(level, output, relative); });
}
double VoiceManager::GetPlayPosition(const VonaHandle& voice) {
    const Voice* object = GetVoice(voice);
    return object != nullptr ? object->GetPlayPosition() : 0.0;
}
bool VoiceManager::IsPlaying(const VonaHandle& voice) {
    // Voice state 2: playing or paused.
    constexpr int kVoiceStatePlaying = 2;
    const Voice* object = GetVoice(voice);
    // A paused voice counts as playing too.
    return object != nullptr && object->GetState() == kVoiceStatePlaying;
}
bool VoiceManager::IsLooping(const VonaHandle& voice) {
    const Voice* object = GetVoice(voice);
    return object != nullptr && object->IsLooping();
}

}  // namespace TAVO::Sd::Driver
