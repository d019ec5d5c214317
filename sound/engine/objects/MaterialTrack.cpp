/*
 * Connects a track to one voice of the voice layer. Initialize resolves the bank and material and
 * has the voice made; the output methods then pass their calls on through the stored voice handle.
 * Except for the aux bus setter, they first check that the voice still exists: setters and start
 * return -1 without one, while stop, pause and resume return 0. Float values are checked to be
 * finite before they are forwarded.
 */
#include "sound/engine/objects/MaterialTrack.h"

#include "sound/engine/Log.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Sound.h"
#include "sound/engine/objects/VoiceLayer.h"

#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

bool allFinite(const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

// Warns and refuses a value that is not a number before it reaches a voice.
bool refuse(const char* what, float value) {
    // Infinities are turned away as well as NaN. True means refused, so callers can chain this
    // after their own checks and return -1.
    if (std::isfinite(value)) {
        return false;
    }
    VONA_LOG_WARN("track %s invalid!! %f", what, static_cast<double>(value));
    return true;
}

}  // namespace

int MaterialTrack::Initialize(const TrackCreation& creation) {
    if (Track::Initialize(creation) != 0) {
        return -1;
    }
    Sound* sound = GetOwnerSound();
    Bank* bank = sound != nullptr ? sound->GetBank() : nullptr;
    if (bank == nullptr) {
        // Track::Initialize has succeeded by now, so this and each later failure stops the track
        // before returning.
        Stop();
        return -1;
    }
    const int wanted = data_.GetItemBankNumber();
    // An item may name a material in another bank; the lookup and its lock are needed only then,
    // as the sound's own bank is already at hand.
    if (wanted != bank->GetBankNumber()) {
        platform::thread::ScopedCriticalSection guard(BankManager::GetLock());
        // The lookup takes the bank number in the upper 16 bits, so bank 3 is searched for as
        // 0x30000.
        bank = BankManager::FindBankByNumber(static_cast<uint32_t>(wanted) << 16);
        if (bank == nullptr) {
            VONA_LOG_ERROR("ref bank %d not found!", wanted);
            Stop();
            return -1;
        }
    }
    const AudioBinaryFile::Material material = bank->GetAudioBinaryFile().GetMaterialChunk().GetMaterial(
        data_.GetItemNumber());
    const int result = VoiceLayer::Get().CreateVoice(&voice_, handle_, bank, material, creation.startTime);
    if (result != 0) {
        // Clearing the handle makes HasOutput report false whatever the failed call may have left
        // in it.
        voice_.Clear();
        Stop();
        return result;
    }
    return 0;
}

int MaterialTrack::SetParameter(int slot, int id, float value) {
    if (refuse("effect parameter", value)) {
        return -1;
    }
    return VoiceLayer::Get().SetEffectParameter(voice_, slot, id, value);
}

bool MaterialTrack::HasOutput() const {
    // The handle is not cleared when a voice ends, so a non-empty handle alone does not prove that
    // there is still a voice to drive.
    return !voice_.IsEmpty() && VoiceLayer::Get().Exists(voice_);
}

int MaterialTrack::SetOutputVolume(float value) {
    // HasOutput is tested first, so a track without a voice returns -1 without logging a warning
    // about the value.
    if (!HasOutput() || refuse("volume", value)) {
        return -1;
    }
    return VoiceLayer::Get().SetVolume(voice_, value);
}

int MaterialTrack::SetOutputPitch(float value) {
    if (!HasOutput() || refuse("pitch", value)) {
        return -1;
    }
    return VoiceLayer::Get().SetPitch(voice_, value);
}

int MaterialTrack::SetOutputPanning(const float (&values)[5]) {
    if (!HasOutput()) {
        return -1;
    }
    // One bad value rejects all five, so the voice never gets a partly updated panning.
    if (!allFinite(values, 5)) {
        VONA_LOG_WARN("track panning invalid!! %f %f %f %f %f", static_cast<double>(values[0]),
                      static_cast<double>(values[1]), static_cast<double>(values[2]),
                      static_cast<double>(values[3]), static_cast<double>(values[4]));
        return -1;
    }
    return VoiceLayer::Get().SetPanning(voice_, values);
}

int MaterialTrack::SetOutputLowpassEnabled(bool on) {
    return HasOutput() ? VoiceLayer::Get().SetLowpassEnabled(voice_, on) : -1;
}

int MaterialTrack::SetOutputLowpass(float value) {
    if (!HasOutput() || refuse("lowpass", value)) {
        return -1;
    }
    return VoiceLayer::Get().SetLowpassValue(voice_, value);
}

int MaterialTrack::SetOutputMainSend(float value) {
    if (!HasOutput() || refuse("main send", value)) {
        return -1;
    }
    return VoiceLayer::Get().SetMainOutputLevel(voice_, value);
}

int MaterialTrack::SetOutputAuxBus(int, int) {
    return -1;  // a voice keeps the aux buses of its data
}

int MaterialTrack::SetOutputAuxSend(int i, float value) {
    if (!HasOutput() || refuse("aux send", value)) {
        return -1;
    }
    return VoiceLayer::Get().SetAuxSendLevel(voice_, i, value);
}

int MaterialTrack::StartOutput(float) {
    // The voice starts at the time given when it was made.
    return HasOutput() ? VoiceLayer::Get().Play(voice_) : -1;
}

int MaterialTrack::StopOutput() {
    // With no voice there is nothing left to stop, which counts as success, whereas starting
    // without one is an error.
    return HasOutput() ? VoiceLayer::Get().Stop(voice_) : 0;
}

int MaterialTrack::PauseOutput() {
    return HasOutput() ? VoiceLayer::Get().Pause(voice_) : 0;
}

int MaterialTrack::ResumeOutput() {
    return HasOutput() ? VoiceLayer::Get().Resume(voice_) : 0;
}

void MaterialTrack::Dump() const {
    // The casts make the arguments match %llx whatever 64-bit type ToU64 returns.
    VONA_LOG_INFO("[track] h:%llx seq:%llx mat:%llx state:%d", static_cast<unsigned long long>(handle_.ToU64()),
                  static_cast<unsigned long long>(sequenceHandle_.ToU64()),
                  static_cast<unsigned long long>(voice_.ToU64()), state_);
}

}  // namespace TAVO::Sd::Driver
