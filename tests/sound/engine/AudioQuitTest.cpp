// Quitting with sounds still playing: the shutdown stops them as their data
// say, lets a short release tail play out, and cuts whatever has not ended
// once that has had its time, so a damaged bank's sound that never ends
// does not keep the exit waiting. The engine runs on a clock that only its
// passes move, a pass apart as the update thread's, so the shutdown's
// waits are counted in passes and never in the machine's time.
#include "platform/SteadyClock.h"
#include "sound/engine/Audio.h"
#include "sound/engine/AudioHost.h"
#include "sound/engine/UpdateThread.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/SlowStopBanks.h"
#include "tests/sound/SoundEngineFixture.h"
#include "tests/support/SmallEngineSettings.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {

using namespace soundtest;

constexpr int64_t kNsPerMs = 1'000'000;
constexpr int64_t kPassNs = Driver::UpdateThread::kSleepMs * kNsPerMs;
constexpr int64_t kShutdownTailNs = static_cast<int64_t>(Audio::kShutdownTailSeconds * 1000) * kNsPerMs;
constexpr int kSoundPlaying = 2;  // a sound handle's state while it plays
// Passes after the cut for the stopped tracks, sequences and sounds, and
// then the banks, to go.
constexpr int64_t kTeardownNs = 20 * kPassNs;

// The engine's clock: it stands still but for the passes.
std::atomic<int64_t> gNow{0};
int64_t engineClock() {
    return gNow.load();
}

// Moves the clock on by a pass before each pass.
class PassClock : public AudioHost {
public:
    void PreUpdate() override { gNow.fetch_add(kPassNs); }
};

// Voices that also remember the engine's time they were stopped at.
class TimedVoices : public FakeVoiceLayer {
public:
    int Stop(const VonaHandle& h) override {
        if (Exists(h)) {
            stoppedAt_.emplace(h.ToU64(), gNow.load());
        }
        return FakeVoiceLayer::Stop(h);
    }
    // When the voice made n-th was first stopped; -1 if it never was.
    int64_t StoppedAt(size_t n) {
        const auto it = stoppedAt_.find(order.at(n).ToU64());
        return it == stoppedAt_.end() ? -1 : it->second;
    }

private:
    std::map<uint64_t, int64_t> stoppedAt_;
};

class AudioQuitTest : public ::testing::Test {
protected:
    void SetUp() override {
        Hooks::Reset();
        gNow.store(0);
        platform::thread::Clock::setTickSource(engineClock);
        Driver::WASAPI::SetDeviceFactory(devices_.Make());  // no real output in tests
        config_ = soundfixture::MinimalConfig({4});
        settings_ = soundfixture::SmallEngineSettings(config_);
        settings_.mallocHook = Hooks::Malloc;  // counted: nothing may be left after the quit
        settings_.freeHook = Hooks::Free;
        settings_.host = &clock_;
        settings_.manualUpdate = true;
    }
    void TearDown() override {
        Audio::Destroy();
        Driver::WASAPI::ResetDeviceFactory();
        Driver::VoiceLayer::Install(nullptr);
        platform::thread::Clock::setTickSource(nullptr);
        EXPECT_EQ(Hooks::live.load(), 0);
    }

    // Starts the engine on bankLists lists and plays sound 0 of the bank
    // for two passes (a sound track's child sound keys its track a pass
    // after its parent), on the recording voices or, with engineVoices, on
    // the engine's own.
    void PlayFrom(const BankSpec& spec, int bankLists, bool engineVoices = false) {
        settings_.bankListCount = bankLists;
        ASSERT_EQ(Audio::Create(settings_), 0);
        if (!engineVoices) {
            Driver::VoiceLayer::Install(&voices_);  // in place of the engine's voices
        }
        bytes_ = spec.Build();
        VonaHandle bank;
        ASSERT_EQ(Audio::LoadBank(&bank, bytes_.data(), bytes_.size(), nullptr, nullptr), 0);
        ASSERT_EQ(bank.CreateSound(&sound_, 0, nullptr, 0, 0), 0);
        ASSERT_EQ(sound_.Play(0.0f, 0.0f, -1), 0);
        Audio::UpdateOnce();
        Audio::UpdateOnce();
        ASSERT_EQ(sound_.GetState(), kSoundPlaying);
    }

    // Shuts the engine down, noting when and for how long.
    void Quit() {
        quitAt_ = gNow.load();
        EXPECT_EQ(Audio::Destroy(), 0);
        quitTook_ = gNow.load() - quitAt_;
    }

    PassClock clock_;
    TimedVoices voices_;
    mixtest::CaptureFactory devices_;
    ByteVector config_;
    ByteVector bytes_;
    AudioSettings settings_;
    VonaHandle sound_;
    int64_t quitAt_ = 0;
    int64_t quitTook_ = 0;
};

