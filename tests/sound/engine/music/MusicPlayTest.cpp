// A music's play commands and start methods against voices whose play
// position the test moves: where each layer's voice starts, the section's
// position read back from the voices, the start timing, and the music's
// end once its voices have run out or its end method stops them.
#include "sound/engine/Action.h"
#include "sound/engine/ActionTable.h"
#include "sound/engine/music/MusicVoices.h"
#include "tests/sound/MusicTestFixture.h"

#include <initializer_list>
#include <vector>

namespace musicplaytest {

using namespace musictest;

using MusicPlayTest = MusicEngineTest;

TEST_F(MusicPlayTest, PlayStartsEachLayerAtItsPlaceInTheSection) {
    LoadMusic(twoSectionMusic());
    struct Expect {
        float startTime;  // where the voice starts in its material
        int32_t delay;    // samples before it sounds
    };
    struct Case {
        float seek;
        Expect layers[3];
    } cases[] = {
        {0.0f, {{0.0f, 0}, {0.0f, 24000}, {0.0f, 72000}}},
        {1.0f, {{1.0f, 0}, {0.5f, 0}, {0.0f, 24000}}},  // past two layers' starts
        {2.0f, {{2.0f, 0}, {1.5f, 0}, {0.5f, 0}}},
    };
    for (const Case& c : cases) {
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        ASSERT_NE(music, nullptr);
        ASSERT_EQ(music->Play(0.0f, c.seek), 0) << c.seek;
        EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kPlaying);
        ASSERT_EQ(music->currentVoiceCount_, 3);
        for (int i = 0; i < 3; ++i) {
            const FakeVoiceLayer::Voice& voice = LayerVoice(*music, i);
            EXPECT_EQ(voice.material, i);
            EXPECT_FLOAT_EQ(voice.startTime, c.layers[i].startTime) << c.seek << " layer " << i;
            EXPECT_EQ(voice.startDelay, c.layers[i].delay) << c.seek << " layer " << i;
            EXPECT_TRUE(voice.playing);
            EXPECT_EQ(voice.loop, 1);  // the section moves on: its layers may loop
        }
        // Playback has started: a second play is refused and changes nothing.
        EXPECT_EQ(music->Play(0.0f, 0.0f), -1);
        EXPECT_EQ(music->Stop(0.0f, -1), 0);
        EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kEnded);
        EXPECT_EQ(voices_.AliveCount(), 0);  // stopped with the music
        MusicManager::Update(0.01f);
    }
    EXPECT_EQ(voices_.AliveCount(), 0);
}

TEST_F(MusicPlayTest, PlayIsRefusedOutsideTheInitialisedState) {
    LoadMusic(twoSectionMusic());
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    ASSERT_EQ(music->Stop(0.05f, -1), 0);  // never played: stopping
    EXPECT_EQ(music->Play(0.0f, 0.0f), -1);
    EXPECT_EQ(music->PlayFromSection(1, 0, 0.0f, 0.0f), -1);
    EXPECT_EQ(music->PlayFrom(Timing{1, 0, 0}, 0.0f, 1, 0), -1);
    EXPECT_EQ(music->currentSection_, 0);
    EXPECT_EQ(voices_.order.size(), 0u);
}

TEST_F(MusicPlayTest, AnInvalidSectionPlaysNothing) {
    LoadMusic(twoSectionMusic());
    LogCapture log;
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    EXPECT_EQ(music->PlayFromSection(5, 0, 0.0f, 0.0f), -1);
    EXPECT_TRUE(log.Contains("Invalid section index = 5"));
    EXPECT_EQ(voices_.order.size(), 0u);
}

