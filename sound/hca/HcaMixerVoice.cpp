/*
 * Runs one shared HCA mixer as a source voice of the core mixer, paced by that voice's own buffer
 * callback. Create builds the buffers, the library mixer and the core voice, then submits one
 * silent buffer; when a buffer ends, OnBufferEnd feeds the listed inputs, mixes one step and
 * submits the next, so each buffer brings about the one after it. AddInput and RemoveInput change
 * the input list under the lock the callback holds. The instance pointer is published only after a
 * complete build, and the silence buffer outlives the object.
 */
#include "sound/hca/HcaMixerVoice.h"

#include "sound/engine/Log.h"
#include "sound/hca/HcaMixer.h"
#include "sound/hca/HcaMixerInput.h"
#include "sound/mixer/BusGraph.h"
#include "sound/mixer/Core.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"

#include <atomic>
#include <cstring>

namespace TAVO::Sd::Driver::Hca {

namespace Lib = ::TAVO::Sd::Hca;

namespace {

constexpr int kCategory = 5;
constexpr int kStepBytesPerChannel = Lib::kHcaLines * static_cast<int>(sizeof(float));

std::atomic<HCAMixerVoice*> gInstance{nullptr};
float* gSilence = nullptr;
// Also the byte size of one full interleaved step, so the two interleaved buffers are allocated
// and submitted with it.
uint32_t gSilenceBytes = 0;

float* allocateFloats(size_t bytes) {
    auto* block = static_cast<float*>(Memory::AllocateAligned(16, bytes, kCategory));
    if (block != nullptr) {
        std::memset(block, 0, bytes);
    }
    return block;
}

// Called only once the voice is gone, since the core voice may have been handed this buffer.
void freeSilence() {
    Memory::FreeAligned(gSilence);
    gSilence = nullptr;
    gSilenceBytes = 0;
}

}  // namespace

int HCAMixerVoice::Create(const HcaMixerSettings& settings) {
    if (gInstance.load() != nullptr) {
        return 0;
    }
    const char* failed = nullptr;
    HCAMixerVoice* voice = nullptr;
    if (settings.outputChannels < 1 || settings.outputChannels > kMaxOutputs) {
        failed = "output channels";
    } else {
        // Must be set before Build, which sizes the interleaved buffers from it: eight channels of
        // 128 floats make 8 x 512 = 4096 bytes.
        gSilenceBytes = static_cast<uint32_t>(settings.outputChannels * kStepBytesPerChannel);
        gSilence = allocateFloats(gSilenceBytes);
        voice = gSilence != nullptr ? CreateObject<HCAMixerVoice>() : nullptr;
        failed = voice == nullptr ? "memory" : voice->Build(settings);
    }
    if (failed != nullptr) {
        // Nothing half-made stays behind: the mixer is simply off.
        VONA_LOG_ERROR("HCA mixer could not be started (%s), switched off", failed);
        DestroyObject(voice);
        freeSilence();
        return -1;
    }
    // Stored last, so that AddInput and RemoveInput never see a half-built voice. The callback
    // works on its own object and not on this pointer, so it may run before this line.
    gInstance.store(voice);
    return 0;
}

// An early return leaves the parts made so far in the members; the destructor releases them, which
// is why Create destroys the voice after a failure.
const char* HCAMixerVoice::Build(const HcaMixerSettings& settings) {
    outputChannels_ = settings.outputChannels;
    if (inputs_.Initialize(settings.slotCount) != 0) {
        return "input list";
    }
    for (int o = 0; o < outputChannels_; ++o) {
        channelBuffers_[o] = allocateFloats(static_cast<size_t>(kStepBytesPerChannel));
        if (channelBuffers_[o] == nullptr) {
            return "memory";
        }
    }
    // Two buffers take turns, so a step is never written into the one submitted by the mixed step
    // before it.
    for (float*& buffer : interleaved_) {
        buffer = allocateFloats(gSilenceBytes);
        if (buffer == nullptr) {
            return "memory";
        }
    }
    current_ = 0;

    const size_t workSize =
        Lib::HCAMixer_GetWorkSize(settings.slotCount, settings.inputChannels, settings.outputChannels);
    workArea_ = workSize > 0 ? Memory::AllocateAligned(16, workSize, kCategory) : nullptr;
    if (workArea_ == nullptr) {
        return "work area";
    }
    if (Lib::HCAMixer_Create(settings.slotCount, settings.inputChannels, settings.outputChannels, workArea_, workSize,
                             &mixer_) != Lib::kHcaOk) {
        // Null tells the destructor that there is no mixer to destroy, only its work area to free.
        mixer_ = nullptr;
        return "mixer";
    }

    const Core::SendEntry send{BusGraph::GetBusVoice(0), 1.0f};
    if (send.voice == nullptr ||
        Core::CreateSourceVoice(&coreVoice_, settings.sampleRate, outputChannels_, Core::ICoreSourceVoice::kFormatFloat,
                                this, &send, 1, nullptr, 0, 0) != 0 ||
        coreVoice_ == nullptr) {
        coreVoice_ = nullptr;
        return "core voice";
    }
    float matrix[Core::kMixChannels * kMaxOutputs] = {};
    for (int o = 0; o < Core::kMixChannels && o < outputChannels_; ++o) {
        // Channel o goes to mix channel o at full level and nowhere else. A row has
        // outputChannels_ entries, so with six outputs channel 2 sits at 2 x 6 + 2 = 14. Channels
        // from kMixChannels on have no entry.
        matrix[o * outputChannels_ + o] = 1.0f;
    }
    if (coreVoice_->SetOutputMatrix(matrix) != 0 || coreVoice_->CommitChanges() != 0) {
        return "output matrix";
    }
    // Primes the chain: with nothing queued, no buffer would end and OnBufferEnd would not be
    // called.
    if (coreVoice_->SubmitSourceBuffer(gSilence, gSilenceBytes, 0, 0) < 0 || coreVoice_->Start() != 0) {
        return "start";
    }
    return nullptr;
}

// The core voice goes first because its callback uses everything released below; the work area
// goes after the mixer that lives in it.
HCAMixerVoice::~HCAMixerVoice() {
    if (coreVoice_ != nullptr) {
        // After Release no callback reaches this object.
        coreVoice_->Release();
        coreVoice_ = nullptr;
    }
    if (mixer_ != nullptr) {
        Lib::HCAMixer_Destroy(mixer_);
        mixer_ = nullptr;
    }
    Memory::FreeAligned(workArea_);
    workArea_ = nullptr;
    for (float*& buffer : channelBuffers_) {
        Memory::FreeAligned(buffer);
        buffer = nullptr;
    }
    for (float*& buffer : interleaved_) {
        Memory::FreeAligned(buffer);
        buffer = nullptr;
    }
    inputs_.Free();
}

// Clearing the pointer first makes later AddInput and RemoveInput calls find no instance. A call
// that has already loaded the pointer still uses the object, so the caller must make sure none is
// under way.
void HCAMixerVoice::Destroy() {
    HCAMixerVoice* voice = gInstance.exchange(nullptr);
    DestroyObject(voice);
    freeSilence();
}

HCAMixerVoice* HCAMixerVoice::GetInstance() {
    return gInstance.load();
}

bool HCAMixerVoice::IsRunning() {
    if (gInstance.load() == nullptr) {
        return false;
    }
    const WASAPI::AudioRenderer* renderer = WASAPI::GetRenderer(1);
    return renderer != nullptr && renderer->GetState() == WASAPI::AudioRenderer::kRunning;
}

int HCAMixerVoice::AddInput(Lib::HCAMixerSlot** slot, IHCAMixerVoiceInputVoice* input) {
    HCAMixerVoice* self = gInstance.load();
    if (self == nullptr || slot == nullptr || input == nullptr) {
        return -1;
    }
    // Held over both slot creation and listing, so a mixing step never meets a slot whose input is
    // not yet listed. GetDecoder runs under it too.
    std::lock_guard<std::recursive_mutex> guard(self->lock_);
    Lib::HCAMixerSlot* taken = nullptr;
    const int created = Lib::HCAMixer_CreateVoice(self->mixer_, input->GetDecoder(), &taken);
    if (created == Lib::kHcaNoFreeSlot) {
        // Every slot taken: the input is not listed, and the caller is told
        // so, since an input left off the list is never fed and never ends.
        return -1;
    }
    // An input without a decoder is refused a slot but listed all the
    // same: it is fed like any other and leaves the list when it reports
    // its end.
    if (self->inputs_.Add(INPUTVOICELISTITEM{taken, input}) < 0) {
        // Gives the slot back, as it would otherwise stay taken by an input that nobody feeds. The
        // caller's slot pointer is written only on success.
        Lib::HCAMixer_DestroyVoice(taken);
        return -1;
    }
    *slot = taken;
    return 0;
}

// Waits for a mixing step under way to finish before touching the list. Only the first matching
// entry goes, so an input added twice needs two calls.
void HCAMixerVoice::RemoveInput(IHCAMixerVoiceInputVoice* input) {
    HCAMixerVoice* self = gInstance.load();
    if (self == nullptr || input == nullptr) {
        return;
    }
    std::lock_guard<std::recursive_mutex> guard(self->lock_);
    for (int i = self->inputs_.Head(); i >= 0; i = self->inputs_.Next(i)) {
        const INPUTVOICELISTITEM item = self->inputs_.Get(i);
        if (item.input == input) {
            Lib::HCAMixer_DestroyVoice(item.slot);
            self->inputs_.Remove(i);
            return;
        }
    }
}

// Inputs without a decoder count as well, so the result can exceed the number of slots in use.
int HCAMixerVoice::GetInputCount() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return inputs_.GetUsedCount();
}

