// Section transitions against voices whose play positions the test sets:
// a request carried out (scheduled, crossfaded, switched at the entry,
// finished), a cancel, a reschedule, a play that fails, the sync search past
// a scheduled exit, and what the listener hears.
#include "sound/engine/music/MusicSync.h"
#include "tests/sound/MusicTestFixture.h"

#include <string>
#include <vector>

namespace musictransitiontest {

using namespace musictest;
using Magi::SampleDelay;

constexpr int kSyncBar = 7;
constexpr int kSyncMarker0 = 12;
// Transition states.
constexpr int kStart = 1;
constexpr int kEvaluate = 2;
constexpr int kIdle = 3;
constexpr int kScheduled = 5;
constexpr int kPreEntry = 6;
constexpr int kPostEntry = 7;

// A listener that writes down what it hears.
class RecordingListener : public Magi::MusicListener {
public:
    int OnStarted(int) override { return Note("started"); }
    int OnReleased(int) override { return Note("released"); }
    int OnSectionChanged(int section) override { return Note("section " + std::to_string(section)); }
    int OnTiming(const Timing& t, int value) override {
        return Note("timing " + std::to_string(t.bar) + "." + std::to_string(t.beat) + "." + std::to_string(t.unit) +
                    " " + std::to_string(value));
    }
    int Note(const std::string& line) {
        heard.push_back(line);
        return 0;
    }
    std::vector<std::string> heard;
};

// Section 0 loops on itself over its four bars and leaves at the next bar;
// its marker list 0 has a point at bar 3. Section 1 (and 2, its copy) is
// entered at bar 1 with a pickup of one bar, fades in over a second while
// section 0 fades out over half a second; its marker list 0 has a point at
// bar 1 beat 2.
sf::MusicWithSectionsSpec transitionMusic() {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    spec.sectionVersion = 9;
    sf::SectionSpec& first = spec.sections[0];
    first.nextSection = 0;
    first.loopStart = 0;
    first.loopEnd = first.endSample;
    first.layers = {layerAt(0, 0, 1, first.endSample)};
    first.syncType = kSyncBar;
    first.markers = {{{Timing{3, 0, 0}.ToWord(), 3}}};
    sf::SectionSpec& second = spec.sections[1];
    second.layers = {layerAt(1, 0, 1, second.endSample)};
    second.syncType = kSyncBar;
    second.entrySample = kSamplesPerBar;
    second.fadeInTime = 1.0f;
    second.fadeOutTime = 0.5f;
    second.markers = {{{Timing{1, 2, 0}.ToWord(), 12}}};
    sf::SectionSpec third = second;
    third.index = 2;
    third.nextSection = 2;
    third.layers = {layerAt(2, 0, 1, third.endSample)};
    spec.sections.push_back(third);
    return spec;
}

class MusicTransitionTest : public MusicEngineTest {
protected:
    Music* Start(const sf::MusicWithSectionsSpec& spec, RecordingListener* listener = nullptr) {
        voices_.delayedPositions = true;
        LoadMusic(spec);
        VonaHandle handle;
        EXPECT_EQ(MusicManager::CreateMusic(&handle, bank_, 0, 0, 0, listener), 0);
        Music* music = MusicManager::GetMusic(handle);
        EXPECT_EQ(music->Play(0.0f, 0.0f), 0);
        // The first update finds the first meter, the second evaluates.
        MusicManager::Update(0.01f);
        MusicManager::Update(0.01f);
        EXPECT_EQ(music->transitionState_, kEvaluate);
        return music;
    }
    // Moves the current layer voice (and the next one when there is one)
    // and runs one update of dt seconds.
    void Step(Music& music, double current, double next = 0.0, float dt = 0.01f) {
        LayerVoice(music, 0).position = current;
        if (music.nextVoiceCount_ > 0 && voices_.Find(music.nextVoices_[0]) != nullptr) {
            voices_.Find(music.nextVoices_[0])->position = next;
        }
        MusicManager::Update(dt);
    }
    FakeVoiceLayer::Voice& NextVoice(const Music& music) { return *voices_.Find(music.nextVoices_[0]); }

