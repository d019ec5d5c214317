// A playing music's update pass against voices whose play position the test
// moves: the timing through meters and the section's end, the loop step,
// the replay of once-a-pass layers, the parameters that reach the voices,
// section and mode requests before playing, and the category place of a
// music that could not start.
#include "sound/engine/Action.h"
#include "sound/engine/ActionTable.h"
#include "sound/engine/music/MusicUpdate.h"
#include "sound/mixer/Category.h"
#include "tests/sound/MusicTestFixture.h"

#include <limits>
#include <string>
#include <vector>

namespace musicupdatetest {

using namespace musictest;

using MusicUpdateTest = MusicEngineTest;

// Two meters: 120 bpm for bars 0-1, then 60 bpm (a 4 s bar) for bars 2-3.
sf::MusicWithSectionsSpec twoMeterMusic() {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    sf::SectionSpec& section = spec.sections[0];
    section.nextSection = -1;
    section.endSample = 2 * kSamplesPerBar + 4 * kSamplesPerBar;
    section.endTiming = Timing{4, 0, 0}.ToWord();
    section.layers = {layerAt(0, 0, 1, section.endSample)};
    sf::MeterSpec slow;
    slow.flags = 1;  // valid, takes its grid from the first meter
    slow.beatOrUnitsPerBeat = 0;
    slow.unitOrUnitsPerBar = 0;
    slow.bar = 2;
    slow.tempo = 60.0f;
    slow.startSample = 2 * kSamplesPerBar;
    section.meters = {sf::MeterSpec(), slow};
    return spec;
}

TEST_F(MusicUpdateTest, TimingFollowsThePositionThroughMetersToTheEnd) {
    LoadMusic(twoMeterMusic());
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    ASSERT_EQ(music->Play(0.0f, 0.0f), 0);
    struct Case {
        double position;
        Timing current;
        int meter;
    } cases[] = {
        {0.0, {0, 0, 0}, 0},
        {48000.0, {0, 2, 0}, 0},                   // 1 s: beat 2
        {96000.0 + 12000.0, {1, 0, 2}, 0},         // a unit is 6,000 samples
        {192000.0 + 96000.0, {2, 2, 0}, 1},        // 60 bpm: a beat is 48,000 samples
        {192000.0 + 2 * 192000.0, {4, 0, 0}, 1},   // the section's end: its end timing
        {192000.0 + 2 * 192000.0 + 5000.0, {4, 0, 0}, 1},  // the last voice still sounds
    };
    for (const Case& c : cases) {
        LayerVoice(*music, 0).position = c.position;
        MusicManager::Update(0.01f);
        ASSERT_EQ(music->GetPlayState(), Driver::SoundBase::kPlaying) << c.position;
        EXPECT_EQ(music->currentTiming_, c.current) << c.position;
        EXPECT_EQ(music->currentMeterIndex_, c.meter) << c.position;
    }
    // Past its only section, the music ends with its last voice.
    voices_.EndAll();
    MusicManager::Update(0.01f);
    EXPECT_EQ(MusicManager::GetMusic(handle), nullptr);
}

TEST_F(MusicUpdateTest, PassingTheEndOfASectionThatMovesOnIsSaidOnce) {
    LoadMusic(twoSectionMusic());  // section 0 moves on to section 1
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    ASSERT_EQ(music->Play(0.0f, 0.0f), 0);
    LogCapture log;
    for (double position : {4.0 * kSamplesPerBar + 10, 4.0 * kSamplesPerBar + 20, 4.0 * kSamplesPerBar + 30}) {
        LayerVoice(*music, 0).position = position;
        MusicManager::Update(0.01f);
    }
    int said = 0;
    for (const std::string& line : log.Lines()) {
        said += line.find("Music::UpdateTiming exceeded exitPoint") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1);
    EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kPlaying);  // its layers still sound
}

TEST_F(MusicUpdateTest, AWrapToTheLoopStartCountsALoop) {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    spec.sections[1].layers = {layerAt(3, 0, 1)};  // loops by itself, owns the position
    LoadMusic(spec);
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    ASSERT_EQ(music->PlayFromSection(1, 0, 0.0f, 0.0f), 0);
    struct Case {
        double position;
        int loops;
        Timing current;
    } cases[] = {
        {2.5 * kSamplesPerBar, 0, {2, 2, 0}},
        {2.9 * kSamplesPerBar, 0, {2, 3, 2}},
        {1.25 * kSamplesPerBar, 1, {1, 1, 0}},  // back at the loop start
        {2.5 * kSamplesPerBar, 1, {2, 2, 0}},
        {1.0 * kSamplesPerBar, 2, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        LayerVoice(*music, 0).position = c.position;
        MusicManager::Update(0.01f);
        EXPECT_EQ(music->loopCount_, c.loops) << c.position;
        EXPECT_EQ(music->currentTiming_, c.current) << c.position;
    }
    EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kPlaying);
}

