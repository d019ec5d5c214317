// A bank asked to go: its sounds stop as their data say, a release tail
// playing out, and whatever has not ended when the bank's grace is up is
// stopped at once, so the bank goes in a bounded time.
#include "sound/engine/VonaHandle.h"
#include "sound/engine/objects/Bank.h"
#include "tests/sound/SlowStopBanks.h"
#include "tests/sound/SoundEngineFixture.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace soundtest;
using Driver::Bank;
using Driver::Sound;

constexpr int kBankCapacity = 32;
constexpr float kStep = 0.25f;      // seconds of a pass while the bank waits
constexpr float kShortStep = 0.01f;
// Short passes enough for stopped tracks, sequences, sounds and then the
// bank to go, a sound track's child sound first.
constexpr int kTeardownPasses = 12;
constexpr int kGracePasses = static_cast<int>(Bank::kFinishGraceSeconds / kStep);

class BankFinishTest : public SoundEngineTest {
protected:
    void SetUp() override { StartEngine({8}); }
};

// A bank whose sound would never stop by itself, asked to go; each case
// runs on an engine of its own.
struct NeverEndingStop {
    const char* name;  // the case's name in the test's
    BankSpec spec;
    std::function<void(Sound&)> before;  // done to the sound before its bank is asked to go
    int lists;                            // bank lists, served one a pass
};

void PrintTo(const NeverEndingStop& c, std::ostream* out) {
    *out << c.name;
}

class BankFinishCutTest : public BankFinishTest, public ::testing::WithParamInterface<NeverEndingStop> {};

TEST_P(BankFinishCutTest, WhatWouldNeverEndIsCutWhenTheGraceIsUp) {
    const NeverEndingStop& c = GetParam();
    ASSERT_EQ(Driver::BankManager::Initialize(kBankCapacity, c.lists), 0);
    const VonaHandle bank = LoadBank(c.spec);
    const VonaHandle handle = Play(bank, 0);
    Passes(2, kShortStep);
    ASSERT_NE(Get(handle), nullptr);
    c.before(*Get(handle));
    ASSERT_EQ(voices_.AliveCount(), 1);  // the case's one voice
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

INSTANTIATE_TEST_SUITE_P(
    Stops, BankFinishCutTest,
    ::testing::Values(
        NeverEndingStop{"NothingToRelease", nothingToRelease(11), [](Sound&) {}, 1},
        NeverEndingStop{"NothingToReleaseOnOneOfThreeLists", nothingToRelease(12), [](Sound&) {}, 3},
        NeverEndingStop{"ReleaseTailOfAMinute", releaseTail(13, 60000), [](Sound&) {}, 1},
        NeverEndingStop{"StopFadeOfAnHour", HoldingBank({5}), [](Sound& s) { s.Stop(3600.0f, -1); }, 1},
        NeverEndingStop{"ChildSoundThatNeverEnds", childThatNeverEnds(14), [](Sound&) {}, 1}),
    [](const ::testing::TestParamInfo<NeverEndingStop>& info) { return std::string(info.param.name); });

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
