/*
 * Plays one piece of bank material, either through a core source voice of its own or as an input
 * of the shared HCA mixer. Initialize takes a reference on the bank, opens the stream and codec,
 * works out the sends, builds the effect chain and then connects to one of the two outputs. On the
 * core path Play fills the queue, and OnBufferEnd tops it up again through FillBuffers, the
 * codec's Fill and Queue. On the mixer path FeedDecoder drives the decoder instead, and volume and
 * panning go to the mixer slot. Both paths share state_, dataFinished_ and the read position, and
 * lock_ is held while data is filled or fed and while the voice stops.
 */
#include "sound/mixer/voice/Voice.h"

#include "sound/engine/Log.h"
#include "sound/engine/formats/SabFile.h"
#include "sound/engine/managers/BankManager.h"
#include "sound/engine/managers/TrackManager.h"
#include "sound/engine/music/Instrument.h"
#include "sound/engine/music/InstrumentManager.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/objects/AudioStream.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Sound.h"
#include "sound/engine/objects/Track.h"
#include "sound/hca/HcaMixer.h"
#include "sound/hca/HcaMixerVoice.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/CoreSourceVoice.h"
#include "sound/mixer/Panning.h"
#include "sound/mixer/effects/Flanger.h"
#include "sound/mixer/effects/GranularPitchShift.h"
#include "sound/mixer/effects/filters/Filter.h"
#include "sound/mixer/voice/VoiceHca.h"
#include "sound/mixer/voice/VoiceMsAdpcm.h"
#include "sound/mixer/voice/VoicePcm.h"
#include "sound/mixer/voice/VoiceStreamPcm.h"
#include "sound/mixer/voice/VoiceVorbis.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace TAVO::Sd::Driver {

namespace {

// Types of the owner handle. They decide where routing, effects and panning data are looked up;
// CreateSendInfo fails for a type outside these three.
constexpr int kOwnerTrack = 4;
constexpr int kOwnerMusic = 8;
constexpr int kOwnerInstrument = 9;
// Bounds the channel count SetUpDecoder accepts and sizes the matrix in SetPanning, so the two
// stay in step.
constexpr int kMaxChannels = 8;
// samplePosition of a streamed voice whose stream has no seek pending.
constexpr uint32_t kNoSeekSample = 0xFFFFFFFFu;
// 1/512, nine octaves down; the upper limit of 2 is one octave up.
constexpr float kLowestPitch = 0.001953125f;
constexpr float kHighestPitch = 2.0f;
// The voice's pitch shifter takes ratios from an octave down to nine up.
constexpr float kLowestGranularPitch = 0.5f;
constexpr float kHighestGranularPitch = 512.0f;
// Music header flags bit 0: the music keeps its pitch while its tempo
// changes, through a pitch shifter on each of its voices.
constexpr int kMusicFlagGranularPitch = 1;
// The shifter's ratio and grain rate (Hz) before the music sets them.
constexpr float kNeutralGranularPitch = 1.0f;
constexpr float kDefaultGrainRate = 10.0f;

// Both comparisons are false for a NaN, which would come back unchanged. The setters therefore
// test std::isfinite before they clamp.
float Clamp(float value, float low, float high) {
    return value < low ? low : (value > high ? high : value);
}

// Resolves the handle again on each call instead of keeping a pointer, since the track may be gone
// by then. Null means no such track, or an owner that is a music or an instrument.
Sound* OwnerSound(const VonaHandle& owner) {
    if (owner.GetType() != kOwnerTrack) {
        return nullptr;
    }
    Track* track = TrackManager::GetTrack(owner);
    return track != nullptr ? track->GetOwnerSound() : nullptr;
}

// Effects, version and the panning bytes exist on SabFile::Sound and not on the general sound
// data, hence the checked cast. Null data or data of another kind gives null, which callers treat
// as a sound without these settings.
const SabFile::Sound* SoundHeader(const Sound* sound) {
    return sound != nullptr ? dynamic_cast<const SabFile::Sound*>(sound->GetSoundData()) : nullptr;
}

}  // namespace

Voice::Voice() = default;

Voice::Voice(const VonaHandle& handle) : handle_(handle) {}

Voice::~Voice() {
    // First of all: once this returns the HCA mixer no longer feeds or
    // mixes this voice.
    if (usesMixer_) {
        Hca::HCAMixerVoice::RemoveInput(this);
        mixerSlot_ = nullptr;
    }
    // The core voice was given pointers to the effects and to this object, so it is released
    // before either goes away.
    if (coreVoice_ != nullptr) {
        coreVoice_->Release();
        coreVoice_ = nullptr;
    }
    // Starts at 1 because entry 0 points at the member lowpass_, which was not made by
    // CreateObject and must not be destroyed here.
    for (int i = 1; i < kMaxEffects; ++i) {
        DestroyObject(effects_[i]);
        effects_[i] = nullptr;
    }
    // The stream was handed out by the bank, so it is given back while the bank reference is still
    // held.
    ReleaseDecoder();
    if (bank_ != nullptr) {
        bank_->Release();
        bank_ = nullptr;
    }
}

