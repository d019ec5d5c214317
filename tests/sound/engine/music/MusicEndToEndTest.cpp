// A music from a music bank file down to the output: the game's port starts
// music 1, whose bank holds one section that loops on itself; the capture
// device hears it past the end of its material (the section loops), and
// the music's end method fades it out, after which its task is removed.
// The test steps the engine itself, so it may look at the music between
// passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/Thread.h"
#include "sound/engine/Audio.h"
#include "sound/engine/music/Music.h"
#include "sound/engine/music/MusicManager.h"
#include "sound/engine/music/MusicVoices.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "sound/output/AudioRenderer.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/CursorSoundSupport.h"
#include "tests/sound/GameSoundRig.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/support/MusicSectionWriter.h"
#include "tests/support/SoundConfigWriter.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/DemoSoundBank.h"

namespace {

namespace WASAPI = TAVO::Sd::Driver::WASAPI;
namespace Magi = TAVO::Sd::Magi;
namespace sf = soundfixture;

// The section is one 0.2 s pass of a sine that loops over all of it.
constexpr uint32_t kSectionFrames = 9600;
constexpr int kMusicNumber = 1;
constexpr int kTwoSectionNumber = 2;
constexpr float kEndFadeSeconds = 0.05f;

sf::ByteVector loopingMusicBank() {
    sf::MaterialSpec material;
    material.data.resize(static_cast<size_t>(kSectionFrames) * 2);
    for (uint32_t i = 0; i < kSectionFrames; ++i) {
        // Whole periods, so the loop joins without a click.
        const auto v = static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * 10.0 * i / kSectionFrames));
        std::memcpy(material.data.data() + static_cast<size_t>(i) * 2, &v, 2);
    }
    material.loopStart = 0;
    material.loopEnd = kSectionFrames - 1;
    sf::SectionSpec section;
    section.index = 0;
    section.nextSection = 0;  // loops on itself
    section.endSample = kSectionFrames;
    section.loopStart = 0;
    section.loopEnd = kSectionFrames;
    section.endTiming = Magi::Timing{1, 0, 0}.ToWord();
    section.layers = {{0, 1, 0, kSectionFrames}};  // its own position: loops by itself
    section.meters = {sf::MeterSpec()};
    sf::MusicWithSectionsSpec music;
    music.sections = {section};
    music.endMethods = {{1, kEndFadeSeconds}};
    return sf::MusicBankOf(3, {sf::MusicWithSections(music)}, {sf::MaterialRecord(material)});
}

// One 0.2 s pass of a sine of this amplitude, looping over all of it.
sf::ByteVector sineMaterial(int number, double amplitude) {
    sf::MaterialSpec material;
    material.number = number;
    material.data.resize(static_cast<size_t>(kSectionFrames) * 2);
    for (uint32_t i = 0; i < kSectionFrames; ++i) {
        const auto v = static_cast<int16_t>(amplitude * std::sin(2.0 * M_PI * 10.0 * i / kSectionFrames));
        std::memcpy(material.data.data() + static_cast<size_t>(i) * 2, &v, 2);
    }
    material.loopStart = 0;
    material.loopEnd = kSectionFrames - 1;
    return sf::MaterialRecord(material);
}

// Two sections of one bar each (1,200 beats a minute: a bar is a pass),
// each looping on itself: a loud one, then a soft one entered at the next
// bar with a short crossfade.
constexpr double kLoudAmplitude = 12000.0;
constexpr double kSoftAmplitude = 3000.0;
constexpr float kCrossfadeSeconds = 0.05f;
constexpr int kSyncBar = 7;

sf::ByteVector twoSectionMusicBank() {
    sf::SectionSpec loud;
    loud.index = 0;
    loud.nextSection = 0;
    loud.endSample = kSectionFrames;
    loud.loopEnd = kSectionFrames;
    loud.endTiming = Magi::Timing{1, 0, 0}.ToWord();
    loud.layers = {{0, 1, 0, kSectionFrames}};
    sf::MeterSpec meter;
    meter.tempo = 1200.0f;
    loud.meters = {meter};
    loud.syncType = kSyncBar;
    sf::SectionSpec soft = loud;
    soft.index = 1;
    soft.nextSection = 1;
    soft.layers = {{1, 1, 0, kSectionFrames}};
    soft.fadeInTime = kCrossfadeSeconds;
    soft.fadeOutTime = kCrossfadeSeconds;
    sf::MusicWithSectionsSpec music;
    music.sectionVersion = 9;
    music.sections = {loud, soft};
    music.endMethods = {{1, kEndFadeSeconds}};
    return sf::MusicBankOf(3, {sf::MusicWithSections(music)},
                           {sineMaterial(0, kLoudAmplitude), sineMaterial(1, kSoftAmplitude)});
}

class MusicEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig_.sandbox.folder.write("Sound/vona.config", sf::MinimalConfig({8}));
        rig_.sandbox.folder.write(SoundFile::bankPath(kMusicNumber, SoundFile::kMusic), loopingMusicBank());
        rig_.sandbox.folder.write(SoundFile::bankPath(kTwoSectionNumber, SoundFile::kMusic), twoSectionMusicBank());
        rig_.start();
    }
    void TearDown() override {
        rig_.stop();
        EXPECT_FALSE(soundEngineReady);
    }

    SoundController& controller() { return rig_.controller(); }

    // One game frame: the output renders a period, the engine runs a pass.
    float frame(platform::audio::CaptureDevice& device) {
        device.pump(1);
        const float peak = cursortest::PeakOf(device.captured());
        device.clearCaptured();
        TAVO::Sd::Audio::UpdateOnce();
        runSoundLoopUpdate();
        return peak;
    }

    // Starts a music by the port and waits until the output runs.
    platform::audio::CaptureDevice* startMusic(int number, TAVO::Sd::VonaHandle* music) {
        playPortMusicDirect(number);
        EXPECT_NE(soundPort()->bgmSoundFiles[number], nullptr);
        if (soundPort()->bgmSoundFiles[number] == nullptr) {
            return nullptr;
        }
        *music = soundPort()->bgmSoundFiles[number]->soundHandle;
        for (int i = 0; i < 3; ++i) {
            TAVO::Sd::Audio::UpdateOnce();
            runSoundLoopUpdate();
        }
        for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
            platform::thread::sleepMs(1);
        }
        return rig_.factory.Latest();
    }

    soundrig::GameSoundRig rig_;
};

TEST_F(MusicEndToEndTest, AMusicLoopsItsSectionAndEndsByItsEndMethod) {
    ASSERT_TRUE(soundEngineReady);
    playPortMusicDirect(kMusicNumber);
    ASSERT_NE(soundPort()->bgmSoundFiles[kMusicNumber], nullptr);
    const TAVO::Sd::VonaHandle music = soundPort()->bgmSoundFiles[kMusicNumber]->soundHandle;
    ASSERT_EQ(music.GetType(), TAVO::Sd::kHandleMusic);
    for (int i = 0; i < 3; ++i) {
        TAVO::Sd::Audio::UpdateOnce();
        runSoundLoopUpdate();
    }
    EXPECT_EQ(music.GetState(), 2);  // playing

    for (int i = 0; i < 2000 && WASAPI::GetRenderer(1)->GetState() != WASAPI::AudioRenderer::kRunning; ++i) {
        platform::thread::sleepMs(1);
    }
    platform::audio::CaptureDevice* device = rig_.factory.Latest();
    ASSERT_NE(device, nullptr);

    // Three passes of the section: still heard after the first has ended.
    constexpr int kPeriodFrames = 256;
    const int periods = static_cast<int>(3 * kSectionFrames / kPeriodFrames);
    float latePeak = 0.0f;
    for (int i = 0; i < periods; ++i) {
        const float peak = frame(*device);
        if (i * kPeriodFrames > static_cast<int>(2 * kSectionFrames)) {
            latePeak = std::fmax(latePeak, peak);
        }
    }
    EXPECT_GT(latePeak, 0.05f);
    {
        platform::thread::ScopedCriticalSection guard(Magi::MusicManager::GetLock());
        const Magi::Music* playing = Magi::MusicManager::GetMusic(music);
        ASSERT_NE(playing, nullptr);
        EXPECT_GE(playing->loopCount_, 1);
    }
    EXPECT_EQ(controller().taskCount, 1);

    // The end method fades the music out; the task then sees it gone.
    ASSERT_EQ(music.End(0), 0);
    for (int i = 0; i < 3000 && controller().taskCount > 0; ++i) {
        frame(*device);
        platform::thread::sleepMs(1);
    }
    EXPECT_EQ(controller().taskCount, 0);
    EXPECT_EQ(music.GetState(), 0);
    // The period mixed before the voices stopped may still hold the fade's
    // tail, never more than the music itself; how far the fade had gone in
    // it depends on when the engine's pass fell between two periods.
    EXPECT_LE(frame(*device), latePeak);
    float after = 0.0f;
    for (int i = 0; i < 4; ++i) {
        after = std::fmax(after, frame(*device));
    }
    EXPECT_LT(after, 0.001f);
}

