// Sync points and next-section requests against voices whose play position
// the test sets: the delay to the next grid point, exit or marker (with the
// loop wrap and "no time left"), the transition timing of a request, the
// gate that stores or refuses requests, and the requests SetNextSection,
// the jump to a timing, SetNextSectionAndTiming and SyncTo build.
#include "sound/engine/Action.h"
#include "sound/engine/ActionTable.h"
#include "sound/engine/music/MusicSync.h"
#include "tests/sound/MusicTestFixture.h"

namespace musicsynctest {

using namespace musictest;
using Magi::SampleDelay;
using Magi::SectionRequest;

constexpr uint32_t kSamplesPerBeat = kSamplesPerBar / 4;
constexpr uint32_t kSamplesPerUnit = kSamplesPerBeat / 4;
constexpr int kSyncImmediate = 1;
constexpr int kSyncBeat = 5;
constexpr int kSyncBar = 7;
constexpr int kSyncExit = 11;
constexpr int kSyncMarker0 = 12;
constexpr int kSyncMarker1 = 13;
constexpr int kSyncMarker2 = 14;
constexpr int kNoSyncPoint = Music::kNoSyncPoint;

// Section 0: four bars, no loop, leaves for section 1 at the next bar; its
// marker list 0 has points at bar 1 beat 2 and at bar 3, list 1 is empty.
// Section 1: four bars looping over bars 1-3, leaves at its exit.
sf::MusicWithSectionsSpec syncMusic() {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    sf::SectionSpec& first = spec.sections[0];
    first.layers = {layerAt(0, 0, 1, first.endSample)};
    first.syncType = kSyncBar;
    first.markers = {{{Timing{1, 2, 0}.ToWord(), 5}, {Timing{3, 0, 0}.ToWord(), 9}}, {}};
    sf::SectionSpec& looped = spec.sections[1];
    looped.layers = {layerAt(3, 0, 1, looped.endSample)};
    looped.syncType = kSyncExit;
    looped.loopStartTiming = Timing{1, 0, 0}.ToWord();
    return spec;
}

class MusicSyncTest : public MusicEngineTest {
protected:
    Music* PlayAt(int section, double position) {
        LoadMusic(syncMusic());
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        EXPECT_EQ(music->PlayFromSection(section, 0, 0.0f, 0.0f), 0);
        MoveTo(*music, position);
        return music;
    }
    void MoveTo(Music& music, double position) {
        LayerVoice(music, 0).position = position;
        MusicManager::Update(0.01f);
        EXPECT_EQ(music.GetPlayState(), Driver::SoundBase::kPlaying);
    }
};

TEST_F(MusicSyncTest, TheDelayToTheNextSyncPoint) {
    struct Case {
        int section;
        double position;
        int syncType;
        int32_t lead;
        int result;
        int32_t delay;
        Timing timing;
        int32_t markerValue;
    } cases[] = {
        // The next bar, beat or unit of the grid.
        {0, 30000, kSyncBar, 0, 0, 66000, {1, 0, 0}, 0},
        {0, 30000, kSyncBeat, 0, 0, 18000, {0, 2, 0}, 0},
        {0, 96000, kSyncBar, 0, 0, 0, {1, 0, 0}, 0},  // on the bar line itself
        // A lead longer than a bar lands on the first bar line past it.
        {0, 30000, kSyncBar, 100000, 0, 62000, {2, 0, 0}, 0},
        // No bar left before the end of a section that does not loop.
        {0, 300000, kSyncBar, 0, kNoSyncPoint, 0, {}, 0},
        // The exit, and no time left for it.
        {0, 30000, kSyncExit, 0, 0, 354000, {4, 0, 0}, 0},
        {0, 300000, kSyncExit, 100000, kNoSyncPoint, 0, {}, 0},
        // Markers: the next point at least the lead away, with its value.
        {0, 30000, kSyncMarker0, 0, 0, 114000, {1, 2, 0}, 5},
        {0, 150000, kSyncMarker0, 0, 0, 138000, {3, 0, 0}, 9},
        {0, 290000, kSyncMarker0, 0, kNoSyncPoint, 0, {}, 0},
        {0, 30000, kSyncMarker1, 0, -1, 0, {}, 0},  // a list without points
        {0, 30000, kSyncMarker2, 0, -1, 0, {}, 0},  // no such list
        // Immediate: now + lead, at the timing there.
        {0, 30000, kSyncImmediate, 6000, 0, 0, {0, 1, 2}, 0},
        // Invalid and unknown types.
        {0, 30000, 0, 0, -1, 0, {}, 0},
        {0, 30000, 20, 0, -1, 0, {}, 0},
        // A looping section: the exit of this pass, or of the next one when
        // the lead reaches past it.
        {1, 30000, kSyncExit, 0, 0, 354000, {4, 0, 0}, 0},
        {1, 200000, kSyncExit, 200000, 0, 176000, {4, 0, 0}, 0},
        // A bar after the wrap: bar 3 is behind the lead, so bar 2 of the
        // next pass (192,000 samples after its loop start at bar 1).
        {1, 250000, kSyncBar, 100000, 0, 34000, {2, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << c.section << " at " << c.position << " type " << c.syncType
                                        << " lead " << c.lead);
        Music* music = PlayAt(c.section, c.position);
        SampleDelay found;
        ASSERT_EQ(Magi::msync::CalcSampleDelay(*music, &found, c.syncType, c.lead), c.result);
        if (c.result == 0) {
            EXPECT_EQ(found.currentSample, static_cast<int32_t>(c.position));
            EXPECT_EQ(found.delay, c.delay);
            EXPECT_EQ(found.syncSample, static_cast<int32_t>(c.position) + c.lead + c.delay);
            EXPECT_EQ(found.syncTiming, c.timing);
            EXPECT_EQ(found.markerValue, c.markerValue);
        }
        // The search leaves the music's own meter and timing alone.
        EXPECT_EQ(music->currentMeterIndex_, 0);
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
}

TEST_F(MusicSyncTest, ASearchBeforePlayingFails) {
    LoadMusic(syncMusic());
    LogCapture log;
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    SampleDelay found;
    EXPECT_EQ(Magi::msync::CalcSampleDelay(*music, &found, kSyncBar, 0), -1);
    EXPECT_TRUE(log.Contains("Music::CalcSampleDelay Invalid State!! 1"));
}

TEST_F(MusicSyncTest, RequestsBuiltByTheFourCalls) {
    struct Case {
        const char* name;
        int (*call)(Music&);
        SectionRequest expected;
    };
    SectionRequest next;  // section 1 from its defaults at section 0's bar sync
    next.section = 1;
    next.syncType = kSyncBar;
    next.sampleRate = kRate;
    next.useTransitionSound = 1;
    next.valid = 1;
    SectionRequest jump;
    jump.section = 1;
    jump.syncType = kSyncImmediate;
    jump.seekSample = jump.entrySample = 2 * kSamplesPerBar;
    jump.sampleRate = kRate;
    jump.valid = 1;
    jump.syncTiming = {2, 0, 0};
    SectionRequest atTiming = jump;  // bar 2, entered half a second early
    atTiming.syncType = kSyncBar;
    atTiming.seekSample = 2 * kSamplesPerBar - kRate / 2;
    atTiming.fadeInTime = atTiming.fadeOutTime = 1.0f;
    atTiming.fadeOutDelay = -0.5f;
    atTiming.useTransitionSound = 1;
    SectionRequest fromTop = atTiming;  // the half second before the top shortens the fade
    fromTop.seekSample = 0;
    fromTop.entrySample = 0;
    fromTop.fadeInTime = fromTop.fadeOutTime = 0.5f;
    fromTop.syncTiming = {};
    SectionRequest synced;  // the position reached at the next bar: bar 1
    synced.section = 1;
    synced.syncType = kSyncBar;
    synced.seekSample = kSamplesPerBar - kRate;
    synced.entrySample = kSamplesPerBar;
    synced.fadeInTime = synced.fadeOutTime = 1.0f;
    synced.fadeOutDelay = -1.0f;
    synced.sampleRate = kRate;
    synced.valid = 1;
    synced.syncTiming = {1, 0, 0};
    synced.syncToTiming = 1;
    SectionRequest syncedNoFade = synced;  // still 0.2 s of lead
    syncedNoFade.seekSample = kSamplesPerBar;
    syncedNoFade.fadeInTime = syncedNoFade.fadeOutTime = 0.0f;
    syncedNoFade.fadeOutDelay = -0.0f;
    const Case cases[] = {
        {"SetNextSection", [](Music& m) { return m.SetNextSection(1); }, next},
        {"JumpToTiming", [](Music& m) { return m.JumpToTiming(1, {2, 0, 0}); }, jump},
        {"SetNextSectionAndTiming",
         [](Music& m) { return m.SetNextSectionAndTiming(1, {2, 0, 0}, -0.5f, 1.0f, true); }, atTiming},
        {"SetNextSectionAndTiming from the top",
         [](Music& m) { return m.SetNextSectionAndTiming(1, {}, -0.5f, 1.0f, true); }, fromTop},
        {"SyncTo", [](Music& m) { return m.SyncTo(1, 1.0f); }, synced},
        {"SyncTo without a crossfade", [](Music& m) { return m.SyncTo(1, 0.0f); }, syncedNoFade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Music* music = PlayAt(0, 30000);
        ASSERT_EQ(c.call(*music), 0);
        // A request waits until the first meter is known; a jump runs at once.
        const SectionRequest& got = music->pendingRequest_.section >= 0 ? music->pendingRequest_
                                                                              : music->activeRequest_;
        EXPECT_EQ(got.section, c.expected.section);
        EXPECT_EQ(got.syncType, c.expected.syncType);
        EXPECT_EQ(got.seekSample, c.expected.seekSample);
        EXPECT_EQ(got.entrySample, c.expected.entrySample);
        EXPECT_FLOAT_EQ(got.fadeInTime, c.expected.fadeInTime);
        EXPECT_FLOAT_EQ(got.fadeOutTime, c.expected.fadeOutTime);
        EXPECT_FLOAT_EQ(got.fadeOutDelay, c.expected.fadeOutDelay);
        EXPECT_EQ(got.sampleRate, c.expected.sampleRate);
        EXPECT_EQ(got.useTransitionSound, c.expected.useTransitionSound);
        EXPECT_EQ(got.valid, c.expected.valid);
        EXPECT_EQ(got.syncTiming, c.expected.syncTiming);
        EXPECT_EQ(got.syncToTiming, c.expected.syncToTiming);
        // A request waits for its sync point: the section plays on.
        EXPECT_EQ(music->currentSection_, 0);
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
}

TEST_F(MusicSyncTest, TheGateRefusesOrCancelsRequests) {
    struct Case {
        const char* message;
        int (*call)(Music&);
    } cases[] = {
        {"Invalid section index = 5", [](Music& m) { return m.SetNextSection(5); }},
        {"Invalid section index = -1", [](Music& m) { return m.JumpToTiming(-1, {}); }},
        {"SetNextSectionAndTiming timing is over EndTiming!!",
         [](Music& m) { return m.SetNextSectionAndTiming(0, {4, 0, 0}, 0.0f, 0.0f, false); }},
    };
    LoadMusic(syncMusic());
    LogCapture log;
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    ASSERT_EQ(music->Play(0.0f, 0.0f), 0);
    MoveTo(*music, 30000);
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(*music), -1) << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_EQ(music->pendingRequest_.section, -1) << c.message;
    }
    // A request waits; one for the section that plays cancels it.
    ASSERT_EQ(music->SetNextSection(1), 0);
    EXPECT_EQ(music->pendingRequest_.section, 1);
    ASSERT_EQ(music->SetNextSection(0), 0);
    EXPECT_EQ(music->pendingRequest_.section, -1);
    EXPECT_EQ(music->currentSection_, 0);
    // After the music has ended nothing is accepted.
    music->Stop(0.0f, -1);
    EXPECT_EQ(music->SyncTo(1, 0.0f), -1);
    EXPECT_EQ(music->SetNextSection(1), -1);
    EXPECT_TRUE(log.Contains("Not appropriate state for transition. state_ = 7"));
}

TEST_F(MusicSyncTest, ARequestWaitingWhileTheMusicFadesOutGoesWhenItEnds) {
    Music* music = PlayAt(0, 30000);
    ASSERT_EQ(music->SetNextSection(1), 0);  // waits for the next bar
    ASSERT_EQ(music->pendingRequest_.section, 1);
    ASSERT_EQ(music->Stop(0.05f, -1), 0);
    ASSERT_EQ(music->GetPlayState(), Driver::SoundBase::kStopping);
    // The music's own passes: the manager would let an ended music go at once.
    for (int pass = 0; pass < 10 && music->GetPlayState() == Driver::SoundBase::kStopping; ++pass) {
        music->Update(0.02f);
    }
    ASSERT_EQ(music->GetPlayState(), Driver::SoundBase::kEnded);
    EXPECT_EQ(music->pendingRequest_.section, -1);
    EXPECT_EQ(music->pendingRequest_.valid, 0);
    EXPECT_EQ(music->requestedSection_, -1);
}

TEST_F(MusicSyncTest, MarkerSyncsNeedAListWithPoints) {
    struct Case {
        int syncType;
        int result;
        const char* message;
    } cases[] = {
        {kSyncMarker0, 0, nullptr},
        {kSyncMarker1, -1, "There is no marker! index = 1"},
        {kSyncMarker2, -1, "Invalid marker index = 2, numMarkers = 2"},
    };
    for (const Case& c : cases) {
        sf::MusicWithSectionsSpec spec = syncMusic();
        spec.sections[0].syncType = c.syncType;
        LoadMusic(spec);
        LogCapture log;
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        ASSERT_EQ(music->Play(0.0f, 0.0f), 0);
        MoveTo(*music, 30000);
        EXPECT_EQ(music->SetNextSection(1), c.result) << c.syncType;
        EXPECT_EQ(music->pendingRequest_.section, c.result == 0 ? 1 : -1) << c.syncType;
        if (c.message != nullptr) {
            EXPECT_TRUE(log.Contains(c.message)) << c.message;
        }
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
}

TEST_F(MusicSyncTest, TheTransitionTimeOfARequest) {
    struct Case {
        double position;
        int (*request)(Music&);
        int result;
        float delaySeconds;
        int32_t syncSample;
        Timing timing;
    } cases[] = {
        // The next bar: 66,000 samples away.
        {30000, [](Music& m) { return m.SetNextSection(1); }, 0, 66000.0f / kRate, 96000, {1, 0, 0}},
        // Synced to a timing the section reaches later: bar 1 of this pass.
        {30000, [](Music& m) { return m.SyncTo(1, 0.0f); }, 0, 66000.0f / kRate, 96000, {1, 0, 0}},
        // A jump: at once, at the timing reached now.
        {300000, [](Music& m) { return m.JumpToTiming(1, {}); }, 0, 0.0f, 300000, {3, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Music* music = PlayAt(0, c.position);
        ASSERT_EQ(c.request(*music), 0);
        SectionRequest request = music->pendingRequest_.section >= 0 ? music->pendingRequest_
                                                                          : music->activeRequest_;
        float delay = -1.0f;
        int32_t sync = -1;
        int32_t current = -1;
        Timing timing;
        ASSERT_EQ(Magi::msync::CheckTransitionTime(*music, &request, &delay, &sync, &timing, &current), c.result);
        EXPECT_EQ(current, static_cast<int32_t>(c.position));
        EXPECT_FLOAT_EQ(delay, c.delaySeconds);
        EXPECT_EQ(sync, c.syncSample);
        EXPECT_EQ(timing, c.timing);
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
    // The exit of a section that does not loop is out of reach.
    LogCapture log;
    Music* music = PlayAt(0, 300000);
    SectionRequest request;
    ASSERT_EQ(music->SetNextSection(1), 0);
    request = music->pendingRequest_;
    request.syncType = kSyncExit;
    request.seekSample = 0;
    request.entrySample = 2 * kSamplesPerBar;  // a pickup of two bars is the lead
    float delay = 0.0f;
    int32_t sync = 0;
    int32_t current = 0;
    Timing timing;
    EXPECT_EQ(Magi::msync::CheckTransitionTime(*music, &request, &delay, &sync, &timing, &current), kNoSyncPoint);
    EXPECT_TRUE(log.Contains("Transition failed because there remains no time for transition. keep playing"));
    EXPECT_EQ(music->pendingRequest_.section, -1);
    EXPECT_EQ(music->currentSection_, 0);
    EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kPlaying);
}

TEST_F(MusicSyncTest, SectionActionsReachTheMusic) {
    struct Case {
        int type;
        uint32_t args[5];
        int syncType;
        int32_t entrySample;
    } cases[] = {
        {37, {Driver::IntWord(1), Timing{2, 0, 0}.ToWord()}, kSyncImmediate, 2 * kSamplesPerBar},
        {38,
         {Driver::IntWord(1), Timing{1, 0, 0}.ToWord(), Driver::FloatWord(0.0f), Driver::FloatWord(0.5f), 1},
         kSyncBar,
         kSamplesPerBar},
        {39, {Driver::IntWord(1), Driver::FloatWord(0.5f)}, kSyncBar, kSamplesPerBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Music* music = PlayAt(0, 30000);
        Driver::ACTION action;
        action.type = c.type;
        action.SetTarget(music->GetHandle());
        for (int i = 0; i < 5; ++i) {
            action.args[i] = c.args[i];
        }
        Driver::ExecuteAction(action, 0.0f);
        const SectionRequest& got = music->pendingRequest_.section >= 0 ? music->pendingRequest_
                                                                              : music->activeRequest_;
        EXPECT_EQ(got.section, 1);
        EXPECT_EQ(got.syncType, c.syncType);
        EXPECT_EQ(got.entrySample, c.entrySample);
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
}

}  // namespace musicsynctest