// An unchecked cast: it holds as long as coreVoice_ comes from Core::CreateSourceVoice and that
// makes a CoreSourceVoice. Null stays null, so callers test the voice first.
Core::CoreSourceVoice* Voice::Core() const {
    return static_cast<Core::CoreSourceVoice*>(coreVoice_);
}

// Returns 0 also when the codec finds nothing to play, but then leaves the voice in kStopped and
// Play refuses it. A failure part of the way through keeps what was acquired so far; the
// destructor gives it back.
int Voice::Initialize(const VoiceInitParam& param) {
    if (!param.voiceHandle.IsEmpty()) {
        handle_ = param.voiceHandle;
    }
    ownerHandle_ = param.ownerHandle;
    bankHandle_ = param.bankHandle;
    material_ = param.material;
    loopFlag_ = param.loopFlag;
    // A bank passed in directly wins over the handle, which is then stored but not looked up.
    Bank* bank = param.bank != nullptr ? param.bank : BankManager::GetBank(param.bankHandle);
    if (bank == nullptr) {
        VONA_LOG_ERROR("Voice::Initialize failed bank not found!!!");
        state_ = kStopped;
        return -1;
    }
    bank_ = bank;
    bank_->AddRef();

    dataFinished_ = 0;
    samplePosition_ = 0;
    // Comes before the sends and effects because it settles the channel count, the sample size and
    // whether the voice runs on the mixer. The position is zeroed just above since the stream and
    // the codec may write a start position into it.
    switch (SetUpDecoder(param.startTime)) {
    case VoiceCodec::kSetupFailed:
        state_ = kStopped;
        return -1;
    case VoiceCodec::kSetupNothing:
        state_ = kStopped;
        return 0;
    case VoiceCodec::kSetupReady:
        break;
    }

    Core::SendEntry sends[Core::kMaxSends];
    int sendCount = 0;
    // Sends given by the caller replace the owner's routing entirely; entries beyond kMaxSends are
    // dropped.
    if (param.sendCount > 0 && param.sends != nullptr) {
        sendCount = param.sendCount < Core::kMaxSends ? param.sendCount : Core::kMaxSends;
        for (int i = 0; i < sendCount; ++i) {
            sends[i] = param.sends[i];
        }
    } else if (CreateSendInfo(sends, &sendCount) != 0) {
        VONA_LOG_ERROR("CreateSendInfo failed!!");
        state_ = kStopped;
        return -1;
    }

    BuildEffects();
    if (usesMixer_) {
        // Not listed (every slot taken): the input would never be fed and
        // never end. Once listed the voice stays on the mixer, with or
        // without a slot, so that deleting it takes it off the list.
        if (Hca::HCAMixerVoice::AddInput(&mixerSlot_, this) < 0) {
            mixerSlot_ = nullptr;
            usesMixer_ = false;
            VONA_LOG_ERROR("Voice::Initialize failed no free HCA mixer slot!!!");
            state_ = kStopped;
            return -1;
        }
        state_ = kReady;
        return 0;
    }
    // The core voice receives the chain here, at creation. Later changes are made through the
    // parameters and bypass flags of the effects already in it.
    Core::ICoreEffect* coreEffects[kMaxEffects] = {};
    for (int i = 0; i < effectCount_; ++i) {
        coreEffects[i] = effects_[i];
    }
    // A sample size of four bytes means float, and any other size is submitted as 16-bit integers.
    if (Core::CreateSourceVoice(&coreVoice_, static_cast<int>(material_.GetSampleRate()), channels_,
                                sampleBytes_ == 4 ? Core::ICoreSourceVoice::kFormatFloat
                                                  : Core::ICoreSourceVoice::kFormatInt16,
                                this, sends, sendCount, coreEffects,
                                effectCount_, 0) != 0 ||
        coreVoice_ == nullptr) {
        // Cleared so that the null tests in the destructor and the setters do not act on a pointer
        // left behind by a failed creation.
        coreVoice_ = nullptr;
        VONA_LOG_ERROR("CreateSourceVoice failed!!");
        state_ = kStopped;
        return -1;
    }
    state_ = kReady;
    return 0;
}