TEST_F(MusicEndToEndTest, ANextSectionRequestCrossfadesAtTheNextBar) {
    ASSERT_TRUE(soundEngineReady);
    TAVO::Sd::VonaHandle music;
    platform::audio::CaptureDevice* device = startMusic(kTwoSectionNumber, &music);
    ASSERT_NE(device, nullptr);
    constexpr int kPeriodFrames = 256;
    const int periodsPerBar = static_cast<int>(kSectionFrames / kPeriodFrames);
    float loudPeak = 0.0f;
    for (int i = 0; i < periodsPerBar; ++i) {
        loudPeak = std::fmax(loudPeak, frame(*device));
    }
    EXPECT_GT(loudPeak, 0.1f);
    auto look = [&](int* section, int* state, int* nextVoices, int32_t* position) {
        platform::thread::ScopedCriticalSection guard(Magi::MusicManager::GetLock());
        const Magi::Music* playing = Magi::MusicManager::GetMusic(music);
        ASSERT_NE(playing, nullptr);
        *section = playing->currentSection_;
        *state = playing->transitionState_;
        *nextVoices = playing->nextVoiceCount_;
        Magi::mvoices::GetCurrentSample(*playing, position);
    };

    // The request waits for the next bar line (the end of the pass); the
    // new section then starts from its top.
    ASSERT_EQ(music.SetNextSection(1), 0);
    int section = 0;
    int state = 0;
    int nextVoices = 0;
    int32_t position = 0;
    int waited = 0;
    int32_t enteredAt = -1;
    for (int i = 0; i < 3000 && (state != 2 || nextVoices != 0); ++i) {
        frame(*device);
        look(&section, &state, &nextVoices, &position);
        if (state == 5) {
            ++waited;
        }
        if (section == 1 && enteredAt < 0) {
            enteredAt = position;
        }
    }
    EXPECT_GE(waited, 1);
    EXPECT_GE(enteredAt, 0);
    EXPECT_LT(enteredAt, 2 * kPeriodFrames);
    EXPECT_EQ(section, 1);
    EXPECT_EQ(nextVoices, 0);  // the old section has gone
    float softPeak = 0.0f;
    for (int i = 0; i < periodsPerBar; ++i) {
        softPeak = std::fmax(softPeak, frame(*device));
    }
    EXPECT_NEAR(softPeak / loudPeak, kSoftAmplitude / kLoudAmplitude, 0.05);

    ASSERT_EQ(music.End(0), 0);
    for (int i = 0; i < 3000 && controller().taskCount > 0; ++i) {
        frame(*device);
        platform::thread::sleepMs(1);
    }
    EXPECT_EQ(controller().taskCount, 0);
}

}  // namespace

// The demo's field music (the cottage's music of the field's common files) is an
// interactive music: the port starts it as a music, and it is still heard
// after its two bars have looped.
TEST_F(MusicEndToEndTest, TheDemoFieldMusicPlaysAsAnInteractiveMusic) {
    std::string error;
    ASSERT_TRUE(writeFieldCommonDemoData(rig_.sandbox.folder.path(), &error)) << error;
    TAVO::Sd::VonaHandle music;
    platform::audio::CaptureDevice* device = startMusic(demosound::kCottageMusic, &music);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(music.GetType(), TAVO::Sd::kHandleMusic);
    EXPECT_EQ(music.GetState(), 2);  // playing
    // Past the four seconds of the section (the output mixes 48,000 frames
    // a second, 256 a period): the music has looped and still sounds.
    constexpr int kOutputRate = 48000;
    constexpr int kPeriodFrames = 256;
    constexpr int kSectionSeconds = 4;
    const int periods = (kSectionSeconds + 1) * kOutputRate / kPeriodFrames;
    float latePeak = 0.0f;
    for (int i = 0; i < periods; ++i) {
        const float peak = frame(*device);
        if (i * kPeriodFrames > kSectionSeconds * kOutputRate) latePeak = std::fmax(latePeak, peak);
    }
    EXPECT_GT(latePeak, 0.01f);
    platform::thread::ScopedCriticalSection guard(Magi::MusicManager::GetLock());
    const Magi::Music* playing = Magi::MusicManager::GetMusic(music);
    ASSERT_NE(playing, nullptr);
    EXPECT_GE(playing->loopCount_, 1);
}
