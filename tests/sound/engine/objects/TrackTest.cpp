/*
 * Drives tracks through the running engine and reads the outcome from a fake voice layer.
 * Automation is written as raw command bytes, put in a bank with two sounds and played; timed
 * passes then let the sequence key its track and the track run its commands. Expected values
 * therefore depend on the number of passes, and table tests clear voices_.order between cases so
 * that Nth(0) is the current case's voice.
 */
#include "tests/sound/SoundEngineFixture.h"

#include <cmath>
#include <limits>

namespace {

using namespace soundtest;
using Driver::Track;
using soundfixture::ByteVector;
using soundfixture::Command;
using soundfixture::Concat;

// Seconds per pass, so 10 ms: the pass counts in the tables are worked out from it.
constexpr float kTrackPass = 0.01f;

ByteVector TEnd() {
    return Command(Track::kEnd, 4);
}
ByteVector TWait(uint32_t ms) {
    return Command(Track::kWait, 8).U32(4, ms);
}
// A duration of 0 jumps to the target on the pass that runs the command.
ByteVector TFade(int type, float target, uint32_t ms) {
    return Command(type, 16).F32(4, target).U32(8, ms);
}
// Op 1 adds the drawn value, op 2 multiplies by it. The tests pass equal bounds so that the draw
// has one possible result.
ByteVector TRandom(int type, float high, float low, int op) {
    return Command(type, 16).F32(4, high).F32(8, low).U8(12, static_cast<unsigned>(op));
}
ByteVector TLfo(int type, int waveform, float period, float depth) {
    return Command(type, 16).F32(4, period).F32(8, depth).U8(12, static_cast<unsigned>(waveform));
}
struct Point {
    float x;
    float y;
};
// Points are stored y first, unlike Point. Four of them at 8 bytes each from offset 4 end at 36,
// where the duration goes.
ByteVector TPath(const Point (&points)[4], uint32_t ms, int mode) {
    soundfixture::Bytes path = Command(Track::kPanningPath, 44);
    for (size_t i = 0; i < 4; ++i) {
        path.F32(4 + 8 * i, points[i].y).F32(8 + 8 * i, points[i].x);
    }
    return path.U32(36, ms).U8(40, static_cast<unsigned>(mode));
}

class TrackTest : public SoundEngineTest {
protected:
    void SetUp() override { StartEngine({8}, 2); }

    // Sound 0 keys track 0 once; track 0 is a material track running these
    // automation commands (or a sound track starting sound 1, whose own
    // sequence keys material track 1).
    BankSpec Spec(const ByteVector& automation, int trackType = 1) {
        BankSpec spec;
        // A fresh number per bank keeps the track records, which refer to their bank by number,
        // off the banks of earlier cases.
        spec.bankNumber = nextBank_++;
        spec.sequences.push_back(soundfixture::SequenceRecord(0, Concat({KeyOn(0), End()})));
        // The wait gives the child a key-on away from 0, which the start offset test needs.
        spec.sequences.push_back(soundfixture::SequenceRecord(1, Concat({Wait(200), KeyOn(1), End()})));
        const int item = trackType == 1 ? 0 : 1;  // material 0, or sound 1
        spec.tracks.push_back(soundfixture::TrackRecord(trackType, item, spec.bankNumber, automation));
        spec.tracks.push_back(soundfixture::TrackRecord(1, 1, spec.bankNumber, TEnd()));
        for (int i = 0; i < 2; ++i) {
            soundfixture::SoundSpec sound;
            sound.number = i;
            sound.sequences = {i};
            spec.sounds.push_back(sound);
        }
        return spec;
    }

    VonaHandle PlayTrack(const ByteVector& automation, int trackType = 1, float offset = 0.0f) {
        const VonaHandle bank = LoadBank(Spec(automation, trackType));
        return Play(bank, 0, 0.0f, offset);
    }

