// Categories of the configuration: how many sounds of a kind may play at
// once, who gives way by priority, and the volume (in layers) and pitch
// imposed on the members, with a master volume and pitch shared by all.
// They live on the update thread from engine start to shutdown.
#pragma once

#include "sound/engine/VonaHandle.h"
#include "sound/engine/formats/ConfigFile.h"
#include "sound/engine/objects/DynamicValue.h"
#include "sound/engine/support/FixedList.h"
#include "sound/engine/support/Memory.h"

#include <cstdint>

namespace TAVO::Sd::Driver {

class Category : public VonaObject<0, 4> {
public:
    // Builds every category of the "ctgr" chunk, then resolves shared member
    // lists. -1 when the chunk has no record, memory runs out or a reference
    // names no category with a list of its own (everything built is freed).
    static int InitializeAll(const ConfigFile::File& config);
    static void FinalizeAll();
    // Null outside 0..count-1 and for a record with member setting 0.
    static Category* Get(int index);
    static int GetCount();
    static void UpdateAll(float elapsed);
    static int SetMasterVolume(float target, float time);
    static int SetMasterSecondParam(float target, float time);
    static float GetMasterVolume();
    static float GetMasterPitch();
    // The layer names the diagnostics show: "Macro", then the names of the
    // "ctgl" layer records, or "Default" without that chunk; at most
    // kMaxLayerNames, none before InitializeAll.
    static constexpr int kMaxLayerNames = 16;
    static int GetNumLayerNames();
    static const char* const* GetLayerNames();

    Category(int index, const char* name, int layerCount);
    ~Category() override;

    // 0 admitted, 1 refused, 2 a weaker member was stopped (try again), -1
    // unknown object.
    int Admit(const VonaHandle& handle);
    void StopSounds(float fadeTime);
    void PauseSounds(float fadeTime);
    void ResumeSounds(float fadeTime);
    int SetLayerVolume(float target, float time, int layer);  // layer -1: the macro layer
    int SetFirstParam(float target, float time);
    int SetVolume(float target, float time);
    int SetSecondParam(float target, float time);
    void SetFlagsA(uint8_t a, uint8_t b);
    void SetFlagsB(uint8_t a, uint8_t b);

    float GetVolume() const;
    float GetPitch() const;
    int GetIndex() const { return index_; }
    const char* GetName() const { return name_; }
    int GetPauseCount() const { return pauseCount_; }
    int GetMemberCount() const;
    int GetPeakMembers() const { return peakMembers_; }
    int GetLayerCount() const { return volumeFadeCount_ - 1; }

private:
    int Build(int capacity);
    FixedList<0, VonaHandle>* Members() const;
    bool IsOwnMember(const VonaHandle& handle, bool* isChild) const;
    void Update(float elapsed);
    template <class Act>
    void ForEachOwnMember(Act act);

    FixedList<0, VonaHandle> ownMembers_;
    FixedList<0, VonaHandle>* members_ = nullptr;  // &ownMembers_ when it has a list
    DynamicValue<0>* volumeFades_ = nullptr;       // [0] macro layer, [1..L] layers
    DynamicValue<0> pitchFades_[2];                // [0] first parameter, [1] macros
    float masterVolume_ = 1.0f;
    float masterPitch_ = 1.0f;
    uint8_t volumeDirty_ = 0;
    uint8_t pitchDirty_ = 0;
    Category* reference_ = nullptr;
    int index_ = 0;
    int pauseCount_ = 0;
    float pauseFadeTime_ = 0.0f;
    const char* name_ = nullptr;
    int volumeFadeCount_ = 0;
    uint8_t flagsA_[2] = {};
    uint8_t flagsB_[2] = {};
    int peakMembers_ = 0;
};

}  // namespace TAVO::Sd::Driver
