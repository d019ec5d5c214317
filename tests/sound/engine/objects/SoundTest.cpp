/*
 * Checks single sounds directly through their Sound objects, without the command queue: play
 * states, setter ranges, fades, nested pauses, stopping and the limits on sequences. Setters and
 * Play act at once, while voices are made and fades move on in the update passes, so most tests
 * call a method, run passes of a chosen length and read the recorded voices. A sound that has
 * ended is removed by a later pass; Get then returns null for its handle, and Sound pointers taken
 * earlier must not be used any more.
 */
#include "tests/sound/SoundEngineFixture.h"

#include <cmath>

namespace {

using namespace soundtest;
using Driver::Sound;
using Driver::SoundBase;

// The engine starts afresh for each test with one bank of two sounds. Tests that need other
// sequences, flags or categories load a further bank under its own number.
class SoundTest : public SoundEngineTest {
protected:
    void SetUp() override {
        StartEngine({8});
        bank_ = LoadBank(HoldingBank({5, 5}));
    }
    VonaHandle bank_;
};

TEST_F(SoundTest, PlayRunsOnlyFromTheInitializedState) {
    const VonaHandle handle = Create(bank_, 0);
    Sound* sound = Get(handle);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetPlayState(), SoundBase::kInitialized);
    EXPECT_EQ(sound->GetState(), 1);
    EXPECT_EQ(sound->Play(0.0f, 0.0f, -1), 0);
    EXPECT_EQ(sound->GetPlayState(), SoundBase::kPlaying);
    // Play has made the sequence at once; the voice follows in the first pass.
    EXPECT_EQ(sound->GetSequenceCount(), 1);
    // The refused second call must not add a second sequence either, hence the repeated count.
    EXPECT_EQ(sound->Play(0.0f, 0.0f, -1), -1);
    EXPECT_EQ(sound->GetSequenceCount(), 1);
    Pass(0.01f);
    EXPECT_EQ(voices_.order.size(), 1u);
    EXPECT_TRUE(voices_.Nth(0).playing);
    EXPECT_EQ(sound->GetState(), 2);
}

TEST_F(SoundTest, ASoundEndsWhenItsLastSequenceHasEnded) {
    const VonaHandle handle = Play(bank_, 0);
    Passes(3, 0.01f);
    EXPECT_EQ(StateOf(handle), SoundBase::kPlaying);
    EXPECT_NEAR(Get(handle)->GetPlayTime(), 0.03f, 1e-6f);
    voices_.EndAll();
    Passes(3, 0.01f);
    EXPECT_EQ(Get(handle), nullptr);
    // Sound, sequence and track have all gone back, so nothing is left in use after the end.
    EXPECT_EQ(Driver::SoundManager::GetUsedCount(), 0);
    EXPECT_EQ(Driver::SequenceManager::GetUsedCount(), 0);
    EXPECT_EQ(Driver::TrackManager::GetUsedCount(), 0);
}

TEST_F(SoundTest, SettersCheckTheirRanges) {
    LogCapture capture;
    Sound* sound = Get(Create(bank_, 0));
    struct Case {
        const char* what;
        int result;
    };
    // The entries of a braced list are evaluated in order, so these calls run one after another on
    // the same sound. The order matters for the pitch check at the end of the test.
    const Case cases[] = {
        {"pitch 2^-9", sound->SetPitch(0.001953125f, 0.0f)},
        {"pitch 2", sound->SetPitch(2.0f, 0.0f)},
        {"pitch 0.00195", sound->SetPitch(0.00195f, 0.0f)},
        {"pitch 2.0001", sound->SetPitch(2.0001f, 0.0f)},
        {"pitch NaN", sound->SetPitch(std::nanf(""), 0.0f)},
        {"volume 1", sound->SetVolume(1.0f, 0.0f, -1)},
        {"volume 1.5", sound->SetVolume(1.5f, 0.0f, -1)},
        {"volume NaN", sound->SetVolume(std::nanf(""), 0.0f, -1)},
        {"lowpass 0", sound->SetLowpassValue(0.0f, 0.0f)},
        {"lowpass -0.1", sound->SetLowpassValue(-0.1f, 0.0f)},
        {"zero-one infinity", sound->SetZeroOneSlot(0, INFINITY, 0.0f)},
        {"zero-one slot 2", sound->SetZeroOneSlot(2, 0.5f, 0.0f)},
    };
    // Matches the rows above by position, so a new row needs its result at the same place. The
    // pitch bounds themselves are accepted: 2^-9 is 0.001953125, and 0.00195 lies just below it.
    const int expected[] = {0, 0, -1, -1, -1, 0, -1, -1, 0, -1, -1, -1};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].result, expected[i]) << cases[i].what;
    }
    EXPECT_TRUE(capture.Contains("[vona][!warn!]Sound::SetPitch failed range over 2.000100"));
    EXPECT_TRUE(capture.Contains("[vona][!warn!]Sound::SetVolume failed range over nan"));
    EXPECT_TRUE(capture.Contains("[vona][!warn!]Sound::SetLowpassValue failed range over -0.100000"));
    EXPECT_FLOAT_EQ(sound->GetPitch(), 2.0f);  // the last accepted value
}

