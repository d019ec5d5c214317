/*
 * Takes voices playing from memory through their states, setters, lowpass, panning matrix and
 * sends, without rendering any sound. Results are read back from the core voice, the effect
 * objects and the captured log. Setters answer 0 when they take a value, even a clamped one, and
 * -1 when they refuse it. A voice has to be initialized before use, and once stopped it refuses
 * the changes tried here.
 */
#include "sound/mixer/effects/filters/SimpleFilter.h"
#include "tests/support/VoiceFixture.h"

#include <limits>

namespace {

using namespace TAVO::Sd;
using namespace TAVO::Sd::Driver;
using voicetest::Le16;

class VoiceTest : public voicetest::VoiceFixture {
protected:
    // Gives a voice that is initialized but not yet played, which GetState reports as 1. The
    // material is a constant signal, since no test here looks at the waveform.
    Voice* Ready() {
        soundfixture::MaterialSpec spec;
        spec.data = Le16(std::vector<int16_t>(4800, 1000));
        Voice* voice = Make(Material(spec));
        EXPECT_EQ(voice->GetState(), 1);
        return voice;
    }
};

// GetState folds playing and paused into 2, so the raw state is needed to tell them apart; 3 means
// the voice is over. Stopping twice is harmless and returns 0, but nothing brings a stopped voice
// back.
TEST_F(VoiceTest, StatesMapForCallersAndStopIsFinal) {
    Voice* voice = Ready();
    EXPECT_EQ(voice->GetEffectCount(), 1);  // the lowpass, bypassed
    EXPECT_EQ(voice->GetEffect(0)->bypass, 1);
    // The voice holds a reference on its bank while it lives.
    EXPECT_EQ(bank_.GetRefCount(), 1);
    ASSERT_EQ(voice->Play(), 0);
    EXPECT_EQ(voice->Play(), -1);
    EXPECT_EQ(voice->Pause(), 0);
    EXPECT_EQ(voice->GetRawState(), Voice::kPaused);
    EXPECT_EQ(voice->GetState(), 2);
    EXPECT_EQ(voice->Resume(), 0);
    EXPECT_EQ(voice->GetRawState(), Voice::kPlaying);
    EXPECT_EQ(voice->Stop(), 0);
    EXPECT_EQ(voice->GetState(), 3);
    EXPECT_EQ(voice->Stop(), 0);
    EXPECT_EQ(voice->Pause(), -1);
    EXPECT_EQ(voice->Resume(), -1);
    EXPECT_EQ(voice->SetVolume(1.0f), -1);
    EXPECT_EQ(voice->SetPitch(1.0f), -1);
    EXPECT_EQ(voice->SetPanning(0, 1, 0, 0, 0), -1);
    EXPECT_EQ(voice->SetLowpassEnabled(true), -1);
}

TEST_F(VoiceTest, InvalidValuesWarnAndChangeNothingAndFiniteValuesClamp) {
    soundtest::LogCapture log;
    Voice* voice = Ready();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A value other than the limits 0 and 1 comes first, so that the read after the NaN shows the
    // old volume was kept and not replaced by a clamped one.
    ASSERT_EQ(voice->SetVolume(0.5f), 0);
    EXPECT_EQ(voice->SetVolume(nan), -1);
    EXPECT_FLOAT_EQ(voice->GetCoreVoice()->GetVolume(), 0.5f);
    EXPECT_TRUE(log.Contains("[vona][!warn!]set invalid volume!! nan"));
    EXPECT_EQ(voice->SetPitch(inf), -1);
    EXPECT_TRUE(log.Contains("[vona][!warn!]set invalid pitch!! inf"));
    EXPECT_EQ(voice->SetLowpassValue(nan), -1);
    EXPECT_TRUE(log.Contains("[vona][!warn!]set invalid lowpass value!! nan"));
    // Finite volumes are clamped to 0..1 and accepted: -1 becomes 0 and 3 becomes 1. Infinity, as
    // the pitch call above shows, is refused rather than clamped.
    EXPECT_EQ(voice->SetVolume(-1.0f), 0);
    EXPECT_FLOAT_EQ(voice->GetCoreVoice()->GetVolume(), 0.0f);
    EXPECT_EQ(voice->SetVolume(3.0f), 0);
    EXPECT_FLOAT_EQ(voice->GetCoreVoice()->GetVolume(), 1.0f);
    EXPECT_EQ(voice->SetPitch(3.0f), 0);
    EXPECT_EQ(voice->SetPitch(0.0f), 0);
}

TEST_F(VoiceTest, LowpassOpensToHalfTheRateOnlyFromBypass) {
    Voice* voice = Ready();
    Effect* lowpass = voice->GetEffect(0);
    float cutoff = 0.0f;
    ASSERT_EQ(voice->SetLowpassEnabled(true), 0);
    EXPECT_EQ(lowpass->bypass, 0);
    lowpass->GetParameter(&cutoff, SimpleFilter::kParamFrequency);
    // Half of 48000 Hz, the widest the filter can open, so switching it on does not suddenly
    // darken the sound.
    EXPECT_FLOAT_EQ(cutoff, 24000.0f);
    ASSERT_EQ(voice->SetLowpassValue(0.0f), 0);
    lowpass->GetParameter(&cutoff, SimpleFilter::kParamFrequency);
    // Kept apart because cutoff is read again below, to show that enabling an open filter does not
    // put it back to 24000.
    const float low = cutoff;
    EXPECT_FLOAT_EQ(low, SimpleFilter::NormalizedToFrequency(0.0f));
    ASSERT_EQ(voice->SetLowpassEnabled(true), 0);  // already open: the cutoff stays
    lowpass->GetParameter(&cutoff, SimpleFilter::kParamFrequency);
    EXPECT_FLOAT_EQ(cutoff, low);
    ASSERT_EQ(voice->SetLowpassEnabled(false), 0);
    EXPECT_EQ(lowpass->bypass, 1);
    // Voice effect slots 0..2 name the effects after the lowpass: none here.
    EXPECT_EQ(voice->SetEffectParameter(0, 0x200, 1.0f), -1);
    EXPECT_EQ(voice->SetEffectParameter(3, 0x200, 1.0f), -1);
}

TEST_F(VoiceTest, PanningBuildsTheMatrixPerInputChannel) {
    soundfixture::MaterialSpec spec;
    spec.channels = 2;
    spec.data = Le16(std::vector<int16_t>(200, 1000));
    Voice* voice = Make(Material(spec));
    ASSERT_EQ(voice->SetPanning(0.0f, 1.0f, 0.0f, 0.0f, 0.5f), 0);
    // Commits the panning before the matrix is read back from the core voice.
    ASSERT_EQ(voice->GetCoreVoice()->CommitChanges(), 0);
    float matrix[16] = {};
    ASSERT_EQ(voice->GetCoreVoice()->GetOutputMatrix(matrix), 0);
    // Gain of input i on lane o at o x 2 + i.
    EXPECT_NEAR(matrix[0 * 2 + 0], 1.0f, 2e-4f);
    EXPECT_NEAR(matrix[1 * 2 + 1], 1.0f, 2e-4f);
    EXPECT_NEAR(matrix[0 * 2 + 1], 0.0f, 2e-4f);
    // Lane 3 takes 0.25 from each of the two inputs, together the 0.5 passed as the last panning
    // argument.
    EXPECT_NEAR(matrix[3 * 2 + 0], 0.25f, 1e-6f);
    EXPECT_NEAR(matrix[3 * 2 + 1], 0.25f, 1e-6f);
}

TEST_F(VoiceTest, SendLevelsAndDumpLine) {
    soundtest::LogCapture log;
    Voice* voice = Ready();
    ASSERT_EQ(voice->SetMainOutputLevel(0.5f), 0);
    Core::SendEntry send;
    ASSERT_EQ(voice->GetCoreVoice()->GetOutput(0, &send), 0);
    EXPECT_FLOAT_EQ(send.level, 0.5f);
    EXPECT_EQ(voice->SetAuxSendLevel(0, 0.5f), -1);  // only the main send
    voice->SetVolume(0.5f);
    // With true as the last argument the level is scaled before it is stored: 0.8 x 0.5 = 0.4.
    ASSERT_EQ(voice->SetSendLevel(0.8f, 0, true), 0);
    voice->GetCoreVoice()->GetOutput(0, &send);
    EXPECT_FLOAT_EQ(send.level, 0.4f);
    // The voice was never played, so the line reports state 1.
    voice->Dump();
    EXPECT_TRUE(log.Contains("[vona][info][voice] h:100000005 track:100000004 bank:0 state:1"));
}

}  // namespace