// Validates the material, opens the stream if the bank is a streaming one, then creates and starts
// the codec. The stream must come first, because Source() passes it to the codec's SetUp.
VoiceCodec::SetupResult Voice::SetUpDecoder(float startTime) {
    channels_ = material_.GetChannelCount();
    const int codec = material_.GetCodec();
    const bool streamed = bank_->GetKind() == Bank::kStreamingKind;
    // Streamed Ogg Vorbis (its decoder re-synchronised at the loop in the
    // middle of the stream) is not supported.
    if (codec != kCodecPcm && codec != kCodecMsAdpcm && codec != kCodecHca &&
        (codec != kCodecVorbis || streamed)) {
        VONA_LOG_ERROR("Voice::Initialize failed no support format!!! %d", codec);
        return VoiceCodec::kSetupFailed;
    }
    const RecordView data = material_.GetData();
    // A streamed voice may lack data in memory, as its bytes come from the stream. The channel
    // limits keep the division in AdvancePosition away from zero and the matrix in SetPanning
    // within bounds.
    if (channels_ < 1 || channels_ > kMaxChannels || (!streamed && data.IsNull()) || material_.GetSampleRate() == 0) {
        VONA_LOG_ERROR("Voice::Initialize failed broken material!!! material.GetNumber() = %d", material_.GetNumber());
        return VoiceCodec::kSetupFailed;
    }
    if (streamed) {
        if (!OpenStream(startTime)) {
            return VoiceCodec::kSetupFailed;
        }
    } else {
        data_ = data.Data();
        dataSize_ = material_.GetDataSize();
    }
    readOffset_ = 0;
    codec_ = CreateCodec(codec, streamed);
    if (codec_ == nullptr) {
        VONA_LOG_ERROR("Voice::Initialize memory allocate failed");
        return VoiceCodec::kSetupFailed;
    }
    sampleBytes_ = codec_->GetSampleBytes();
    const VoiceCodec::SetupResult result = codec_->SetUp(Source(), startTime, &samplePosition_);
    // hca_ is set for HCA material alone, so voices of the other codecs stay on the core path. The
    // codec is asked after SetUp has run.
    usesMixer_ = hca_ != nullptr && hca_->UsesMixer();
    return result;
}

// Claims an unused stream that already exists in the bank for this material. It does not wait: a
// stream that is not ready makes the whole Initialize fail.
bool Voice::OpenStream(float startTime) {
    AudioStream* stream = bank_->GetUnusedAudioStream(material_.GetNumber());
    if (stream == nullptr) {
        VONA_LOG_ERROR("Voice::Initialize failed couldn't find loading audioStream!!! material.GetNumber() = %d",
                       material_.GetNumber());
        return false;
    }
    if (!stream->IsReady()) {
        VONA_LOG_ERROR("Voice::Initialize failed audioStream is not ready!!!");
        return false;
    }
    if (stream->MarkAsUsed(this) != 0) {
        return false;
    }
    // Stored only after the claim succeeded, so ReleaseDecoder never hands back a stream this
    // voice did not own.
    stream_ = stream;
    stream->SetLoop(loopFlag_ != 0);
    // With no start time the position stays at the 0 set by Initialize. Otherwise it becomes the
    // sample the stream is seeking to, or the marker value when no seek is pending.
    if (startTime > 0.0f) {
        stream->Seek(startTime, false);
        samplePosition_ = stream->IsSeekPending() ? static_cast<uint32_t>(stream->GetSeekSample()) : kNoSeekSample;
    }
    return true;
}

// PCM has separate classes for streamed and in-memory data, while MS ADPCM and HCA use one class
// for both. The default case is reached by in-memory Vorbis, as SetUpDecoder has already turned
// away the other codecs.
VoiceCodec* Voice::CreateCodec(int codec, bool streamed) {
    switch (codec) {
    case kCodecPcm:
        if (streamed) {
            decodeMode_ = kModeStreamPcm;
            return CreateObject<VoiceStreamPcm>();
        }
        decodeMode_ = kModeMemoryPcm;
        return CreateObject<VoicePcm>();
    case kCodecMsAdpcm:
        decodeMode_ = streamed ? kModeStreamAdpcm : kModeMemoryAdpcm;
        return CreateObject<VoiceMsAdpcm>();
    case kCodecHca:
        decodeMode_ = streamed ? kModeStreamHca : kModeMemoryHca;
        // hca_ is a second pointer to the object that codec_ will own. ReleaseDecoder destroys it
        // through codec_ and merely clears hca_.
        hca_ = CreateObject<VoiceHca>();
        return hca_;
    default:
        decodeMode_ = kModeMemoryVorbis;
        return CreateObject<VoiceVorbis>();
    }
}

// Built afresh for each call to the codec, so a changed loop flag takes effect at the next fill.
// The read offset is passed by address, which lets the codec's progress last from one call to the
// next.
VoiceSource Voice::Source() {
    VoiceSource source;
    source.voice = this;
    source.material = &material_;
    source.data = data_;
    source.dataSize = dataSize_;
    source.readOffset = &readOffset_;
    source.channels = channels_;
    source.looping = IsLooping();
    source.stream = stream_;
    return source;
}

void Voice::ReleaseDecoder() {
    if (stream_ != nullptr) {
        stream_->MarkAsUnusedBy(this);
        stream_ = nullptr;
    }
    DestroyObject(codec_);
    codec_ = nullptr;
    hca_ = nullptr;
}