TEST_F(SoundTest, PanningMovesTheShortWayRound) {
    LogCapture capture;
    Sound* sound = Get(Create(bank_, 0));
    float pan;
    float frpan;
    float udpan;
    sound->SetPanning(0.9f, 0.5f, 0.0f, 0.0f);
    // Pan is a circle of length 2, on which -0.9 and 1.1 are the same point. The way up from 0.9
    // is 0.2 long, while the way down through 0 would be 1.8 and would give 0 at half time.
    sound->SetPanning(-0.9f, 2.0f, -0.25f, 1.0f);  // frpan out of range: only it keeps its value
    EXPECT_TRUE(capture.Contains("[vona][!warn!]Sound:*SetPanning frpan range over! 2.000000"));
    sound->Play(0.0f, 0.0f, -1);
    // Half of the one-second fade: pan 0.9 + 0.1 = 1.0, and udpan half of -0.25.
    Pass(0.5f);
    sound->GetPanning(&pan, &frpan, &udpan);
    EXPECT_NEAR(pan, 1.0f, 1e-5f);  // halfway from 0.9 to 1.1 through the back
    EXPECT_FLOAT_EQ(frpan, 0.5f);
    EXPECT_NEAR(udpan, -0.125f, 1e-6f);
    Pass(0.5f);
    sound->GetPanning(&pan, &frpan, &udpan);
    // On arrival the pan is back in the range -1 to 1, as -0.9 and not as 1.1.
    EXPECT_NEAR(pan, -0.9f, 1e-5f);
    Pass(0.01f);
    EXPECT_NEAR(voices_.Nth(0).panning[0], -0.9f, 1e-5f);
    EXPECT_NEAR(voices_.Nth(0).panning[2], -0.25f, 1e-6f);
}

TEST_F(SoundTest, PausesNestAndAFullPauseStopsAtOnce) {
    const VonaHandle handle = Play(bank_, 0);
    Pass(0.01f);
    Sound* sound = Get(handle);
    sound->Pause(0.0f, -1);
    sound->Pause(0.0f, -1);
    // These numbers differ from those of VonaHandle::GetState, where a paused sound reads 3; here
    // 3 is the state of a sound that has ended.
    EXPECT_EQ(sound->GetState(), 4);
    EXPECT_TRUE(voices_.Nth(0).paused);
    // One resume takes back one of the two pauses, so the voice stays paused until the second.
    sound->Resume(0.0f, -1);
    EXPECT_TRUE(voices_.Nth(0).paused);
    sound->Resume(0.0f, -1);
    EXPECT_FALSE(voices_.Nth(0).paused);
    EXPECT_EQ(sound->GetPauseCount(), 0);

    // Stopping with a fade while fully paused stops every sequence now.
    sound->Pause(0.0f, -1);
    sound->Stop(2.0f, -1);
    EXPECT_TRUE(voices_.Nth(0).stopped);
    // 0.03 s is far short of the 2 s fade, so the sound can be gone only because the fade was
    // skipped.
    Passes(3, 0.01f);
    EXPECT_EQ(Get(handle), nullptr);
}

TEST_F(SoundTest, AStopFadeEndsTheSoundWhenItsVolumeReachesZero) {
    const VonaHandle handle = Play(bank_, 0);
    Pass(0.01f);
    Get(handle)->Stop(0.1f, -1);
    // Half of the 0.1 s fade, so the volume is 0.5 and the voice still runs.
    Pass(0.05f);
    EXPECT_FALSE(voices_.Nth(0).stopped);
    EXPECT_NEAR(voices_.Nth(0).volume, 0.5f, 1e-5f);
    Pass(0.05f);
    // The pass in which the volume reaches 0 also stops the voice.
    EXPECT_TRUE(voices_.Nth(0).stopped);
    Passes(2, 0.01f);
    EXPECT_EQ(Get(handle), nullptr);
}

