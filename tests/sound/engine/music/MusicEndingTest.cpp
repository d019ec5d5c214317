// How a music leaves, against voices whose play positions the test sets:
// the reverb end (an aux send opens at the exit sync point, then the music
// fades out), the hand-over to a next music (ACTION 44), and the public
// calls that move a music to a timing.
#include "sound/engine/Action.h"
#include "sound/engine/ActionQueue.h"
#include "sound/engine/ActionTable.h"
#include "tests/sound/MusicTestFixture.h"

namespace musicendingtest {

using namespace musictest;

constexpr int kReverbEnd = 3;
constexpr int kNextMusic = 9;  // transition state: the next music plays
// The voice's output index of aux send 1.
constexpr int kSendOutput = 1;

// One section looping over four bars that leaves at the next bar, one aux
// send, and a reverb end opening it over half a second.
sf::MusicWithSectionsSpec endingMusic() {
    sf::MusicWithSectionsSpec spec = oneLoopingSectionMusic();
    spec.sections[0].fadeOutTime = 0.5f;
    spec.auxSends = {sf::AuxSendSpec()};  // the send the reverb end opens, to no bus of its own
    spec.endMethods = {{kReverbEnd, 0.5f, 0.5f, 1}};
    return spec;
}

class MusicEndingTest : public MusicEngineTest {
protected:
    Music* StartAt(double position, VonaHandle* handle) {
        Music* music = NewMusic(handle);
        EXPECT_EQ(music->Play(0.0f, 0.0f), 0);
        MusicManager::Update(0.01f);
        Step(*music, position);
        return music;
    }
};

TEST_F(MusicEndingTest, AReverbEndOpensItsSendAtTheSyncPointThenFadesOut) {
    voices_.delayedPositions = true;
    LoadMusic(endingMusic());
    LogCapture log;
    VonaHandle handle;
    Music* music = StartAt(30000, &handle);
    // Until a reverb end runs its send stays shut.
    EXPECT_FLOAT_EQ(LayerVoice(*music, 0).send[kSendOutput], 0.0f);
    EXPECT_EQ(music->ReverbEnd(0, 0.5f, 0.5f), -1);
    EXPECT_TRUE(log.Contains("Invalid sendIndex = 0"));
    ASSERT_EQ(music->End(0), 0);
    EXPECT_EQ(music->End(0), -1);
    EXPECT_TRUE(log.Contains("Already executing reverb end!"));
    // The send starts to rise half a second before the next bar.
    Step(*music, 70000);
    EXPECT_FLOAT_EQ(LayerVoice(*music, 0).send[kSendOutput], 0.0f);
    Step(*music, 72000, 0.25f);
    EXPECT_NEAR(LayerVoice(*music, 0).send[kSendOutput], 0.5f, 0.03f);
    Step(*music, 84000, 0.3f);
    Step(*music, 96000, 0.01f);
    EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kStopping);
    // The music fades out over its stop fade, ends and is released.
    Step(*music, 120000, 0.6f);
    Step(*music, 121000);
    EXPECT_EQ(MusicManager::GetMusic(handle), nullptr);
}

TEST_F(MusicEndingTest, TheNextMusicTakesOverAtTheExitSyncPoint) {
    voices_.delayedPositions = true;
    LoadMusic(endingMusic());
    LogCapture log;
    VonaHandle firstHandle;
    Music* first = StartAt(30000, &firstHandle);
    VonaHandle nextHandle;
    Music* next = NewMusic(&nextHandle);
    // A next music that does not exist is refused.
    Driver::ACTION action;
    action.type = 44;
    action.SetTarget(firstHandle);
    Driver::ExecuteAction(action, 0.0f);
    EXPECT_TRUE(log.Contains("Music::SetNextMusic can't find nextMusic"));
    action.args[0] = nextHandle.w0;
    action.args[1] = nextHandle.w1;
    Driver::ExecuteAction(action, 0.0f);
    // The next music waits for the next bar; this one fades from there.
    EXPECT_EQ(first->transitionState_, kNextMusic);
    EXPECT_EQ(first->exitPoint_, static_cast<int32_t>(kSamplesPerBar));
    ASSERT_EQ(next->GetPlayState(), Driver::SoundBase::kPlaying);
    EXPECT_EQ(LayerVoice(*next, 0).startDelay, 66000);
    Step(*first, 90000);
    EXPECT_FLOAT_EQ(first->outgoingFade_.GetValue(), 1.0f);
    LayerVoice(*next, 0).position = 0;
    Step(*first, 96000, 0.25f);
    EXPECT_NEAR(LayerVoice(*first, 0).volume, 0.5f, 0.03f);
    Step(*first, 120000, 0.3f);
    Step(*first, 130000);
    EXPECT_EQ(MusicManager::GetMusic(firstHandle), nullptr);  // ended and released
    EXPECT_EQ(next->GetPlayState(), Driver::SoundBase::kPlaying);
}

TEST_F(MusicEndingTest, PublicCallsMoveAMusicToATiming) {
    sf::MusicWithSectionsSpec spec = endingMusic();
    spec.sections.push_back(spec.sections[0]);
    spec.sections[1].index = 1;
    spec.sections[1].nextSection = 1;
    LoadMusic(spec);
    ASSERT_EQ(Driver::InitializeActions(16), 0);
    struct Case {
        const char* name;
        int (*call)(const VonaHandle&);
        int32_t entrySample;
    } cases[] = {
        {"JumpToTiming", [](const VonaHandle& h) { return h.JumpToTiming(1, 2, 0, 0); }, 2 * kSamplesPerBar},
        {"SetNextSectionAndTiming",
         [](const VonaHandle& h) { return h.SetNextSectionAndTiming(1, 1, 2, 0, 0.0f, 0.0f, false); },
         kSamplesPerBar + kSamplesPerBar / 2},
        {"SyncTo", [](const VonaHandle& h) { return h.SyncTo(1, 0.0f); }, kSamplesPerBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VonaHandle handle;
        Music* music = StartAt(30000, &handle);
        MusicManager::Update(0.01f);
        ASSERT_EQ(c.call(handle), 0);
        Driver::ExecuteActions(0.0f);
        EXPECT_EQ(music->nextSection_, 1);
        EXPECT_EQ(music->activeRequest_.entrySample, c.entrySample);
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
    // Only musics take them.
    EXPECT_EQ(VonaHandle().SyncTo(1, 0.0f), -1);
    Driver::FinalizeActions();
}

}  // namespace musicendingtest