// Entry 0 is the main output and aux sends follow it; SetMainOutputLevel and SetAuxSendLevel
// depend on that order. On failure the count is left at 0.
int Voice::CreateSendInfo(Core::SendEntry* sends, int* count) {
    *count = 0;
    const int kind = ownerHandle_.GetType();
    // A sound's voices route by the sound's data, a music's by the music's;
    // an instrument's voice goes to the bus its data names.
    if (kind == kOwnerInstrument) {
        const Magi::Instrument* instrument = Magi::InstrumentManager::GetInstrument(ownerHandle_);
        const SabFile::ISound* data = instrument != nullptr ? instrument->GetSoundData() : nullptr;
        if (data == nullptr) {
            return -1;
        }
        sends[(*count)++] = Core::SendEntry{BusGraph::GetBusVoice(data->GetOutput()), 1.0f};
        return 0;
    }
    const SoundBase* sound = nullptr;
    if (kind == kOwnerTrack) {
        sound = OwnerSound(ownerHandle_);
    } else if (kind == kOwnerMusic) {
        sound = Magi::MusicManager::GetMusic(ownerHandle_);
    } else {
        return -1;
    }
    const SabFile::ISound* data = sound != nullptr ? sound->GetSoundData() : nullptr;
    if (data == nullptr) {
        return -1;
    }
    // The sound's own value goes first and 0 defers to its data. A data port of 1 becomes 2 and so
    // takes the master voice route below, whereas a 1 set on the sound itself stays 1 and takes
    // the bus route.
    int port = sound->GetUserValue2();
    if (port == 0 && data->GetPort() == 1) {
        port = 2;
    }
    // Ports 0 and 1 pass through the named bus and may have aux sends. Other ports go straight to
    // a master voice with a single send.
    if (port == 0 || port == 1) {
        sends[(*count)++] = Core::SendEntry{BusGraph::GetBusVoice(data->GetOutput()), 1.0f};
        const int auxCount = data->GetAuxSendCount();
        for (int i = 0; i < auxCount && i < 4 && *count < Core::kMaxSends; ++i) {
            // The record's bus byte is signed here: 0xFE and the other
            // bytes above 0x7F are no send.
            const int bus = static_cast<int8_t>(data->GetAuxSendBus(i));
            if (bus < 0) {
                // A skipped bus uses no entry, so later sends move up. With bus bytes 0xFE and 3,
                // bus 3 lands in sends[1] and is aux index 0 for SetAuxSendLevel.
                continue;
            }
            sends[(*count)++] = Core::SendEntry{BusGraph::GetBusVoice(bus), data->GetAuxSendVolume(i)};
        }
        return 0;
    }
    Core::ICoreSubmixVoice* output = BusGraph::GetMasterVoice(port);
    if (output == nullptr) {
        VONA_LOG_WARN("invalid port %d. default port used", port);
        output = BusGraph::GetMasterVoice(1);
    }
    sends[(*count)++] = Core::SendEntry{output, 1.0f};
    return 0;
}

// Takes ownership of the effect. If the list is full the effect is destroyed here, so a caller
// must not touch its pointer after a false result.
bool Voice::AddEffect(Effect* effect) {
    if (effect == nullptr) {
        return false;
    }
    if (effectCount_ >= kMaxEffects) {
        VONA_LOG_WARN("voice effect list full, effect left out");
        DestroyObject(effect);
        return false;
    }
    effects_[effectCount_++] = effect;
    return true;
}

// Handles record types 6 (flanger) and 3 (filter) and passes over others without a message. A full
// list is detected first, which saves creating an object only to destroy it.
void Voice::AddRecordEffect(const RecordView& record) {
    const SabFile::SoundEffect effect(record);
    if (effectCount_ >= kMaxEffects && (effect.GetType() == 3 || effect.GetType() == 6)) {
        VONA_LOG_WARN("voice effect list full, effect left out");
        return;
    }
    if (effect.GetType() == 6) {
        Flanger* flanger = CreateObject<Flanger>();
        if (flanger == nullptr) {
            return;
        }
        flanger->bypass = 0;
        const auto values = effect.GetFlangerParam();
        // The record holds each float as raw bits, so they are copied rather than converted. The
        // values go to five successive ids from kParamDelay, which must keep the record's order.
        for (int i = 0; i < 5; ++i) {
            const uint32_t bits = values.GetValue(i);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            flanger->SetParameter(Flanger::kParamDelay + static_cast<uint32_t>(i), value, 0.0f);
        }
        AddEffect(flanger);
    } else if (effect.GetType() == 3) {
        Filter* filter = CreateObject<Filter>();
        if (filter == nullptr) {
            return;
        }
        filter->bypass = 0;
        const auto values = effect.GetFilterParam();
        filter->SetParameter(Filter::kParamType, static_cast<float>(values.GetFilterType()), 0.0f);
        filter->SetParameter(Filter::kParamFrequency, values.GetFrequency(), 0.0f);
        filter->SetParameter(Filter::kParamQ, values.GetQ(), 0.0f);
        filter->SetParameter(Filter::kParamGain, values.GetGain(), 0.0f);
        AddEffect(filter);
    }
}

