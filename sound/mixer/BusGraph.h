// The bus graph: the configuration's buses, each a submix stage of the
// mixer core with up to four bus effects and up to five fading send gains,
// the master bus at index 0 and an optional second master output. Built
// once when the engine starts; effect preset packs, bus effect parameter
// changes and the per-update fades change parameters, gains and bypass
// flags only.
#pragma once

#include "sound/engine/objects/DynamicValue.h"
#include "sound/engine/support/Memory.h"

#include <cstdint>

namespace TAVO::Sd::Driver {

class Effect;

namespace Core {
class ICoreSubmixVoice;
}

struct MixerSettings {
    int framesPerPass = 256;
    int threadPriority = 15;
    int64_t threadAffinity = -1;
    int sourceVoiceCount = 0;
    uint8_t secondOutput = 0;
    // The HCA mixer (the configuration's "hcam" chunk); off by default.
    uint8_t hcaMixerEnabled = 0;
    int hcaMixerSlotCount = 0;
    int hcaMixerSampleRate = 0;
};

class BusGraph : public VonaObject<0, 4> {
public:
    static constexpr int kMaxBusEffects = 4;
    static constexpr int kMaxBusSends = 5;

    struct Bus : public VonaObject<0, 4> {
        Core::ICoreSubmixVoice* voice = nullptr;
        Effect* effects[kMaxBusEffects] = {};
        const char* name = nullptr;
        DynamicValue<0> sends[kMaxBusSends];
        int sendCount = 0;
    };

    // 0, or -1 when memory runs out; 0 without change when it exists.
    static int CreateInstance();
    static void DestroyInstance();
    static BusGraph* GetInstance();

    // Builds the graph from the engine's configuration copy and starts the
    // mixer core; 0, or -1 without a "bus " chunk or when the core cannot start.
    int Initialize(const MixerSettings& settings);
    // Stops the core and deletes every bus and effect; 0.
    int Finalize();

    // Once per engine update: send fades to the bus voices, effect updates.
    void Update(float elapsedSeconds);
    // Applies preset pack n (negative: back to the configured state) with a
    // fade; 0, or -1 for a pack number past the packs.
    int SetEffectPreset(int pack, float fadeSeconds);
    // Sets a parameter of a bus effect; -1 for a bus, slot or effect that is not there.
    int SetBusEffectParameter(int bus, int slot, uint32_t parameterId, float value, float fadeSeconds);

    int GetBusCount() const { return busCount_; }
    int GetCurrentPack() const { return currentPack_; }
    const Bus* GetBus(int index) const { return index >= 0 && index < busCount_ ? buses_[index] : nullptr; }

    // A new effect for a configured type id: a pass-through one for a known
    // type this engine does not process, null for an unknown type.
    static Effect* CreateBusEffect(int type);
    // The effect in a slot, or null.
    static Effect* GetBusEffect(int bus, int slot);
    // The voice of a bus; an index outside the graph warns and gives the master.
    static Core::ICoreSubmixVoice* GetBusVoice(int bus);
    // Output 1: the master bus's voice; output 2: the second master; else null.
    static Core::ICoreSubmixVoice* GetMasterVoice(int output);

    BusGraph() = default;
    ~BusGraph() override;
    BusGraph(const BusGraph&) = delete;
    BusGraph& operator=(const BusGraph&) = delete;

private:
    void DeleteBuses();

    Bus** buses_ = nullptr;
    int busCount_ = 0;
    int currentPack_ = -1;
    Core::ICoreSubmixVoice* secondMaster_ = nullptr;
    bool coreStarted_ = false;
    bool hcaMixerInitialized_ = false;
};

}  // namespace TAVO::Sd::Driver