// A sound still playing at the quit that would not end by itself; each
// case runs on an engine of its own.
struct NeverEndingQuit {
    const char* name;  // the case's name in the test's
    BankSpec spec;
    std::function<void(const VonaHandle&)> before;  // done to the sound a pass before the quit
    int bankLists;
};

void PrintTo(const NeverEndingQuit& c, std::ostream* out) {
    *out << c.name;
}

class AudioQuitCutTest : public AudioQuitTest, public ::testing::WithParamInterface<NeverEndingQuit> {};

TEST_P(AudioQuitCutTest, WhatWouldNeverEndIsCutOnceTheTailTimeIsUp) {
    const NeverEndingQuit& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlayFrom(c.spec, c.bankLists));
    ASSERT_EQ(voices_.AliveCount(), 1);
    c.before(sound_);
    Audio::UpdateOnce();
    ASSERT_EQ(voices_.AliveCount(), 1);

    LogCapture log;
    Quit();
    EXPECT_FALSE(log.Contains("shutdown gave up"));
    EXPECT_LE(quitTook_, kShutdownTailNs + kTeardownNs);
    // The sound had the tail time to stop as its data say; what still
    // played then was cut on the spot, and the engine went right after.
    EXPECT_EQ(voices_.AliveCount(), 0);
    const int64_t stoppedAt = voices_.StoppedAt(voices_.order.size() - 1);
    ASSERT_GE(stoppedAt, 0) << "the voice was never stopped";
    EXPECT_GE(stoppedAt - quitAt_, kShutdownTailNs);
    EXPECT_LE(stoppedAt - quitAt_, kShutdownTailNs + 2 * kPassNs);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, AudioQuitCutTest,
    ::testing::Values(
        NeverEndingQuit{"NothingToRelease", nothingToRelease(1), [](const VonaHandle&) {}, 1},
        NeverEndingQuit{"NothingToReleaseOnThreeBankLists", nothingToRelease(1), [](const VonaHandle&) {}, 3},
        NeverEndingQuit{"ReleaseTailOfAMinute", releaseTail(1, 60000), [](const VonaHandle&) {}, 1},
        NeverEndingQuit{"StopFadeOfAnHour", HoldingBank({5}), [](const VonaHandle& s) { s.Stop(3600.0f, -1); }, 1},
        NeverEndingQuit{"ChildSoundThatNeverEnds", childThatNeverEnds(1), [](const VonaHandle&) {}, 1}),
    [](const ::testing::TestParamInfo<NeverEndingQuit>& info) { return std::string(info.param.name); });

TEST_F(AudioQuitTest, AShortReleaseTailPlaysOutBeforeTheExit) {
    constexpr uint32_t kTailMs = 150;
    static_assert((kReleaseLoopMs + kTailMs) * kNsPerMs + kTeardownNs < kShutdownTailNs,
                  "the loop's last round and the tail end well inside the shutdown's tail time");
    ASSERT_NO_FATAL_FAILURE(PlayFrom(releaseTail(1, kTailMs), 1));

    LogCapture log;
    Quit();
    EXPECT_FALSE(log.Contains("shutdown gave up"));
    // The loop's round ends, the tail keys its track for its 150 ms and its
    // own key-off stops it; nothing was left to cut, so the exit came
    // before the tail time was up.
    ASSERT_EQ(voices_.order.size(), 2u);
    EXPECT_EQ(voices_.Nth(1).material, 1);
    EXPECT_TRUE(voices_.Nth(1).playing);
    const int64_t tailEnd = voices_.StoppedAt(1) - quitAt_;
    EXPECT_GE(tailEnd, static_cast<int64_t>(kTailMs) * kNsPerMs);
    EXPECT_LE(tailEnd, static_cast<int64_t>(kReleaseLoopMs + kTailMs) * kNsPerMs + 2 * kPassNs);
    EXPECT_LT(quitTook_, kShutdownTailNs);
    EXPECT_EQ(voices_.AliveCount(), 0);
}

// The engine's own voices are all stopped on the shutdown's first pass,
// which ends a track that would play for ever; a release tail whose
// program waits on without a voice held the exit all the same, and is cut
// as well.
TEST_F(AudioQuitTest, OnTheEnginesOwnVoicesAMinuteLongTailIsCutToo) {
    ASSERT_NO_FATAL_FAILURE(PlayFrom(releaseTail(1, 60000), 1, /*engineVoices=*/true));

    LogCapture log;
    Quit();
    EXPECT_FALSE(log.Contains("shutdown gave up"));
    EXPECT_GE(quitTook_, kShutdownTailNs);
    EXPECT_LE(quitTook_, kShutdownTailNs + kTeardownNs);
}

}  // namespace
