/*
 * Drives sounds, categories and a bank through the public handles of a fully created engine. Calls
 * such as Play, Pause and Stop queue a command, and Audio::UpdateOnce runs a pass that executes
 * it, so the tests read a new state after an update and not straight after the call. SetUp
 * replaces the output device and the voice layer by fakes owned by the fixture, and the memory
 * hooks let TearDown check that the engine gave everything back.
 */
#include "sound/engine/Audio.h"
#include "sound/mixer/CategoryHandle.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/SoundEngineFixture.h"

namespace {

using namespace soundtest;

// Sounds driven through the public handles: commands queued, then executed
// by update passes of a started engine.
class SoundCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before anything can allocate, so the live count that TearDown compares with 0
        // covers this test alone.
        Hooks::Reset();
        config_ = soundfixture::MinimalConfig({4});
        settings_.mallocHook = Hooks::Malloc;
        settings_.freeHook = Hooks::Free;
        settings_.actionCount = 64;
        settings_.bankCount = 4;
        settings_.trackCount = 8;
        settings_.configData = config_.data();
        settings_.configSize = config_.size();
        // Passes run when the test calls UpdateOnce, which makes it possible to see a command
        // queued but not yet executed.
        settings_.manualUpdate = true;
        Driver::WASAPI::SetDeviceFactory(devices_.Make());  // no real output in tests
        ASSERT_EQ(Audio::Create(settings_), 0);
        Driver::VoiceLayer::Install(&voices_);  // in place of the engine's voices
        BankSpec spec = HoldingBank({5, 5, 5});
        spec.bankNumber = 3;
        // The track record carries the bank number as well, so it is built again to match bank 3.
        spec.tracks[0] = soundfixture::TrackRecord(1, 0, 3, End());
        // Sound index 1 gets number 7, so a lookup that mixed up index and number would fail.
        spec.sounds[1].number = 7;
        bytes_ = spec.Build();
        ASSERT_EQ(Audio::LoadBank(&bank_, bytes_.data(), bytes_.size(), nullptr, nullptr), 0);
    }
    void TearDown() override {
        // ShutdownDrainsPlayingSounds has destroyed the engine already, so this may be a second
        // call and its result is not checked. It comes before the fakes are taken out and before
        // the live count is read.
        Audio::Destroy();
        Driver::WASAPI::ResetDeviceFactory();
        Driver::VoiceLayer::Install(nullptr);
        EXPECT_EQ(Hooks::live.load(), 0);
    }

    FakeVoiceLayer voices_;
    mixtest::CaptureFactory devices_;
    ByteVector config_;
    ByteVector bytes_;
    AudioSettings settings_;
    VonaHandle bank_;
};

TEST_F(SoundCommandTest, HandlesPlayPauseQueryAndStopSounds) {
    VonaHandle sound;
    ASSERT_EQ(bank_.CreateSound(&sound, 0, nullptr, 0, 0), 0);
    EXPECT_EQ(sound.GetType(), kHandleSound);
    EXPECT_EQ(sound.GetState(), 1);
    EXPECT_EQ(bank_.GetBankRefCount(), 1);
    EXPECT_EQ(sound.Play(0.0f, 0.0f, -1), 0);
    EXPECT_EQ(sound.GetState(), 1);  // queued, not run yet
    Audio::UpdateOnce();
    EXPECT_EQ(sound.GetState(), 2);
    ASSERT_EQ(voices_.order.size(), 1u);
    // Starts below 0, so the check also proves that GetPlayTime wrote a value.
    float seconds = -1.0f;
    EXPECT_EQ(sound.GetPlayTime(&seconds), 0);
    EXPECT_GE(seconds, 0.0f);

    EXPECT_EQ(sound.Pause(0.0f, -1), 0);
    Audio::UpdateOnce();
    EXPECT_EQ(sound.GetState(), 3);
    EXPECT_TRUE(voices_.Nth(0).paused);
    EXPECT_EQ(sound.Resume(0.0f, -1), 0);
    // Queued behind the resume; one update executes both.
    EXPECT_EQ(sound.SetVolume(0.5f, 0.0f, -1), 0);
    Audio::UpdateOnce();
    EXPECT_EQ(sound.GetState(), 2);
    EXPECT_NEAR(voices_.Nth(0).volume, 0.5f, 1e-6f);

    EXPECT_EQ(sound.Stop(0.0f, -1), 0);
    for (int i = 0; i < 4; ++i) {
        Audio::UpdateOnce();
    }
    // The sound is gone: its handle answers 0 and -1, and its reference on the bank has been
    // dropped.
    EXPECT_EQ(sound.GetState(), 0);
    EXPECT_EQ(sound.GetPlayTime(&seconds), -1);
    EXPECT_EQ(bank_.GetBankRefCount(), 0);
}