Magi::Music* Voice::GetOwnerMusic() const {
    return ownerHandle_.GetType() == kOwnerMusic ? Magi::MusicManager::GetMusic(ownerHandle_) : nullptr;
}

void Voice::AddMusicPitchShift() {
    const Magi::Music* music = GetOwnerMusic();
    if (music == nullptr) {
        return;
    }
    const MabFile::Music& data = music->GetData();
    // Music data of version 0 is treated as not having the flag, whatever its flag bits say.
    if (data.IsNull() || data.GetVersion() == 0 || (data.GetFlags() & kMusicFlagGranularPitch) == 0) {
        return;
    }
    GranularPitchShift* shift = CreateObject<GranularPitchShift>();
    if (shift == nullptr) {
        VONA_LOG_WARN("voice pitch shifter not allocated, left out");
        return;
    }
    // Starts bypassed, unlike the effects made from records, until SetPitchShiftEnabled switches
    // it on.
    shift->bypass = 1;
    shift->SetParameter(GranularPitchShift::kParamRatio, kNeutralGranularPitch, 0.0f);
    shift->SetParameter(GranularPitchShift::kParamRate, kDefaultGrainRate, 0.0f);
    AddEffect(shift);
}

// Skips the lowpass in entry 0 and returns the first match. The type test is what makes the static
// cast valid.
GranularPitchShift* Voice::FindPitchShift() const {
    for (int i = 1; i < effectCount_; ++i) {
        if (effects_[i] != nullptr && effects_[i]->GetType() == Effect::kTypeGranularPitchShift) {
            return static_cast<GranularPitchShift*>(effects_[i]);
        }
    }
    return nullptr;
}

// Entry 0 is the voice's own lowpass, bypassed at first; the destructor and SetEffectParameter
// count on it being there. A track's voice then gets the sound's effects followed by the track's,
// so the track's are the first to be left out when the list fills up. A music's voice may get a
// pitch shifter, and an instrument's has the lowpass alone.
int Voice::BuildEffects() {
    lowpass_.bypass = 1;
    lowpass_.SetParameter(SimpleFilter::kParamType, 1.0f, 0.0f);
    effects_[0] = &lowpass_;
    effectCount_ = 1;
    if (ownerHandle_.GetType() == kOwnerMusic) {
        AddMusicPitchShift();
        return 0;
    }
    if (ownerHandle_.GetType() != kOwnerTrack) {
        return 0;
    }
    Track* track = TrackManager::GetTrack(ownerHandle_);
    const SabFile::Sound* header = SoundHeader(track != nullptr ? track->GetOwnerSound() : nullptr);
    if (header != nullptr) {
        for (int i = 0; i < header->GetEffectCount(); ++i) {
            AddRecordEffect(header->GetEffect(i).View());
        }
    }
    if (track != nullptr) {
        const SabFile::Track& data = track->GetData();
        for (int i = 0; i < data.GetEffectCount(); ++i) {
            AddRecordEffect(data.GetEffect(i).View());
        }
    }
    return 0;
}

// Both sides must agree: switching the flag on for material without a loop still plays it once.
bool Voice::IsLooping() const {
    return material_.IsLooping() && loopFlag_ != 0;
}

// Accepts a voice in kReady only, so it starts a voice once; a paused one continues through
// Resume.
int Voice::Play() {
    if (state_ != kReady) {
        return -1;
    }
    if (coreVoice_ != nullptr) {
        {
            std::lock_guard<std::recursive_mutex> guard(lock_);
            state_ = kPlaying;  // lets FillBuffers run
            // The queue is filled before Start so that the core voice has data from its first
            // block on.
            FillBuffers();
        }
        coreVoice_->CommitChanges();
        if (coreVoice_->Start() != 0) {
            state_ = kStopped;
            return -1;
        }
    }
    // For a mixer voice this assignment is the actual start: FeedDecoder decodes nothing until it
    // sees kPlaying.
    state_ = kPlaying;
    return 0;
}

int Voice::Stop() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (state_ == kStopped) {
        return 0;
    }
    if (usesMixer_) {
        // A playing input ends once its decoder has used up the block in
        // hand. One that is not playing, or whose mixer does not run, would
        // never be fed again, so it ends here.
        dataFinished_ = 1;
        if (state_ != kPlaying || !Hca::HCAMixerVoice::IsRunning()) {
            state_ = kStopped;
        }
        return 0;
    }
    if (coreVoice_ != nullptr) {
        coreVoice_->Stop();
    }
    // From here on OnBufferEnd and FillBuffers return early, so a late callback cannot queue more
    // data.
    state_ = kStopped;
    return 0;
}

