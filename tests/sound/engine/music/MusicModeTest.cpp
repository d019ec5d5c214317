// Mode changes of a playing music against voices whose play positions the
// test sets: the switch at a sync point (at once or faded), a change called
// off, and the blend towards a fixed mix of two modes (ACTION 34).
#include "sound/engine/Action.h"
#include "sound/engine/ActionTable.h"
#include "tests/sound/MusicTestFixture.h"

namespace musicmodetest {

using namespace musictest;

constexpr int kSyncBar = 7;
// Mode-change states.
constexpr int kModeIdle = 1;
constexpr int kModeWaitSync = 2;
constexpr int kModeFading = 3;
constexpr int kModeWaitSwitch = 4;
constexpr int kModeBlend = 5;

// One section looping over four bars; mode 0 at full volume, mode 1 at
// half, changing at the next bar over fadeTime seconds.
sf::MusicWithSectionsSpec modeMusic(float fadeTime) {
    sf::MusicWithSectionsSpec spec = oneLoopingSectionMusic();
    sf::ModeSpec loud;
    loud.transitionSync = kSyncBar;
    loud.transitionFade = fadeTime;
    sf::ModeSpec soft = loud;
    soft.volume = 0.5f;
    spec.modes = {loud, soft};
    return spec;
}

class MusicModeTest : public MusicEngineTest {
protected:
    Music* Start(float fadeTime) { return LoadAndPlay(modeMusic(fadeTime), 30000); }
};

TEST_F(MusicModeTest, AModeChangeLandsOnItsSyncPoint) {
    struct Case {
        float fadeTime;
        int waitState;
        float volumeHalfwayThroughTheFade;
    } cases[] = {
        {0.0f, kModeWaitSwitch, 0.5f},  // switched at once
        {1.0f, kModeWaitSync, 0.75f},   // faded over a second from the bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fadeTime);
        Music* music = Start(c.fadeTime);
        ASSERT_EQ(music->SetMode(1), 0);
        EXPECT_EQ(music->modeChangeState_, c.waitState);
        EXPECT_EQ(music->SetMode(1), 0);  // already on the way
        Step(*music, 90000);
        EXPECT_FLOAT_EQ(LayerVoice(*music, 0).volume, 1.0f);
        Step(*music, kSamplesPerBar + 100, 0.5f);
        Step(*music, kSamplesPerBar + 24100, 0.0f);
        EXPECT_NEAR(music->modeVolume_, c.volumeHalfwayThroughTheFade, 0.02f);
        EXPECT_NEAR(LayerVoice(*music, 0).volume, c.volumeHalfwayThroughTheFade, 0.02f);
        Step(*music, kSamplesPerBar + 48100, 0.6f);
        Step(*music, kSamplesPerBar + 48200);
        EXPECT_EQ(music->modeChangeState_, kModeIdle);
        EXPECT_EQ(music->currentMode_, 1);
        EXPECT_FLOAT_EQ(LayerVoice(*music, 0).volume, 0.5f);
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
}

TEST_F(MusicModeTest, AskingForTheCurrentModeCallsAWaitingChangeOff) {
    Music* music = Start(0.0f);
    ASSERT_EQ(music->SetMode(1), 0);
    ASSERT_EQ(music->SetMode(0), 0);
    EXPECT_EQ(music->modeChangeState_, kModeIdle);
    Step(*music, kSamplesPerBar + 100);
    EXPECT_EQ(music->currentMode_, 0);
    EXPECT_FLOAT_EQ(LayerVoice(*music, 0).volume, 1.0f);
    LogCapture log;
    EXPECT_EQ(music->SetMode(2), -1);
    EXPECT_TRUE(log.Contains("Invalid mode index = 2"));
}

TEST_F(MusicModeTest, AnOffsetPastTheSampleRangeWaitsAtItsEnd) {
    // A bank's offset of 1e30 seconds after the section's exit: the change
    // sample saturates at the end of the range instead of wrapping round to
    // before the sync point, so the change never lands.
    constexpr int kSyncExit = 11;
    sf::MusicWithSectionsSpec spec = modeMusic(0.0f);
    for (sf::ModeSpec& mode : spec.modes) {
        mode.transitionSync = kSyncExit;
        mode.transitionOffset = 1e30f;
    }
    Music* music = LoadAndPlay(spec, 30000);
    ASSERT_EQ(music->SetMode(1), 0);
    EXPECT_EQ(music->modeChangeState_, kModeWaitSwitch);
    EXPECT_EQ(music->modeChangeSample_, INT32_MAX);
    Step(*music, kSamplesPerBar + 100);
    Step(*music, 3 * kSamplesPerBar);
    EXPECT_EQ(music->currentMode_, 0);
    EXPECT_FLOAT_EQ(LayerVoice(*music, 0).volume, 1.0f);
}

TEST_F(MusicModeTest, ABlendMovesToAFixedMixAtTheMusicsPitch) {
    struct Case {
        float pitch;
        float dt;
        float volume;  // mode volume after dt
    } cases[] = {
        {1.0f, 1.0f, 0.75f},   // the whole blend: an even mix of 1.0 and 0.5
        {1.0f, 0.5f, 0.875f},  // halfway there
        {2.0f, 0.25f, 0.875f},  // twice as fast
        {0.0f, 1.0f, 0.975f},  // never slower than a tenth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " dt " << c.dt);
        Music* music = Start(0.0f);
        music->SetCategoryPitch(c.pitch);
        Driver::ACTION action;
        action.type = 34;
        action.SetTarget(music->GetHandle());
        action.args[0] = Driver::IntWord(1);
        action.args[1] = Driver::FloatWord(0.5f);
        action.args[2] = Driver::FloatWord(1.0f);
        Driver::ExecuteAction(action, 0.0f);
        EXPECT_EQ(music->modeChangeState_, kModeBlend);
        Step(*music, 31000, c.dt);
        EXPECT_NEAR(music->modeVolume_, c.volume, 0.001f);
        EXPECT_EQ(music->currentMode_, 0);
        EXPECT_EQ(music->targetMode_, 1);
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
}

}  // namespace musicmodetest