TEST_F(SoundCommandTest, SoundsAreMadeAndFoundByNumber) {
    VonaHandle made;
    // The bank number sits above the low 16 bits and the sound number in them: (3 << 16) + 7 is
    // 196615, sound 7 of bank 3.
    ASSERT_EQ(Audio::CreateSoundByBankNumber(&made, (3 << 16) + 7, nullptr, 0, 0), 0);
    VonaHandle found;
    EXPECT_EQ(Audio::FindSoundByNumber(&found, (3 << 16) + 7), 0);
    EXPECT_EQ(found, made);
    // A search that finds nothing also returns 0 and leaves the handle as it was, so a caller can
    // tell a miss only by the handle. The made-up value 5, 5 shows that it is not overwritten.
    VonaHandle untouched = VonaHandle::Make(kHandleSound, 5, 5);
    EXPECT_EQ(Audio::FindSoundByNumber(&untouched, (3 << 16) + 1), 0);
    EXPECT_EQ(untouched, VonaHandle::Make(kHandleSound, 5, 5));
}

TEST_F(SoundCommandTest, CategorySuspendAndBankCommandsReachTheSounds) {
    VonaHandle a;
    VonaHandle b;
    bank_.CreateSound(&a, 0, nullptr, 0, 0);
    bank_.CreateSound(&b, 1, nullptr, 0, 0);
    a.Play(0.0f, 0.0f, -1);
    b.Play(0.0f, 0.0f, -1);
    Audio::UpdateOnce();
    EXPECT_EQ(CategoryHandle(0).Pause(0.0f), 0);
    EXPECT_EQ(CategoryHandle(99).Pause(0.0f), 0);  // no such category: nothing
    Audio::UpdateOnce();
    EXPECT_EQ(a.GetState(), 3);
    EXPECT_EQ(b.GetState(), 3);
    CategoryHandle(0).Resume(0.0f);
    Audio::UpdateOnce();
    EXPECT_EQ(a.GetState(), 2);

    Audio::Suspend();
    Audio::UpdateOnce();
    EXPECT_EQ(b.GetState(), 3);
    Audio::Resume();
    Audio::UpdateOnce();
    EXPECT_EQ(b.GetState(), 2);

    EXPECT_EQ(bank_.DestroyBank(true), 0);  // sounds of a finishing bank stop
    for (int i = 0; i < 6; ++i) {
        Audio::UpdateOnce();
    }
    EXPECT_EQ(a.GetState(), 0);
    EXPECT_EQ(b.GetState(), 0);
    EXPECT_FALSE(bank_.IsBankLoaded());
}

TEST_F(SoundCommandTest, ShutdownDrainsPlayingSounds) {
    // Voices end as soon as they are stopped, so the shutdown has nothing to wait for.
    voices_.endOnStop = true;
    for (int i = 0; i < 3; ++i) {
        VonaHandle sound;
        bank_.CreateSound(&sound, i, nullptr, 0, 0);
        sound.Play(0.0f, 0.0f, -1);
    }
    Audio::UpdateOnce();
    EXPECT_EQ(voices_.AliveCount(), 3);
    // No update runs between the count of 3 and this call, so Destroy itself has to stop the
    // sounds and see them end.
    EXPECT_EQ(Audio::Destroy(), 0);
    EXPECT_EQ(voices_.AliveCount(), 0);
    EXPECT_EQ(Driver::SoundManager::GetUsedCount(), 0);
}

}  // namespace