TEST_F(MusicUpdateTest, OnceAPassLayersAreReplayedAtTheirPlaceInTheNextPass) {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    // Section 1 loops over bars 1-3 (a pass is 192,000 samples); section 2
    // loops on itself over an empty region.
    spec.sections[1].layers = {layerAt(3, 0, 1), layerAt(1, kRate, 0)};
    sf::SectionSpec empty = spec.sections[1];
    empty.index = 2;
    empty.nextSection = 2;
    empty.loopStart = empty.loopEnd = kSamplesPerBar;
    spec.sections.push_back(empty);
    LoadMusic(spec);
    struct Case {
        int section;
        double position;  // of the layer that owns the position
        int32_t delay;
    } cases[] = {
        {1, 200000.0, 40000},  // (192,000 + 48,000 - 200,000) mod 192,000
        {1, 10000.0, 38000},   // still ahead in this pass
        {2, 10000.0, 38000},   // no pass length: only what lies ahead
        {2, 200000.0, 0},
    };
    for (const Case& c : cases) {
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        ASSERT_EQ(music->PlayFromSection(c.section, 0, 0.0f, 0.0f), 0);
        EXPECT_EQ(LayerVoice(*music, 1).loop, 0) << c.section;  // once a pass
        const VonaHandle first = music->currentVoices_[1];
        LayerVoice(*music, 0).position = c.position;
        voices_.Find(first)->alive = false;  // ran out of data
        MusicManager::Update(0.01f);
        ASSERT_NE(music->currentVoices_[1], first) << c.section;
        const FakeVoiceLayer::Voice& again = LayerVoice(*music, 1);
        EXPECT_EQ(again.material, 1);
        EXPECT_EQ(again.startDelay, c.delay) << c.section << " " << c.position;
        EXPECT_EQ(again.loop, 0);
        EXPECT_TRUE(again.playing);
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
    // A section that moves on does not replay its layers: once they have
    // all run out, the music has ended.
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    ASSERT_EQ(music->Play(0.0f, 0.0f), 0);
    const size_t made = voices_.order.size();
    voices_.EndAll();
    MusicManager::Update(0.01f);
    EXPECT_EQ(voices_.order.size(), made);
    EXPECT_EQ(MusicManager::GetMusic(handle), nullptr);
}

TEST_F(MusicUpdateTest, ModeFadesAndLayerVolumesReachTheVoices) {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    spec.modes[0].volume = 0.5f;
    spec.modes[0].flags = 1;  // lowpass on
    spec.modes[0].layerVolumes = {1.0f, 0.25f, 1.0f};
    LoadMusic(spec);
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    ASSERT_EQ(music->Play(0.0f, 0.0f), 0);
    auto volumes = [&](float a, float b, float c, const char* what) {
        EXPECT_FLOAT_EQ(LayerVoice(*music, 0).volume, a) << what;
        EXPECT_FLOAT_EQ(LayerVoice(*music, 1).volume, b) << what;
        EXPECT_FLOAT_EQ(LayerVoice(*music, 2).volume, c) << what;
    };
    volumes(0.5f, 0.125f, 0.5f, "the mode's volume and layer volumes at the start");
    EXPECT_TRUE(LayerVoice(*music, 0).lowpassOn);

    LogCapture log;
    EXPECT_EQ(music->SetLayerVolume(8, 0.5f, 0.0f), -1);
    EXPECT_TRUE(log.Contains("SetLayerVolume index out of range. index = 8"));
    EXPECT_EQ(music->SetLayerVolume(7, 0.5f, 0.0f), 0);  // beyond the section's layers: accepted
    EXPECT_EQ(music->SetLayerVolume(2, 0.5f, 0.0f), 0);
    MusicManager::Update(0.01f);
    volumes(0.5f, 0.125f, 0.25f, "layer 2 halved");

    EXPECT_EQ(music->SetVolume(0.5f, 1.0f, -1), 0);
    MusicManager::Update(0.5f);
    volumes(0.375f, 0.09375f, 0.1875f, "half-way through a fade to 0.5");

    EXPECT_EQ(music->SetPitch(2.0f, 0.0f), 0);
    EXPECT_EQ(music->SetTempoFactor(0.5f, 0.0f), 0);  // the music's tempo is fixed: no effect on pitch
    EXPECT_EQ(music->SetPanning(0.5f, 1.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(music->SetLowpassValue(0.25f, 0.0f), 0);
    MusicManager::Update(0.01f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(LayerVoice(*music, i).pitch, 2.0f);
        EXPECT_FLOAT_EQ(LayerVoice(*music, i).panning[0], 0.5f);
        EXPECT_FLOAT_EQ(LayerVoice(*music, i).lowpass, 0.25f);
    }
    // Half-way through a panning fade the music reports where the three
    // values stand, and succeeds.
    EXPECT_EQ(music->SetPanning(-0.5f, 0.0f, 1.0f, 1.0f), 0);
    MusicManager::Update(0.5f);
    float pan = 9.0f, frpan = 9.0f, udpan = 9.0f;
    EXPECT_EQ(music->GetPanning(&pan, &frpan, &udpan), 0);
    EXPECT_FLOAT_EQ(pan, 0.0f);
    EXPECT_FLOAT_EQ(frpan, 0.5f);
    EXPECT_FLOAT_EQ(udpan, 0.5f);
}

// A damaged bank whose mode gives a volume and a pitch that
// are not numbers: the music refuses them with a warning, so its voices
// never get one and keep what they had, and its stop still ends.
TEST_F(MusicUpdateTest, ValuesThatAreNotNumbersNeverReachTheVoices) {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    spec.modes[0].volume = std::numeric_limits<float>::quiet_NaN();
    spec.modes[0].pitch = std::numeric_limits<float>::infinity();
    spec.modes[0].flags = 1;  // lowpass on
    LoadMusic(spec);
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    LogCapture log;
    ASSERT_EQ(music->Play(0.0f, 0.0f), 0);
    for (int pass = 0; pass < 3; ++pass) Step(*music, 1000.0 * pass);
    for (int i = 0; i < 3; ++i) {
        const FakeVoiceLayer::Voice& voice = LayerVoice(*music, i);
        EXPECT_TRUE(voice.playing) << i;
        EXPECT_FLOAT_EQ(voice.volume, -1.0f) << "never set, layer " << i;
        EXPECT_FLOAT_EQ(voice.pitch, -1.0f) << "never set, layer " << i;
    }
    EXPECT_TRUE(log.Contains("music volume invalid!!"));
    EXPECT_TRUE(log.Contains("music pitch invalid!!"));
    // A fading stop ends at the next pass: a volume that is not a number
    // never fades to silence, and the music would hold its voices forever.
    ASSERT_EQ(music->Stop(1.0f, -1), 0);
    MusicManager::Update(0.01f);
    EXPECT_EQ(MusicManager::GetMusic(handle), nullptr);
}

TEST_F(MusicUpdateTest, ATempoChangeKeepsThePitchThroughTheGranularShifter) {
    struct Case {
        int headerFlags;
        bool shifts;
    };
    for (const Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.headerFlags);
        sf::MusicWithSectionsSpec spec = twoSectionMusic();
        spec.sections[0].nextSection = 0;  // stays: no transition sends its own parameters
        spec.flags = c.headerFlags;  // bit 0: the tempo factor changes the speed
        LoadMusic(spec);
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        ASSERT_EQ(music->Play(0.0f, 0.0f), 0);
        if (!c.shifts) {
            EXPECT_EQ(music->SetPitchShiftEnabled(true), 0);
            EXPECT_EQ(music->SetTempoFactor(0.5f, 0.0f), 0);
            MusicManager::Update(0.01f);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(LayerVoice(*music, i).pitchShiftCalls, 0);
                EXPECT_EQ(LayerVoice(*music, i).granularCalls, 0);
                EXPECT_FLOAT_EQ(LayerVoice(*music, i).pitch, 1.0f);
            }
            continue;
        }
        // At the start: shifter off, no shift, grains at the default tempo's rate.
        EXPECT_FALSE(LayerVoice(*music, 0).pitchShiftOn);
        EXPECT_EQ(LayerVoice(*music, 0).pitchShiftCalls, 1);
        EXPECT_FLOAT_EQ(LayerVoice(*music, 0).granularPitch, 1.0f);
        EXPECT_FLOAT_EQ(LayerVoice(*music, 0).grainRate, 0.025f * 120.0f);

        EXPECT_EQ(music->SetPitchShiftEnabled(true), 0);
        EXPECT_EQ(music->SetTempoFactor(0.5f, 0.0f), 0);
        MusicManager::Update(0.01f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(LayerVoice(*music, i).pitchShiftOn);
            EXPECT_FLOAT_EQ(LayerVoice(*music, i).pitch, 0.5f);  // half speed...
            EXPECT_FLOAT_EQ(LayerVoice(*music, i).granularPitch, 2.0f);  // ...at the same pitch
            EXPECT_FLOAT_EQ(LayerVoice(*music, i).grainRate, 0.025f / 2.0f * 120.0f);
        }
        const int calls = LayerVoice(*music, 0).granularCalls;
        MusicManager::Update(0.01f);  // nothing changed: nothing sent again
        EXPECT_EQ(LayerVoice(*music, 0).granularCalls, calls);
        EXPECT_EQ(LayerVoice(*music, 0).pitchShiftCalls, 2);
    }
}

TEST_F(MusicUpdateTest, VolumeAutomationFollowsThePositionAndTheStart) {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    spec.sectionVersion = 10;
    sf::SectionSpec& section = spec.sections[0];
    section.layers = {layerAt(0, 0, 1)};
    // Down to half over 1 s from 1 s on, then silent at 3 s.
    section.automation = {{0.5f, 1.0f, kRate}, {0.0f, 0.0f, 3 * kRate}};
    LoadMusic(spec);
    struct Step {
        double position;
        float elapsed;
        float volume;
        int index;
    };
    struct Case {
        float start;
        float startVolume;
        std::vector<Step> steps;
    } cases[] = {
        {0.0f, 1.0f, {{0.5 * kRate, 0.01f, 1.0f, -1}, {1.0 * kRate, 0.1f, 0.95f, 0}, {1.5 * kRate, 0.4f, 0.75f, 0},
                      {3.0 * kRate, 0.01f, 0.0f, 1}}},
        {1.5f, 0.75f, {{1.5 * kRate, 0.25f, 0.625f, 0}, {3.5 * kRate, 0.01f, 0.0f, 1}}},  // the fade ran half-way
    };
    for (const Case& c : cases) {
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        ASSERT_EQ(music->Play(0.0f, c.start), 0);
        EXPECT_FLOAT_EQ(LayerVoice(*music, 0).volume, c.startVolume) << c.start;
        for (const Step& step : c.steps) {
            LayerVoice(*music, 0).position = step.position;  // where the voice is in its material
            MusicManager::Update(step.elapsed);
            EXPECT_EQ(music->automationIndex_, step.index) << c.start << " at " << step.position;
            EXPECT_NEAR(LayerVoice(*music, 0).volume, step.volume, 1e-5f) << c.start << " at " << step.position;
        }
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
}

TEST_F(MusicUpdateTest, SectionAndModeRequestsBeforeAndWhilePlaying) {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    spec.endMethods = {{1, 0.0f}, {2, 0.0f}};  // the second picks section 0 (its byte is the fade's first)
    LoadMusic(spec);
    LogCapture log;
    auto run = [](const VonaHandle& target, int type, uint32_t arg) {
        Driver::ACTION action;
        action.type = type;
        action.SetTarget(target);
        action.args[0] = arg;
        Driver::ExecuteAction(action, 0.0f);
    };
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    run(handle, 29, Driver::IntWord(1));
    run(handle, 33, Driver::IntWord(1));
    EXPECT_EQ(music->currentSection_, 1);
    EXPECT_EQ(music->currentMode_, 1);
    EXPECT_EQ(music->SetNextSection(5), -1);
    EXPECT_TRUE(log.Contains("Invalid section index = 5"));
    EXPECT_EQ(music->End(1), 0);  // type 2 before playing: the section to start with
    EXPECT_EQ(music->currentSection_, 0);
    ASSERT_EQ(music->Play(0.0f, 0.0f), 0);
    EXPECT_EQ(music->currentSection_, 0);
    EXPECT_EQ(music->currentMode_, 1);

    struct Case {
        int result;
        const char* message;
        int (*call)(Music&);
    } cases[] = {
        {0, nullptr, [](Music& m) { return m.SetNextSection(1); }},  // waits for the sync point
        {0, nullptr, [](Music& m) { return m.SetMode(1); }},  // already in it
        {0, nullptr, [](Music& m) { return m.SetMode(0); }},  // changes at its sync point
        {-1, "Invalid mode index = 4", [](Music& m) { return m.SetMode(4); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(*music), c.result);
        if (c.message != nullptr) {
            EXPECT_TRUE(log.Contains(c.message)) << c.message;
        }
    }
    EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kPlaying);
    music->Stop(0.0f, -1);
    EXPECT_EQ(music->SetNextSection(1), -1);
    EXPECT_TRUE(log.Contains("Not appropriate state for transition. state_ = 7"));
}

TEST_F(MusicUpdateTest, AResumeWaitsAsLongAsThePauseHadFaded) {
    struct Case {
        int flags;
        bool pausedAfterResume;
        bool pausedAfterWait;
    } cases[] = {
        {0x20, true, false},   // waits 0.2 s: still paused after 0.1 s
        {0x00, false, false},  // resumes at once
    };
    for (const Case& c : cases) {
        sf::MusicWithSectionsSpec spec = twoSectionMusic();
        spec.flags = c.flags;
        LoadMusic(spec);
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        ASSERT_EQ(music->Play(0.0f, 0.0f), 0);
        ASSERT_EQ(music->Pause(0.5f, -1), 0);
        MusicManager::Update(0.2f);
        EXPECT_EQ(music->GetPauseState(), Driver::SoundBase::kPausing);
        ASSERT_EQ(music->Resume(0.1f, -1), 0);
        EXPECT_EQ(LayerVoice(*music, 0).paused, c.pausedAfterResume) << c.flags;
        if (c.pausedAfterResume) {
            EXPECT_FLOAT_EQ(LayerVoice(*music, 0).volume, 0.0f);  // silent until it sounds again
        }
        MusicManager::Update(0.1f);
        EXPECT_EQ(LayerVoice(*music, 0).paused, c.pausedAfterResume) << c.flags;
        MusicManager::Update(0.11f);
        EXPECT_EQ(LayerVoice(*music, 0).paused, c.pausedAfterWait) << c.flags;
        EXPECT_EQ(music->GetPauseState(), Driver::SoundBase::kNotPaused) << c.flags;
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
}

TEST_F(MusicUpdateTest, TimingCallbacksTakeEightNodes) {
    LoadMusic(twoSectionMusic());
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    Driver::ACTION add;
    add.type = 42;
    add.SetTarget(handle);
    add.args[0] = Driver::IntWord(7);  // every bar
    for (int i = 0; i < Music::kMaxTimingCallbacks; ++i) {
        Driver::ExecuteAction(add, 0.0f);
    }
    EXPECT_EQ(Magi::mupdate::GetTimingCallbackCount(*music), 8);
    EXPECT_EQ(music->AddTimingCallback(5, 0), -1);  // a ninth
    Driver::ACTION remove;
    remove.type = 43;
    remove.SetTarget(handle);
    remove.args[0] = Driver::IntWord(3);
    Driver::ExecuteAction(remove, 0.0f);
    EXPECT_EQ(Magi::mupdate::GetTimingCallbackCount(*music), 7);
    EXPECT_EQ(music->RemoveTimingCallback(3), -1);  // no longer in use
    EXPECT_EQ(music->RemoveTimingCallback(8), -1);
    EXPECT_EQ(music->RemoveTimingCallback(-1), -1);
    EXPECT_EQ(music->AddTimingCallback(12, 4), 3);  // the freed node
}

TEST_F(MusicUpdateTest, AMusicThatCannotStartGivesItsCategoryPlaceBack) {
    LoadMusic(twoSectionMusic());
    Driver::Category* category = Driver::Category::Get(0);
    ASSERT_NE(category, nullptr);
    voices_.refuseFrom = 0;  // no voice can be made
    for (int attempt = 0; attempt < 3; ++attempt) {
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        EXPECT_EQ(music->Play(0.0f, 0.0f), -1);
        EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kEnded);
        EXPECT_EQ(music->Play(0.0f, 0.0f), -1);  // no second admission
        MusicManager::Update(0.01f);
        EXPECT_EQ(MusicManager::GetMusic(handle), nullptr);
        Driver::Category::UpdateAll(0.01f);
        EXPECT_EQ(category->GetMemberCount(), 0) << attempt;
    }
}

}  // namespace musicupdatetest
