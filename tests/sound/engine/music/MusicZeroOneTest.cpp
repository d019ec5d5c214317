// A music's zero-one records against voices whose play positions the test
// sets: each maps a slot or an external parameter onto the volume, pitch,
// one layer's volume or lowpass of the music's voices.
#include "sound/mixer/ExternalParameters.h"
#include "tests/sound/MusicTestFixture.h"
#include "tests/support/SoundConfigWriter.h"

#include <limits>

namespace musiczeroonetest {

using namespace musictest;

// Zero-one targets of a music record.
constexpr int kTargetVolume = 1;
constexpr int kTargetPitch = 2;
constexpr int kTargetOther = 3;  // a sequence's target, meaningless here
constexpr int kTargetLayer = 4;
constexpr int kTargetLowpass = 5;

// The input straight through: 0..1 onto 0..1.
sf::MusicZeroOneSpec straight(const std::string& input, int target, int layer = 0) {
    // The input range is left at the spec's default. With it and this two-point line, a slot at
    // 0.25 becomes a factor of 0.25, so a case's expected value can be read straight off its
    // input.
    sf::MusicZeroOneSpec spec;
    spec.input = input;
    spec.target = target;
    spec.layer = layer;
    spec.points = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    return spec;
}

class MusicZeroOneTest : public MusicEngineTest {
protected:
    // The chunk that defines "wind" is put in place before the base SetUp, and the parameters are
    // loaded only after it. TearDown undoes the two in reverse order.
    void SetUp() override {
        // An external parameter the game would set ("wind", jumping to
        // every value it is given).
        extraConfigChunks_ = {{"expr", sf::TableChunk({sf::ExternalParameterRecord("wind", 0, 0.0f, 0.0f)})}};
        MusicEngineTest::SetUp();
        ASSERT_EQ(Driver::LoadExternalParameters(), 0);
    }
    void TearDown() override {
        Driver::UnloadExternalParameters();
        MusicEngineTest::TearDown();
    }