    // Outlives the musics, which tell it when they are released.
    RecordingListener listener_;
};

TEST_F(MusicTransitionTest, ARequestCrossfadesIntoTheNewSectionAtItsEntry) {
    RecordingListener& listener = listener_;
    Music* music = Start(transitionMusic(), &listener);
    Step(*music, 30000);
    ASSERT_EQ(music->SetNextSection(1), 0);
    // The pickup of one bar is the lead: the next bar at least a bar away
    // is bar 2, 66,000 samples after now + lead.
    EXPECT_EQ(music->transitionState_, kScheduled);
    EXPECT_EQ(music->exitPoint_, static_cast<int32_t>(2 * kSamplesPerBar));
    EXPECT_EQ(music->nextSection_, 1);
    EXPECT_EQ(music->currentSection_, 0);
    ASSERT_EQ(music->nextVoiceCount_, 1);
    EXPECT_EQ(NextVoice(*music).material, 1);
    EXPECT_EQ(NextVoice(*music).startDelay, 66000);
    EXPECT_TRUE(NextVoice(*music).playing);
    // Waiting, the new section is silent: its fade-in has not begun.
    EXPECT_FLOAT_EQ(music->incomingFade_.GetValue(), 0.0f);

    // The new voice starts (its pickup): the incoming fade begins.
    Step(*music, 96000 + 30000, 0);
    EXPECT_EQ(music->transitionState_, kPreEntry);
    Step(*music, 96000 + 54000, 24000, 0.5f);
    EXPECT_NEAR(NextVoice(*music).volume, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(LayerVoice(*music, 0).volume, 1.0f);  // the old fade-out waits for the entry
    EXPECT_EQ(music->currentSection_, 0);
    EXPECT_TRUE(listener.heard.size() == 1 && listener.heard[0] == "started");

    // The entry: sections switch, the listener hears it once.
    const VonaHandle oldVoice = music->currentVoices_[0];
    Step(*music, 2 * kSamplesPerBar, kSamplesPerBar);
    EXPECT_EQ(music->transitionState_, kPostEntry);
    EXPECT_EQ(music->currentSection_, 1);
    EXPECT_EQ(music->nextVoices_[0], oldVoice);
    EXPECT_EQ(music->nextSection_, 1);  // it loops on itself
    EXPECT_EQ(music->currentTiming_, (Timing{1, 0, 0}));
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[1], "section 1");

    // The old section fades out over half a second from the entry, the new
    // one ends its fade-in; then the old voice goes and the music idles.
    for (int i = 1; i <= 8; ++i) {
        voices_.Find(oldVoice)->position = 2 * kSamplesPerBar + 12000 * i;
        LayerVoice(*music, 0).position = kSamplesPerBar + 12000 * i;
        MusicManager::Update(0.1f);
    }
    EXPECT_EQ(music->transitionState_, kEvaluate);
    EXPECT_TRUE(voices_.Find(oldVoice)->stopped);
    EXPECT_EQ(music->nextVoiceCount_, 0);
    EXPECT_FLOAT_EQ(LayerVoice(*music, 0).volume, 1.0f);
    EXPECT_EQ(listener.heard.size(), 2u);
}

TEST_F(MusicTransitionTest, ARequestForTheCurrentSectionCancelsAScheduledOne) {
    Music* music = Start(transitionMusic());
    Step(*music, 30000);
    ASSERT_EQ(music->SetNextSection(1), 0);
    ASSERT_EQ(music->transitionState_, kScheduled);
    const VonaHandle scheduled = music->nextVoices_[0];
    LayerVoice(*music, 0).loop = 0;  // as a cut at the exit would leave it
    ASSERT_EQ(music->SetNextSection(0), 0);
    EXPECT_EQ(music->transitionState_, kIdle);
    EXPECT_TRUE(voices_.Find(scheduled)->stopped);
    EXPECT_EQ(LayerVoice(*music, 0).loop, 1);
    EXPECT_EQ(music->exitPoint_, -1);
    // The section plays on past the bar that was the sync point.
    Step(*music, 40000);
    Step(*music, 2 * kSamplesPerBar + 1000);
    EXPECT_EQ(music->transitionState_, kEvaluate);
    EXPECT_EQ(music->currentSection_, 0);
}

TEST_F(MusicTransitionTest, ASecondRequestWhileScheduledIsTakenInstead) {
    Music* music = Start(transitionMusic());
    Step(*music, 30000);
    ASSERT_EQ(music->SetNextSection(1), 0);
    const VonaHandle first = music->nextVoices_[0];
    ASSERT_EQ(music->SetNextSection(2), 0);
    EXPECT_TRUE(voices_.Find(first)->stopped);
    EXPECT_EQ(music->pendingRequest_.section, 2);
    // Idle while the old voice goes, then the waiting request is scheduled.
    Step(*music, 31000);
    EXPECT_EQ(music->transitionState_, kScheduled);
    EXPECT_EQ(music->nextSection_, 2);
    EXPECT_EQ(NextVoice(*music).material, 2);
    EXPECT_EQ(music->pendingRequest_.section, -1);
}

TEST_F(MusicTransitionTest, APlayThatFailsLeavesTheMusicIdle) {
    LogCapture log;
    Music* music = Start(transitionMusic());
    Step(*music, 30000);
    voices_.refusePlay = true;
    EXPECT_EQ(music->SetNextSection(1), -1);
    EXPECT_TRUE(log.Contains("Play transitionVoice failed!"));
    EXPECT_EQ(music->transitionState_, kIdle);
    EXPECT_EQ(music->nextVoiceCount_, 0);
    voices_.refusePlay = false;
    // No transition is left to follow: no error on later updates, and a
    // new request is carried out.
    Step(*music, 31000);
    Step(*music, 32000);
    EXPECT_FALSE(log.Contains("Failed to get transition currentSample"));
    EXPECT_EQ(music->transitionState_, kEvaluate);
    EXPECT_EQ(music->SetNextSection(1), 0);
    EXPECT_EQ(music->transitionState_, kScheduled);
}

TEST_F(MusicTransitionTest, ASyncPointPastTheScheduledExitIsFoundInTheSectionEntered) {
    Music* music = Start(transitionMusic());
    Step(*music, 30000);
    ASSERT_EQ(music->SetNextSection(1), 0);
    Step(*music, 126000, -66000);
    ASSERT_EQ(music->transitionState_, kScheduled);
    // Section 0's marker at bar 3 lies past the exit at bar 2: the point is
    // section 1's marker at bar 1 beat 2, 48,000 samples after its entry
    // (which falls on the exit).
    SampleDelay found;
    ASSERT_EQ(Magi::msync::CalcSampleDelay(*music, &found, kSyncMarker0, 0), 0);
    EXPECT_EQ(found.syncSample, static_cast<int32_t>(2 * kSamplesPerBar + 48000));
    EXPECT_EQ(found.markerValue, 12);
    EXPECT_EQ(found.syncTiming, (Timing{1, 2, 0}));
    // A point before the exit is kept.
    ASSERT_EQ(Magi::msync::CalcSampleDelay(*music, &found, kSyncBar, 0), 0);
    EXPECT_EQ(found.syncSample, static_cast<int32_t>(2 * kSamplesPerBar));
}

TEST_F(MusicTransitionTest, TimingCallbacksFireAtTheirGridPoints) {
    RecordingListener& listener = listener_;
    Music* music = Start(transitionMusic(), &listener);
    ASSERT_GE(music->AddTimingCallback(kSyncBar, 70), 0);
    ASSERT_GE(music->AddTimingCallback(5, 50), 0);  // every beat
    ASSERT_GE(music->AddTimingCallback(kSyncMarker0, 120), 0);
    listener.heard.clear();
    for (double position : {6000.0, 24000.0, 30000.0, 96000.0, 100000.0, 288000.0}) {
        Step(*music, position);
    }
    const std::vector<std::string> expected = {"timing 0.1.0 50", "timing 1.0.0 70", "timing 1.0.0 50",
                                               "timing 3.0.0 70", "timing 3.0.0 50", "timing 3.0.0 120"};
    EXPECT_EQ(listener.heard, expected);
}

}  // namespace musictransitiontest