// A mixer voice has no core voice to stop; the state alone makes FeedDecoder hold back. If the
// core voice refuses, the state is left as it was.
int Voice::Pause() {
    if (state_ == kStopped) {
        return -1;
    }
    if (coreVoice_ != nullptr && coreVoice_->Stop() != 0) {
        return -1;
    }
    state_ = kPaused;
    return 0;
}

int Voice::Resume() {
    if (state_ == kStopped) {
        return -1;
    }
    if (coreVoice_ != nullptr && coreVoice_->Start() != 0) {
        return -1;
    }
    state_ = kPlaying;
    return 0;
}

// Folds the internal states into four numbers. Paused reads as 2, the same as playing, so a caller
// cannot tell the two apart here.
int Voice::GetState() const {
    switch (state_) {
    case kConstructed:
        return 0;
    case kReady:
        return 1;
    case kPlaying:
    case kPaused:
        return 2;
    default:
        return 3;
    }
}

double Voice::GetPlayPosition() const {
    // A voice on the HCA mixer has no core voice and therefore reads 0 throughout.
    if (coreVoice_ == nullptr) {
        return 0.0;
    }
    // Negative while the start delay runs, so that layers started together
    // read where they stand against each other.
    const double delay = Core()->GetStartDelay();
    return delay < 0.0 ? delay : Core()->GetPosition();
}

// Works on either output. The range is 0 to 1, so the voice can be turned down but not boosted:
// 1.5 is applied as 1.
int Voice::SetVolume(float volume) {
    if (state_ == kStopped) {
        return -1;
    }
    if (!std::isfinite(volume)) {
        VONA_LOG_WARN("set invalid volume!! %f", static_cast<double>(volume));
        return -1;
    }
    if (usesMixer_) {
        ::TAVO::Sd::Hca::HCAMixer_SetVolume(mixerSlot_, Clamp(volume, 0.0f, 1.0f));
        return 0;
    }
    return coreVoice_ != nullptr ? coreVoice_->SetVolume(Clamp(volume, 0.0f, 1.0f)) : 0;
}

int Voice::SetPitch(float ratio) {
    if (!NeedsCoreVoice()) {
        return -1;
    }
    if (!std::isfinite(ratio)) {
        VONA_LOG_WARN("set invalid pitch!! %f", static_cast<double>(ratio));
        return -1;
    }
    // A ratio of 3 is applied as 2, and zero or a negative one as 1/512, so the ratio passed on
    // never reaches zero.
    return coreVoice_->SetFrequencyRatio(Clamp(ratio, kLowestPitch, kHighestPitch)) != 0 ? -1 : 0;
}

int Voice::SetLowpassValue(float value) {
    if (!NeedsCoreVoice()) {
        return -1;
    }
    if (!std::isfinite(value)) {
        VONA_LOG_WARN("set invalid lowpass value!! %f", static_cast<double>(value));
        return -1;
    }
    lowpass_.SetParameter(SimpleFilter::kParamFrequency,
                          SimpleFilter::NormalizedToFrequency(Clamp(value, 0.0f, 1.0f)), 0.0f);
    return 0;
}

int Voice::SetLowpassEnabled(bool on) {
    if (!NeedsCoreVoice()) {
        return -1;
    }
    // Switching on from bypass resets the cutoff to half the mixer's rate, 24000 Hz at 48000. A
    // value set beforehand is lost, so enable the filter first and call SetLowpassValue after.
    // Enabling it again while it is on keeps the cutoff.
    if (on && lowpass_.bypass != 0) {
        lowpass_.SetParameter(SimpleFilter::kParamFrequency, static_cast<float>(Core::GetSampleRate()) * 0.5f,
                              0.0f);
    }
    lowpass_.bypass = on ? 0 : 1;
    return 0;
}

// Slots 0 to 2 stand for entries 1 to 3, which keeps the voice's lowpass out of reach. With one
// effect on the sound and one on the track, slot 0 is the sound's and slot 1 the track's.
int Voice::SetEffectParameter(int slot, uint32_t parameterId, float value) {
    if (!NeedsCoreVoice() || slot < 0 || slot > 2) {
        return -1;
    }
    Effect* effect = effects_[slot + 1];
    if (effect == nullptr || slot + 1 >= effectCount_) {
        return -1;
    }
    return effect->SetParameter(parameterId, value, 0.0f);
}

int Voice::SetGranularPitch(float pitch, float grainRate) {
    if (!NeedsCoreVoice() || effectCount_ <= 1) {
        return -1;
    }
    GranularPitchShift* shift = FindPitchShift();
    if (shift == nullptr) {
        return -1;
    }
    if (!std::isfinite(pitch)) {
        VONA_LOG_WARN("set invalid granular pitch value!! %f", static_cast<double>(pitch));
        return -1;
    }
    // A ratio stored while the shifter is bypassed is overwritten with 1 when SetPitchShiftEnabled
    // turns it on, so enable it first. The grain rate is not reset.
    shift->SetParameter(GranularPitchShift::kParamRatio, Clamp(pitch, kLowestGranularPitch, kHighestGranularPitch),
                        0.0f);
    shift->SetParameter(GranularPitchShift::kParamRate, grainRate, 0.0f);
    return 0;
}

