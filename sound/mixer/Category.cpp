/*
 * Groups sounds so that they can be limited in number, scaled in volume and pitch, paused and
 * stopped together. InitializeAll builds the table from the configuration, and sounds join through
 * Admit. UpdateAll steps the master fades, copies changed values into the categories and has each
 * one pass new products on to its sounds. Lists hold handles rather than pointers, so a sound that
 * is gone is noticed and dropped during a walk. Several categories may share one list, which is
 * why walks compare the category index in the sound's data.
 */
#include "sound/mixer/Category.h"

#include "sound/engine/Log.h"
#include "sound/engine/SoundObjects.h"
#include "sound/engine/objects/SoundBase.h"

#include <cmath>

namespace TAVO::Sd::Driver {
namespace {

// The limit applies to all categories together. With 3 layers, 100 categories need 100 x 4 = 400
// fades, the fourth being the category's own volume.
constexpr long long kMaxLayerFades = 1 << 16;

// An entry stays null for a null record or a member setting of 0, so code that walks the table
// must test each one.
Category** gTable = nullptr;
int gCategoryCount = 0;
DynamicValue<0> gMasterVolume;
DynamicValue<0> gMasterPitch;
// The layer names the diagnostics show; they point into the configuration,
// which outlives the categories.
const char* gLayerNames[Category::kMaxLayerNames] = {};
int gLayerNameCount = 0;

bool finite(float a, float b) {
    return std::isfinite(a) && std::isfinite(b);
}

// Starts a plain fade (curve 0, no jump); refuses values that are not numbers.
int fadeTo(DynamicValue<0>& value, float target, float time, const char* what) {
    // A NaN or infinity would spread through the products in GetVolume and GetPitch to the sounds,
    // so target and time are both checked before the fade is touched.
    if (!finite(target, time)) {
        VONA_LOG_WARN("Category::%s invalid value %f", what, static_cast<double>(target));
        return -1;
    }
    return value.SetTarget(target, time, 0, false);
}

// A record's name: none in version 0, at +16 in version 1, at the offset
// the word at +2 gives from version 2 (categories and their layers alike).
template <class Record>
const char* recordName(const Record& record) {
    if (record.IsNull()) {
        return nullptr;
    }
    const RecordView& view = record.View();
    switch (record.GetVersion()) {
    case 0:
        return nullptr;
    case 1:
        return view.Text(16);
    default:
        return view.Text(view.U16(2));
    }
}

// "Macro", then the name of every "ctgl" record, or "Default" without that
// chunk; a nameless record gives an empty name. At most kMaxLayerNames.
void collectLayerNames(const ConfigFile::CategoryLayerChunk& layers) {
    gLayerNameCount = 0;
    // The names line up with volumeFades_: entry 0 belongs to the category's own volume and entry
    // n to layer n - 1. Without the chunk InitializeAll also counts one layer, the one named here.
    gLayerNames[gLayerNameCount++] = "Macro";
    if (layers.IsNull()) {
        gLayerNames[gLayerNameCount++] = "Default";
        return;
    }
    for (int i = 0; i < layers.GetCount() && gLayerNameCount < Category::kMaxLayerNames; ++i) {
        const char* name = recordName(layers.Get(i));
        gLayerNames[gLayerNameCount++] = name != nullptr ? name : "";
    }
}

int priorityOf(const SoundBase& sound) {
    const SabFile::ISound* data = sound.GetSoundData();
    // A sound without data ranks as priority 0 when Admit compares sounds.
    return data != nullptr ? data->GetPriority() : 0;
}

}  // namespace

Category::Category(int index, const char* name, int layerCount) : index_(index), name_(name) {
    // Slot 0 is the volume that SetVolume fades, and the layers follow from slot 1. The array
    // itself is made in Build, which can report a failed allocation.
    volumeFadeCount_ = layerCount + 1;
    pitchFades_[0].Reset(1.0f);
    pitchFades_[1].Reset(1.0f);
}

Category::~Category() {
    DestroyArray(volumeFades_, static_cast<size_t>(volumeFadeCount_));
}

int Category::Build(int capacity) {
    volumeFades_ = CreateArray<DynamicValue<0>>(static_cast<size_t>(volumeFadeCount_), 0);
    if (volumeFades_ == nullptr) {
        return -1;
    }
    for (int i = 0; i < volumeFadeCount_; ++i) {
        volumeFades_[i].Reset(1.0f);
    }
    // Capacity 0 stands for a negative member setting: the category gets no list of its own, and
    // InitializeAll links it to another one afterwards.
    if (capacity > 0) {
        if (ownMembers_.Initialize(capacity) != 0) {
            return -1;
        }
        members_ = &ownMembers_;
    }
    return 0;
}

int Category::InitializeAll(const ConfigFile::File& config) {
    // Clearing first makes a repeated call a full rebuild, and means that a failed call leaves no
    // categories behind.
    FinalizeAll();
    const ConfigFile::CategoryChunk chunk = config.GetCategoryChunk();
    const int count = chunk.GetCount();
    if (count <= 0) {
        return -1;
    }
    const ConfigFile::CategoryLayerChunk layers = config.GetCategoryLayerChunk();
    const int layerCount = layers.IsNull() ? 1 : layers.GetCount();
    // What the records ask for must fit the engine: member lists no longer
    // than the sound manager can hold, and a bounded number of layer fades.
    long long members = 0;
    for (int i = 0; i < count; ++i) {
        const int setting = chunk.Get(i).GetMemberSetting();
        members += setting > 0 ? setting : 0;
    }
    // Checked before anything is allocated. The sums are 64-bit, so large settings cannot wrap
    // around and slip under the limits.
    if (members > ConfigFile::File::kMaxTotalCategoryCapacity ||
        static_cast<long long>(count) * (layerCount + 1) > kMaxLayerFades) {
        VONA_LOG_ERROR("Category::InitializeAll %lld members and %d layers in %d categories are too many", members,
                       layerCount, count);
        return -1;
    }
    gTable = CreateArray<Category*>(static_cast<size_t>(count), 0);
    if (gTable == nullptr) {
        return -1;
    }
    gCategoryCount = count;
    for (int i = 0; i < count; ++i) {
        const ConfigFile::Category record = chunk.Get(i);
        // A positive setting is a list capacity, 0 means no category, and a negative one names the
        // category whose list is shared. Settings 0, 8, -1 leave entry 0 null, give category 1 a
        // list of 8 and let category 2 use that list.
        const int setting = record.GetMemberSetting();
        if (record.IsNull() || setting == 0) {
            continue;
        }
        Category* category = CreateObject<Category>(i, recordName(record), layerCount);
        // Stored before the checks, so that FinalizeAll finds and destroys a category whose Build
        // failed.
        gTable[i] = category;
        if (category == nullptr || category->Build(setting > 0 ? setting : 0) != 0) {
            FinalizeAll();
            return -1;
        }
    }
    // Shared lists: the setting -k names category k, which must hold a list
    // of its own (no chains, no loops, nothing outside the table).
    for (int i = 0; i < count; ++i) {
        const int setting = chunk.Get(i).GetMemberSetting();
        if (gTable[i] == nullptr || setting >= 0) {
            continue;
        }
        // Linking waits for this second pass because a category may refer to one that comes later
        // in the table.
        const int target = -setting;
        Category* referenced = target < count ? gTable[target] : nullptr;
        // A category that itself shares a list has a null members_, so this test also refuses
        // chains and self-references.
        if (referenced == nullptr || referenced->members_ == nullptr) {
            VONA_LOG_ERROR(
                "Category::InitializeRefCategory referenced category is not initialized( or reference is looping )!");
            FinalizeAll();
            return -1;
        }
        gTable[i]->reference_ = referenced;
    }
    gMasterVolume.Reset(1.0f);
    gMasterPitch.Reset(1.0f);
    collectLayerNames(layers);
    return 0;
}

int Category::GetNumLayerNames() {
    return gLayerNameCount;
}

const char* const* Category::GetLayerNames() {
    return gLayerNames;
}

void Category::FinalizeAll() {
    gLayerNameCount = 0;
    for (int i = 0; i < gCategoryCount; ++i) {
        DestroyObject(gTable[i]);
    }
    DestroyArray(gTable, static_cast<size_t>(gCategoryCount));
    gTable = nullptr;
    gCategoryCount = 0;
}

Category* Category::Get(int index) {
    return index >= 0 && index < gCategoryCount ? gTable[index] : nullptr;
}

int Category::GetCount() {
    return gCategoryCount;
}

int Category::SetMasterVolume(float target, float time) {
    return fadeTo(gMasterVolume, target, time, "SetMasterVolume");
}

int Category::SetMasterSecondParam(float target, float time) {
    // The value faded here is the master pitch, a factor in every category's GetPitch.
    return fadeTo(gMasterPitch, target, time, "SetMasterSecondParam");
}

float Category::GetMasterVolume() {
    return gMasterVolume.GetValue();
}

float Category::GetMasterPitch() {
    return gMasterPitch.GetValue();
}

void Category::UpdateAll(float elapsed) {
    // Both flags are taken before Advance, so the step that ends a fade is still passed on to the
    // categories.
    const bool volumeChanged = gMasterVolume.active != 0;
    const bool pitchChanged = gMasterPitch.active != 0;
    gMasterVolume.Advance(elapsed);
    gMasterPitch.Advance(elapsed);
    for (int i = 0; i < gCategoryCount; ++i) {
        Category* category = gTable[i];
        if (category == nullptr) {
            continue;
        }
        if (volumeChanged) {
            category->masterVolume_ = gMasterVolume.GetValue();
            // Marks the product as changed even if none of the category's own fades is running;
            // Update reads the mark and clears it.
            category->volumeDirty_ = 1;
        }
        if (pitchChanged) {
            category->masterPitch_ = gMasterPitch.GetValue();
            category->pitchDirty_ = 1;
        }
        category->Update(elapsed);
    }
}

FixedList<0, VonaHandle>* Category::Members() const {
    // A category with a reference works on the other category's list, so capacity and occupancy
    // are common to both.
    return reference_ != nullptr ? reference_->members_ : members_;
}

int Category::GetMemberCount() const {
    const FixedList<0, VonaHandle>* list = Members();
    // On a shared list this counts the sounds of all categories using it, along with handles of
    // vanished sounds not yet removed.
    return list != nullptr ? list->GetUsedCount() : 0;
}

float Category::GetVolume() const {
    // All factors multiply: master 0.5, own volume 0.8 and a single layer at 0.5 give 0.2.
    float volume = masterVolume_;
    for (int i = 0; i < volumeFadeCount_; ++i) {
        volume *= volumeFades_[i].GetValue();
    }
    return volume;
}

float Category::GetPitch() const {
    return masterPitch_ * pitchFades_[0].GetValue() * pitchFades_[1].GetValue();
}

// Walks the member list, dropping nodes whose object is gone, and calls
// act(sound) for every live member whose data names this category and that
// is not a child of another sound.
template <class Act>
void Category::ForEachOwnMember(Act act) {
    FixedList<0, VonaHandle>* list = Members();
    if (list == nullptr) {
        return;
    }
    for (int node = list->Head(); node >= 0;) {
        // The successor is read first because the current node may be removed below.
        const int next = list->Next(node);
        SoundBase* sound = FindSoundObject(list->Get(node));
        if (sound == nullptr) {
            list->Remove(node);
        } else {
            const SabFile::ISound* data = sound->GetSoundData();
            // The index test leaves out sounds that sit in a shared list for another category.
            if (data != nullptr && data->GetCategory() == index_ && !sound->IsChild()) {
                act(*sound);
            }
        }
        node = next;
    }
}

int Category::Admit(const VonaHandle& handle) {
    SoundBase* newcomer = FindSoundObject(handle);
    if (newcomer == nullptr) {
        return -1;
    }
    FixedList<0, VonaHandle>* list = Members();
    if (list == nullptr) {
        return 1;  // a category with neither members nor a reference admits nobody
    }
    // In a full list the first dead handle found gives up its place. Otherwise the member with the
    // lowest priority is the candidate to stop, the earliest one in the list on a tie.
    if (list->GetUsedCount() >= list->GetCapacity()) {
        SoundBase* weakest = nullptr;
        int weakestPriority = 0;
        bool freed = false;
        for (int node = list->Head(); node >= 0; node = list->Next(node)) {
            SoundBase* member = FindSoundObject(list->Get(node));
            if (member == nullptr) {
                list->Remove(node);
                freed = true;
                // One free place is enough, and the walk must not go on from a node that has been
                // removed.
                break;
            }
            const int priority = priorityOf(*member);
            if (weakest == nullptr || priority < weakestPriority) {
                weakest = member;
                weakestPriority = priority;
            }
        }
        if (!freed) {
            // The newcomer wins a tie. Against members of priority 5, 3 and 3, a newcomer of 3
            // stops the first 3, while one of 2 is refused with result 1.
            if (weakest == nullptr || priorityOf(*newcomer) < weakestPriority) {
                return 1;
            }
            weakest->Stop(0.0f, -1);
            // Result 2 means that room is being made but the newcomer is not in the list; it takes
            // another call to admit it. The stopped sound keeps its node until its object is gone.
            return 2;
        }
    }
    // A child takes a place in the list but gets no category volume, pitch or pause here, just as
    // ForEachOwnMember passes over children.
    if (!newcomer->IsChild()) {
        newcomer->SetCategoryVolume(GetVolume());
        newcomer->SetCategoryPitch(GetPitch());
        if (pauseCount_ > 0) {
            // A sound joining a paused category fades only for what remains of the pause fade: 0.5
            // seconds into a fade of 2 seconds, it gets 1.5.
            newcomer->Pause(pauseFadeTime_, -1);
        }
    }
    list->Add(handle);
    return 0;
}

void Category::StopSounds(float fadeTime) {
    ForEachOwnMember([&](SoundBase& sound) { sound.Stop(fadeTime, -1); });
}

void Category::PauseSounds(float fadeTime) {
    // Pauses nest. Only the first one reaches the sounds and sets the fade time; later ones just
    // raise the count.
    if (pauseCount_ == 0) {
        ForEachOwnMember([&](SoundBase& sound) { sound.Pause(fadeTime, -1); });
        pauseFadeTime_ = fadeTime;
    }
    ++pauseCount_;
}

void Category::ResumeSounds(float fadeTime) {
    // Only the resume matching the first pause reaches the sounds: after two pauses, the first
    // resume merely lowers the count from 2 to 1. A resume without a pause does nothing.
    if (pauseCount_ == 1) {
        ForEachOwnMember([&](SoundBase& sound) { sound.Resume(fadeTime, -1); });
    }
    if (pauseCount_ > 0) {
        --pauseCount_;
    }
}

int Category::SetLayerVolume(float target, float time, int layer) {
    // Layer -1 addresses the same fade as SetVolume. With two layers there are three fades, so -1,
    // 0 and 1 are accepted and 2 is refused.
    if (layer < -1 || layer + 1 >= volumeFadeCount_) {
        return -1;
    }
    return fadeTo(volumeFades_[layer + 1], target, time, "SetLayerVolume");
}

int Category::SetFirstParam(float target, float time) {
    // This and SetSecondParam fade two independent pitch factors, which GetPitch multiplies
    // together with the master pitch.
    return fadeTo(pitchFades_[0], target, time, "SetFirstParam");
}

int Category::SetVolume(float target, float time) {
    return fadeTo(volumeFades_[0], target, time, "SetVolume");
}

int Category::SetSecondParam(float target, float time) {
    return fadeTo(pitchFades_[1], target, time, "SetSecondParam");
}

void Category::SetFlagsA(uint8_t a, uint8_t b) {
    flagsA_[0] = a;
    flagsA_[1] = b;
}

void Category::SetFlagsB(uint8_t a, uint8_t b) {
    flagsB_[0] = a;
    flagsB_[1] = b;
}

void Category::Update(float elapsed) {
    bool volumeChanged = volumeDirty_ != 0;
    for (int i = 0; i < volumeFadeCount_; ++i) {
        // The flag must be read before Advance to catch a fade's last step. Advance is a statement
        // of its own, so every fade moves on even when a change has already been found.
        volumeChanged = volumeChanged || volumeFades_[i].active != 0;
        volumeFades_[i].Advance(elapsed);
    }
    volumeDirty_ = 0;
    bool pitchChanged = pitchDirty_ != 0;
    for (DynamicValue<0>& fade : pitchFades_) {
        pitchChanged = pitchChanged || fade.active != 0;
        fade.Advance(elapsed);
    }
    pitchDirty_ = 0;
    // Counts down what is left of the last pause fade, never below zero, for sounds that Admit
    // takes in while the category is paused.
    pauseFadeTime_ = pauseFadeTime_ - elapsed > 0.0f ? pauseFadeTime_ - elapsed : 0.0f;

    const float volume = GetVolume();
    const float pitch = GetPitch();
    // The walk is made even when nothing has changed, because it also removes the handles of
    // vanished sounds.
    ForEachOwnMember([&](SoundBase& sound) {
        if (volumeChanged) {
            sound.SetCategoryVolume(volume);
        }
        if (pitchChanged) {
            sound.SetCategoryPitch(pitch);
        }
    });
    // Counted after the walk, so that dead handles it has dropped do not raise the peak.
    const int count = GetMemberCount();
    if (count > peakMembers_) {
        peakMembers_ = count;
    }
}

}  // namespace TAVO::Sd::Driver