TEST_F(MusicPlayTest, StartMethodsChooseSectionModeAndPlace) {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    spec.startMethods = {
        {1, 1, 1, 0.0f, 0, 0.0f},                  // section 1, mode 1, from its top
        {2, 0, 0, 1.0f, 0, 0.5f},                  // section 0 from 1 s, fading in
        {3, 0, 1, 0.0f, Timing{1, 2, 0}.ToWord(), 0.0f},  // bar 1 beat 2: 3 s
        {9, 0, 0, 0.0f, 0, 0.0f},
    };
    LoadMusic(spec);
    LogCapture log;
    struct Case {
        int method;
        int result;
        int section;
        int mode;
        float firstLayerStart;
        Timing timing;
        const char* message;
    } cases[] = {
        {0, 0, 1, 1, 0.0f, Timing{-1, 0, 0}, nullptr},  // at the first meter's start: the pickup
        {1, 0, 0, 0, 1.0f, Timing{0, 2, 0}, nullptr},
        {2, 0, 0, 1, 3.0f, Timing{1, 2, 0}, nullptr},
        {3, -1, 0, 0, -1.0f, Timing{}, "Music::Start unknown method type = 9, try stop."},
        {4, -1, 0, 0, -1.0f, Timing{}, "Invalid method index = 4"},
    };
    for (const Case& c : cases) {
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        const size_t made = voices_.order.size();
        EXPECT_EQ(music->Start(c.method), c.result) << c.method;
        if (c.result == 0) {
            EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kPlaying) << c.method;
            EXPECT_EQ(music->currentSection_, c.section) << c.method;
            EXPECT_EQ(music->currentMode_, c.mode) << c.method;
            EXPECT_FLOAT_EQ(LayerVoice(*music, 0).startTime, c.firstLayerStart) << c.method;
            const Timing t = music->currentTiming_;
            EXPECT_EQ(t.bar, c.timing.bar) << c.method;
            EXPECT_EQ(t.beat, c.timing.beat) << c.method;
        } else {
            EXPECT_EQ(voices_.order.size(), made) << c.method;  // refused: no voice made
            EXPECT_NE(music->GetPlayState(), Driver::SoundBase::kPlaying);
            EXPECT_TRUE(log.Contains(c.message)) << c.message;
        }
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
    }
    EXPECT_EQ(MusicManager::GetUsedCount(), 0);
}

TEST_F(MusicPlayTest, SectionPositionComesFromThePlayingLayers) {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    // Section 2: a free-running layer and a later one; section 3: a layer
    // that owns the position beside a free-running one.
    sf::SectionSpec free = spec.sections[0];
    free.index = 2;
    free.layers = {layerAt(0, 0, 2), layerAt(1, 1000, 2)};
    sf::SectionSpec owned = free;
    owned.index = 3;
    owned.layers = {layerAt(0, 0, 2), layerAt(1, 500, 1)};
    spec.sections.push_back(free);
    spec.sections.push_back(owned);
    LoadMusic(spec);
    struct Case {
        int section;
        double positions[2];
        int result;
        int32_t sample;
    } cases[] = {
        {0, {1000.0, 0.0}, 0, 1000},                       // a following layer of a moving section
        {1, {3.5 * kSamplesPerBar, 0.0}, 0, 3 * kSamplesPerBar / 2},  // wraps into the loop (bars 1-3)
        {1, {1.5 * kSamplesPerBar, 0.0}, 0, 3 * kSamplesPerBar / 2},  // before the loop end: as is
        {2, {300.0, 900.0}, 0, 1900},                      // free layers: the furthest
        {3, {9000.0, 100.0}, 0, 600},                      // the owning layer decides
    };
    for (const Case& c : cases) {
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        ASSERT_EQ(music->PlayFromSection(c.section, 0, 0.0f, 0.0f), 0) << c.section;
        for (int i = 0; i < music->currentVoiceCount_ && i < 2; ++i) {
            LayerVoice(*music, i).position = c.positions[i];
        }
        int32_t sample = -7;
        EXPECT_EQ(Magi::mvoices::GetCurrentSample(*music, &sample), c.result) << c.section;
        EXPECT_EQ(sample, c.sample) << c.section;
        // Every layer gone: no position, and the next pass ends the music.
        voices_.EndAll();
        EXPECT_EQ(Magi::mvoices::GetCurrentSample(*music, &sample), -1);
        MusicManager::Update(0.01f);
        EXPECT_EQ(MusicManager::GetMusic(handle), nullptr) << c.section;
    }
}