int Voice::SetPitchShiftEnabled(bool on) {
    if (!NeedsCoreVoice() || effectCount_ <= 1) {
        return -1;
    }
    GranularPitchShift* shift = FindPitchShift();
    if (shift == nullptr) {
        return -1;
    }
    if (on && shift->bypass != 0) {
        // A shifter switched on starts from no shift.
        shift->SetParameter(GranularPitchShift::kParamRatio, kNeutralGranularPitch, 0.0f);
    }
    shift->bypass = on ? 0 : 1;
    return 0;
}

int Voice::SetMainOutputLevel(float level) {
    return coreVoice_ != nullptr ? coreVoice_->SetOutputLevel(level, 0) : -1;
}

// Aux index 0 is send entry 1, because entry 0 is the main output.
int Voice::SetAuxSendLevel(int index, float level) {
    return coreVoice_ != nullptr ? coreVoice_->SetOutputLevel(level, index + 1) : -1;
}

// Takes the raw entry index, where 0 is the main output. A relative level is multiplied by the
// volume at the time of the call: 0.5 at a volume of 0.8 sends 0.4. It is not worked out again
// here when the volume changes.
int Voice::SetSendLevel(float level, int index, bool relative) {
    if (!NeedsCoreVoice()) {
        return -1;
    }
    return coreVoice_->SetOutputLevel(relative ? level * coreVoice_->GetVolume() : level, index);
}

int Voice::SetLoop(bool on) {
    if (!NeedsCoreVoice()) {
        return -1;
    }
    // The stream has to accept the change before the voice's flag moves, so the two do not
    // disagree. In-memory material needs the flag alone.
    if (bank_ != nullptr && bank_->GetKind() == Bank::kStreamingKind &&
        (stream_ == nullptr || stream_->SetLoop(on) != 0)) {
        return -1;
    }
    loopFlag_ = on ? 1 : 0;
    return 0;
}

int Voice::SetStartDelay(int32_t samples) {
    if (!NeedsCoreVoice() || Core()->GetState() == 0) {
        return -1;
    }
    // The core voice takes the frames to wait (a negation here made every
    // delay none at all).
    return Core()->SetStartDelay(samples);
}

int Voice::SetMarkerPosition(int32_t position) {
    if (!NeedsCoreVoice()) {
        return -1;
    }
    const int coreState = Core()->GetState();
    if (coreState == 0 || coreState == 4) {
        return -1;
    }
    return Core()->SetMarkerPosition(position);
}

int Voice::SetPanning(float pan, float depth, float height, float centre, float lfeLevel) {
    if (state_ == kStopped) {
        return -1;
    }
    // Falls back to one channel while no valid count is known, which keeps the indices below
    // inside the matrix.
    const int c = channels_ > 0 && channels_ <= kMaxChannels ? channels_ : 1;
    // Sized for the largest case but packed by the actual channel count: row o, channel i is at o
    // * c + i. For stereo, output 2 from channel 1 is entry 5.
    float matrix[Core::kMixChannels * kMaxChannels] = {};
    bool dialog = false;
    int panMode = 0;
    float ratio = 1.0f;
    float soundNarrowing = 0.0f;
    bool hasSound = false;
    if (ownerHandle_.GetType() == kOwnerTrack) {
        const Sound* sound = OwnerSound(ownerHandle_);
        const SabFile::Sound* header = SoundHeader(sound);
        if (header != nullptr) {
            const RecordView& view = header->View();
            dialog = (view.U8(0x19) & 0x08) != 0;
            // Headers before version 15 are not read for these two fields and use mode 0 and ratio
            // 1.
            panMode = header->GetVersion() >= 15 ? view.U8(0x50) : 0;
            ratio = header->GetVersion() >= 15 ? view.F32(0x54) : 1.0f;
        }
        if (sound != nullptr) {
            hasSound = true;
            soundNarrowing = sound->GetNarrowing();
        }
    }
    // Dialog ignores the panning arguments: each source channel goes to output 2 at full gain and
    // to no other.
    if (dialog) {
        for (int i = 0; i < c; ++i) {
            matrix[2 * c + i] = 1.0f;
        }
    } else {
        float narrowing = 0.0f;
        if (panMode == 1) {
            // The sound's narrowing is measured against what the ratio leaves below 1 and capped
            // at 1. With a ratio of 0.5, a narrowing of 0.25 gives 0.5 and one of 0.8 gives 1. A
            // ratio of 1 or more gives 1 directly, which avoids dividing by zero.
            narrowing = !hasSound ? 0.0f : (ratio < 1.0f ? std::fmin(1.0f, soundNarrowing / (1.0f - ratio)) : 1.0f);
        }
        for (int i = 0; i < c; ++i) {
            float gains[Core::kMixChannels];
            PanChannel(pan, depth, height, centre, lfeLevel, c, i, Core::kMixChannels, gains, narrowing);
            for (int o = 0; o < Core::kMixChannels; ++o) {
                matrix[o * c + i] = gains[o];
            }
        }
    }
    if (usesMixer_) {
        for (int i = 0; i < c; ++i) {
            for (int o = 0; o < Core::kMixChannels; ++o) {
                ::TAVO::Sd::Hca::HCAMixer_SetSendLevel(mixerSlot_, i, o, matrix[o * c + i]);
            }
        }
        return 0;
    }
    return coreVoice_ != nullptr ? coreVoice_->SetOutputMatrix(matrix) : 0;
}

