/*
 * Mixes all voices once per output period and passes the result to the audio devices. Voices live
 * in pooled blocks; a pass renders sources, then submixes, then one master per output, whose block
 * is converted to the device format, submitted and measured. Initialize builds pools, lists and
 * meter before it starts the renderers, and Finalize shuts the renderers down before it frees what
 * they use. The shared state sits in one CoreState, with separate locks for the source list, the
 * submix list, the outputs and the peaks, and a core lock that lets callers hold back the commit
 * of source changes.
 */
#include "sound/mixer/Core.h"

#include "sound/engine/ActionQueue.h"
#include "sound/engine/Log.h"
#include "sound/engine/ReturnCode.h"
#include "sound/engine/support/BlockPool.h"
#include "sound/mixer/BlockMath.h"
#include "sound/mixer/CoreMasterVoice.h"
#include "sound/mixer/CoreSourceVoice.h"
#include "sound/mixer/CoreSubmixVoice.h"
#include "sound/mixer/LoudnessMeter.h"
#include "sound/mixer/OutputConverter.h"
#include "sound/mixer/VoiceList.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"

#include <atomic>
#include <cstring>
#include <new>

namespace TAVO::Sd::Driver {
namespace Core {
namespace {

using Guard = platform::thread::ScopedCriticalSection;
using platform::thread::CriticalSection;

// The buffers of an output are filled in turn (0, 1, 2, 3, 0), so a submitted one is not written
// again until the three others have been used.
constexpr int kDeviceBufferCount = 4;
// One pool serves the three voice classes, so its block size must fit the largest of them.
constexpr size_t kVoiceObjectSize = sizeof(CoreSourceVoice);
static_assert(kVoiceObjectSize >= sizeof(CoreSubmixVoice) && kVoiceObjectSize >= sizeof(CoreMasterVoice),
              "the voice object pool holds every kind of core voice");

// One output with its master voice, its converter and its ring of device buffers. Once the
// renderers run, the records are used under masterLock().
struct OutputRecord {
    int key = 0;
    CoreMasterVoice* master = nullptr;
    OutputConverter converter;
    float* buffers[kDeviceBufferCount] = {};
    // Size of each buffer, a whole number of device frames. 0 means there are no buffers, and
    // RenderCallback then submits nothing for this output.
    int bufferBytes = 0;
    int nextBuffer = 0;
    int deviceChannels = 0;
    int deviceRate = 0;
    // The layout the last "Device Changed" line gave.
    int loggedChannels = 0;
    int loggedRate = 0;
};

struct CoreState {
    // Set at the very end of Initialize; source and submix voices are refused until then.
    std::atomic<bool> initialized{false};
    std::atomic<int> sampleRate{kDefaultSampleRate};
    int channelCount = kMixChannels;
    std::atomic<int> framesPerPass{kDefaultFramesPerPass};
    OutputRecord outputs[kMaxOutputs];
    int outputCount = 0;
    // Slot 0 holds the peaks of the latest block, slots 1 and 2 the highest peaks since their own
    // last reset.
    float peaks[3][kMixChannels] = {};
    // A request left by GetChannelPeaks and carried out by the next RenderCallback that has a
    // block to measure.
    uint8_t peakReset[3] = {};
    BlockPool renderBuffers;
    BlockPool voiceObjects;
    VoiceList<CoreSourceVoice> sources;
    VoiceList<CoreSubmixVoice> submixes;
    LoudnessMeter* meter = nullptr;
};

CoreState& coreState() {
    static CoreState s;
    return s;
}

// The locks live for the whole process: the output thread may still be
// leaving a pass while the core is torn down.
CriticalSection& coreLock() {
    static CriticalSection lock;
    return lock;
}
CriticalSection& sourceListLock() {
    static CriticalSection lock;
    return lock;
}
CriticalSection& submixListLock() {
    static CriticalSection lock;
    return lock;
}
CriticalSection& masterLock() {
    static CriticalSection lock;
    return lock;
}
CriticalSection& peakLock() {
    static CriticalSection lock;
    return lock;
}

// Searches just the first outputCount records, so key 2 is unknown with a single output, and no
// key is found after Finalize. The caller holds masterLock().
OutputRecord* findRecord(int key) {
    CoreState& s = coreState();
    for (int i = 0; i < s.outputCount; ++i) {
        if (s.outputs[i].key == key) {
            return &s.outputs[i];
        }
    }
    return nullptr;
}

void freeDeviceBuffers(OutputRecord& record) {
    for (float*& buffer : record.buffers) {
        Memory::FreeAligned(buffer);
        buffer = nullptr;
    }
    record.bufferBytes = 0;
    record.nextBuffer = 0;
}

// Sizes and allocates the record's device buffers for its device's current
// format; a device without a format gets none.
void sizeDeviceBuffers(OutputRecord& record) {
    // The caller holds masterLock(), which keeps a pass from converting into a buffer that is
    // being replaced.
    CoreState& s = coreState();
    const int channels = WASAPI::GetChannelCount(record.key);
    const int rate = WASAPI::GetSampleRate(record.key);
    const int bytes = ComputeDeviceBufferBytes(s.framesPerPass.load(), s.sampleRate.load(), rate, channels);
    // The new set is completed before the old one is released, so a failed allocation has only new
    // buffers to undo.
    float* fresh[kDeviceBufferCount] = {};
    if (bytes > 0) {
        for (float*& buffer : fresh) {
            buffer = static_cast<float*>(Memory::AllocateAligned(16, static_cast<size_t>(bytes), 1));
            if (buffer == nullptr) {
                for (float* made : fresh) {
                    Memory::FreeAligned(made);
                }
                VONA_LOG_ERROR("device buffer allocation failed");
                return;  // the record keeps what it had
            }
            std::memset(buffer, 0, static_cast<size_t>(bytes));
        }
    }
    freeDeviceBuffers(record);
    for (int i = 0; i < kDeviceBufferCount; ++i) {
        record.buffers[i] = fresh[i];
    }
    record.bufferBytes = bytes > 0 ? bytes : 0;
    record.deviceChannels = channels;
    record.deviceRate = rate;
}

// Ends a voice built by placement new and gives both its blocks back to the pools. The voice must
// already be out of its list or record, or never have been put there. Null is accepted because
// Finalize passes the master of outputs that have none.
template <class V>
void destroyVoice(V* voice) {
    if (voice == nullptr) {
        return;
    }
    CoreState& s = coreState();
    // Fetched first, since the voice can't be asked once its destructor has run.
    float* buffer = voice->GetRenderBuffer();
    voice->~V();
    s.voiceObjects.Free(voice);
    s.renderBuffers.Free(buffer);
}

// A voice object and a render buffer from the pools, or false (nothing taken).
bool takeBlocks(void** object, float** buffer) {
    CoreState& s = coreState();
    *object = s.voiceObjects.Allocate();
    *buffer = static_cast<float*>(s.renderBuffers.Allocate());
    // Either pool may be the one that ran out, so a block taken from the other must go back.
    if (*object == nullptr || *buffer == nullptr) {
        if (*object != nullptr) {
            s.voiceObjects.Free(*object);
        }
        if (*buffer != nullptr) {
            s.renderBuffers.Free(*buffer);
        }
        return false;
    }
    return true;
}

// Runs one pass on the output callback. Inputs are cleared before anything renders, and the stages
// run from sources to masters so that each stage finds the output of the one before it.
void renderPass() {
    CoreState& s = coreState();
    const int frames = s.framesPerPass.load();
    const int rate = s.sampleRate.load();
    {
        Guard guard(masterLock());
        for (int i = 0; i < s.outputCount; ++i) {
            if (s.outputs[i].master != nullptr) {
                s.outputs[i].master->ClearInputs();
            }
        }
    }
    {
        Guard guard(submixListLock());
        for (int i = s.submixes.Head(); i >= 0; i = s.submixes.Next(i)) {
            s.submixes.Get(i)->ClearInputs();
        }
    }
    // The pass never waits for a caller holding Lock(): it skips the commit, still renders, and
    // leaves the changes to a later pass. Changes made under one Lock() are therefore not
    // committed half done.
    if (coreLock().try_lock()) {
        int i;
        {
            // The lock covers just the read of the head; a voice pushed to the front afterwards is
            // first met by a later walk.
            Guard guard(sourceListLock());
            i = s.sources.Head();
        }
        for (; i >= 0; i = s.sources.Next(i)) {
            s.sources.Get(i)->CommitChanges();
        }
        coreLock().unlock();
    }
    int i;
    {
        Guard guard(sourceListLock());
        i = s.sources.Head();
    }
    while (i >= 0) {
        // Read before the node can be removed, as a removed node no longer leads to its successor.
        const int next = s.sources.Next(i);
        CoreSourceVoice* voice = s.sources.Get(i);
        // Released voices are destroyed here, between renders, so that no pass is using one while
        // it goes away. Only the unlinking needs the list lock; the destructor runs outside it.
        if (voice->GetState() == CoreSourceVoice::kReleased) {
            {
                Guard guard(sourceListLock());
                s.sources.Remove(i);
            }
            destroyVoice(voice);
        } else {
            voice->Render(frames, rate);
        }
        i = next;
    }
    {
        // The walk starts at the front, where CreateSubmixVoice puts new voices, so a newer submix
        // renders before an older one.
        Guard guard(submixListLock());
        for (int j = s.submixes.Head(); j >= 0; j = s.submixes.Next(j)) {
            s.submixes.Get(j)->Render();
        }
    }
    Guard guard(masterLock());
    for (int j = 0; j < s.outputCount; ++j) {
        if (s.outputs[j].master != nullptr) {
            s.outputs[j].master->Render();
        }
    }
}

}  // namespace

// Bytes for one pass at the device's rate plus a tenth of headroom, cut to whole frames; 0 if an
// argument is not positive. With 256 frames, 48000 to 44100 Hz and 2 channels: 256 * 44100 * 1.1 /
// 48000 = 258.72 frames, 2069.76 bytes, cut to 2069 and then to 258 frames of 8 bytes, 2064.
int ComputeDeviceBufferBytes(int framesPerPass, int mixRate, int deviceRate, int deviceChannels) {
    if (framesPerPass <= 0 || mixRate <= 0 || deviceRate <= 0 || deviceChannels <= 0) {
        return 0;
    }
    const double bytes =
        static_cast<double>(framesPerPass) * deviceRate * 1.1 / mixRate * deviceChannels * 4.0;
    // Tested while still a double, because converting a value beyond the range of int is
    // undefined.
    if (!(bytes < 256.0 * 1024 * 1024)) {
        return 0;  // no device format asks for that
    }
    const int frameBytes = deviceChannels * 4;
    const auto whole = static_cast<int>(bytes);
    return whole / frameBytes * frameBytes;
}

// Returns -1 if already initialized or if a setting is refused, with the state untouched in both
// cases. Later failures go through Finalize, which releases whatever was built.
int Initialize(const CoreSettings& settings) {
    CoreState& s = coreState();
    if (s.initialized.load()) {
        return -1;
    }
    // Only exactly kMixChannels gets through: a larger count is refused silently, a smaller one
    // with a log line.
    if (settings.channelCount > kMixChannels) {
        return -1;
    }
    if (settings.channelCount != kMixChannels) {
        VONA_LOG_ERROR("enable SIMD, need rendering channel %d", kMixChannels);
        return -1;
    }
    if (settings.sampleRate <= 0 || settings.framesPerPass <= 0 || settings.sourceVoiceCount < 0 ||
        settings.submixVoiceCount < 0) {
        return -1;
    }
    s.sampleRate.store(settings.sampleRate);
    s.channelCount = kMixChannels;
    s.framesPerPass.store(settings.framesPerPass);
    std::memset(s.peaks, 0, sizeof s.peaks);
    std::memset(s.peakReset, 0, sizeof s.peakReset);

    {
        Guard guard(masterLock());
        // Keys count from 1 and every record gets one, but only the first outputCount records can
        // be found or rendered.
        s.outputCount = settings.secondOutput != 0 ? 2 : 1;
        for (int i = 0; i < kMaxOutputs; ++i) {
            s.outputs[i].key = i + 1;
            s.outputs[i].master = nullptr;
            s.outputs[i].converter.Reset();
        }
    }
    // One source voice more than the budget: the HCA mixer's own voice.
    const int sources = settings.sourceVoiceCount + 1;
    // Each voice takes one block from each pool, so both need room for all three kinds: a budget
    // of 64 sources, 8 submixes and 2 outputs gives 65 + 8 + 2 = 75.
    const int blocks = sources + settings.submixVoiceCount + s.outputCount;
    const int blockBytes = settings.framesPerPass * kMixChannels * static_cast<int>(sizeof(float));
    bool ready = s.renderBuffers.Initialize(blockBytes, blocks, 1, 16) == 0 &&
                 s.voiceObjects.Initialize(static_cast<int>(kVoiceObjectSize), blocks, 1, 16) == 0;
    {
        Guard sourceGuard(sourceListLock());
        // Once a step has failed, the short circuit skips the remaining ones.
        ready = ready && s.sources.Initialize(sources) == 0;
    }
    {
        Guard submixGuard(submixListLock());
        // No submixes is a valid setting; the list is then left unallocated.
        ready = ready && (settings.submixVoiceCount == 0 || s.submixes.Initialize(settings.submixVoiceCount) == 0);
    }
    s.meter = ready ? CreateObject<LoudnessMeter>() : nullptr;
    if (s.meter == nullptr) {
        Finalize();
        return -1;
    }

    // The renderers come after the pools, lists and meter because RenderCallback, which uses them,
    // may run before Initialize returns.
    WASAPI::OutputSettings output;
    output.sampleRate = settings.sampleRate;
    output.channelCount = kMixChannels;
    output.renderCallback = &RenderCallback;
    output.deviceChangedCallback = &DeviceChangedCallback;
    output.framesPerPeriod = settings.framesPerPass;
    output.threadPriority = settings.threadPriority;
    output.threadAffinity = settings.threadAffinity;
    output.secondOutput = settings.secondOutput;
    if (WASAPI::InitializeRenderers(output) != 0) {
        // Not even the software device could start: without it no period
        // would ever be mixed and no sound would ever end.
        VONA_LOG_ERROR("audio output could not be started");
        Finalize();
        return -1;
    }
    {
        Guard guard(masterLock());
        // The device formats come from the renderers, so the buffers can't be sized before those
        // have started.
        for (int i = 0; i < s.outputCount; ++i) {
            sizeDeviceBuffers(s.outputs[i]);
        }
    }
    s.initialized.store(true);
    return 0;
}

// Also the failure path of Initialize, so it has to cope with a half-built core. Voices are
// destroyed whatever their state, and pointers to them that callers still hold become invalid.
void Finalize() {
    CoreState& s = coreState();
    WASAPI::FinalizeRenderers();
    {
        Guard guard(sourceListLock());
        for (int i = s.sources.Head(); i >= 0;) {
            const int next = s.sources.Next(i);
            CoreSourceVoice* voice = s.sources.Get(i);
            s.sources.Remove(i);
            destroyVoice(voice);
            i = next;
        }
        s.sources.Free();
    }
    {
        Guard guard(submixListLock());
        for (int i = s.submixes.Head(); i >= 0;) {
            const int next = s.submixes.Next(i);
            CoreSubmixVoice* voice = s.submixes.Get(i);
            s.submixes.Remove(i);
            destroyVoice(voice);
            i = next;
        }
        s.submixes.Free();
    }
    {
        Guard guard(masterLock());
        for (OutputRecord& record : s.outputs) {
            destroyVoice(record.master);
            record.master = nullptr;
            freeDeviceBuffers(record);
            record.converter.Reset();
        }
        // Makes findRecord fail, so no master voice can be created until the next Initialize.
        s.outputCount = 0;
    }
    // The pools go after the voices, since destroyVoice returns blocks to them.
    s.renderBuffers.Finalize();
    s.voiceObjects.Finalize();
    DestroyObject(s.meter);
    s.meter = nullptr;
    s.initialized.store(false);
}

bool IsInitialized() {
    return coreState().initialized.load();
}

// Gives an output its single master voice; -1 for an unknown key or an output that already has
// one. The lock is held throughout, so a pass sees either no master or a finished one. The record
// keeps the voice until Finalize.
int CreateMasterVoice(ICoreSubmixVoice** out, ICoreEffect* const* effects, int effectCount, float volume,
                      int outputKey) {
    if (out != nullptr) {
        *out = nullptr;
    }
    Guard guard(masterLock());
    OutputRecord* record = findRecord(outputKey);
    if (record == nullptr || record->master != nullptr || out == nullptr) {
        return -1;
    }
    void* object;
    float* buffer;
    if (!takeBlocks(&object, &buffer)) {
        return -1;
    }
    auto* voice = ::new (object) CoreMasterVoice();
    if (voice->Initialize(buffer, coreState().framesPerPass.load(), effects, effectCount, volume) != 0) {
        destroyVoice(voice);
        return -1;
    }
    record->master = voice;
    *out = voice;
    return 0;
}

// The voice is set up completely before it enters the list, as the next pass may render it at
// once. From then on it is renderPass that destroys it, after it reaches kReleased, or Finalize.
int CreateSourceVoice(ICoreSourceVoice** out, int sampleRate, int channelCount, int format,
                      ICoreSourceVoiceCallback* callback, const SendEntry* outputs, int outputCount,
                      ICoreEffect* const* effects, int effectCount, int /*flags*/) {
    if (out == nullptr) {
        return -1;
    }
    *out = nullptr;
    if (!IsInitialized()) {
        return -1;
    }
    void* object;
    float* buffer;
    if (!takeBlocks(&object, &buffer)) {
        return -1;
    }
    auto* voice = ::new (object) CoreSourceVoice();
    if (voice->Initialize(sampleRate, channelCount, format, buffer, callback, outputs, outputCount, effects,
                          effectCount) != 0) {
        destroyVoice(voice);
        return -1;
    }
    int node;
    {
        Guard guard(sourceListLock());
        node = coreState().sources.PushFront(voice);
    }
    if (node < 0) {
        destroyVoice(voice);  // the list is full
        return -1;
    }
    *out = voice;
    return 0;
}

// Holds the list lock from the capacity check to the insertion, so the count can't change in
// between and a pass waits until the voice is ready.
int CreateSubmixVoice(ICoreSubmixVoice** out, const SendEntry* outputs, int outputCount, ICoreEffect* const* effects,
                      int effectCount) {
    if (out == nullptr) {
        return -1;
    }
    *out = nullptr;
    Guard guard(submixListLock());
    // Checked before taking blocks: the pools are shared, and a submix over its budget would use
    // up a block counted for another voice.
    if (!IsInitialized() || coreState().submixes.GetCount() >= coreState().submixes.GetCapacity()) {
        return -1;
    }
    void* object;
    float* buffer;
    if (!takeBlocks(&object, &buffer)) {
        return -1;
    }
    auto* voice = ::new (object) CoreSubmixVoice();
    // The voice is listed only if its setup succeeded, so after either failure it is in no list
    // and can be destroyed directly.
    if (voice->Initialize(buffer, coreState().framesPerPass.load(), outputs, outputCount, effects, effectCount) != 0 ||
        coreState().submixes.PushFront(voice) < 0) {
        destroyVoice(voice);
        return -1;
    }
    *out = voice;
    return 0;
}

// Null for an unknown key and for an output without a master.
ICoreSubmixVoice* GetMasterVoice(int outputKey) {
    Guard guard(masterLock());
    OutputRecord* record = findRecord(outputKey);
    return record != nullptr ? record->master : nullptr;
}

// While this is held, passes go on rendering but don't commit source changes. Each call needs a
// matching Unlock.
void Lock() {
    coreLock().lock();
}

void Unlock() {
    coreLock().unlock();
}

int StartOutput() {
    return WASAPI::PostCommand(WASAPI::AudioRenderer::kCommandStart);
}

int SuspendOutput() {
    return WASAPI::PostCommand(WASAPI::AudioRenderer::kCommandSuspend);
}

int ResumeOutput() {
    return WASAPI::PostCommand(WASAPI::AudioRenderer::kCommandResume);
}

// On entry *count is the room in destination, on return the core's channel count, even if fewer
// values were copied. A null destination just asks for that count.
int GetChannelPeaks(int slot, float* destination, int* count, bool reset) {
    if (slot < 0 || slot > 2 || count == nullptr) {
        return -1;
    }
    CoreState& s = coreState();
    Guard guard(peakLock());
    if (destination != nullptr) {
        const int n = *count < s.channelCount ? *count : s.channelCount;
        for (int l = 0; l < n; ++l) {
            destination[l] = s.peaks[slot][l];
        }
        // The held values stay until the next measured block replaces them. Slot 0 needs no reset,
        // being overwritten by each such block.
        if (slot > 0 && reset) {
            s.peakReset[slot] = 1;
        }
    }
    *count = s.channelCount;
    return 0;
}

// Writes two floats: the measured seconds, then the integrated loudness. Without a meter they are
// 0 and kSilence, and the result is still -1.
int GetLoudness(float* out) {
    if (out == nullptr) {
        return -1;
    }
    CoreState& s = coreState();
    if (s.meter == nullptr) {
        out[0] = 0.0f;
        out[1] = static_cast<float>(LoudnessMeter::kSilence);
        return -1;
    }
    out[0] = s.meter->GetMeasuredSeconds();
    out[1] = static_cast<float>(s.meter->GetIntegratedLoudness());
    return 0;
}

int StartLoudnessMeasure() {
    CoreState& s = coreState();
    if (s.channelCount != kMixChannels || s.sampleRate.load() != 48000) {
        VONA_LOG_ERROR("loudness measure only support 8ch 48kHz");
        return -1;
    }
    if (s.meter == nullptr) {
        return -1;
    }
    s.meter->Start();
    return 0;
}

int StopLoudnessMeasure() {
    CoreState& s = coreState();
    if (s.meter != nullptr) {
        s.meter->Stop();
    }
    return 0;
}

int GetSampleRate() {
    return coreState().sampleRate.load();
}

int GetChannelCount() {
    return coreState().channelCount;
}

int GetFramesPerPass() {
    return coreState().framesPerPass.load();
}

// The same size Initialize gives each block of the render buffer pool.
int GetBlockBytes() {
    return GetFramesPerPass() * kMixChannels * static_cast<int>(sizeof(float));
}

// Called by the renderers for each period: mixes one pass, converts each master's block for its
// device, submits the buffers together, then updates the peaks and the loudness.
void RenderCallback(uintptr_t argument) {
    CoreState& s = coreState();
    const int frames = s.framesPerPass.load();
    renderPass();

    WASAPI::BufferEntry entries[kMaxOutputs];
    int entryCount = 0;
    const float* firstBlock = nullptr;
    {
        Guard guard(masterLock());
        for (int i = 0; i < s.outputCount; ++i) {
            OutputRecord& record = s.outputs[i];
            if (record.master == nullptr) {
                continue;
            }
            const float* block = record.master->GetRenderBuffer();
            // Peaks and loudness follow output 1 alone. Its block is noted before the buffer
            // check, so they keep running while that device has no buffers.
            if (firstBlock == nullptr && record.key == 1) {
                firstBlock = block;
            }
            float* destination = record.buffers[record.nextBuffer];
            if (destination == nullptr || record.bufferBytes <= 0) {
                continue;
            }
            // Not zero here, since a record has buffers only if its channel count was positive.
            const int frameBytes = record.deviceChannels * 4;
            const int written =
                record.converter.Convert(block, frames, s.sampleRate.load(), destination,
                                         record.bufferBytes / frameBytes, record.deviceRate, record.deviceChannels);
            // The converter returns the frames it wrote, and only those are submitted: 235 stereo
            // frames make 1880 bytes of a 2064-byte buffer.
            entries[entryCount].buffer = destination;
            entries[entryCount].bytes = static_cast<uint32_t>(written * frameBytes);
            entries[entryCount].rendererNumber = record.key;
            entries[entryCount].argument = argument;
            ++entryCount;
            record.nextBuffer = (record.nextBuffer + 1) % kDeviceBufferCount;
        }
    }
    // Submitted outside the lock and ahead of the measuring, which reads the mix block and not the
    // device buffers.
    WASAPI::SubmitBuffers(entries, entryCount);
    if (firstBlock == nullptr) {
        return;
    }
    float peaks[kMixChannels];
    // Worked out into a local array first, so the peak lock is held only for the copying and
    // comparing.
    BlockPeaks(firstBlock, frames, peaks);
    {
        Guard guard(peakLock());
        for (int l = 0; l < kMixChannels; ++l) {
            s.peaks[0][l] = peaks[l];
        }
        for (int slot = 1; slot <= 2; ++slot) {
            for (int l = 0; l < kMixChannels; ++l) {
                // A pending reset takes the new peak even if it is lower: with 0.5 held and 0.3
                // measured, the slot stays at 0.5, or drops to 0.3 after a reset.
                s.peaks[slot][l] =
                    s.peakReset[slot] != 0 || peaks[l] > s.peaks[slot][l] ? peaks[l] : s.peaks[slot][l];
            }
            s.peakReset[slot] = 0;
        }
    }
    if (s.meter != nullptr) {
        s.meter->Process(firstBlock, frames);
    }
}

// Refits the buffers of one output to its device's new format; a key without a record is ignored.
void DeviceChangedCallback(int outputKey) {
    Guard guard(masterLock());
    OutputRecord* record = findRecord(outputKey);
    if (record == nullptr) {
        return;
    }
    sizeDeviceBuffers(*record);
    // The renderer resets its stand-in device at each retry of a missing
    // sound card: only a change of layout is worth a line.
    if (record->loggedChannels != record->deviceChannels || record->loggedRate != record->deviceRate) {
        record->loggedChannels = record->deviceChannels;
        record->loggedRate = record->deviceRate;
        // The log counts outputs from 0, so key 1 appears as 0.
        VONA_LOG_INFO("Device Changed! [%d][Channel:%d][SamplingRate:%d]", outputKey - 1, record->deviceChannels,
                      record->deviceRate);
    }
}

}  // namespace Core

// Queues the change as action type 47, with bus and slot as the target and the value and fade time
// as float words; -1 if the queue yields no action.
int SetBusEffectParameter(BusEffectAddress address, uint32_t parameterId, float value, float fadeSeconds) {
    const int result = SubmitAction(47, [&](ACTION& action) {
        action.target[0] = IntWord(address.bus);
        action.target[1] = IntWord(address.slot);
        action.args[0] = parameterId;
        action.args[1] = FloatWord(value);
        action.args[2] = FloatWord(fadeSeconds);
    });
    return result == kResultNoAction ? -1 : result;
}

}  // namespace TAVO::Sd::Driver