TEST_F(SoundTest, TheReleaseFlagLetsSequencesPlayOut) {
    BankSpec spec;
    spec.sequences.push_back(soundfixture::SequenceRecord(
        0, soundfixture::Concat({LoopStart(0, 0), KeyOn(0), Wait(100), KeyOff(), LoopEnd(), End()})));
    spec.tracks.push_back(soundfixture::TrackRecord(1, 0, 2, End()));
    soundfixture::SoundSpec sound;
    // With this flag Stop releases the loops and lets the script run to its end; the 5 s fade is
    // not used.
    sound.flags = 0x80;
    sound.sequences = {0};
    spec.sounds.push_back(sound);
    spec.bankNumber = 2;
    const VonaHandle bank = LoadBank(spec);
    const VonaHandle handle = Play(bank, 0);
    Pass(0.01f);
    Get(handle)->Stop(5.0f, -1);
    EXPECT_EQ(StateOf(handle), SoundBase::kStopping);
    EXPECT_FLOAT_EQ(Get(handle)->GetVolume(), 1.0f);  // no fade
    // 10 * 0.011 s is 0.11 s, safely past the 100 ms wait, where passes of 0.01 s would only just
    // reach it. The key-off after the wait then stops the voice.
    Passes(10, 0.011f);  // past the wait: the loop no longer jumps back
    EXPECT_TRUE(voices_.Nth(0).stopped);
    Passes(2, 0.01f);
    EXPECT_EQ(Get(handle), nullptr);
    // Still one voice: a loop that had jumped back would have keyed the track again.
    EXPECT_EQ(voices_.order.size(), 1u);
}

TEST_F(SoundTest, SendLevelsReachTheVoicesWhenTheyChange) {
    Sound* sound = Get(Create(bank_, 0));
    sound->Play(0.0f, 0.0f, -1);
    Pass(0.01f);
    EXPECT_FLOAT_EQ(voices_.Nth(0).mainLevel, -1.0f);  // nothing sent yet
    EXPECT_EQ(sound->SetSendVolume(0, 0.5f, false), 0);   // the output bus
    EXPECT_EQ(sound->SetSendVolume(7, 0.5f, false), -1);  // no slot holds bus 7
    Pass(0.01f);
    EXPECT_FLOAT_EQ(voices_.Nth(0).mainLevel, 0.5f);
    EXPECT_EQ(sound->FadeSendVolume(0, 0.0f, 0.1f), 0);
    // Half of the fade from 0.5 to 0 leaves 0.25.
    Pass(0.05f);
    EXPECT_NEAR(voices_.Nth(0).mainLevel, 0.25f, 1e-6f);
}

TEST_F(SoundTest, MoreThanThirtyTwoSequencesAreRefusedWithAWarning) {
    LogCapture capture;
    BankSpec spec;
    spec.bankNumber = 3;
    spec.sequences.push_back(soundfixture::SequenceRecord(0, End()));
    soundfixture::SoundSpec sound;
    // The same sequence forty times. The first 32 are taken and 8 are refused, yet the sound
    // itself still plays.
    sound.sequences = std::vector<int>(40, 0);
    spec.sounds.push_back(sound);
    const VonaHandle bank = LoadBank(spec);
    const VonaHandle handle = Play(bank, 0);
    ASSERT_NE(Get(handle), nullptr);
    EXPECT_EQ(Get(handle)->GetSequenceCount(), 32);
    EXPECT_EQ(Driver::SequenceManager::GetUsedCount(), 32);
    EXPECT_TRUE(capture.Contains("[vona][!warn!]Sound::AddSequence more than 32 sequences"));
    // The sequences hold nothing but an end command, so the sound finishes without a voice to wait
    // for.
    Passes(2, 0.01f);
    EXPECT_EQ(Get(handle), nullptr);
}

TEST_F(SoundTest, AnUnknownCategoryEndsTheSoundUnplayed) {
    const VonaHandle bank = LoadBank([] {
        // No category 9 is found, so Play fails and puts the sound straight into its ended state,
        // before any pass runs.
        BankSpec spec = HoldingBank({5}, {9});
        spec.bankNumber = 4;
        return spec;
    }());
    Sound* sound = Get(Create(bank, 0));
    EXPECT_EQ(sound->Play(0.0f, 0.0f, -1), -1);
    EXPECT_EQ(sound->GetPlayState(), SoundBase::kEnded);
    EXPECT_EQ(sound->GetState(), 3);
    EXPECT_TRUE(voices_.order.empty());
}

TEST_F(SoundTest, PlayingAndEndingSoundsTakesNoMemory) {
    // Read after SetUp has loaded the bank, so the final comparison covers creating, playing,
    // fading, pausing and stopping both sounds. A single call to the memory hooks in between fails
    // the test.
    const long before = Hooks::calls.load();
    const VonaHandle a = Play(bank_, 0, 0.1f);
    const VonaHandle b = Play(bank_, 1);
    Passes(5, 0.01f);
    Get(a)->SetVolume(0.5f, 0.1f, -1);
    Get(b)->Pause(0.05f, -1);
    Passes(10, 0.01f);
    Get(a)->Stop(0.05f, -1);
    Get(b)->Stop(0.0f, -1);
    // 0.1 s is twice the 0.05 s stop fade, which leaves passes for the sounds to be removed before
    // the count is read.
    Passes(10, 0.01f);
    EXPECT_EQ(Driver::SoundManager::GetUsedCount(), 0);
    EXPECT_EQ(voices_.order.size(), 2u);
    EXPECT_EQ(Hooks::calls.load(), before);
}

}  // namespace