TEST_F(MusicPlayTest, LayersOfASectionLoopingOnItself) {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    spec.sections[1].layers = {layerAt(0, 0, 0), layerAt(1, 0, 1), layerAt(2, 0, 2)};
    LoadMusic(spec);
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    ASSERT_EQ(music->PlayFromSection(1, 0, 0.0f, 0.0f), 0);
    // A following layer plays once a pass (the music replays it); the others loop.
    EXPECT_EQ(LayerVoice(*music, 0).loop, 0);
    EXPECT_EQ(LayerVoice(*music, 1).loop, 1);
    EXPECT_EQ(LayerVoice(*music, 2).loop, 1);
}

TEST_F(MusicPlayTest, AFailedVoiceUndoesTheSectionsEarlierLayers) {
    LoadMusic(twoSectionMusic());
    VonaHandle handle;
    Music* music = NewMusic(&handle);
    voices_.refuseFrom = 2;  // the third layer's voice cannot be made
    EXPECT_EQ(music->Play(0.0f, 0.0f), -1);
    EXPECT_NE(music->GetPlayState(), Driver::SoundBase::kPlaying);
    EXPECT_EQ(voices_.order.size(), 2u);
    EXPECT_EQ(voices_.AliveCount(), 0);
    EXPECT_TRUE(voices_.Nth(0).stopped && voices_.Nth(1).stopped);
}

TEST_F(MusicPlayTest, MusicActionsPlayAndStartOnTheUpdateThread) {
    sf::MusicWithSectionsSpec spec = twoSectionMusic();
    spec.startMethods = {{1, 1, 0, 0.0f, 0, 0.0f}};
    LoadMusic(spec);
    auto run = [](const VonaHandle& target, int type, std::initializer_list<uint32_t> args) {
        Driver::ACTION action;
        action.type = type;
        action.SetTarget(target);
        int i = 0;
        for (uint32_t word : args) {
            action.args[i++] = word;
        }
        Driver::ExecuteAction(action, 0.0f);
    };
    struct Case {
        int type;
        std::vector<uint32_t> args;
        int section;
        float firstLayerStart;
    } cases[] = {
        {28, {Driver::FloatWord(0.0f), Driver::FloatWord(1.0f)}, 0, 1.0f},
        {35, {Driver::FloatWord(0.0f), Driver::IntWord(1), Driver::FloatWord(0.25f), Driver::IntWord(1)}, 1, 0.25f},
        {36, {Timing{1, 0, 0}.ToWord(), Driver::IntWord(0), Driver::IntWord(1), Driver::FloatWord(0.0f)}, 0, 2.0f},
        {40, {Driver::IntWord(0)}, 1, 0.0f},
    };
    for (const Case& c : cases) {
        VonaHandle handle;
        Music* music = NewMusic(&handle);
        Driver::ACTION action;
        action.type = c.type;
        action.SetTarget(handle);
        for (size_t i = 0; i < c.args.size(); ++i) {
            action.args[i] = c.args[i];
        }
        Driver::ExecuteAction(action, 0.0f);
        EXPECT_EQ(music->GetPlayState(), Driver::SoundBase::kPlaying) << c.type;
        EXPECT_EQ(music->currentSection_, c.section) << c.type;
        EXPECT_FLOAT_EQ(LayerVoice(*music, 0).startTime, c.firstLayerStart) << c.type;
        music->Stop(0.0f, -1);
        MusicManager::Update(0.01f);
        run(handle, c.type, {});  // a music gone: nothing happens
    }
}

}  // namespace musicplaytest
