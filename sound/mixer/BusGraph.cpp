/*
 * Builds the mixer's buses from the configuration and then moves their gains and effects while the
 * engine runs. Initialize makes the Bus objects, starts the core, turns the accepted records into
 * effects, a core voice and sends, and starts the output last. After that, SetEffectPreset and
 * SetBusEffectParameter change values and flags without rebuilding voices, and Update carries
 * running fades to the core. The static lookups go through the single instance that CreateInstance
 * makes. Finalize takes down the HCA mixer, then the core, then the buses.
 */
#include "sound/mixer/BusGraph.h"

#include "sound/engine/EngineConfig.h"
#include "sound/engine/Log.h"
#include "sound/mixer/effects/Compressor.h"
#include "sound/mixer/effects/reverb/BuildReverb.h"
#include "sound/mixer/effects/reverb/Diffusion.h"
#include "sound/mixer/effects/EmptyEffect.h"
#include "sound/mixer/effects/reverb/FaithReverb.h"
#include "sound/mixer/effects/filters/Filter.h"
#include "sound/mixer/effects/Flanger.h"
#include "sound/mixer/effects/FourierAnalysis.h"
#include "sound/mixer/effects/GranularPitchShift.h"
#include "sound/mixer/effects/HeliumVoiceChanger.h"
#include "sound/mixer/effects/filters/HilbertFilter.h"
#include "sound/mixer/effects/MultichannelFader.h"
#include "sound/mixer/effects/SideChainInput.h"
#include "sound/mixer/effects/filters/SimpleFilter.h"
#include "sound/mixer/effects/reverb/SurroundEarlyReflection.h"
#include "sound/mixer/effects/WahWah.h"
#include "sound/mixer/effects/reverb/SurroundReverb.h"
#include "sound/mixer/effects/reverb/VelvetNoiseReverb.h"
#include "sound/hca/HcaMixer.h"
#include "sound/hca/HcaMixerVoice.h"
#include "sound/mixer/Core.h"
#include "sound/mixer/CoreVoiceInterfaces.h"