// The position submitted is that of the buffer's first frame, so it advances only after the submit
// succeeded. FillBuffers has already checked that coreVoice_ exists.
int Voice::Queue(const void* data, uint32_t bytes, int32_t context) {
    if (coreVoice_->SubmitSourceBuffer(data, bytes, context, static_cast<int32_t>(samplePosition_)) < 0) {
        VONA_LOG_ERROR("sourcesubmit failed!!!");
        return -1;
    }
    AdvancePosition(bytes);
    return 0;
}

void Voice::AdvancePosition(uint32_t bytes) {
    // Bytes become frames: 4096 bytes of 16-bit stereo are 4096 / (2 * 2) = 1024.
    samplePosition_ += bytes / (static_cast<uint32_t>(channels_) * sampleBytes_);
    // A position exactly at the loop end is left alone; only one beyond it is wrapped.
    if (IsLooping() && samplePosition_ > material_.GetLoopEnd()) {
        samplePosition_ = static_cast<uint32_t>(
            WrapIntoLoop(samplePosition_, material_.GetLoopStart(), material_.GetLoopEnd()));
    }
}

int Voice::FillOne() {
    if (codec_ == nullptr) {
        // Marks the data as finished so that the fill loop does not try again.
        dataFinished_ = 1;
        return -1;
    }
    const VoiceCodec::Buffer buffer = codec_->Fill(Source());
    // The last data arrives together with this flag, so the buffer is still queued below and the
    // voice plays on until the queue is empty.
    if (buffer.finished) {
        dataFinished_ = 1;
    }
    return Queue(buffer.data, buffer.bytes, buffer.context);
}

int Voice::FillBuffers() {
    // Play and OnBufferEnd already hold this lock when they call in, which is why it is recursive.
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (coreVoice_ == nullptr || state_ == kStopped) {
        return -1;
    }
    // Keeps two buffers queued, so that one is waiting when the other ends.
    while (coreVoice_->GetQueuedBufferCount() < 2 && dataFinished_ == 0) {
        if (FillOne() != 0) {
            return -1;
        }
    }
    return 0;
}

void Voice::OnBufferEnd(int32_t context) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (state_ == kStopped) {
        return;
    }
    // A buffer of streamed PCM pointed into the stream: its bytes may go.
    if (stream_ != nullptr && context > 0) {
        stream_->DiscardBuffered(context);
    }
    FillBuffers();
    // Running out of data is not yet the end. With two buffers left, the first to end leaves one
    // in the queue, and the second empties it and stops the voice.
    if (dataFinished_ != 0 && coreVoice_ != nullptr && coreVoice_->GetQueuedBufferCount() <= 0) {
        state_ = kStopped;
    }
}

::TAVO::Sd::Hca::HCADecoder* Voice::GetDecoder() {
    return hca_ != nullptr ? hca_->GetDecoder() : nullptr;
}

// Returns true once the input is done and false while it should stay on the mixer.
bool Voice::FeedDecoder(int32_t /*flags*/) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (state_ == kStopped) {
        return true;  // stopped or failed: nothing more to mix
    }
    // A ready or paused voice stays connected but decodes nothing.
    if (state_ != kPlaying || hca_ == nullptr) {
        return false;
    }
    // Starts from dataFinished_ so that a request made by Stop reaches the decoder. The flag is
    // only ever raised afterwards, and the state changes when Feed reports the end.
    bool finished = dataFinished_ != 0;
    const bool ended = hca_->Feed(Source(), &finished);
    if (finished) {
        dataFinished_ = 1;
    }
    if (ended) {
        state_ = kStopped;
    }
    return ended;
}

void Voice::OnMarker() {
    // Only musics act on markers, and this engine runs none.
}

void Voice::Dump() const {
    VONA_LOG_INFO("[voice] h:%llx track:%llx bank:%llx state:%d", static_cast<unsigned long long>(handle_.ToU64()),
                  static_cast<unsigned long long>(ownerHandle_.ToU64()),
                  static_cast<unsigned long long>(bankHandle_.ToU64()), state_.load());
}

}  // namespace TAVO::Sd::Driver
