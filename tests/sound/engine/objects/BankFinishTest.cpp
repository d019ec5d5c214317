// A bank asked to go: its sounds stop as their data say, a release tail
// playing out, and whatever has not ended when the bank's grace is up is
// stopped at once, so the bank goes in a bounded time.
#include "sound/engine/VonaHandle.h"
#include "sound/engine/objects/Bank.h"
#include "tests/sound/SoundEngineFixture.h"

#include <cstdint>
#include <functional>

namespace {

using namespace soundtest;
using Driver::Bank;
using Driver::Sound;

constexpr int kBankCapacity = 32;
constexpr int kReleaseFlag = 0x80;  // the sound's stop releases its loops
constexpr float kStep = 0.25f;      // seconds of a pass while the bank waits
constexpr float kShortStep = 0.01f;
// Short passes enough for stopped tracks, sequences, sounds and then the
// bank to go, a sound track's child sound first.
constexpr int kTeardownPasses = 12;
constexpr int kGracePasses = static_cast<int>(Bank::kFinishGraceSeconds / kStep);

// Track 0 plays material 0 of the bank, track 1 material 1.
void addMaterialTracks(BankSpec& spec) {
    spec.tracks.push_back(soundfixture::TrackRecord(1, 0, spec.bankNumber, End()));
    spec.tracks.push_back(soundfixture::TrackRecord(1, 1, spec.bankNumber, End()));
}

soundfixture::SoundSpec soundOf(int sequence, int flags) {
    soundfixture::SoundSpec sound;
    sound.flags = flags;
    sound.sequences = {sequence};
    return sound;
}

// Sound 0 keys track 0 and ends its program: a release finds no loop,
// and the track plays on for ever.
BankSpec nothingToRelease(int bankNumber) {
    BankSpec spec;
    spec.bankNumber = bankNumber;
    spec.sequences.push_back(soundfixture::SequenceRecord(0, soundfixture::Concat({KeyOn(0), End()})));
    addMaterialTracks(spec);
    spec.sounds.push_back(soundOf(0, kReleaseFlag));
    return spec;
}

// Sound 0 loops track 0 until released, then keys track 1 for tailMs and
// ends.
BankSpec releaseTail(int bankNumber, uint32_t tailMs) {
    BankSpec spec;
    spec.bankNumber = bankNumber;
    spec.sequences.push_back(soundfixture::SequenceRecord(
        0, soundfixture::Concat({LoopStart(0, 0), KeyOn(0), Wait(100), KeyOff(), LoopEnd(), KeyOn(1), Wait(tailMs),
                                 KeyOff(), End()})));
    addMaterialTracks(spec);
    spec.sounds.push_back(soundOf(0, kReleaseFlag));
    return spec;
}

// Sound 0 keys a sound track (track 2) playing sound 1, which keys
// track 0 for ever; both stop by release.
BankSpec childThatNeverEnds(int bankNumber) {
    BankSpec spec = nothingToRelease(bankNumber);
    spec.sequences.push_back(soundfixture::SequenceRecord(1, soundfixture::Concat({KeyOn(2), End()})));
    spec.tracks.push_back(soundfixture::TrackRecord(2, 1, bankNumber, End()));
    spec.sounds = {soundOf(1, kReleaseFlag), soundOf(0, kReleaseFlag)};
    return spec;
}

class BankFinishTest : public SoundEngineTest {
protected:
    void SetUp() override { StartEngine({8}); }
};

TEST_F(BankFinishTest, StopsThatWouldNeverEndAreCutWhenTheGraceIsUp) {
    const struct Case {
        const char* what;
        BankSpec spec;
        std::function<void(Sound&)> before;  // done to the sound before its bank is asked to go
        int lists;                            // bank lists, served one a pass
    } cases[] = {
        {"a release with nothing to release", nothingToRelease(11), [](Sound&) {}, 1},
        {"the same on one of three bank lists", nothingToRelease(12), [](Sound&) {}, 3},
        {"a release tail of a minute", releaseTail(13, 60000), [](Sound&) {}, 1},
        {"a stop fade of an hour", HoldingBank({5}), [](Sound& s) { s.Stop(3600.0f, -1); }, 1},
        {"a child sound that never ends", childThatNeverEnds(14), [](Sound&) {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Driver::BankManager::Initialize(kBankCapacity, c.lists), 0);
        const VonaHandle bank = LoadBank(c.spec);
        const VonaHandle handle = Play(bank, 0);
        Passes(2, kShortStep);
        ASSERT_NE(Get(handle), nullptr);
        c.before(*Get(handle));
        ASSERT_EQ(voices_.AliveCount(), 1);  // each case's one voice
        EXPECT_EQ(bank.DestroyBank(true), 0);

        // Up to a list's round short of the grace, everything sounds on.
        Passes(kGracePasses - c.lists, kStep);
        EXPECT_TRUE(bank.IsBankLoaded());
        EXPECT_EQ(voices_.AliveCount(), 1);
        EXPECT_FALSE(voices_.Nth(voices_.order.size() - 1).stopped);

        // A list's round past it, it is all stopped, and then the bank goes.
        Passes(2 * c.lists, kStep);
        EXPECT_EQ(voices_.AliveCount(), 0);
        Passes(kTeardownPasses, kShortStep);
        EXPECT_FALSE(bank.IsBankLoaded());
        EXPECT_EQ(Driver::SoundManager::GetUsedCount(), 0);
        EXPECT_EQ(Driver::SequenceManager::GetUsedCount(), 0);
        EXPECT_EQ(Driver::TrackManager::GetUsedCount(), 0);
    }
}

TEST_F(BankFinishTest, AReleaseTailThatEndsInsideTheGracePlaysOut) {
    constexpr uint32_t kTailMs = 3000;
    const VonaHandle bank = LoadBank(releaseTail(15, kTailMs));
    const VonaHandle handle = Play(bank, 0);
    Pass(kShortStep);
    EXPECT_EQ(bank.DestroyBank(true), 0);
    // The loop ends at its wait's end, a few hundredths in, and the tail
    // keys its track for its three seconds.
    Passes(11, kStep);
    ASSERT_EQ(voices_.order.size(), 2u);
    EXPECT_TRUE(voices_.Nth(0).stopped);
    EXPECT_EQ(voices_.Nth(1).material, 1);
    EXPECT_TRUE(voices_.Nth(1).playing);
    EXPECT_FALSE(voices_.Nth(1).stopped);
    EXPECT_EQ(StateOf(handle), Sound::kStopping);
    // Its own key-off ends it, and the bank goes long before the grace.
    Passes(3, kStep);
    EXPECT_TRUE(voices_.Nth(1).stopped);
    Passes(kTeardownPasses, kShortStep);
    EXPECT_FALSE(bank.IsBankLoaded());
    EXPECT_EQ(voices_.order.size(), 2u);
}

}  // namespace
