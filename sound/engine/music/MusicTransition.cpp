// Section transitions: a next-section request carried out. The new
// section's voices are scheduled so that its entry falls on the sync point,
// a transition sound may lead into it, the two sections crossfade, and at
// the entry the voice arrays swap and the new section becomes the current
// one.
#include "sound/engine/Log.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicVoiceValues.h"
#include "sound/engine/music/WholeSamples.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/VoiceLayer.h"
#include "sound/engine/support/Random.h"

#include <algorithm>

namespace TAVO::Sd::Magi {
namespace {

using Driver::VoiceLayer;

// Transition states.
constexpr int kTransStart = 1;       // playing, the first meter not known yet
constexpr int kTransEvaluate = 2;    // choose what comes next
constexpr int kTransIdle = 3;        // nothing scheduled; old voices stopping
constexpr int kTransPrepare = 4;     // waiting for streams (never: banks are in memory)
constexpr int kTransScheduled = 5;   // new voices waiting in their start delay
constexpr int kTransPreEntry = 6;    // new voices sounding, crossfade may run
constexpr int kTransPostEntry = 7;   // sections switched, old voices ending
constexpr int kTransNextMusicPrepare = 8;
constexpr int kTransNextMusic = 9;
constexpr int kTransSyncExit = 11;
// Layer kind whose voice plays once per pass; other kinds loop by
// themselves and get their loop back when a scheduled exit is cancelled.
constexpr int kLayerOncePerPass = 0;
// A looping layer cut at the exit stops looping once no more than one
// pass (plus this margin) is left before the exit.
constexpr int64_t kLoopCutMargin = 128;
// Selector bit: the instrument's own selection rule (value 0).
constexpr int kSelectByRule = 0x8000;

int transLayerCount(const MabFile::Section& section) {
    return std::min(section.GetLayerCount(), Music::kMaxLayers);
}

bool transLoopsOnItself(const MabFile::Section& section) {
    return section.GetNextSection() == section.GetIndex();
}

int64_t wrapIntoLoop(int64_t x, int64_t loopStart, int64_t loopEnd) {
    const int64_t length = loopEnd - loopStart;
    if (length <= 0) {
        return x;
    }
    if (x < loopEnd) {
        x += loopStart - loopEnd;
    }
    return std::max<int64_t>(0, loopStart + (x - loopStart) % length + ((x - loopStart) % length < 0 ? length : 0));
}

}  // namespace

void Music::SetTransitionState(int state) {
    if (state == transitionState_) {
        return;
    }
    transitionState_ = state;
    switch (state) {
    case kTransEvaluate:
        EnterEvaluate();
        break;
    case kTransPreEntry:
        outgoingFade_.Reset(1.0f);
        if (activeRequest_.fadeInTime > 0.0f) {
            incomingFade_.curveView = ConfigFile::Curve();
            incomingFade_.DynamicValue<4>::SetTarget(1.0f, activeRequest_.fadeInTime, activeRequest_.fadeCurve, false);
        }
        break;
    case kTransPostEntry:
        SwapSections();
        ApplyModeBlend();
        FinishSwitch();
        break;
    case kTransNextMusic:
        outgoingFade_.Reset(1.0f);
        break;
    default:
        break;
    }
    volumeDirty_ = 1;
}

void Music::EnterEvaluate() {
    if (!nextMusic_.IsEmpty()) {
        HandOver();
        return;
    }
    if (pendingRequest_.valid != 0) {
        const SectionRequest request = pendingRequest_;
        if (request.syncToTiming != 0) {
            SyncTo(request.section, request.fadeInTime);
        } else {
            CoreSetNextSection(request);
        }
        return;
    }
    if (pendingRequest_.section >= 0) {
        // Asked for before the data had arrived.
        const int section = pendingRequest_.section;
        pendingRequest_ = SectionRequest();
        if (section < data_.GetSectionCount()) {
            CoreSetNextSection(RequestFromSection(section, ExitSyncType()));
        }
        return;
    }
    if (nextSection_ >= 0 && nextSection_ != currentSection_ && nextSection_ < data_.GetSectionCount()) {
        // The chain the data gives: on to the next section at this one's exit.
        const int result = CoreSetNextSection(RequestFromSection(nextSection_, kTransSyncExit));
        if (result == kNoSyncPoint) {
            nextSection_ = -1;
        } else if (result != 0) {
            SetTransitionState(kTransIdle);
        }
    }
}

int Music::CoreSetNextSection(const SectionRequest& original) {
    bool executeNow = false;
    const int gate = GateRequest(original, &executeNow);
    if (gate != 0 || !executeNow) {
        return gate;
    }
    SectionRequest request = original;
    float delay = 0.0f;
    int32_t syncSample = 0;
    int32_t current = 0;
    Timing syncTiming;
    const int timed = CheckTransitionTime(&request, &delay, &syncSample, &syncTiming, &current);
    if (timed != 0) {
        return timed;
    }
    const bool bridged = request.section != original.section;
    // The transition sound is the one of the section first asked for.
    const MabFile::Section asked = data_.GetSection(original.section);
    const int instrument = request.useTransitionSound != 0 ? asked.GetTransitionInstrument() : -1;
    const MabFile::Section target = data_.GetSection(request.section);
    exitPoint_ = -1;
    exitTiming_ = Timing{-1, 0, 0};
    const int rate = request.sampleRate > 0 ? request.sampleRate : sampleRate_;
    const float seekSeconds = static_cast<float>(request.seekSample) / static_cast<float>(rate);
    switch (transitionState_) {
    case kTransStart:
    case kTransEvaluate:
        // Banks are held in memory: the target section is always ready.
        if (CoreCreateVoice(target, nextVoices_, seekSeconds) != 0) {
            VONA_LOG_ERROR("Create transitionVoice failed!");
            return -1;
        }
        break;
    case kTransPrepare:
        pendingRequest_ = original;
        preparedSection_ = request.section;
        return 0;
    case kTransScheduled:
        // Rescheduled: what was scheduled goes, and the request runs from
        // the next evaluation.
        pendingRequest_ = original;
        CancelScheduled();
        return 0;
    default:
        VONA_LOG_ERROR("Transition failed! transitionState_ = %d", transitionState_);
        return -1;
    }
    exitPoint_ = syncSample;
    exitTiming_ = syncTiming;
    nextSection_ = request.section;
    preparedSection_ = -1;
    activeRequest_ = request;
    if (instrument >= 0) {
        transitionInstrument_ = instrument;
        transitionMaterial_ = ChooseInstrumentMaterial(instrument, 0);
        CreateTransitionSound(instrument, transitionMaterial_,
                              static_cast<float>(syncSample - current) / static_cast<float>(rate), &transitionSound_);
    }
    UpdateRemainingLoopCount();
    incomingFade_.Reset(request.fadeInTime > 0.0f ? 0.0f : 1.0f);
    SetTransitionState(delay <= 0.0f ? kTransPreEntry : kTransScheduled);
    StartAutomationOf(request.section, request.seekSample, &nextAutomation_, &nextAutomationIndex_);
    nextVoiceCount_ = transLayerCount(target);
    BuildModeSets(request.section, &nextA_, &nextB_);
    ApplyAllParameters();
    if (CorePlayVoice(request.section, nextVoices_, seekSeconds, delay) != 0) {
        VONA_LOG_ERROR("Play transitionVoice failed!");
        // Nothing is scheduled any more: back to idle, so the update does
        // not read a transition position that will never come.
        StopVoices(nextVoices_, nextVoiceCount_);
        StopSound(&transitionSound_);
        nextVoiceCount_ = 0;
        exitPoint_ = -1;
        activeRequest_ = SectionRequest();
        nextSection_ = data_.GetSection(currentSection_).GetNextSection();
        transitionState_ = kTransIdle;
        return -1;
    }
    int32_t now = 0;
    if (delay > 0.0f && GetCurrentSample(&now) == 0 && now > current) {
        // The output kept mixing while this was worked out: the new voices
        // wait that much less.
        VoiceLayer& voices = VoiceLayer::Get();
        for (int i = 0; i < nextVoiceCount_; ++i) {
            const double position = nextVoices_[i].IsEmpty() ? 0.0 : voices.GetPlayPosition(nextVoices_[i]);
            if (position < 0.0) {
                voices.SetStartDelay(nextVoices_[i],
                                     WholeSamples<int32_t>(std::max<double>(0.0, -position - (now - current))));
            }
        }
    }
    int32_t transition = 0;
    if (GetTransitionCurrentSample(&transition) != 0) {
        VONA_LOG_ERROR("Music::CoreSetNextSection (transitionState_ = %d) Failed to get transition currentSample!",
                       transitionState_);
        transition = -1;
    }
    if (transition < 0) {
        transition += request.seekSample;
    }
    transitionCurrentSample_ = transition;
    pendingRequest_ = bridged ? RequestFromSection(original.section, kTransSyncExit) : SectionRequest();
    if (pauseState_ == kPaused) {
        for (int i = 0; i < nextVoiceCount_; ++i) {
            VoiceLayer::Get().Pause(nextVoices_[i]);
        }
        if (!transitionSound_.IsEmpty()) {
            VoiceLayer::Get().Pause(transitionSound_);
        }
    }
    return 0;
}

void Music::CancelScheduled() {
    StopVoices(nextVoices_, nextVoiceCount_);
    const MabFile::Section section = data_.GetSection(currentSection_);
    for (int i = 0; i < std::min(currentVoiceCount_, transLayerCount(section)); ++i) {
        if (!currentVoices_[i].IsEmpty() && section.GetLayer(i).GetKind() != kLayerOncePerPass) {
            VoiceLayer::Get().SetLoop(currentVoices_[i], true);
        }
    }
    StopSound(&transitionSound_);
    exitPoint_ = -1;
    transitionState_ = kTransIdle;
}

bool Music::NextVoicesAlive() {
    VoiceLayer& voices = VoiceLayer::Get();
    for (int i = 0; i < nextVoiceCount_; ++i) {
        if (!nextVoices_[i].IsEmpty() && voices.Exists(nextVoices_[i])) {
            return true;
        }
    }
    return !transitionSound_.IsEmpty() && voices.Exists(transitionSound_);
}

void Music::StartOutgoingFadeAt(int64_t sample) {
    const int rate = activeRequest_.sampleRate > 0 ? activeRequest_.sampleRate : sampleRate_;
    const int64_t start =
        activeRequest_.entrySample + WholeSamples<int64_t>(static_cast<float>(rate) * activeRequest_.fadeOutDelay);
    if (outgoingFade_.active == 0 && outgoingFade_.GetValue() > 0.0f && sample >= start) {
        outgoingFade_.curveView = ConfigFile::Curve();
        outgoingFade_.DynamicValue<4>::SetTarget(0.0f, activeRequest_.fadeOutTime, activeRequest_.fadeCurve, false);
    }
}

void Music::UpdateTransition() {
    bool nextAlive = false;
    if (transitionState_ == kTransIdle || transitionState_ == kTransPostEntry) {
        nextAlive = NextVoicesAlive();
    }
    if (transitionState_ == kTransScheduled || transitionState_ == kTransPreEntry) {
        int32_t sample = 0;
        if (GetTransitionCurrentSample(&sample) != 0) {
            VONA_LOG_ERROR("Music::UpdateTransition (transitionState_ = %d) Failed to get transition currentSample!",
                           transitionState_);
            return;
        }
        if (sample < 0) {
            sample += activeRequest_.seekSample;
        }
        if (sample < transitionCurrentSample_) {
            const MabFile::Section next = data_.GetSection(nextSection_);
            const int64_t loopStart = next.GetLoopStartSample();
            const int64_t loopEnd = next.GetLoopEndSample();
            if (!transLoopsOnItself(next) || loopEnd <= loopStart) {
                VONA_LOG_ERROR("Music::UpdateTransition (transitionState_ = %d) something wrong with "
                               "oldTransitionCurrentSample = %d, transitionCurrentSample_ = %d",
                               transitionState_, transitionCurrentSample_, sample);
                transitionCurrentSample_ = sample;
                return;
            }
            // The new section wrapped its loop before its entry.
            activeRequest_.entrySample = static_cast<int32_t>(wrapIntoLoop(activeRequest_.entrySample, loopStart, loopEnd));
            activeRequest_.seekSample = static_cast<int32_t>(wrapIntoLoop(activeRequest_.seekSample, loopStart, loopEnd));
            RestartAutomationAt(nextSection_, sample, &nextAutomation_, &nextAutomationIndex_);
        }
        transitionCurrentSample_ = sample;
    }
    switch (transitionState_) {
    case kTransStart:
        if (currentMeterIndex_ >= 0) {
            SetTransitionState(kTransEvaluate);
        }
        break;
    case kTransIdle:
        if (nextAlive) {
            VoiceLayer& voices = VoiceLayer::Get();
            for (int i = 0; i < nextVoiceCount_; ++i) {
                if (!nextVoices_[i].IsEmpty() && voices.IsPlaying(nextVoices_[i])) {
                    voices.Stop(nextVoices_[i]);
                }
            }
            if (!transitionSound_.IsEmpty() && voices.IsPlaying(transitionSound_)) {
                voices.Stop(transitionSound_);
            }
        } else {
            nextVoiceCount_ = 0;
            transitionSound_.Clear();
            SetTransitionState(kTransEvaluate);
        }
        break;
    case kTransPrepare:
        SetTransitionState(kTransEvaluate);
        break;
    case kTransScheduled:
        UpdateRemainingLoopCount();
        if (transitionCurrentSample_ >= activeRequest_.seekSample) {
            SetTransitionState(kTransPreEntry);
            if (transitionCurrentSample_ >= activeRequest_.entrySample) {
                SetTransitionState(kTransPostEntry);
            }
        }
        break;
    case kTransPreEntry:
        UpdateRemainingLoopCount();
        StartOutgoingFadeAt(transitionCurrentSample_);
        if (transitionCurrentSample_ >= activeRequest_.entrySample) {
            SetTransitionState(kTransPostEntry);
        }
        break;
    case kTransPostEntry: {
        int32_t sample = 0;
        if (GetCurrentSample(&sample) != 0) {
            VONA_LOG_ERROR("Music::UpdateTransition (TRANSITION_STATE_POST_ENTRY) Failed to get currentSample!");
            break;
        }
        StartOutgoingFadeAt(sample);
        const bool soundOver = transitionSound_.IsEmpty() || !VoiceLayer::Get().Exists(transitionSound_);
        if ((outgoingFade_.GetValue() <= 0.0f || !nextAlive) && soundOver && incomingFade_.GetValue() >= 1.0f) {
            StopVoices(nextVoices_, nextVoiceCount_);
            transitionSound_.Clear();
            transitionMaterial_ = -1;
            activeRequest_ = SectionRequest();
            nextVoiceCount_ = 0;
            transitionState_ = kTransIdle;
        }
        break;
    }
    case kTransNextMusicPrepare:
        UpdateNextMusicPrepare();
        break;
    case kTransNextMusic:
        UpdateNextMusic();
        break;
    default:
        break;
    }
}

void Music::SwapSections() {
    for (int i = 0; i < kMaxLayers; ++i) {
        std::swap(currentVoices_[i], nextVoices_[i]);
    }
    std::swap(currentVoiceCount_, nextVoiceCount_);
    std::swap(setA_, nextA_);
    std::swap(setB_, nextB_);
    std::swap(automationIndex_, nextAutomationIndex_);
    std::swap(automation_, nextAutomation_);
}

void Music::FinishSwitch() {
    previousSection_ = currentSection_;
    currentSection_ = nextSection_;
    const MabFile::Section section = data_.GetSection(currentSection_);
    if (pendingRequest_.valid != 0 && data_.GetSection(pendingRequest_.section).GetBridgeSection() >= 0) {
        nextSection_ = pendingRequest_.section;
    } else {
        nextSection_ = section.GetNextSection();
    }
    loopCount_ = 0;
    int32_t sample = 0;
    if (GetCurrentSample(&sample) == 0) {
        currentSample_ = sample;
    }
    // Timing in the new section: the meter holding the position, or the
    // pickup before its first meter.
    const int64_t first = section.GetMeterCount() > 0 ? section.GetMeter(0).GetStartSample() : 0;
    if (currentSample_ > first && section.GetMeterCount() > 0) {
        int meter = 0;
        for (int i = 1; i < section.GetMeterCount(); ++i) {
            if (static_cast<int64_t>(section.GetMeter(i).GetStartSample()) <= currentSample_) {
                meter = i;
            }
        }
        currentMeterIndex_ = meter;
        SetMeterOfSection(currentSection_, meter);
        currentTiming_ = currentMeter_.GetTimingFromSample(currentSample_);
    } else {
        currentMeterIndex_ = -1;
        currentMeter_.Clear();
        currentMeter_.SetRange(0, static_cast<int32_t>(first), sampleRate_);
        currentTiming_ = Timing();
    }
    nextTiming_ = currentTiming_;
    RunTimingCallbacks();
    previousCurrentTiming_ = currentTiming_;
    previousNextTiming_ = nextTiming_;
    // Positions kept in the old section's samples move to the new one's.
    const int64_t shift = static_cast<int64_t>(activeRequest_.entrySample) - exitPoint_;
    for (int32_t* position : {&modeChangeSample_, &modeChangeSyncSample_}) {
        if (*position >= 0) {
            *position = static_cast<int32_t>(std::max<int64_t>(0, *position + shift));
        }
    }
    if (modeChangeState_ == 4 && modeChangeSample_ >= 0 && currentSample_ >= modeChangeSample_) {
        CompleteModeChange();
    }
    if (reverbEnd_.valid != 0) {
        reverbEnd_.entrySample = static_cast<int32_t>(std::max<int64_t>(0, reverbEnd_.entrySample + shift));
    }
    exitPoint_ = -1;
    exitTiming_ = Timing{-1, 0, 0};
    if (listener_ != nullptr) {
        listener_->OnSectionChanged(currentSection_);
    }
}

void Music::UpdateRemainingLoopCount() {
    if (exitPoint_ < 0) {
        return;
    }
    int32_t current = 0;
    if (GetCurrentSample(&current) != 0) {
        if (!(nextSection_ >= 0 && nextSection_ != currentSection_ && transitionState_ > 4)) {
            VONA_LOG_ERROR("Music::UpdateRemainingLoopCount Failed to get currentSample!");
        }
        return;
    }
    const int64_t remaining = static_cast<int64_t>(exitPoint_) - current;
    const MabFile::Section section = data_.GetSection(currentSection_);
    VoiceLayer& voices = VoiceLayer::Get();
    for (int i = 0; i < std::min(currentVoiceCount_, transLayerCount(section)); ++i) {
        const MabFile::Layer layer = section.GetLayer(i);
        if (!layer.CutsLoopAtExit() || currentVoices_[i].IsEmpty() || !voices.Exists(currentVoices_[i])) {
            continue;
        }
        // The layer's length stands for its material's sample count.
        const int64_t left = static_cast<int64_t>(layer.GetLength()) -
                             WholeSamples<int64_t>(voices.GetPlayPosition(currentVoices_[i])) + kLoopCutMargin;
        if (left >= remaining) {
            voices.SetLoop(currentVoices_[i], false);
        }
    }
}

float Music::InstrumentLength(int instrument, int selector) const {
    if (bank_ == nullptr || !bank_->IsReady()) {
        return 0.0f;
    }
    const MabFile::Instrument record = bank_->GetMabFile().GetInstrumentChunk().Get(instrument);
    if (record.IsNull()) {
        return 0.0f;
    }
    auto lengthOf = [](const MabFile::InstrumentMaterial& material) {
        return material.IsNull() || material.GetSampleRate() == 0
                   ? 0.0f
                   : static_cast<float>(material.GetLeadInSamples()) / static_cast<float>(material.GetSampleRate());
    };
    if ((selector & kSelectByRule) != 0) {
        float longest = 0.0f;
        for (int i = 0; i < record.GetMaterialCount(); ++i) {
            longest = std::max(longest, lengthOf(record.GetMaterial(i)));
        }
        return longest;
    }
    return lengthOf(record.GetMaterial(selector));
}

int Music::ChooseInstrumentMaterial(int instrument, int value) const {
    if (bank_ == nullptr || !bank_->IsReady()) {
        return -1;
    }
    const MabFile::Instrument record = bank_->GetMabFile().GetInstrumentChunk().Get(instrument);
    return record.IsNull() ? -1 : record.ChooseMaterial(value, Random::Engine());
}

float Music::InstrumentVolume(int instrument, int material) const {
    if (bank_ == nullptr || instrument < 0) {
        return 1.0f;
    }
    const MabFile::InstrumentMaterial record =
        bank_->GetMabFile().GetInstrumentChunk().Get(instrument).GetMaterial(material);
    return record.IsNull() ? 1.0f : record.GetVolume();
}

int Music::CreateTransitionSound(int instrument, int material, float secondsToSync, VonaHandle* out) {
    out->Clear();
    if (bank_ == nullptr || !bank_->IsReady()) {
        return -1;
    }
    const MabFile::InstrumentMaterial record =
        bank_->GetMabFile().GetInstrumentChunk().Get(instrument).GetMaterial(material);
    if (record.IsNull()) {
        return -1;
    }
    const AudioBinaryFile::MaterialChunk materials = bank_->GetAudioBinaryFile().GetMaterialChunk();
    const AudioBinaryFile::Material sample =
        materials.IsNull() ? AudioBinaryFile::Material() : materials.GetMaterial(record.GetMaterialIndex());
    VoiceLayer& voices = VoiceLayer::Get();
    if (voices.CreateVoice(out, handle_, bank_, sample, 0.0f) != 0) {
        VONA_LOG_ERROR("failed to create effect voice! materialIndex = %d", record.GetMaterialIndex());
        out->Clear();
        return -1;
    }
    voices.SetLoop(*out, true);
    // The lead-in of the sound falls on the sync point.
    const int64_t delay = WholeSamples<int64_t>(static_cast<float>(record.GetSampleRate()) * secondsToSync) -
                          static_cast<int64_t>(record.GetLeadInSamples());
    voices.SetStartDelay(*out, static_cast<int32_t>(std::clamp<int64_t>(delay, 0, INT32_MAX)));
    voicevalues::SetVolume(voices, *out, GetVolume() * record.GetVolume());
    voicevalues::SetPitch(voices, *out, GetPitch());
    voices.SetLowpassEnabled(*out, lowpassEnabled_ != 0 || modeLowpassEnabled_ != 0);
    voicevalues::SetLowpassValue(voices, *out, lowpass_.GetValue() * modeLowpass_ * zeroOneLowpass_);
    const float panning[5] = {pan_.GetValue(), frpan_.GetValue(), udpan_.GetValue(), 0.0f, 0.0f};
    voicevalues::SetPanning(voices, *out, panning);
    const int played = voices.Play(*out);
    if (played != 0) {
        voices.Stop(*out);
        out->Clear();
        return played;
    }
    if (pauseState_ == kPaused) {
        voices.Pause(*out);
    }
    return 0;
}

bool Music::SoundStarted(const VonaHandle& sound) {
    VoiceLayer& voices = VoiceLayer::Get();
    return !sound.IsEmpty() && voices.Exists(sound) && voices.GetPlayPosition(sound) >= 0.0;
}

void Music::StopSound(VonaHandle* sound) {
    if (!sound->IsEmpty()) {
        VoiceLayer::Get().Stop(*sound);
        sound->Clear();
    }
}

void Music::ApplyAllParameters() {
    ApplyModeBlend();
    ApplyVolume();
    ApplyPitch();
    ApplyLowpassEnabled();
    ApplyLowpassValue();
    ApplyPitchShiftEnabled();
    ApplyGranularPitch();
    ApplyPanning();
    ApplySend();
    volumeDirty_ = 0;
    pitchDirty_ = 0;
    lowpassEnabledDirty_ = 0;
    lowpassValueDirty_ = 0;
    pitchShiftEnabledDirty_ = 0;
}

void Music::RunTimingCallbacks() {
    if (listener_ == nullptr) {
        return;
    }
    const MabFile::Section section = data_.GetSection(currentSection_);
    for (const TimingCallback& node : timingCallbacks_) {
        if (!node.used) {
            continue;
        }
        const Timing& timing = node.kind == 0 ? currentTiming_ : nextTiming_;
        const Timing& previous = node.kind == 0 ? previousCurrentTiming_ : previousNextTiming_;
        if (timing == previous) {
            continue;
        }
        if (node.syncType >= 1 && node.syncType <= kTransSyncExit) {
            Timing rounded = timing;
            rounded.FloorToGrid(node.syncType);
            if (rounded == timing) {
                listener_->OnTiming(timing, node.value);
            }
        } else if (node.syncType >= kTransSyncExit + 1 && node.syncType <= kTransSyncExit + 8) {
            const MabFile::Marker marker = section.GetMarker(node.syncType - kTransSyncExit - 1);
            const int points = marker.IsNull() ? 0 : marker.GetPointCount();
            for (int i = 0; i < points; ++i) {
                const Timing point = Timing::FromWord(marker.GetPoint(i).GetTiming());
                if (point == timing) {
                    listener_->OnTiming(timing, node.value);
                    break;
                }
                if (point > timing) {
                    break;
                }
            }
        }
    }
}

}  // namespace TAVO::Sd::Magi
