// Random, order, cycle and switch sounds picking their sequences, and the
// placeholder that stands for a sound until its bank loads. The engine's
// generator is seeded by the fixture, so the picks are repeatable.
#include "sound/engine/objects/SelectionSounds.h"
#include "tests/sound/SoundEngineFixture.h"

#include <cstring>

namespace {

using namespace soundtest;
using soundfixture::Concat;

// One entry of a selection sound: its weight (or order marker) and group.
struct EntrySpec {
    int weight;
    int group;
};

// Selection bytes of a version-3 sequence record.
constexpr size_t kSelectionA = 16;
constexpr size_t kSelectionB = 17;
constexpr size_t kSwitchLow = 16;
constexpr size_t kSwitchHigh = 20;
constexpr size_t kCycleIntervalMin = 16;
constexpr size_t kCycleIntervalMax = 20;
constexpr size_t kCycleLimit = 24;
constexpr int kRepeatAllowed = 0x20;

void setF32(ByteVector& bytes, size_t at, float value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// A bank with one sound of the kind over sequences 0..n-1, each keying a
// track that holds its voice, so started sequences stay listed.
BankSpec SelectionBank(int kind, const std::vector<EntrySpec>& entries, int flags = 0) {
    BankSpec spec;
    spec.tracks.push_back(soundfixture::TrackRecord(1, 0, 1, End()));
    soundfixture::SoundSpec sound;
    sound.kind = kind;
    sound.flags = flags;
    for (size_t i = 0; i < entries.size(); ++i) {
        ByteVector sequence = soundfixture::SequenceRecord(static_cast<int>(i), Concat({KeyOn(0), End()}));
        sequence[kSelectionA] = static_cast<uint8_t>(entries[i].weight);
        sequence[kSelectionB] = static_cast<uint8_t>(entries[i].group);
        spec.sequences.push_back(sequence);
        sound.sequences.push_back(static_cast<int>(i));
    }
    spec.sounds.push_back(sound);
    return spec;
}

class SelectionSoundTest : public SoundEngineTest {
protected:
    void SetUp() override { StartEngine({64}); }

    static std::vector<int> Playing(const VonaHandle& handle) { return PlayingSequences(handle); }

    // Plays the bank's sound once, returns what it started and stops it.
    std::vector<int> StartOnce(const VonaHandle& bank) {
        const VonaHandle handle = Play(bank, 0);
        std::vector<int> numbers = Playing(handle);
        if (Driver::Sound* sound = Get(handle)) {
            sound->Stop(0.0f, -1);
        }
        return numbers;
    }
};

TEST_F(SelectionSoundTest, RandomSoundNeverRepeatsUnlessAllowed) {
    const BankSpec spec = SelectionBank(2, {{50, 1}, {50, 2}});
    const VonaHandle bank = LoadBank(spec);
    int previous = -1;
    for (int start = 0; start < 30; ++start) {
        const std::vector<int> picked = StartOnce(bank);
        ASSERT_EQ(picked.size(), 1u) << "start " << start;
        EXPECT_NE(picked[0], previous) << "start " << start;
        previous = picked[0];
    }

    const VonaHandle repeating = LoadBank(SelectionBank(2, {{50, 1}, {50, 2}}, kRepeatAllowed));
    int repeats = 0;
    previous = -1;
    for (int start = 0; start < 30; ++start) {
        const std::vector<int> picked = StartOnce(repeating);
        ASSERT_EQ(picked.size(), 1u);
        repeats += picked[0] == previous ? 1 : 0;
        previous = picked[0];
    }
    EXPECT_GT(repeats, 0);
}

TEST_F(SelectionSoundTest, RandomSoundAlwaysPlaysWeightZeroAndAlternatesALoneWeight) {
    // Entry 1 weighs 0 and plays on every start; entry 0 (100) has no other
    // entry to fall back on, so it plays on every other start. The record's
    // memory starts at 0, as if entry 0 had just played.
    const VonaHandle bank = LoadBank(SelectionBank(2, {{100, 1}, {0, 2}}));
    const std::vector<std::vector<int>> expected = {{1}, {1, 0}, {1}, {1, 0}};
    for (size_t start = 0; start < expected.size(); ++start) {
        EXPECT_EQ(StartOnce(bank), expected[start]) << "start " << start;
    }
}

TEST_F(SelectionSoundTest, RandomRunPlaysEveryEntryOfItsGroup) {
    // Entries 0 and 1 form one run (group 1) decided by entry 0's weight.
    const VonaHandle bank = LoadBank(SelectionBank(2, {{100, 1}, {0, 1}, {0, 2}}));
    const VonaHandle handle = Create(bank, 0);
    Get(handle)->GetData().SetSelectionMemory(255);  // nothing picked before
    Get(handle)->Play(0.0f, 0.0f, -1);
    EXPECT_EQ(Playing(handle), (std::vector<int>{2, 0, 1}));
}

TEST_F(SelectionSoundTest, OrderSoundTakesTurnsAcrossInstances) {
    // Entry 0 is marked (plays always); runs 1, 2 and 3 take turns.
    const VonaHandle bank = LoadBank(SelectionBank(3, {{1, 0}, {0, 1}, {0, 2}, {0, 3}}));
    const VonaHandle first = Play(bank, 0);
    const VonaHandle second = Play(bank, 0);  // another instance of the same record
    EXPECT_EQ(Playing(first), (std::vector<int>{0, 1}));
    EXPECT_EQ(Playing(second), (std::vector<int>{0, 2}));
    EXPECT_EQ(StartOnce(bank), (std::vector<int>{0, 3}));
    EXPECT_EQ(StartOnce(bank), (std::vector<int>{0, 1}));  // wraps around
}

TEST_F(SelectionSoundTest, OrderSoundWithMemory255StartsAtTheFirstRun) {
    const VonaHandle bank = LoadBank(SelectionBank(3, {{0, 1}, {0, 2}}));
    // Mark the record's memory as "none" through a first instance's data.
    const VonaHandle handle = Create(bank, 0);
    Get(handle)->GetData().SetSelectionMemory(255);
    Get(handle)->Play(0.0f, 0.0f, -1);
    EXPECT_EQ(Playing(handle), (std::vector<int>{0}));
}

TEST_F(SelectionSoundTest, OrderSoundWithoutTurnsPlaysOnlyMarkedRuns) {
    const VonaHandle bank = LoadBank(SelectionBank(3, {{1, 1}, {1, 2}}));
    EXPECT_EQ(StartOnce(bank), (std::vector<int>{0, 1}));
}

TEST_F(SelectionSoundTest, SwitchSoundSelectsHalfOpenRanges) {
    BankSpec spec = SelectionBank(5, {{0, 0}, {0, 0}, {0, 0}});
    const float ranges[3][2] = {{0.0f, 1.0f}, {1.0f, 2.0f}, {0.5f, 1.5f}};
    for (int i = 0; i < 3; ++i) {
        setF32(spec.sequences[i], kSwitchLow, ranges[i][0]);
        setF32(spec.sequences[i], kSwitchHigh, ranges[i][1]);
    }
    const VonaHandle bank = LoadBank(spec);
    struct Case {
        float value;
        std::vector<int> playing;
    } cases[] = {
        {0.25f, {0}},
        {0.75f, {0, 2}},
        {1.0f, {1, 2}},  // the upper bound of range 0 is outside it
        {2.0f, {}},
        {-1.0f, {}},
    };
    for (const Case& c : cases) {
        const VonaHandle handle = Create(bank, 0);
        Get(handle)->SetSwitchValue(c.value);
        Get(handle)->Play(0.0f, 0.0f, -1);
        EXPECT_EQ(Playing(handle), c.playing) << "value " << c.value;
        Get(handle)->Stop(0.0f, -1);
    }
}

class CycleSoundTest : public SelectionSoundTest {
protected:
    // Loads the bank with the cycle fields written into the sound record.
    VonaHandle LoadCycle(uint32_t minimumMs, uint32_t maximumMs, int limit) {
        // An always-play run (group 1) and three weighted groups.
        const BankSpec spec = SelectionBank(4, {{0, 1}, {50, 2}, {50, 3}, {50, 4}});
        banks_.push_back(std::make_unique<ByteVector>(spec.Build()));
        ByteVector& file = *banks_.back();
        const SabFile view(file.data(), file.size());
        const RecordView record = view.GetSoundChunk().Get(0).View();
        const size_t at = static_cast<size_t>(record.Data() - file.data());
        std::memcpy(file.data() + at + kCycleIntervalMin, &minimumMs, 4);
        std::memcpy(file.data() + at + kCycleIntervalMax, &maximumMs, 4);
        file[at + kCycleLimit] = static_cast<uint8_t>(limit);
        VonaHandle handle;
        EXPECT_EQ(Driver::BankManager::LoadSoundBank(&handle, file.data(), file.size(), nullptr, nullptr), 0);
        return handle;
    }
};

TEST_F(CycleSoundTest, LimitZeroNeverAddsPicks) {
    const VonaHandle handle = Play(LoadCycle(10, 10, 0), 0);
    EXPECT_EQ(Playing(handle).size(), 2u);  // the always run and one pick
    Passes(50, 0.016f);
    EXPECT_EQ(Playing(handle).size(), 2u);
    EXPECT_EQ(StateOf(handle), Driver::SoundBase::kPlaying);
}

TEST_F(CycleSoundTest, AddsAPickOfAnIdleGroupAfterEachInterval) {
    const VonaHandle handle = Play(LoadCycle(100, 100, 3), 0);
    ASSERT_EQ(Playing(handle).size(), 2u);
    Passes(6, 0.016f);  // 96 ms
    EXPECT_EQ(Playing(handle).size(), 2u);
    Pass(0.016f);
    std::vector<int> now = Playing(handle);
    ASSERT_EQ(now.size(), 3u);
    EXPECT_NE(now[1], now[2]);  // a group not playing yet
    Passes(10, 0.016f);
    EXPECT_EQ(Playing(handle).size(), 3u);  // three groups reach the limit
}

TEST_F(CycleSoundTest, IntervalWithMaximumBelowMinimumUsesTheMinimum) {
    // A maximum one below the minimum would be a modulo by zero.
    const VonaHandle handle = Play(LoadCycle(100, 99, 3), 0);
    Passes(6, 0.016f);
    EXPECT_EQ(Playing(handle).size(), 2u);
    Pass(0.016f);
    EXPECT_EQ(Playing(handle).size(), 3u);
}

TEST_F(CycleSoundTest, KeepsPlayingWithoutSequencesUntilStopped) {
    const VonaHandle handle = Play(LoadCycle(1000, 1000, 0), 0);
    Pass(0.016f);  // the tracks make their voices
    voices_.EndAll();
    Passes(5, 0.016f);
    EXPECT_TRUE(Playing(handle).empty());
    EXPECT_EQ(StateOf(handle), Driver::SoundBase::kPlaying);
    Get(handle)->Stop(0.0f, -1);
    Passes(2, 0.016f);
    EXPECT_EQ(Get(handle), nullptr);
}

// A bank that is not loaded until the test says so.
class LateBank final : public Driver::Bank {
public:
    explicit LateBank(ByteVector bytes) : bytes_(std::move(bytes)) { dataType_ = kSoundBank; }
    int GetKind() const override { return 1; }
    bool IsLoaded() const override { return loaded; }
    bool IsReady() const override { return loaded; }
    SabFile GetSabFile() const override {
        return SabFile(const_cast<uint8_t*>(bytes_.data()), bytes_.size());
    }
    MabFile GetMabFile() const override { return MabFile(); }
    AudioBinaryFile GetAudioBinaryFile() const override { return GetSabFile(); }
    bool loaded = false;

private:
    ByteVector bytes_;
};

TEST_F(SelectionSoundTest, PlaceholderIsReplacedWhenItsBankLoads) {
    BankSpec spec = HoldingBank({64, 64});
    spec.sounds[1].number = 7;
    LateBank bank(spec.Build());
    Driver::SoundCreateParams params;
    params.bank = &bank;
    params.index = Driver::SoundManager::kSearchById + 7;
    VonaHandle handle;
    ASSERT_EQ(Driver::SoundManager::CreateSound(&handle, params), 0);
    Driver::Sound* placeholder = Get(handle);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->IsPlaceholder());
    EXPECT_EQ(placeholder->GetNumber(), 7);  // the number asked for, without the search flag
    EXPECT_EQ(placeholder->GetVolume(), 0.0f);
    ASSERT_EQ(placeholder->SetVolume(0.5f, 0.0f, -1), 0);
    ASSERT_EQ(placeholder->Play(0.0f, 0.0f, -1), 0);
    EXPECT_EQ(StateOf(handle), Driver::SoundBase::kWaitReady);
    Passes(3, 0.016f);
    EXPECT_TRUE(Get(handle)->IsPlaceholder());
    EXPECT_EQ(voices_.AliveCount(), 0);

    bank.loaded = true;
    Pass(0.016f);  // replaced, then started by its next update
    Driver::Sound* real = Get(handle);
    ASSERT_NE(real, nullptr);
    EXPECT_FALSE(real->IsPlaceholder());
    EXPECT_EQ(real->GetNumber(), 7);
    Pass(0.016f);
    EXPECT_EQ(StateOf(handle), Driver::SoundBase::kPlaying);
    EXPECT_FLOAT_EQ(real->GetVolume(), 0.5f);  // the volume set on the placeholder
    EXPECT_EQ(voices_.AliveCount(), 1);
    real->Stop(0.0f, -1);
    voices_.EndAll();
    Passes(3, 0.016f);
    EXPECT_EQ(Get(handle), nullptr);
}

TEST_F(SelectionSoundTest, PlaceholderWhoseRecordIsMissingStops) {
    LateBank bank(HoldingBank({64}).Build());
    Driver::SoundCreateParams params;
    params.bank = &bank;
    params.index = 5;  // no such record
    VonaHandle handle;
    ASSERT_EQ(Driver::SoundManager::CreateSound(&handle, params), 0);
    Get(handle)->Play(0.0f, 0.0f, -1);
    bank.loaded = true;
    Passes(3, 0.016f);
    EXPECT_EQ(Get(handle), nullptr);
}

}  // namespace
