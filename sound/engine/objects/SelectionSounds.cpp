#include "sound/engine/objects/SelectionSounds.h"

#include "sound/engine/managers/SequenceManager.h"
#include "sound/engine/objects/Bank.h"
#include "sound/engine/objects/Sequence.h"
#include "sound/engine/support/Random.h"
#include "sound/mixer/ExternalParameters.h"

#include <cstring>

namespace TAVO::Sd::Driver {
namespace {

constexpr uint8_t kNoPick = 255;           // memory byte: nothing picked last time
constexpr int kRepeatAllowedBit = 0x20;    // record flags: a pick may repeat
constexpr int kPickRange = 101;            // weights are percentages: r in 0..100
constexpr int kMaxGroups = 256;            // group bytes
constexpr float kMillisecond = 0.001f;

// The sequence entries of a selection sound's record, with their weights
// (selection A) and groups (selection B). Consecutive entries of one group
// form a run, decided by its first entry.
class Entries {
public:
    explicit Entries(const Sound& sound) : sound_(sound) {
        if (sound.GetBank() != nullptr && !sound.GetData().IsNull()) {
            chunk_ = sound.GetBank()->GetSabFile().GetSequenceChunk();
            count_ = sound.GetData().GetSequenceInfoCount();
        }
    }
    int Count() const { return count_; }
    SabFile::Sequence Sequence(int i) const {
        return chunk_.Get(sound_.GetData().GetSequenceInfo(i).GetSequenceIndex());
    }
    int Weight(int i) const { return Sequence(i).GetSelectionByteA(); }
    int Group(int i) const { return Sequence(i).GetSelectionByteB(); }
    bool RunStart(int i) const { return i == 0 || Group(i) != Group(i - 1); }
    // One past the last entry of the run that holds entry i.
    int RunEnd(int i) const {
        int end = i + 1;
        while (end < count_ && Group(end) == Group(i)) {
            ++end;
        }
        return end;
    }
    // Adds entry i and the rest of its run.
    void Play(Sound& sound, int i) const {
        const int end = RunEnd(i);
        for (int j = i; j < end; ++j) {
            sound.AddSequence(Sequence(j));
        }
    }
    // Every run whose first entry weighs 0 plays on every start.
    void PlayAlwaysRuns(Sound& sound) const {
        for (int i = 0; i < count_; i = RunEnd(i)) {
            if (Weight(i) == 0) {
                Play(sound, i);
            }
        }
    }
    // The first run whose weights summed so far reach r; -1 when none.
    int WeightedRun(int r) const {
        int sum = 0;
        for (int i = 0; i < count_; i = RunEnd(i)) {
            sum += Weight(i);
            if (Weight(i) != 0 && sum >= r) {
                return i;
            }
        }
        return -1;
    }
    // The heaviest other entry (the first of equal weights) that may play;
    // after a candidate the rest of its run is passed over. -1 when none.
    template <class Allowed>
    int OtherEntry(int skip, Allowed allowed) const {
        int candidate = -1;
        for (int j = 0; j < count_;) {
            if (j != skip && Weight(j) != 0 && allowed(j) && (candidate < 0 || Weight(j) > Weight(candidate))) {
                candidate = j;
                j = RunEnd(j);
                continue;
            }
            ++j;
        }
        return candidate;
    }

private:
    const Sound& sound_;
    SabFile::SequenceChunk chunk_;
    int count_ = 0;
};

int pickNumber() {
    return Random::Engine().Next() % kPickRange;
}

// The group bytes of the sequences the sound is playing.
void playingGroups(const Sound& sound, bool (&groups)[kMaxGroups]) {
    std::memset(groups, 0, sizeof groups);
    platform::thread::ScopedCriticalSection guard(SequenceManager::GetLock());
    for (int i = 0; i < sound.GetSequenceCount(); ++i) {
        if (const Sequence* sequence = SequenceManager::GetSequence(sound.GetSequence(i))) {
            groups[sequence->GetData().GetSelectionByteB() & 0xFF] = true;
        }
    }
}

int countGroups(const bool (&groups)[kMaxGroups]) {
    int count = 0;
    for (bool playing : groups) {
        count += playing ? 1 : 0;
    }
    return count;
}

}  // namespace

void RandomSound::StartSequences() {
    const Entries entries(*this);
    entries.PlayAlwaysRuns(*this);
    const SabFile::Sound& data = GetData();
    const int chosen = entries.WeightedRun(pickNumber());
    int picked = chosen;
    if (chosen >= 0 && (data.GetFlags() & kRepeatAllowedBit) == 0 && chosen == data.GetSelectionMemory()) {
        picked = entries.OtherEntry(chosen, [](int) { return true; });
    }
    if (picked < 0) {
        data.SetSelectionMemory(kNoPick);
        return;
    }
    data.SetSelectionMemory(static_cast<uint8_t>(picked));
    entries.Play(*this, picked);
}

void OrderSound::StartSequences() {
    const Entries entries(*this);
    int inTurn = 0;
    for (int i = 0; i < entries.Count(); i = entries.RunEnd(i)) {
        if (entries.Weight(i) != 0) {
            entries.Play(*this, i);
        } else {
            ++inTurn;
        }
    }
    if (inTurn == 0) {
        return;  // no runs to take turns
    }
    const SabFile::Sound& data = GetData();
    const int position = data.GetSelectionMemory() < inTurn ? data.GetSelectionMemory() : 0;
    int seen = 0;
    for (int i = 0; i < entries.Count(); i = entries.RunEnd(i)) {
        if (entries.Weight(i) == 0 && seen++ == position) {
            entries.Play(*this, i);
            break;
        }
    }
    data.SetSelectionMemory(static_cast<uint8_t>((position + 1) % inTurn));
}

int CycleSound::Initialize(const SoundCreation& creation) {
    cycleTimer_ = 0.0f;
    const int result = Sound::Initialize(creation);
    if (!GetData().IsNull()) {
        NewInterval();
    }
    return result;
}

// A random interval between the record's minimum and maximum; a maximum
// below the minimum gives the minimum.
void CycleSound::NewInterval() {
    const uint64_t minimum = GetData().GetCycleIntervalMin();
    const uint64_t maximum = GetData().GetCycleIntervalMax();
    uint64_t ms = minimum;
    if (maximum > minimum) {
        ms += static_cast<uint64_t>(Random::Engine().Next()) % (maximum - minimum + 1);
    }
    cycleTimer_ = static_cast<float>(ms) * kMillisecond;
}

void CycleSound::StartSequences() {
    Entries(*this).PlayAlwaysRuns(*this);
    CyclePick();
}

void CycleSound::CyclePick() {
    const Entries entries(*this);
    bool groups[kMaxGroups];
    playingGroups(*this, groups);
    const SabFile::Sound& data = GetData();
    const auto idle = [&](int j) { return !groups[entries.Group(j) & 0xFF]; };
    const int chosen = entries.WeightedRun(pickNumber());
    int picked = -1;
    if (chosen >= 0) {
        picked = chosen != data.GetSelectionMemory() && idle(chosen) ? chosen : entries.OtherEntry(chosen, idle);
    }
    if (picked < 0) {
        data.SetSelectionMemory(kNoPick);
        return;
    }
    data.SetSelectionMemory(static_cast<uint8_t>(picked));
    entries.Play(*this, picked);
}

void CycleSound::Update(float elapsed) {
    if (GetState() == 2 && !GetData().IsNull()) {
        bool groups[kMaxGroups];
        playingGroups(*this, groups);
        if (countGroups(groups) < GetData().GetCycleLimit()) {
            cycleTimer_ -= elapsed;
            if (cycleTimer_ <= 0.0f) {
                CyclePick();
                NewInterval();
            }
        }
    }
    Sound::Update(elapsed);
}

void SwitchSound::StartSequences() {
    const char* name = GetData().IsNull() ? nullptr : GetData().GetSwitchParameterName();
    float value = 0.0f;
    if (name == nullptr || name[0] == '\0' || std::strcmp(name, "default") == 0) {
        value = GetSwitchValue();
    } else if (std::strcmp(name, "distance") == 0) {
        value = GetDistance();
    } else {
        uint8_t changed = 0;
        if (GetExternalParameter(name, &value, &changed) != 0) {
            value = 0.0f;
        }
    }
    const Entries entries(*this);
    for (int i = 0; i < entries.Count(); ++i) {
        const SabFile::Sequence sequence = entries.Sequence(i);
        if (sequence.GetSwitchLow() <= value && value < sequence.GetSwitchHigh()) {
            AddSequence(sequence);
        }
    }
}

int VariationSound::Initialize(const SoundCreation& creation) {
    SoundCreation placeholder = creation;
    placeholder.data = SabFile::Sound();
    const int result = Sound::Initialize(placeholder);
    requestedNumber_ = creation.number;
    requestedIndex_ = creation.index;
    return result;
}

}  // namespace TAVO::Sd::Driver