    int nextBank_ = 1;
};

TEST_F(TrackTest, AutomationComposesWithWhatTheSequencePushes) {
    struct Case {
        const char* what;
        ByteVector automation;
        int passes;
        float volume;
        float pitch;
        float panning[5];
    };
    // Panning holds pan, frpan, a third value no case changes, centre and LFE; untouched it is 0,
    // 1, 0, 0, 0. The halfway fade has run 5 x 10 ms of 100 ms, so volume is 1 + (0.5 - 1) x 0.5 =
    // 0.75. The two panning randoms give 0 + 0.25 and 1 x 0.5, and the square LFO lifts 1 by its
    // depth to 1.5.
    const Case cases[] = {
        {"nothing", TEnd(), 1, 1.0f, 1.0f, {0, 1, 0, 0, 0}},
        {"a volume fade halfway", Concat({TFade(Track::kVolumeFade, 0.5f, 100), TEnd()}), 5, 0.75f, 1.0f,
         {0, 1, 0, 0, 0}},
        {"a pitch fade to its end", Concat({TFade(Track::kPitchFade, 1.5f, 40), TEnd()}), 6, 1.0f, 1.5f,
         {0, 1, 0, 0, 0}},
        {"an added volume random", Concat({TRandom(Track::kRandomVolume, 0.25f, 0.25f, 1), TEnd()}), 1, 1.25f, 1.0f,
         {0, 1, 0, 0, 0}},
        {"an added volume random does not lift silence",
         Concat({TFade(Track::kVolumeFade, 0.0f, 0), TRandom(Track::kRandomVolume, 0.25f, 0.25f, 1), TEnd()}), 2, 0.0f,
         1.0f, {0, 1, 0, 0, 0}},
        {"a multiplied pitch random", Concat({TRandom(Track::kRandomPitch, 0.5f, 0.5f, 2), TEnd()}), 1, 1.0f, 0.5f,
         {0, 1, 0, 0, 0}},
        {"added pan and multiplied frpan randoms",
         Concat({TRandom(Track::kRandomPan, 0.25f, 0.25f, 1), TRandom(Track::kRandomFrpan, 0.5f, 0.5f, 2), TEnd()}), 2,
         1.0f, 1.0f, {0.25f, 0.5f, 0, 0, 0}},
        {"centre and LFE levels", Concat({TFade(Track::kCentreFade, 0.8f, 0), TFade(Track::kLfeFade, 0.3f, 0), TEnd()}),
         2, 1.0f, 1.0f, {0, 1, 0, 0.8f, 0.3f}},
        {"a wait holds later commands", Concat({TWait(1000), TFade(Track::kVolumeFade, 0.0f, 0), TEnd()}), 5, 1.0f,
         1.0f, {0, 1, 0, 0, 0}},
        {"a square volume LFO", Concat({TLfo(Track::kLfoVolume, 2, 1.0f, 0.5f), TEnd()}), 2, 1.5f, 1.0f,
         {0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const VonaHandle sound = PlayTrack(c.automation);
        // The pass that keys the track also advances its automation; otherwise the halfway fade
        // would be one step short.
        Passes(c.passes, kTrackPass);
        ASSERT_EQ(voices_.order.size(), 1u) << c.what;
        const FakeVoiceLayer::Voice& voice = voices_.Nth(0);
        EXPECT_NEAR(voice.volume, c.volume, 1e-5f) << c.what;
        EXPECT_NEAR(voice.pitch, c.pitch, 1e-5f) << c.what;
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(voice.panning[i], c.panning[i], 1e-5f) << c.what << " panning " << i;
        }
        // Later passes complete the stop. The sound must be gone before the next case, or its
        // voice and count would mix with the new ones.
        Get(sound)->Stop(0.0f, -1);
        Passes(3, kTrackPass);
        EXPECT_EQ(Driver::SoundManager::GetUsedCount(), 0) << c.what;
        voices_.order.clear();
    }
}

TEST_F(TrackTest, PanningPathsSteerPanAndDepth) {
    struct Case {
        const char* what;
        Point points[4];
        uint32_t ms;
        int mode;
        int passes;
        float pan;
        float frpan;
    };
    // The path's position is read as an angle and a distance: pan is the angle divided by pi,
    // frpan the distance from the centre, at most 1. Halfway from (1, 0) to (0, 1) lies (0.5,
    // 0.5), which gives 0.25 and the square root of 0.5. (3, 4) has length 5, so its distance
    // becomes 1 while the angle stays. The Bezier's last point (0, -1) gives -0.5.
    const Case cases[] = {
        {"no duration jumps to the end point", {{1, 0}, {0, 0}, {0, 0}, {0, 1}}, 0, 0, 1, 0.5f, 1.0f},
        {"halfway along a straight line", {{1, 0}, {0, 0}, {0, 0}, {0, 1}}, 100, 0, 5, 0.25f, std::sqrt(0.5f)},
        {"a point beyond the circle is drawn back to it", {{3, 4}, {3, 4}, {3, 4}, {3, 4}}, 0, 0, 1,
         std::atan2(4.0f, 3.0f) / 3.14159265f, 1.0f},
        {"the centre", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0, 0, 1, 0.0f, 0.0f},
        {"an unknown mode is the centre", {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 0, 7, 1, 0.0f, 0.0f},
        {"a Bezier curve ends at its last point", {{-1, 0}, {0, 1}, {1, 1}, {0, -1}}, 0, 1, 1, -0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        PlayTrack(Concat({TPath(c.points, c.ms, c.mode), TEnd()}));
        Passes(c.passes, kTrackPass);
        ASSERT_EQ(voices_.order.size(), 1u) << c.what;
        EXPECT_NEAR(voices_.Nth(0).panning[0], c.pan, 1e-4f) << c.what;
        EXPECT_NEAR(voices_.Nth(0).panning[1], c.frpan, 1e-4f) << c.what;
        voices_.EndAll();
        Passes(3, kTrackPass);
        voices_.order.clear();
    }
}

TEST_F(TrackTest, ValuesThatAreNotNumbersNeverReachAVoice) {
    LogCapture capture;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    PlayTrack(Concat({TLfo(Track::kLfoVolume + 2, 1, 0.0f, 1.0f), TFade(Track::kPanFade, nan, 0), TEnd()}));
    Passes(3, kTrackPass);
    ASSERT_EQ(voices_.order.size(), 1u);
    const FakeVoiceLayer::Voice& voice = voices_.Nth(0);
    // One bad value drops the whole panning call, so the valid numbers beside the NaN do not reach
    // the voice either.
    EXPECT_EQ(voice.panningCalls, 0);
    EXPECT_TRUE(capture.Contains("[vona][!warn!]track panning invalid!! nan"));
    EXPECT_FLOAT_EQ(voice.volume, 1.0f);
}

TEST_F(TrackTest, AnLfoWithoutAPeriodIsOff) {
    const VonaHandle sound = PlayTrack(Concat({TLfo(Track::kLfoVolume + 1, 1, 0.0f, 0.5f), TEnd()}));
    Passes(3, kTrackPass);
    // The sound names its sequence and the sequence its track, so this lookup works once the
    // passes above have keyed the track.
    const Track* track = Driver::TrackManager::GetTrack(
        Driver::SequenceManager::GetSequence(Get(sound)->GetSequence(0))->GetTrackHandle());
    ASSERT_NE(track, nullptr);
    // Index 1 is the pitch LFO. With a period of 0 it must not start, and its depth of 0.5 leaves
    // the pitch at 1.
    EXPECT_FALSE(track->GetLfo(1).IsRunning());
    EXPECT_FLOAT_EQ(track->GetLfo(1).GetPhase(), 0.0f);
    EXPECT_FLOAT_EQ(voices_.Nth(0).pitch, 1.0f);
}

TEST_F(TrackTest, MaterialTracksBeyondTheLimitWaitForAVoice) {
    LogCapture capture;
    const VonaHandle bank = LoadBank(Spec(TEnd()));
    Play(bank, 0);
    Play(bank, 0);
    // One more than the limit of 2: the sound counts as playing although its track is still
    // waiting for a voice.
    const VonaHandle third = Play(bank, 0);
    Pass(kTrackPass);
    EXPECT_EQ(voices_.order.size(), 2u);  // limit 2
    EXPECT_EQ(Driver::TrackManager::GetMaterialTrackCount(), 2);
    EXPECT_TRUE(capture.Contains("[vona][!warn!]voice overflow"));
    Passes(3, kTrackPass);
    EXPECT_EQ(voices_.order.size(), 2u);
    EXPECT_EQ(StateOf(third), Driver::SoundBase::kPlaying);
    voices_.Nth(0).alive = false;
    Passes(2, kTrackPass);
    EXPECT_EQ(voices_.order.size(), 3u);  // retried until a voice was free
}

TEST_F(TrackTest, ASoundTrackPlaysAChildSound) {
    LogCapture capture;
    // Type 2 makes the track start sound 1 instead of a material. The parent's key-on at 0 lies
    // 0.5 s back, and the track hands that lateness on to the child.
    const VonaHandle parent = PlayTrack(Concat({TLfo(Track::kLfoVolume, 2, 1.0f, 0.5f), TEnd()}), 2, 0.5f);
    Pass(kTrackPass);  // the parent keys its sound track, which starts the child
    EXPECT_EQ(Driver::SoundManager::GetUsedCount(), 2);
    Pass(kTrackPass);  // the child's sequence keys its material track
    // The child caught up 0.5 s: its key-on at 0.2 s starts 0.3 s in.
    ASSERT_EQ(voices_.order.size(), 1u);
    EXPECT_EQ(voices_.Nth(0).material, 1);
    EXPECT_NEAR(voices_.Nth(0).startTime, 0.3f, 1e-5f);
    // The LFO lifts the composed volume above 1: the child refuses it.
    EXPECT_TRUE(capture.Contains("[vona][!warn!]Sound::SetVolume failed range over 1.500000"));
    // Voice, child track, child sequence, child sound, sound track, sequence
    // and parent end one after the other.
    voices_.EndAll();
    Passes(6, kTrackPass);
    EXPECT_EQ(Get(parent), nullptr);
    EXPECT_EQ(Driver::SoundManager::GetUsedCount(), 0);
}

TEST_F(TrackTest, ASoundTrackForwardsOnlyThreePanningValues) {
    const VonaHandle parent =
        PlayTrack(Concat({TFade(Track::kCentreFade, 0.8f, 0), TFade(Track::kPanFade, 0.5f, 0), TEnd()}), 2);
    // 250 ms, enough for the child's 200 ms wait and the passes spent on starting the chain.
    Passes(25, kTrackPass);
    ASSERT_EQ(voices_.order.size(), 1u);
    EXPECT_NEAR(voices_.Nth(0).panning[0], 0.5f, 1e-5f);
    EXPECT_NEAR(voices_.Nth(0).panning[3], 0.0f, 1e-6f);  // the centre level stays with the parent's track
    Get(parent)->Stop(0.0f, -1);
    Passes(5, kTrackPass);
    EXPECT_EQ(Driver::SoundManager::GetUsedCount(), 0);
}

}  // namespace