    // The spec is built anew on each call, so no record carries over from one music to the next.
    Music* Start(const std::vector<sf::MusicZeroOneSpec>& zeroOnes) {
        sf::MusicWithSectionsSpec spec = oneLoopingSectionMusic();
        spec.zeroOnes = zeroOnes;
        return LoadAndPlay(spec, 1000);
    }
};

TEST_F(MusicZeroOneTest, RecordsScaleTheirTargetsOnTheVoices) {
    sf::MusicZeroOneSpec raised = straight("zeroone_slot1", kTargetPitch);
    // The curve runs from 1 to 2, so slot 1 at 0.5 gives a pitch of 1 + 0.5 * (2 - 1) = 1.5.
    raised.points = {{0.0f, 1.0f}, {1.0f, 2.0f}};
    sf::MusicZeroOneSpec widened = straight("zeroone_slot0", kTargetVolume);
    widened.minimum = 0.0f;
    widened.maximum = 2.0f;  // 0.5 maps to a quarter of the way
    sf::MusicZeroOneSpec off = straight("zeroone_slot0", kTargetVolume);
    off.points.clear();
    sf::MusicZeroOneSpec flat = straight("zeroone_slot0", kTargetVolume);
    flat.maximum = flat.minimum;  // no input range: the factor is 0
    struct Case {
        const char* what;
        std::vector<sf::MusicZeroOneSpec> records;
        float slot0;
        float slot1;
        float wind;
        float volume;
        float pitch;
        float lowpass;
    };
    // After the records come the inputs slot 0, slot 1 and wind, then the expected volume, pitch
    // and lowpass, where 1 means unchanged. In "factors multiply" the music's volume and its
    // layer's volume each get 0.5, and the voice ends up with 0.5 * 0.5 = 0.25.
    const Case cases[] = {
        {"volume from slot 0", {straight("zeroone_slot0", kTargetVolume)}, 0.25f, 0.0f, 0.0f, 0.25f, 1.0f, 1.0f},
        {"pitch from slot 1", {raised}, 0.0f, 0.5f, 0.0f, 1.0f, 1.5f, 1.0f},
        {"the layer's volume", {straight("zeroone_slot0", kTargetLayer, 0)}, 0.5f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f},
        {"lowpass", {straight("zeroone_slot0", kTargetLowpass)}, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f},
        {"an external parameter", {straight("wind", kTargetVolume)}, 0.0f, 0.0f, 0.75f, 0.75f, 1.0f, 1.0f},
        {"the input range", {widened}, 0.5f, 0.0f, 0.0f, 0.25f, 1.0f, 1.0f},
        {"an empty input range", {flat}, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f},
        {"factors multiply", {straight("zeroone_slot0", kTargetVolume), straight("zeroone_slot1", kTargetLayer)},
         0.5f, 0.5f, 0.0f, 0.25f, 1.0f, 1.0f},
        // Records that leave the music as it is.
        {"an unknown name", {straight("rain", kTargetVolume)}, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
        {"a record without points", {off}, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
        {"another layer", {straight("zeroone_slot0", kTargetLayer, 3)}, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
        {"a layer past the last", {straight("zeroone_slot0", kTargetLayer, 200)}, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
        {"a sequence's target", {straight("zeroone_slot0", kTargetOther)}, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Music* music = Start(c.records);
        ASSERT_NE(music, nullptr);
        // A fade of 0 seconds puts the slot at its value at once. Both slots are set in each case,
        // even to 0, so that no case leans on a slot's starting value.
        ASSERT_EQ(music->SetZeroOneSlot(0, c.slot0, 0.0f), 0);
        ASSERT_EQ(music->SetZeroOneSlot(1, c.slot1, 0.0f), 0);
        // The parameter is set through the driver and not through a music, so it is given again in
        // each case; otherwise the 0.75 of one case could carry into those after it.
        ASSERT_EQ(Driver::SetExternalParameterValue("wind", c.wind), 0);
        Step(*music, 2000);
        Step(*music, 3000);
        const FakeVoiceLayer::Voice& voice = LayerVoice(*music, 0);
        EXPECT_NEAR(voice.volume, c.volume, 1e-5f);
        EXPECT_NEAR(voice.pitch, c.pitch, 1e-5f);
        // The pitch factor must show in what the music itself reports as well as on its voice.
        EXPECT_NEAR(music->GetPitch(), c.pitch, 1e-5f);
        // Lowpass is compared just where a case expects something other than 1; the remaining
        // cases say nothing about it.
        if (c.lowpass != 1.0f) {
            EXPECT_NEAR(voice.lowpass, c.lowpass, 1e-5f);
        }
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
}

TEST_F(MusicZeroOneTest, AFactorFollowsItsSlotWhileTheSlotFades) {
    Music* music = Start({straight("zeroone_slot0", kTargetVolume)});
    ASSERT_EQ(music->SetZeroOneSlot(0, 1.0f, 0.0f), 0);
    Step(*music, 2000);
    Step(*music, 3000);
    EXPECT_NEAR(LayerVoice(*music, 0).volume, 1.0f, 1e-5f);
    // Down to silence over a second: about half way after half a second.
    ASSERT_EQ(music->SetZeroOneSlot(0, 0.0f, 1.0f), 0);
    // Fifty steps stand for half of the one-second fade, so a step counts as 0.01 s and the
    // tolerance of 0.03 allows for about three steps.
    for (int i = 0; i < 50; ++i) {
        Step(*music, 4000 + 100 * i);
    }
    EXPECT_NEAR(LayerVoice(*music, 0).volume, 0.5f, 0.03f);
    // Sixty more steps make 1.1 s, past the end of the fade, so the volume can be held to a tight
    // 0. The positions go on from 10000, above the last 8900, and so keep rising.
    for (int i = 0; i < 60; ++i) {
        Step(*music, 10000 + 100 * i);
    }
    EXPECT_NEAR(LayerVoice(*music, 0).volume, 0.0f, 1e-5f);
}

TEST_F(MusicZeroOneTest, ADamagedCurveKeepsTheFactor) {
    sf::MusicZeroOneSpec damaged = straight("zeroone_slot0", kTargetVolume);
    // Interpolating at 0.5 between NaN and 1 yields NaN. The volume has to stay at 1 instead, and
    // the comparison would catch a NaN, since NaN equals nothing.
    damaged.points = {{0.0f, std::numeric_limits<float>::quiet_NaN()}, {1.0f, 1.0f}};
    Music* music = Start({damaged});
    ASSERT_EQ(music->SetZeroOneSlot(0, 0.5f, 0.0f), 0);
    Step(*music, 2000);
    Step(*music, 3000);
    EXPECT_FLOAT_EQ(LayerVoice(*music, 0).volume, 1.0f);
}

}  // namespace musiczeroonetest
