/*
 * Plays a child sound as the output of a track, so one sound can nest others from the same bank.
 * Initialize has SoundManager create the child with this track as its parent and keeps only the
 * handle. Each output call looks the child up again and passes the value on with no fade time,
 * because the track has already worked its own fades into it. When the lookup finds no child, the
 * SetOutput calls and StartOutput return -1, while stop, pause and resume return 0.
 */
#include "sound/engine/objects/SoundTrack.h"

#include "sound/engine/Log.h"
#include "sound/engine/managers/SoundManager.h"
#include "sound/engine/objects/Sound.h"

namespace TAVO::Sd::Driver {

int SoundTrack::Initialize(const TrackCreation& creation) {
    if (Track::Initialize(creation) != 0) {
        return -1;
    }
    Sound* owner = GetOwnerSound();
    if (owner == nullptr) {
        // No child exists yet, so HasOutput is false and Stop ends the track at once.
        Stop();
        return -1;
    }
    SoundCreateParams params;
    params.bank = owner->GetBank();
    params.index = data_.GetItemNumber();
    params.userValue2 = owner->GetUserValue2();
    params.parentTrack = handle_;
    const int result = SoundManager::CreateSound(&child_, params);
    if (result != 0) {
        // With the handle cleared, Stop finds no output and goes straight to kEnded instead of
        // waiting in kStopping for a child that was not made.
        child_.Clear();
        Stop();
    }
    return result;
}

Sound* SoundTrack::Child() const {
    if (child_.IsEmpty()) {
        return nullptr;
    }
    platform::thread::ScopedCriticalSection guard(SoundManager::GetLock());
    return SoundManager::GetSound(child_);
}

bool SoundTrack::HasOutput() const {
    return Child() != nullptr;
}

int SoundTrack::SetOutputVolume(float value) {
    Sound* child = Child();
    return child != nullptr ? child->SetVolume(value, 0.0f, -1) : -1;
}

int SoundTrack::SetOutputPitch(float value) {
    Sound* child = Child();
    return child != nullptr ? child->SetPitch(value, 0.0f) : -1;
}

int SoundTrack::SetOutputPanning(const float (&values)[5]) {
    Sound* child = Child();
    return child != nullptr ? child->SetPanning(values[0], values[1], values[2], 0.0f) : -1;
}

int SoundTrack::SetOutputLowpassEnabled(bool on) {
    Sound* child = Child();
    return child != nullptr ? child->SetLowpassEnabled(on) : -1;
}

int SoundTrack::SetOutputLowpass(float value) {
    Sound* child = Child();
    return child != nullptr ? child->SetLowpassValue(value, 0.0f) : -1;
}

int SoundTrack::SetOutputMainSend(float value) {
    Sound* child = Child();
    if (child == nullptr) {
        return -1;
    }
    child->SetMainSendVolumeDirect(value);
    return 0;
}

int SoundTrack::SetOutputAuxBus(int i, int bus) {
    Sound* child = Child();
    if (child == nullptr || i < 0 || i > 3) {
        return -1;
    }
    child->SetAuxBusDirect(i, bus);
    // A slot given a bus starts silent until a send volume follows.
    child->SetAuxSendVolumeDirect(i, 0.0f);
    return 0;
}

int SoundTrack::SetOutputAuxSend(int i, float value) {
    Sound* child = Child();
    if (child == nullptr || i < 0 || i > 3) {
        return -1;
    }
    child->SetAuxSendVolumeDirect(i, value);
    return 0;
}

int SoundTrack::StartOutput(float offset) {
    Sound* child = Child();
    // The offset is the content position that Track::Start worked out from the skipped time, not
    // the skipped time itself.
    return child != nullptr ? child->Play(0.0f, offset, -1) : -1;
}

int SoundTrack::StopOutput() {
    Sound* child = Child();
    // A missing child counts as stopped, so this is no failure.
    return child != nullptr ? child->Stop(0.0f, -1) : 0;
}

int SoundTrack::PauseOutput() {
    Sound* child = Child();
    return child != nullptr ? child->Pause(0.0f, -1) : 0;
}

int SoundTrack::ResumeOutput() {
    Sound* child = Child();
    return child != nullptr ? child->Resume(0.0f, -1) : 0;
}

void SoundTrack::SetChildZeroOneSlot(int i, float value) {
    if (Sound* child = Child()) {
        child->SetZeroOneSlot(i, value, 0.0f);
    }
}

void SoundTrack::SetChildSwitchValue(float value) {
    if (Sound* child = Child()) {
        child->SetSwitchValue(value);
    }
}

void SoundTrack::Dump() const {
    VONA_LOG_INFO("[track] h:%llx seq:%llx sound:%llx state:%d", static_cast<unsigned long long>(handle_.ToU64()),
                  static_cast<unsigned long long>(sequenceHandle_.ToU64()),
                  static_cast<unsigned long long>(child_.ToU64()), state_);
}

}  // namespace TAVO::Sd::Driver
