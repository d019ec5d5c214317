/*
 * Carries a sound from Play to its end by starting the sequences its record names and feeding them
 * volume, pitch, panning, lowpass and send values. Play starts it at once if the bank is loaded
 * and TryStart reports a start; if the bank is not loaded, Update tries later. Setters change
 * fades or raise dirty flags, and Update advances the fades and passes changed results on. Stop
 * and Pause usually begin a fade whose end Update notices, and a stopping sound ends once its
 * sequences are gone. Sequences are held as handles and reached under the SequenceManager lock.
 */
#include "sound/engine/objects/Sound.h"

#include "sound/engine/EngineConfig.h"
#include "sound/engine/Log.h"
#include "sound/engine/ReturnCode.h"
#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/FadeArguments.h"
#include "sound/engine/objects/Sequence.h"
#include "sound/engine/objects/SoundMacros.h"

#include <cmath>
#include <cstdio>

namespace TAVO::Sd::Driver {
namespace {

using fadeargs::configCurve;
using fadeargs::fadeSeconds;
using fadeargs::kMaxPitch;
using fadeargs::kMinPitch;
using fadeargs::limitRate;
using fadeargs::within;

// Brings an angle in half turns into -1..1.
float wrapPan(float value) {
    // The remainder is taken to the nearest multiple of 2: 1.5 gives -0.5, while 0.5 stays as it
    // is. A value that is not finite becomes 0.
    return std::isfinite(value) ? std::remainder(value, 2.0f) : 0.0f;
}

float clampUnit(float value) {
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace

int Sound::Initialize(const SoundCreation& creation) {
    bankHandle_ = creation.bank != nullptr ? creation.bank->GetHandle() : VonaHandle();
    bank_ = creation.bank;
    listener_ = creation.listener;
    userValue_ = creation.userValue;
    userValue2_ = creation.userValue2;
    data_ = creation.data;
    parentTrack_ = creation.parentTrack;
    number_ = creation.number;

    // Factors of the volume product begin at 1, but playFade_ begins at 0, so the sound is silent
    // until Play gives it a target.
    volumeFade_.Reset(1.0f);
    playFade_.Reset(0.0f);
    pauseFade_.Reset(1.0f);
    macroVolume_.Reset(1.0f);
    pitch_.Reset(1.0f);
    pan_.Reset(0.0f);
    frpan_.Reset(1.0f);
    udpan_.Reset(0.0f);
    zeroOneSlot_[0].Reset(0.0f);
    zeroOneSlot_[1].Reset(0.0f);
    lowpass_.Reset(1.0f);
    mainSendFade_.Reset(1.0f);
    for (DynamicValue<0>& fade : auxSendFade_) {
        fade.Reset(1.0f);
    }
    pauseDelayFade_.Reset(0.0f);

    if (bank_ != nullptr) {
        bank_->AddRef();
    }
    state_ = kInitialized;
    if (data_.IsNull()) {
        return 0;
    }
    // The record may list more parameters than there are slots; entries past the second are
    // ignored. Kind 1 switches its slot to separate rates for rising and falling values.
    const int params = data_.GetZeroOneParamCount() < 2 ? data_.GetZeroOneParamCount() : 2;
    for (int i = 0; i < params; ++i) {
        const AudioBinaryFile::SoundZeroOneParam param = data_.GetZeroOneParam(i);
        zeroOneSlot_[i].Reset(0.0f);
        if (param.GetKind() == 1) {
            zeroOneSlot_[i].rateMode = 1;
            zeroOneSlot_[i].upRate = param.View().F32(16);
            zeroOneSlot_[i].downRate = param.View().F32(20);
        }
    }
    const int sends = data_.GetAuxSendCount();
    for (int i = 0; i < 4 && i < sends; ++i) {
        auxBus_[i] = data_.GetAuxSendBus(i);  // the byte, as the record holds it
        auxSendVolume_[i] = data_.GetAuxSendVolume(i);
    }
    return 0;
}

int Sound::Finalize() {
    // The macro and the stream release come first, while the sound still holds its bank reference.
    // The listener is told last, and its answer becomes the return value.
    RunSoundMacro(*this, 3);
    ReleaseBankStreams();
    if (bank_ != nullptr) {
        bank_->Release();
    }
    if (listener_ != nullptr && !IsPlaceholder()) {
        return listener_->Ended(userValue_);
    }
    return 0;
}

bool Sound::IsReady() const {
    return bank_ != nullptr && bank_->IsLoaded();
}

int Sound::GetHashKey() const {
    return HashTable::BucketOf(static_cast<uint32_t>(GetId()));
}

// The lock is held for the whole walk, so act runs under it. Handles whose sequence is gone are
// skipped, so act may run fewer times than sequenceCount_ says.
template <class Act>
void Sound::ForEachSequence(Act act) const {
    platform::thread::ScopedCriticalSection guard(SequenceManager::GetLock());
    for (int i = 0; i < sequenceCount_; ++i) {
        if (Sequence* sequence = SequenceManager::GetSequence(sequences_[i])) {
            act(*sequence);
        }
    }
}

void Sound::PauseSequences() {
    ForEachSequence([](Sequence& sequence) { sequence.Pause(); });
}

void Sound::ResumeSequences() {
    ForEachSequence([](Sequence& sequence) { sequence.Resume(); });
}

void Sound::StopSequences() {
    ForEachSequence([](Sequence& sequence) { sequence.Stop(); });
}

void Sound::StartNow() {
    // Sequences start before the state changes, because AddSequence reads the state to decide
    // whether startOffset_ applies.
    StartSequences();
    state_ = kPlaying;
    if (listener_ != nullptr) {
        listener_->Started(userValue_);
    }
}

int Sound::Play(float fadeTime, float startOffset, int curveIndex) {
    if (state_ != kInitialized) {
        return -1;
    }
    playFade_.SetTarget(1.0f, fadeSeconds(fadeTime), configCurve(curveIndex), false);
    startOffset_ = std::isfinite(startOffset) ? startOffset : 0.0f;
    // The fade and the offset are stored before this check, so Update can start the sound later
    // with nothing but TryStart and StartNow.
    if (!IsReady()) {
        state_ = kWaitReady;
        return 0;
    }
    bool started = false;
    const int result = TryStart(&started);
    if (!started) {
        return result;
    }
    StartNow();
    return 0;
}

void Sound::CopyPlayState(const Sound& from) {
    startOffset_ = from.startOffset_;
    switchValue_ = from.switchValue_;
    pauseCount_ = from.pauseCount_.load();
    state_ = from.state_.load();
    pauseState_ = from.pauseState_.load();
    flags_ = from.flags_;
    categoryVolume_ = from.categoryVolume_;
    categoryPitch_ = from.categoryPitch_;
    lowpassEnabled_ = from.lowpassEnabled_;
    volumeFade_ = from.volumeFade_;
    playFade_ = from.playFade_;
    pauseFade_ = from.pauseFade_;
    macroVolume_ = from.macroVolume_;
    pitch_ = from.pitch_;
    pan_ = from.pan_;
    frpan_ = from.frpan_;
    udpan_ = from.udpan_;
    zeroOneSlot_[0] = from.zeroOneSlot_[0];
    zeroOneSlot_[1] = from.zeroOneSlot_[1];
    lowpass_ = from.lowpass_;
    if (data_.IsNull()) {
        return;
    }
    // Has to follow the copies: this sound's own record wins over the levels taken from the other
    // sound.
    if (data_.IsFixVol()) {
        volumeFade_.Reset(1.0f);
    }
    if (data_.IsFixPos()) {
        pan_.Reset(0.0f);
        frpan_.Reset(1.0f);
        udpan_.Reset(0.0f);
    }
}

void Sound::StartSequences() {
    if (data_.IsNull() || bank_ == nullptr) {
        return;
    }
    const SabFile::SequenceChunk chunk = bank_->GetSabFile().GetSequenceChunk();
    const int count = data_.GetSequenceInfoCount();
    for (int i = 0; i < count; ++i) {
        AddSequence(chunk.Get(data_.GetSequenceInfo(i).GetSequenceIndex()));
    }
}

int Sound::AddSequence(const SabFile::Sequence& record) {
    if (state_ == kBuilt || state_ == kStopping || state_ == kEnded) {
        return -1;
    }
    if (sequenceCount_ >= kMaxSequences) {
        VONA_LOG_WARN("Sound::AddSequence more than %d sequences [number:%d]", kMaxSequences, GetNumber());
        return -1;
    }
    // The slot is counted before creation. If creation fails and leaves no sequence behind the
    // handle, the next Update finds nothing there and drops the slot.
    VonaHandle& slot = sequences_[sequenceCount_++];
    // Held through Start, so that another thread taking this lock does not meet a sequence with
    // its values half set.
    platform::thread::ScopedCriticalSection guard(SequenceManager::GetLock());
    const int result = SequenceManager::CreateSequence(&slot, handle_, record);
    Sequence* sequence = SequenceManager::GetSequence(slot);
    if (result != 0 || sequence == nullptr) {
        return result != 0 ? result : -1;
    }
    // Sent now because Update passes on just what changes, and a steady value would not reach a
    // sequence added later.
    sequence->SetVolume(GetVolume());
    sequence->SetPitch(GetPitch());
    float pan;
    float frpan;
    float udpan;
    GetPanning(&pan, &frpan, &udpan);
    sequence->SetPanning(pan, frpan, udpan);
    sequence->SetZeroOneSlot(0, zeroOneSlot_[0].GetValue());
    sequence->SetZeroOneSlot(1, zeroOneSlot_[1].GetValue());
    sequence->SetLowpassEnabled(lowpassEnabled_ != 0);
    sequence->SetLowpass(lowpass_.GetValue());
    // A sound that is about to start hands over its offset; a sequence added while it plays begins
    // at 0.
    const float offset = state_ == kInitialized || state_ == kWaitReady ? startOffset_ : 0.0f;
    return sequence->Start(offset, sequenceDelay_);
}

int Sound::Stop(float fadeTime, int curveIndex) {
    if (state_ == kBuilt || state_ == kStopping || state_ == kEnded) {
        return 0;
    }
    RunSoundMacro(*this, 1);
    fadeTime = fadeSeconds(fadeTime);
    if (!IsPlaceholder() && !data_.IsNull()) {
        const int version = data_.GetVersion();
        // This kind of stop leaves the fades alone: the loops are let go, the programs run on to
        // their end, and Update ends the sound when no sequence is left.
        if (version >= 13 && (data_.GetFlags() & 0x80) != 0) {
            ForEachSequence([](Sequence& sequence) { sequence.ReleaseLoop(); });
            state_ = kStopping;
            return 0;
        }
        // The record's own fade time replaces the caller's. The version is tested before these
        // fields are read.
        if (version >= 16 && (data_.View().U8(81) & 1) != 0) {
            fadeTime = fadeSeconds(data_.View().F32(88));
        }
    }
    playFade_.SetTarget(0.0f, fadeTime, configCurve(curveIndex), false);
    if (fadeTime <= 0.0f || pauseState_ == kPaused) {
        StopSequences();
    }
    state_ = kStopping;
    return 0;
}

void Sound::StopNow() {
    // Stop does nothing when a stop is already running, so the state test below also cuts short an
    // earlier fade.
    Stop(0.0f, -1);
    // A stop that releases loops, or fades, is still under way: its
    // sequences stop their tracks now.
    if (state_ == kStopping) {
        StopSequences();
    }
}

int Sound::Pause(float fadeTime, int curveIndex) {
    fadeTime = fadeSeconds(fadeTime);
    // Pauses nest: the first one starts the fade and later ones just add to the count, so two
    // Pause calls need two Resume calls.
    if (pauseCount_ < 1) {
        pauseFade_.SetTarget(0.0f, fadeTime, configCurve(curveIndex), false);
        if (HasPauseDelay()) {
            // An active delay with no pause counted comes from a Resume that is still waiting with
            // its sequences held; they must run again for the new fade-out to be heard.
            if (pauseDelayFade_.active != 0) {
                ResumeSequences();
            }
            // The value climbs to fadeTime over fadeTime, so it records how long the fade-out has
            // run. After a finished 2 second fade it stands at 2, and Resume then waits 2 seconds
            // before the sequences go on.
            pauseDelayFade_.SetTarget(fadeTime, fadeTime, 0, false);
        }
        if (fadeTime <= 0.0f) {
            PauseSequences();
            pauseState_ = kPaused;
        } else {
            pauseState_ = kPausing;
        }
    }
    ++pauseCount_;
    return 0;
}

int Sound::Resume(float fadeTime, int curveIndex) {
    fadeTime = fadeSeconds(fadeTime);
    if (pauseCount_ == 1) {
        pauseFade_.SetTarget(1.0f, fadeTime, configCurve(curveIndex), false);
        if (!HasPauseDelay()) {
            ResumeSequences();
            pauseState_ = kNotPaused;
        } else {
            const float remaining = pauseDelayFade_.GetValue();
            // Counts the recorded time back down to 0, and Update resumes the sequences when it
            // gets there. Until then kPaused keeps Update from advancing pauseFade_, so the
            // fade-in begins after the wait unless the sound is stopping.
            pauseDelayFade_.SetTarget(0.0f, remaining, 0, false);
            if (remaining > 0.0f) {
                // The fade-out was cut off part way, so sequences that are still running are
                // paused here to sit out the wait.
                if (pauseState_ == kPausing) {
                    PauseSequences();
                    pauseState_ = kPaused;
                }
            } else {
                ResumeSequences();
                pauseState_ = kNotPaused;
            }
        }
    }
    if (pauseCount_ > 0) {
        --pauseCount_;
    }
    return 0;
}

void Sound::SetCategoryVolume(float value) {
    categoryVolume_ = value;
    volumeDirty_ = 1;
}

void Sound::SetCategoryPitch(float value) {
    categoryPitch_ = value;
    pitchDirty_ = 1;
}

int Sound::SetMacroVolume(float target, float time) {
    return fadeargs::fadeMacroVolume(macroVolume_, target, time);
}

int Sound::SetVolume(float target, float time, int curveIndex) {
    if (!within(target, 0.0f, 1.0f)) {
        VONA_LOG_WARN("Sound::SetVolume failed range over %f", static_cast<double>(target));
        return -1;
    }
    // A fixed volume ignores the request but reports success; a child sound is exempt and takes
    // the change.
    if (!IsPlaceholder() && !data_.IsNull() && data_.IsFixVol() && !IsChild()) {
        return 0;
    }
    return volumeFade_.SetTarget(target, fadeSeconds(time), configCurve(curveIndex), false);
}

int Sound::SetPitch(float target, float time) {
    if (!within(target, kMinPitch, kMaxPitch)) {
        VONA_LOG_WARN("Sound::SetPitch failed range over %f", static_cast<double>(target));
        return -1;
    }
    // The range limits this factor alone; GetPitch multiplies it by the category pitch without
    // another check.
    return pitch_.SetTarget(target, fadeSeconds(time), 0, false);
}

int Sound::SetLowpassValue(float target, float time) {
    if (!within(target, 0.0f, 1.0f)) {
        VONA_LOG_WARN("Sound::SetLowpassValue failed range over %f", static_cast<double>(target));
        return -1;
    }
    return lowpass_.SetTarget(target, fadeSeconds(time), 0, false);
}

int Sound::SetPanning(float pan, float frpan, float udpan, float time) {
    if (!IsPlaceholder() && !data_.IsNull() && data_.IsFixPos()) {
        return 0;
    }
    time = fadeSeconds(time);
    // The three values are checked separately: one out of range is logged and left as it was,
    // while the others still move and the call returns 0.
    if (!within(pan, -1.0f, 1.0f)) {
        VONA_LOG_WARN("Sound:*SetPanning pan range over! %f", static_cast<double>(pan));
    } else {
        // Move the short way round: the target differs from the current
        // angle by at most half a turn.
        const float current = pan_.GetValue();
        // From 0.9 to -0.9 the difference is -1.8, which wraps to 0.2, so the target is 1.1 and
        // GetPanning reads that as -0.9. pan_ may therefore leave -1..1.
        pan_.SetTarget(current + wrapPan(pan - wrapPan(current)), time, 0, false);
    }
    if (!within(frpan, -1.0f, 1.0f)) {
        VONA_LOG_WARN("Sound:*SetPanning frpan range over! %f", static_cast<double>(frpan));
    } else {
        frpan_.SetTarget(frpan, time, 0, false);
    }
    if (!within(udpan, -1.0f, 1.0f)) {
        VONA_LOG_WARN("Sound:*SetPanning udpan range over! %f", static_cast<double>(udpan));
    } else {
        udpan_.SetTarget(udpan, time, 0, false);
    }
    return 0;
}

int Sound::SetPanningRateLimited(bool on) {
    SetFlag(kPanningRateLimitFlag, on);
    limitRate(pan_, on);
    limitRate(frpan_, on);
    limitRate(udpan_, on);
    return 0;
}

int Sound::SetVolumeRateLimited(bool on) {
    SetFlag(kVolumeRateLimitFlag, on);
    limitRate(volumeFade_, on);
    return 0;
}

int Sound::SetLowpassEnabled(bool on) {
    lowpassEnabled_ = on ? 1 : 0;
    lowpassSwitchDirty_ = 1;
    return 0;
}

int Sound::SetZeroOneSlot(int index, float target, float time) {
    if (index < 0 || index > 1) {
        return -1;
    }
    if (!std::isfinite(target)) {
        VONA_LOG_WARN("Sound::SetZeroOneSlot invalid value %f", static_cast<double>(target));
        return -1;
    }
    time = fadeSeconds(time);
    DynamicValue<0>& slot = zeroOneSlot_[index];
    const float left = slot.active != 0 ? slot.duration - slot.elapsed : 0.0f;
    // Drops a repeat that would not arrive sooner, so a caller sending the same target in each
    // frame does not keep restarting the change. With 1.5 seconds left, a repeat of 2 seconds is
    // ignored and one of 0.5 goes through.
    if (target == slot.target && time >= left) {
        return 0;
    }
    return slot.SetTarget(target, time, 0, false);
}

int Sound::SetSendVolume(int bus, float value, bool claim) {
    if (data_.IsNull()) {
        return kResultEmptyHandle;
    }
    if (bus == data_.GetOutput()) {
        mainSendVolume_ = value;
        mainSendDirty_ = 1;
        return 0;
    }
    for (int i = 0; i < 4; ++i) {
        if (auxBus_[i] == bus) {
            auxSendVolume_[i] = value;
            auxSendDirty_ = 1;
            return 0;
        }
        // With claim, the first free slot reached takes the bus. The sequences then need the bus
        // number as well as the level, hence both flags. Without claim an unknown bus gives -1.
        if (claim && auxBus_[i] == kAuxBusFree) {
            auxBus_[i] = bus;
            auxSendVolume_[i] = value;
            auxBusDirty_ = 1;
            auxSendDirty_ = 1;
            return 0;
        }
    }
    return -1;
}

int Sound::FadeSendVolume(int bus, float target, float time) {
    if (data_.IsNull()) {
        return kResultEmptyHandle;
    }
    time = fadeSeconds(time);
    if (bus == data_.GetOutput()) {
        // Fades a factor kept apart from the level that SetSendVolume stores; GetMainSend and
        // GetAuxSend multiply the two. No dirty flag is needed because Update watches active.
        return mainSendFade_.SetTarget(target, time, 0, false);
    }
    for (int i = 0; i < 4; ++i) {
        if (auxBus_[i] == bus) {
            return auxSendFade_[i].SetTarget(target, time, 0, false);
        }
    }
    return -1;
}

float Sound::GetVolume() const {
    // A sound without a record has volume 0 whatever the fades say. Otherwise the factors
    // multiply: 0.8 from the record, 0.5 from the category and a play fade at 0.5 give 0.2 when
    // the rest are 1.
    const float dataVolume = data_.IsNull() ? 0.0f : data_.GetVolume();
    return dataVolume * categoryVolume_ * volumeFade_.GetValue() * playFade_.GetValue() * pauseFade_.GetValue() *
           macroVolume_.GetValue();
}

float Sound::GetPitch() const {
    return categoryPitch_ * pitch_.GetValue();
}

int Sound::GetPanning(float* pan, float* frpan, float* udpan) const {
    *pan = wrapPan(pan_.GetValue());
    *frpan = clampUnit(frpan_.GetValue());
    *udpan = clampUnit(udpan_.GetValue());
    return 0;
}

float Sound::GetZeroOneSlot(int index) const {
    return index >= 0 && index < 2 ? zeroOneSlot_[index].GetValue() : 0.0f;
}

void Sound::SetMainSendVolumeDirect(float value) {
    mainSendVolume_ = value;
    mainSendDirty_ = 1;
}

void Sound::SetAuxBusDirect(int i, int bus) {
    if (i >= 0 && i < 4) {
        auxBus_[i] = bus;
        auxBusDirty_ = 1;
    }
}

void Sound::SetAuxSendVolumeDirect(int i, float value) {
    if (i >= 0 && i < 4) {
        auxSendVolume_[i] = value;
        auxSendDirty_ = 1;
    }
}

float Sound::GetMainSend() const {
    return mainSendFade_.GetValue() * mainSendVolume_;
}

float Sound::GetAuxSend(int i) const {
    // A free slot sends nothing, whatever level is stored for it.
    if (i < 0 || i >= 4 || auxBus_[i] == kAuxBusFree) {
        return 0.0f;
    }
    return auxSendFade_[i].GetValue() * auxSendVolume_[i];
}

void Sound::Update(float elapsed) {
    if (state_ == kBuilt || state_ == kInitialized || state_ == kEnded) {
        return;
    }
    {
        // Drop the sequences that have ended, keeping the order.
        platform::thread::ScopedCriticalSection guard(SequenceManager::GetLock());
        int kept = 0;
        // A finished sequence is recognised by the manager no longer finding it. Of the handles A,
        // B and C with B gone, A and C move together and the third slot is cleared.
        for (int i = 0; i < sequenceCount_; ++i) {
            if (SequenceManager::GetSequence(sequences_[i]) != nullptr) {
                sequences_[kept++] = sequences_[i];
            }
        }
        for (int i = kept; i < sequenceCount_; ++i) {
            sequences_[i].Clear();
        }
        sequenceCount_ = kept;
    }
    if ((state_ == kPlaying || state_ == kStopping) && sequenceCount_ == 0) {
        if (state_ == kStopping || EndsWithoutSequences()) {
            state_ = kEnded;
        }
        return;
    }
    if ((pauseState_ == kPausing || pauseState_ == kPaused) && HasPauseDelay()) {
        pauseDelayFade_.Advance(elapsed);
        // The count test keeps a pause that has just begun, whose delay value also starts low,
        // from being undone here.
        if (pauseDelayFade_.GetValue() <= 0.0f && pauseCount_ < 1) {
            ResumeSequences();
            pauseState_ = kNotPaused;
        }
    }
    // Values stand still while paused. A stopping sound is the exception, since its play fade has
    // to reach 0 for the sound to end.
    if (pauseState_ != kPaused || state_ == kStopping) {
        // Read before the fades advance, so the step that finishes a fade still sends its final
        // value.
        bool changed = volumeDirty_ != 0 || volumeFade_.active != 0 || playFade_.active != 0 ||
                       pauseFade_.active != 0 || macroVolume_.active != 0;
        volumeFade_.Advance(elapsed);
        playFade_.Advance(elapsed);
        pauseFade_.Advance(elapsed);
        macroVolume_.Advance(elapsed);
        if (changed) {
            const float volume = GetVolume();
            ForEachSequence([&](Sequence& sequence) { sequence.SetVolume(volume); });
        }
        volumeDirty_ = 0;

        changed = pitchDirty_ != 0 || pitch_.active != 0;
        pitch_.Advance(elapsed);
        if (changed) {
            const float pitch = GetPitch();
            ForEachSequence([&](Sequence& sequence) { sequence.SetPitch(pitch); });
        }
        pitchDirty_ = 0;

        if (pan_.active != 0 || frpan_.active != 0 || udpan_.active != 0) {
            pan_.Advance(elapsed);
            frpan_.Advance(elapsed);
            udpan_.Advance(elapsed);
            float pan;
            float frpan;
            float udpan;
            GetPanning(&pan, &frpan, &udpan);
            ForEachSequence([&](Sequence& sequence) { sequence.SetPanning(pan, frpan, udpan); });
        }
        for (int i = 0; i < 2; ++i) {
            if (zeroOneSlot_[i].active != 0) {
                zeroOneSlot_[i].Advance(elapsed);
                const float value = zeroOneSlot_[i].GetValue();
                ForEachSequence([&](Sequence& sequence) { sequence.SetZeroOneSlot(i, value); });
            }
        }
        if (lowpassSwitchDirty_ != 0) {
            ForEachSequence([&](Sequence& sequence) { sequence.SetLowpassEnabled(lowpassEnabled_ != 0); });
            lowpassSwitchDirty_ = 0;
        }
        if (lowpass_.active != 0) {
            lowpass_.Advance(elapsed);
            const float value = lowpass_.GetValue();
            ForEachSequence([&](Sequence& sequence) { sequence.SetLowpass(value); });
        }
        if (mainSendDirty_ != 0 || mainSendFade_.active != 0) {
            mainSendFade_.Advance(elapsed);
            const float value = GetMainSend();
            ForEachSequence([&](Sequence& sequence) { sequence.SetMainSendVolume(value); });
            mainSendDirty_ = 0;
        }
        if (auxBusDirty_ != 0) {
            ForEachSequence([&](Sequence& sequence) {
                for (int i = 0; i < 4; ++i) {
                    sequence.SetAuxBus(i, auxBus_[i]);
                }
            });
            auxBusDirty_ = 0;
        }
        bool auxChanged = auxSendDirty_ != 0;
        for (DynamicValue<0>& fade : auxSendFade_) {
            auxChanged = auxChanged || fade.active != 0;
            fade.Advance(elapsed);
        }
        if (auxChanged) {
            ForEachSequence([&](Sequence& sequence) {
                for (int i = 0; i < 4; ++i) {
                    sequence.SetAuxSendVolume(i, GetAuxSend(i));
                }
            });
            auxSendDirty_ = 0;
        }
        if (state_ == kPlaying || state_ == kStopping) {
            playTime_.store(playTime_.load() + elapsed);
        }
    }
    if ((state_ == kWaitReady || state_ == kRetryAdmission || state_ == kWaitStreams) && IsReady()) {
        bool started = false;
        // The result is not needed: as long as the state stays one of these three, the next Update
        // tries again.
        TryStart(&started);
        if (started) {
            StartNow();
        }
    }
    // Has to follow the fade step above, so that a fade-out reaching 0 in this Update also pauses
    // the sequences in it.
    if (pauseState_ == kPausing && pauseFade_.GetValue() <= 0.0f) {
        PauseSequences();
        pauseState_ = kPaused;
    }
    // A volume that is not a number (a damaged bank's) counts as silent, or
    // the stopping sound would never end.
    if (state_ == kStopping && !(GetVolume() > 0.0f)) {
        // Repeated in later updates until the sequences are gone; Sequence::Stop returns early for
        // one that is already stopping or has ended.
        StopSequences();
    }
}

void Sound::Dump() const {
    const char* name = data_.IsNull() ? nullptr : data_.GetName();
    VONA_LOG_INFO("[sound] %s h:%llx bank:%llx state:%d-%d type:%d", name != nullptr ? name : "",
                  static_cast<unsigned long long>(handle_.ToU64()),
                  static_cast<unsigned long long>(bankHandle_.ToU64()), state_.load(), pauseState_.load(),
                  data_.IsNull() ? 0 : data_.GetKind());
    VONA_LOG_INFO("\t seq:%d pause:%d flg:%x", sequenceCount_, pauseCount_.load(), flags_);
    char line[Log::kLineSize];
    int used = std::snprintf(line, sizeof line, "seqh ");
    // snprintf returns the length the full text would have had, so used can pass the buffer size;
    // the test ends the loop before the remaining size is worked out from it and wraps.
    for (int i = 0; i < sequenceCount_ && used > 0 && static_cast<size_t>(used) < sizeof line; ++i) {
        used += std::snprintf(line + used, sizeof line - static_cast<size_t>(used), "%llx ",
                              static_cast<unsigned long long>(sequences_[i].ToU64()));
    }
    VONA_LOG_INFO("\t%s", line);
}

}  // namespace TAVO::Sd::Driver