// Both ways out submit exactly one buffer; a step that submitted none would break the chain.
void HCAMixerVoice::OnBufferEnd(int32_t /*context*/) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    for (int i = inputs_.Head(); i >= 0;) {
        // Read before the entry can be removed, since i may no longer lead anywhere afterwards.
        const int next = inputs_.Next(i);
        const INPUTVOICELISTITEM item = inputs_.Get(i);
        if (item.input->FeedDecoder(0)) {
            Lib::HCAMixer_DestroyVoice(item.slot);
            inputs_.Remove(i);
        }
        i = next;
    }
    int samples = 0;
    Lib::HCAMixer_Mix(mixer_, channelBuffers_, outputChannels_, Lib::kHcaLines, &samples);
    if (samples != Lib::kHcaLines) {
        // current_ stays as it is, because neither interleaved buffer was used.
        coreVoice_->SubmitSourceBuffer(gSilence, gSilenceBytes, 0, 0);
        return;
    }
    float* out = interleaved_[current_];
    const auto channels = static_cast<size_t>(outputChannels_);
    for (size_t o = 0; o < channels; ++o) {
        const float* lane = channelBuffers_[o];
        for (size_t i = 0; i < static_cast<size_t>(Lib::kHcaLines); ++i) {
            // One lane per channel becomes frames: in stereo, sample 5 of channel 1 lands at 5 x 2
            // + 1 = 11.
            out[i * channels + o] = lane[i];
        }
    }
    coreVoice_->SubmitSourceBuffer(out, gSilenceBytes, 0, 0);
    current_ ^= 1;
}

}  // namespace TAVO::Sd::Driver::Hca