namespace TAVO::Sd::Driver {

namespace {

BusGraph* gInstance = nullptr;
// Type ids 0 to 17 count as known, so CreateBusEffect returns null for -1 or 18.
constexpr int kEffectTypeCount = 18;

}  // namespace

int BusGraph::CreateInstance() {
    if (gInstance != nullptr) {
        return 0;
    }
    gInstance = CreateObject<BusGraph>();
    return gInstance != nullptr ? 0 : -1;
}

void BusGraph::DestroyInstance() {
    // Destruction runs Finalize through the destructor, and the instance pointer is cleared only
    // after that.
    DestroyObject(gInstance);
    gInstance = nullptr;
}

BusGraph* BusGraph::GetInstance() {
    return gInstance;
}

BusGraph::~BusGraph() {
    // Finalize checks its own flags, so an earlier explicit call leaves no teardown to be repeated
    // here.
    Finalize();
}

Effect* BusGraph::CreateBusEffect(int type) {
    switch (type) {
    case Effect::kTypeSurroundReverb:
        return CreateObject<SurroundReverb>();
    case Effect::kTypeFilter:
        return CreateObject<Filter>();
    case Effect::kTypeSimpleFilter:
        return CreateObject<SimpleFilter>();
    case Effect::kTypeFlanger:
        return CreateObject<Flanger>();
    case Effect::kTypeMultichannelFader:
        return CreateObject<MultichannelFader>();
    case Effect::kTypeWahWah:
        return CreateObject<WahWah>();
    case Effect::kTypeCompressor:
        // The compressor needs the sample rate at construction. Initialize therefore starts the
        // core before it builds any effects.
        return CreateObject<Compressor>(static_cast<float>(Core::GetSampleRate()));
    case Effect::kTypeSideChainInput:
        return CreateObject<SideChainInput>();
    case Effect::kTypeHilbertFilter:
        return CreateObject<HilbertFilter>();
    case Effect::kTypeGranularPitchShift:
        return CreateObject<GranularPitchShift>();
    case Effect::kTypeFourierAnalysis:
        return CreateObject<FourierAnalysis>();
    case Effect::kTypeSurroundEarlyReflection:
        return CreateObject<SurroundEarlyReflection>();
    case Effect::kTypeHeliumVoiceChanger:
        return CreateObject<HeliumVoiceChanger>();
    case Effect::kTypeBuildReverb:
        return CreateObject<BuildReverb>();
    case Effect::kTypeFaithReverb:
        return CreateObject<FaithReverb>();
    case Effect::kTypeDiffusion:
        return CreateObject<Diffusion>();
    case Effect::kTypeVelvetNoiseReverb:
        return CreateObject<VelvetNoiseReverb>();
    default:
        // Known types whose processing this engine lacks hold their slot
        // with an effect that passes the signal through.
        return type >= 0 && type < kEffectTypeCount ? CreateObject<EmptyEffect>() : nullptr;
    }
}

int BusGraph::Initialize(const MixerSettings& settings) {
    const ConfigFile::File config = GetConfigFile();
    const ConfigFile::BusChunk chunk = config.GetBusChunk();
    if (chunk.IsNull()) {
        VONA_LOG_ERROR("bus chunk not found");
        return -1;
    }
    const int recordCount = config.GetBusRecordCount();
    busCount_ = config.GetEngineBusCount();
    // Storing zero for a negative count as well makes the index checks against busCount_ reject
    // every bus.
    if (busCount_ <= 0) {
        busCount_ = 0;
        return -1;
    }
    // The zeroed pointers let DeleteBuses skip entries that were not reached when a Bus allocation
    // fails partway.
    buses_ = static_cast<Bus**>(Memory::AllocateZeroed(static_cast<size_t>(busCount_), sizeof(Bus*), 0));
    if (buses_ == nullptr) {
        busCount_ = 0;
        return -1;
    }
    for (int i = 0; i < busCount_; ++i) {
        buses_[i] = CreateObject<Bus>();
        if (buses_[i] == nullptr) {
            DeleteBuses();
            return -1;
        }
    }

    Core::CoreSettings core;
    core.sampleRate = Core::kDefaultSampleRate;
    core.channelCount = Core::kMixChannels;
    core.framesPerPass = settings.framesPerPass;
    core.sourceVoiceCount = settings.sourceVoiceCount;
    // One submix voice per record is an upper bound, because the master's record and skipped
    // records do not use one.
    core.submixVoiceCount = recordCount;
    core.threadPriority = settings.threadPriority;
    core.threadAffinity = settings.threadAffinity;
    core.secondOutput = settings.secondOutput;
    // On failure coreStarted_ stays false, so a later Finalize frees the Bus objects without
    // stopping a core that never started.
    if (Core::Initialize(core) != 0) {
        return -1;
    }
    coreStarted_ = true;

    // In version 0 the master gets a plain voice at gain 1 before any record is read, so that
    // other buses can send to it. Once that voice is set, a record for bus 0 fails the voice test
    // below and is skipped.
    if (chunk.GetVersion() == 0) {
        Core::CreateMasterVoice(&buses_[0]->voice, nullptr, 0, 1.0f, 1);
    }
    for (int r = 0; r < recordCount; ++r) {
        const ConfigFile::Bus record = chunk.Get(r);
        const int b = record.GetBusIndex();
        if (record.IsNull() || b >= busCount_ || buses_[b]->voice != nullptr) {
            VONA_LOG_WARN("bus record %d names bus %d outside the graph or twice, skipped", r, b);
            continue;
        }
        Bus& bus = *buses_[b];
        bus.name = record.GetName();
        int effectCount = 0;
        for (int e = 0; e < record.GetEffectCount(); ++e) {
            // The limit counts the effects kept, not the entries read. An unknown type leaves no
            // gap: known, unknown, known fills slots 0 and 1.
            if (effectCount == kMaxBusEffects) {
                VONA_LOG_WARN("bus %d lists more than %d effects, the rest skipped", b, kMaxBusEffects);
                break;
            }
            Effect* effect = CreateBusEffect(record.GetEffect(e).GetType());
            if (effect == nullptr) {
                continue;
            }
            // Effects start bypassed; SetEffectPreset clears the flag when a pack assigns a preset
            // to the slot.
            effect->bypass = 1;
            bus.effects[effectCount++] = effect;
        }
        // The core takes an array of interface pointers. Converting the pointers one by one lets
        // the compiler adjust each address, which casting the whole array would not do.
        Core::ICoreEffect* faces[kMaxBusEffects] = {};
        for (int e = 0; e < effectCount; ++e) {
            faces[e] = bus.effects[e];
        }
        if (b == 0) {
            const float gain = record.GetOutputVolume();
            Core::CreateMasterVoice(&bus.voice, faces, effectCount, gain, 1);
            // The master sends to no other bus, so its slot 0 holds the output volume instead. It
            // starts at the gain the voice was created with, and a later fade begins from there.
            bus.sends[0].Reset(gain);
            bus.sendCount = 1;
            continue;
        }
        // The array cannot overflow: one output plus at most four auxiliary sends makes five
        // entries.
        Core::SendEntry sends[kMaxBusSends];
        int sendCount = 0;
        auto addSend = [&](int to, float gain) {
            // A target must already have its voice, so its record has to come earlier in the
            // chunk. If bus 3 sends to bus 1 and the record of bus 1 comes later, that send is
            // dropped. The same test refuses a bus that sends to itself and keeps loops out of the
            // graph.
            if (to < 0 || to >= busCount_ || buses_[to]->voice == nullptr) {
                VONA_LOG_WARN("bus %d sends to bus %d that is not built before it, send skipped", b, to);
                return;
            }
            sends[sendCount++] = Core::SendEntry{buses_[to]->voice, gain};
        };
        if (record.GetOutputBus() >= 0) {
            addSend(record.GetOutputBus(), record.GetOutputVolume());
        }
        const int auxCount = record.GetSendCount() < 4 ? record.GetSendCount() : 4;
        for (int k = 0; k < auxCount; ++k) {
            addSend(record.GetSendBus(k), record.GetSendVolume(k));
        }
        if (Core::CreateSubmixVoice(&bus.voice, sends, sendCount, faces, effectCount) != 0) {
            VONA_LOG_WARN("bus %d voice could not be created", b);
            // With a null voice, later buses cannot send to this one, and GetBusVoice hands out
            // the master voice in its place.
            bus.voice = nullptr;
        }
        // The fade values start at the levels given to the voice, so the first fade continues from
        // the current gain.
        for (int j = 0; j < sendCount; ++j) {
            bus.sends[j].Reset(sends[j].level);
        }
        bus.sendCount = sendCount;
    }
    // The second master lives outside buses_, so it has no bus effects and no gain that Update
    // fades.
    if (settings.secondOutput != 0) {
        Core::CreateMasterVoice(&secondMaster_, nullptr, 0, 1.0f, 2);
    }
    ::TAVO::Sd::Hca::HCAMixer_Initialize();
    // Set whether or not the mixer voice below is enabled, because Finalize must pair the call
    // just made.
    hcaMixerInitialized_ = true;
    if (settings.hcaMixerEnabled != 0) {
        Hca::HcaMixerSettings hca;
        hca.slotCount = settings.hcaMixerSlotCount;
        hca.inputChannels = Core::kMixChannels;
        hca.outputChannels = Core::kMixChannels;
        hca.sampleRate = settings.hcaMixerSampleRate;
        // On failure the mixer stays off and its materials play on voices
        // of their own.
        Hca::HCAMixerVoice::Create(hca);
    }
    // Output starts only once voices, effects and sends are in place, so the graph is complete
    // before the first pass.
    Core::StartOutput();
    return 0;
}

void BusGraph::DeleteBuses() {
    for (int i = 0; i < busCount_ && buses_ != nullptr; ++i) {
        if (buses_[i] == nullptr) {
            continue;
        }
        // A Bus holds plain pointers to its effects, so they are destroyed here, while the Bus
        // that lists them still exists.
        for (Effect*& effect : buses_[i]->effects) {
            DestroyObject(effect);
            effect = nullptr;
        }
        DestroyObject(buses_[i]);
    }
    Memory::Free(buses_);
    buses_ = nullptr;
    busCount_ = 0;
}

int BusGraph::Finalize() {
    // The HCA mixer was set up after the core, so it is taken down before it.
    if (hcaMixerInitialized_) {
        Hca::HCAMixerVoice::Destroy();
        ::TAVO::Sd::Hca::HCAMixer_Finalize();
        hcaMixerInitialized_ = false;
    }
    if (coreStarted_) {
        Core::Finalize();  // stops the output and frees every core voice
        coreStarted_ = false;
    }
    secondMaster_ = nullptr;
    // The core voices were given pointers to these effects, so the effects may go only after
    // Core::Finalize has freed the voices.
    DeleteBuses();
    return 0;
}

Effect* BusGraph::GetBusEffect(int bus, int slot) {
    if (gInstance == nullptr || bus < 0 || bus >= gInstance->busCount_ || slot < 0 || slot >= kMaxBusEffects) {
        return nullptr;
    }
    return gInstance->buses_[bus]->effects[slot];
}

Core::ICoreSubmixVoice* BusGraph::GetBusVoice(int bus) {
    if (gInstance == nullptr) {
        return Core::GetMasterVoice(1);  // no graph: straight to the output
    }
    if (bus < 0 || bus >= gInstance->busCount_) {
        VONA_LOG_WARN("bus access overrun! use master bus");
        return GetMasterVoice(1);
    }
    Core::ICoreSubmixVoice* voice = gInstance->buses_[bus]->voice;
    // A bus whose record was skipped or whose voice failed has no voice of its own, so its callers
    // get the master.
    return voice != nullptr ? voice : GetMasterVoice(1);
}

Core::ICoreSubmixVoice* BusGraph::GetMasterVoice(int output) {
    // The zero count covers an instance that is not yet initialised or already finalised; the core
    // is then asked directly, for outputs 1 and 2 only.
    if (gInstance == nullptr || gInstance->busCount_ == 0) {
        return output == 1 || output == 2 ? Core::GetMasterVoice(output) : nullptr;
    }
    switch (output) {
    case 1:
        return gInstance->buses_[0]->voice;
    case 2:
        return gInstance->secondMaster_;
    default:
        return nullptr;
    }
}

void BusGraph::Update(float elapsedSeconds) {
    for (int b = 0; b < busCount_; ++b) {
        Bus& bus = *buses_[b];
        for (int s = 0; s < kMaxBusSends; ++s) {
            DynamicValue<0>& send = bus.sends[s];
            // The flag is read before Advance, so the step in which a fade ends still reaches the
            // voice. Idle sends cost no call to the core.
            if (send.active == 0) {
                continue;
            }
            send.Advance(elapsedSeconds);
            // The index s is the position the send had when the voice was created; on bus 0, index
            // 0 is the output volume. Without a voice the fade still runs its course.
            if (bus.voice != nullptr) {
                bus.voice->SetOutputLevel(send.GetValue(), s);
            }
        }
        for (Effect* effect : bus.effects) {
            if (effect != nullptr) {
                effect->Update(elapsedSeconds);
            }
        }
    }
}

int BusGraph::SetBusEffectParameter(int bus, int slot, uint32_t parameterId, float value, float fadeSeconds) {
    Effect* effect = GetBusEffect(bus, slot);
    return effect != nullptr ? effect->SetParameter(parameterId, value, fadeSeconds) : -1;
}

int BusGraph::SetEffectPreset(int pack, float fadeSeconds) {
    const ConfigFile::File config = GetConfigFile();
    const ConfigFile::EffectPresetPackChunk packs = config.GetEffectPresetPackChunk();
    // Only the upper bound is an error here; a negative number passes on to the branch that
    // restores the configured state.
    if (pack >= packs.GetCount()) {
        VONA_LOG_ERROR("set effect preset number invalid [%d]", pack);
        return -1;
    }
    auto fadeSend = [&](int b, int s, float gain) {
        // Bus or send numbers outside the arrays are ignored, so one bad entry does not stop the
        // rest of a pack.
        if (b >= 0 && b < busCount_ && s >= 0 && s < kMaxBusSends) {
            buses_[b]->sends[s].SetTarget(gain, fadeSeconds, 0, false);
        }
    };
    // The configured state is read again from the bus records: gains fade back to their recorded
    // volumes and effects are bypassed. The effects' own parameters are left alone.
    if (pack < 0) {
        const ConfigFile::BusChunk chunk = config.GetBusChunk();
        for (int r = 0; r < chunk.GetCount(); ++r) {
            const ConfigFile::Bus record = chunk.Get(r);
            const int b = record.GetBusIndex();
            if (record.IsNull() || b >= busCount_) {
                continue;
            }
            if (b == 0) {
                fadeSend(0, 0, record.GetOutputVolume());
            } else {
                const bool hasOutput = record.GetOutputBus() >= 0;
                if (hasOutput) {
                    fadeSend(b, 0, record.GetOutputVolume());
                }
                const int auxCount = record.GetSendCount() < 4 ? record.GetSendCount() : 4;
                for (int k = 0; k < auxCount; ++k) {
                    // The output takes send 0 when there is one and the auxiliary sends follow it.
                    // Auxiliary send 2 is thus send 3 on a bus with an output, and send 2 on a bus
                    // without.
                    fadeSend(b, hasOutput ? k + 1 : k, record.GetSendVolume(k));
                }
            }
            const int effectCount = record.GetEffectCount() < kMaxBusEffects ? record.GetEffectCount() : kMaxBusEffects;
            // Initialize fills the slots without gaps, so the first null ends the list. Bypass
            // switches at once, unlike the gains, which fade.
            for (int e = 0; e < effectCount && buses_[b]->effects[e] != nullptr; ++e) {
                buses_[b]->effects[e]->bypass = 1;
            }
        }
        return 0;
    }
    // A pack touches only the sends and effects it lists; the others keep what an earlier pack or
    // call gave them.
    const ConfigFile::EffectPresetPack record = packs.Get(pack);
    for (int i = 0; i < record.GetBusCount(); ++i) {
        const auto element = record.GetBus(i);
        fadeSend(element.GetBusIndex(), element.GetSendIndex(), element.GetSendGain());
    }
    for (int i = 0; i < record.GetEffectCount(); ++i) {
        const auto element = record.GetEffect(i);
        Effect* effect = GetBusEffect(element.GetBusIndex(), element.GetEffectSlot());
        if (effect == nullptr) {
            continue;
        }
        const int preset = element.GetPresetNumber();
        // Preset -2 leaves the effect exactly as it is, -1 bypasses it, and any other number
        // enables it and applies that preset with the fade.
        if (preset == -2) {
            continue;
        }
        if (preset == -1) {
            effect->bypass = 1;
            continue;
        }
        effect->bypass = 0;
        effect->ApplyPreset(preset, fadeSeconds);
    }
    currentPack_ = pack;
    const char* name = record.GetName();
    VONA_LOG_INFO("set effect preset [%s][fade:%f]", name != nullptr ? name : "", static_cast<double>(fadeSeconds));
    return 0;
}

}  // namespace TAVO::Sd::Driver
