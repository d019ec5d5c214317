/*
 * Checks the engine's life cycle and its command queue from the public calls inward: creating and
 * destroying it, the voice count its settings give, and the command each call puts on the queue.
 * The fixture builds settings that run no update thread, so a queued command stays put until a
 * test drains it into a recorder or runs a pass with UpdateOnce. The last test turns the update
 * thread on and sends from several threads at once. TearDown destroys the engine after each test
 * and expects no allocation made through the hooks to be left.
 */
#include "sound/engine/ActionQueue.h"
#include "sound/engine/Audio.h"
#include "sound/engine/AudioHost.h"
#include "sound/engine/DelegateThread.h"
#include "sound/engine/ReturnCode.h"
#include "sound/engine/UpdateThread.h"
#include "sound/engine/music/InstrumentManager.h"
#include "sound/engine/support/NameBuffer.h"
#include "sound/mixer/CategoryHandle.h"
#include "sound/output/OutputDriver.h"
#include "tests/sound/MixTestSupport.h"
#include "tests/sound/SoundTestHooks.h"
#include "tests/support/SoundConfigWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/Thread.h"

namespace {

using namespace TAVO::Sd;
using Driver::ACTION;
using soundtest::Hooks;

std::vector<uint8_t> minimalConfig() {
    return soundfixture::MinimalConfig({4});
}

// Global because the callback ExecuteActions takes is a plain function with no user argument, so
// it has nowhere else to put what it sees. SetUp and drain both clear it, which keeps one test's
// commands out of the next.
std::vector<ACTION> gAudioExecuted;
void recordAudioAction(ACTION& action, float) {
    gAudioExecuted.push_back(action);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Hooks::Reset();
        TAVO::Sd::Driver::WASAPI::SetDeviceFactory(devices_.Make());  // no real output in tests
        gAudioExecuted.clear();
        config_ = minimalConfig();
        settings_.mallocHook = Hooks::Malloc;
        settings_.freeHook = Hooks::Free;
        settings_.actionCount = 16;
        settings_.bankCount = 4;
        settings_.trackCount = 96;
        settings_.musicTrackCount = 128;
        settings_.musicCount = 8;
        // The settings only point into config_. Both are fixture members, so the bytes stay valid
        // for each Create a test makes, also after a Destroy.
        settings_.configData = config_.data();
        settings_.configSize = config_.size();
        // With manual updates no thread empties the queue behind a test's back; the exact command
        // counts checked after drain depend on it.
        settings_.manualUpdate = true;
    }
    void TearDown() override {
        // The engine goes before the device factory is reset and the hooks are checked, since it
        // still holds memory from them. The result is ignored: a test may have destroyed its
        // engine already.
        Audio::Destroy();
        TAVO::Sd::Driver::WASAPI::ResetDeviceFactory();
        Hooks::Reset();
        EXPECT_FALSE(Audio::IsCreated());
        EXPECT_FALSE(DelegateThread::IsRunning());
        EXPECT_EQ(Hooks::live.load(), 0);
    }
    // Runs what is queued through a recorder instead of the command table.
    std::vector<ACTION> drain() {
        // Cleared first, so the result holds just the commands queued since the last drain. It is
        // returned as a copy, which a later drain does not change.
        gAudioExecuted.clear();
        Driver::ExecuteActions(0.0f, recordAudioAction);
        return gAudioExecuted;
    }

    std::vector<uint8_t> config_;
    mixtest::CaptureFactory devices_;
    AudioSettings settings_;
};

TEST_F(AudioTest, CreateChecksHooksAndConfiguration) {
    soundtest::LogCapture capture;
    // A copy is spoiled, here and in the loop below, so that settings_ stays good for the Create
    // that must succeed at the end.
    AudioSettings noHooks = settings_;
    noHooks.freeHook = nullptr;
    EXPECT_EQ(Audio::Create(noHooks), -1);
    // The version line is logged even by a create that then fails for want of a hook.
    EXPECT_TRUE(capture.Contains("[vona][info]release version 17.11.30.A"));
    EXPECT_TRUE(capture.Contains("[vona][!!error!!]malloc and free not set!"));

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> wrongMagic = config_;
    wrongMagic[0] = 'x';
    std::vector<uint8_t> lyingSize = config_;
    lyingSize[13] = 2;  // claims more than was read
    std::vector<uint8_t> noBuses = soundfixture::ConfigFileBytes({{"ctgr", soundfixture::TableChunk({})}});
    std::vector<uint8_t> noCategories = soundfixture::ConfigFileBytes({{"bus ", soundfixture::PackedChunk({})}});
    const Case cases[] = {{"empty", {}},       {"short", {'s', 'c', 'n', 'f'}}, {"magic", wrongMagic},
                          {"size", lyingSize}, {"no buses", noBuses},           {"no categories", noCategories}};
    for (const Case& c : cases) {
        AudioSettings bad = settings_;
        // An empty vector's data() may or may not be null, so null is passed outright to make this
        // the case of no configuration at all.
        bad.configData = c.bytes.empty() ? nullptr : c.bytes.data();
        bad.configSize = c.bytes.size();
        EXPECT_EQ(Audio::Create(bad), -1) << c.what;
        EXPECT_FALSE(Audio::IsCreated()) << c.what;
        // A refused configuration must give back what was allocated before the fault was found, or
        // the next case would start from a leftover.
        EXPECT_EQ(Hooks::live.load(), 0) << c.what;
    }
    EXPECT_TRUE(capture.Contains("[vona][!!error!!]environment initialize failed"));

    ASSERT_EQ(Audio::Create(settings_), 0);
    EXPECT_TRUE(Audio::IsCreated());
    EXPECT_EQ(Audio::Create(settings_), 0);  // a second create changes nothing
    EXPECT_EQ(Audio::GetSoundCapacity(), 4 + 32);
    // min(96, 72) + min(128, 16 x 8) + min(0, 32)
    EXPECT_EQ(Audio::GetVoiceCapacity(), 72 + 128);
}

// The music share of the voices is the music track count, at most sixteen
// a music.
TEST_F(AudioTest, MusicVoicesAreTheMusicTracksCappedAtSixteenAMusic) {
    // The cases put each limit in charge once: 16 x 4 = 64 is under 128 tracks, 20 tracks are
    // under 16 x 8 = 128, and with one music both limits are 16.
    const struct {
        int musicTracks, musics, musicVoices;
    } cases[] = {{128, 4, 64}, {20, 8, 20}, {16, 1, 16}};
    for (const auto& c : cases) {
        settings_.musicTrackCount = c.musicTracks;
        settings_.musicCount = c.musics;
        ASSERT_EQ(Audio::Create(settings_), 0);
        EXPECT_EQ(Audio::GetVoiceCapacity(), 72 + c.musicVoices) << c.musicTracks << " " << c.musics;
        // Needed before the next case: a Create on a living engine returns 0 and changes nothing,
        // so the old capacity would be measured again.
        Audio::Destroy();
    }
}

// Instruments exist only in an engine whose settings ask for them.
TEST_F(AudioTest, TheInstrumentManagerIsSetUpOnlyWhenInstrumentsAreAsked) {
    ASSERT_EQ(Audio::Create(settings_), 0);
    EXPECT_FALSE(Magi::InstrumentManager::IsInitialized());
    Audio::Destroy();

    // 40 is above the cap of 32, so the voice count below also shows that the instruments' share
    // is capped.
    settings_.instrumentCount = 40;
    ASSERT_EQ(Audio::Create(settings_), 0);
    EXPECT_TRUE(Magi::InstrumentManager::IsInitialized());
    // min(96, 72) + min(128, 16 x 8) + min(40, 32)
    EXPECT_EQ(Audio::GetVoiceCapacity(), 72 + 128 + 32);
    Audio::Destroy();
    EXPECT_FALSE(Magi::InstrumentManager::IsInitialized());
}

// Lets Create run out of memory one allocation later each round, until a round succeeds. After
// each failure no engine, delegate thread or allocation may remain, whichever step it was that
// failed.
TEST_F(AudioTest, FailedCreateUndoesEveryStep) {
    settings_.instrumentCount = 4;
    int failures = 0;
    for (long budget = 0; budget < 400; ++budget) {
        Hooks::budget.store(budget);
        const int result = Audio::Create(settings_);
        // The budget is meant for Create alone, so it is lifted before anything else runs.
        Hooks::Reset();
        if (result == 0) {
            Audio::Destroy();
            EXPECT_EQ(Hooks::live.load(), 0) << budget;
            break;
        }
        ++failures;
        EXPECT_LT(result, 0) << budget;
        EXPECT_FALSE(Audio::IsCreated()) << budget;
        EXPECT_FALSE(DelegateThread::IsRunning()) << budget;
        EXPECT_EQ(Hooks::live.load(), 0) << budget;
    }
    // Each failed round adds one, so this ends as the first budget that was enough. Had no budget
    // up to 399 been enough it would be 400, which the second check catches.
    EXPECT_GE(failures, 10);  // configuration copy, action pool, queues, categories, managers, mixer
    EXPECT_LT(failures, 400);  // and a budget at which everything fits
    ASSERT_EQ(Audio::Create(settings_), 0);
}

TEST_F(AudioTest, SuspendAndResumeNest) {
    ASSERT_EQ(Audio::Create(settings_), 0);
    struct Step {
        bool suspend;
        int count;
        int queued;  // command type queued, -1 none
    };
    // Only the first suspend and a resume that leaves the count at 0 queue a command; the nested
    // steps just move the count. The last step resumes once too often: the count stays at 0 and
    // the command is queued again.
    const Step steps[] = {
        {true, 1, 53}, {true, 2, -1}, {false, 1, -1}, {false, 0, 54}, {false, 0, 54},
    };
    for (const Step& step : steps) {
        step.suspend ? Audio::Suspend() : Audio::Resume();
        EXPECT_EQ(Audio::GetSuspendCount(), step.count);
        const auto executed = drain();
        if (step.queued < 0) {
            EXPECT_TRUE(executed.empty());
        } else {
            ASSERT_EQ(executed.size(), 1u);
            EXPECT_EQ(executed[0].type, step.queued);
        }
    }
}

TEST_F(AudioTest, HandleOperationsQueueTheirCommands) {
    ASSERT_EQ(Audio::Create(settings_), 0);
    const VonaHandle empty;
    // The handles are made by hand and name no living object. Queueing goes by the handle's kind,
    // so the same Play becomes command 10 for a sound and 28 for a music.
    const VonaHandle sound = VonaHandle::Make(kHandleSound, 3, 9);
    const VonaHandle music = VonaHandle::Make(kHandleMusic, 1, 2);
    const VonaHandle instrument = VonaHandle::Make(kHandleInstrument, 0, 1);
    const VonaHandle layer = VonaHandle::Make(kHandleLayerObject, 0, 1);
    const VonaHandle bank = VonaHandle::Make(kHandleBank, 0, 1);

    struct Case {
        const char* what;
        std::function<int()> op;
        int type;  // queued command, -1 none
        bool emptyTarget;
    };
    const Case cases[] = {
        {"play empty", [&] { return empty.Play(0, 0, -1); }, -1, false},
        {"play sound", [&] { return sound.Play(0.5f, 1.0f, 2); }, 10, false},
        {"play music", [&] { return music.Play(0, 0, -1); }, 28, false},
        {"play instrument", [&] { return instrument.Play(0, 0, -1); }, -1, false},
        {"play layer", [&] { return layer.Play(0, 0, -1); }, -1, false},
        {"play bank", [&] { return bank.Play(0, 0, -1); }, -1, false},
        {"stop empty", [&] { return empty.Stop(0, -1); }, -1, false},
        {"stop instrument", [&] { return instrument.Stop(0.25f, -1); }, 11, false},
        {"pause music", [&] { return music.Pause(0, -1); }, 12, false},
        {"resume sound", [&] { return sound.Resume(0, -1); }, 13, false},
        {"volume sound", [&] { return sound.SetVolume(0.5f, 0, -1); }, 14, false},
        {"pitch instrument", [&] { return instrument.SetPitch(1, 0); }, -1, false},
        {"pitch music", [&] { return music.SetPitch(1, 0); }, 15, false},
        {"stop bank", [&] { return bank.StopBankSounds(1); }, 9, false},
        {"next section", [&] { return music.SetNextSection(4); }, 29, false},
        {"mode of sound", [&] { return sound.SetMode(1); }, 33, true},
        {"start music", [&] { return music.Start(1); }, 40, false},
        {"end music", [&] { return music.End(2); }, 41, false},
        {"music empty", [&] { return empty.Start(1); }, -1, false},
    };
    for (const Case& c : cases) {
        const int result = c.op();
        // Drained after each call, so a command can be laid to the case that queued it and a
        // second, unwanted one would show in the size.
        const auto executed = drain();
        if (c.type < 0) {
            EXPECT_TRUE(executed.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(result, 0) << c.what;
        ASSERT_EQ(executed.size(), 1u) << c.what;
        EXPECT_EQ(executed[0].type, c.type) << c.what;
        EXPECT_EQ(executed[0].GetTarget().IsEmpty(), c.emptyTarget) << c.what;
    }
    EXPECT_EQ(empty.Play(0, 0, -1), kResultEmptyHandle);
    EXPECT_EQ(empty.SetNextSection(1), -1);
    EXPECT_EQ(instrument.Play(0, 0, -1), -1);

    sound.Play(0.5f, 1.0f, 2);
    const auto play = drain();
    ASSERT_EQ(play.size(), 1u);
    // Play's arguments travel as raw words: two floats, then the integer. 0.5 and 1.0 are exact in
    // binary, so they can be compared for equality.
    EXPECT_EQ(play[0].GetTarget(), sound);
    EXPECT_EQ(Driver::WordFloat(play[0].args[0]), 0.5f);
    EXPECT_EQ(Driver::WordFloat(play[0].args[1]), 1.0f);
    EXPECT_EQ(Driver::WordInt(play[0].args[2]), 2);

    EXPECT_EQ(CategoryHandle(5).SetFlagsA(1, 2), 0);
    EXPECT_EQ(CategoryHandle(5).Stop(0.5f), 0);
    const auto category = drain();
    ASSERT_EQ(category.size(), 2u);
    EXPECT_EQ(category[0].type, 7);
    // Category commands carry their values in the target words: the category number first, then
    // the value. The two flag arguments share one word, the first in the low byte: 1 + 2 x 256 =
    // 0x0201.
    EXPECT_EQ(category[0].target[0], 5u);
    EXPECT_EQ(category[0].target[1], 0x0201u);
    EXPECT_EQ(Driver::WordFloat(category[1].target[1]), 0.5f);

    // Queries answer "not found" until objects can exist.
    float seconds = 1.0f;
    // seconds starts at 1, so the 0 below proves that the failed query wrote to it.
    EXPECT_EQ(empty.GetPlayTime(&seconds), kResultEmptyHandle);
    EXPECT_EQ(seconds, 0.0f);
    EXPECT_EQ(sound.GetState(), 0);
    EXPECT_EQ(Audio::SetEffectPreset(3, 0.5f), 0);
    EXPECT_EQ(drain().at(0).type, 49);
}

TEST_F(AudioTest, ExternalParameterNamesTravelInNameBuffers) {
    ASSERT_EQ(Audio::Create(settings_), 0);
    ASSERT_EQ(Audio::SetExternalParameter("speed", 0.75f), 0);
    // The queued command holds the name in a buffer until it is executed, so a buffer stays in use
    // from the call to the next pass.
    EXPECT_EQ(NameBuffer::GetUsedCount(), 1);
    Audio::UpdateOnce();  // the command table releases the buffer
    EXPECT_EQ(NameBuffer::GetUsedCount(), 0);

    soundtest::LogCapture capture;
    // A name too long is refused as a whole, not cut, and the refused call must not keep a buffer.
    const std::string tooLong(300, 'n');
    EXPECT_EQ(Audio::SetExternalParameter(tooLong.c_str(), 1.0f), -1);
    EXPECT_EQ(NameBuffer::GetUsedCount(), 0);
    Audio::UpdateOnce();
    // A name still queued at shutdown is freed with the name buffers.
    ASSERT_EQ(Audio::SetExternalParameter("late", 1.0f), 0);
}

TEST_F(AudioTest, NothingQueuesOrMeasuresWithoutAnEngine) {
    const VonaHandle sound = VonaHandle::Make(kHandleSound, 0, 1);
    EXPECT_EQ(sound.Play(0, 0, -1), kResultNoAction);
    EXPECT_EQ(Audio::SetEffectPreset(1, 0), -1);
    float loudness = 5.0f;
    EXPECT_EQ(Audio::GetLoudness(&loudness), kResultNotCreated);
    EXPECT_EQ(loudness, 0.0f);
    EXPECT_EQ(Audio::StartLoudnessMeasure(), kResultNotCreated);
    // Destroying with no engine returns 0; TearDown makes the same call after tests that have
    // destroyed theirs.
    EXPECT_EQ(Audio::Destroy(), 0);
}

// The counters are atomic because the update thread calls the host while the test's thread reads
// them.
class CountingHost : public AudioHost {
public:
    void PreUpdate() override { pre.fetch_add(1); }
    void PostUpdate() override { post.fetch_add(1); }
    void Log(int, const char* text) override {
        lines.fetch_add(1);
        const size_t length = std::strlen(text);
        // The first newline must also be the last character: "a\nb\n" fails because strchr stops
        // at index 1, not 3. The length is tested first, as length - 1 would wrap round for an
        // empty text.
        if (length == 0 || text[length - 1] != '\n' || std::strchr(text, '\n') != text + length - 1) {
            notOneLine.fetch_add(1);
        }
    }
    std::atomic<int> pre{0}, post{0}, lines{0}, notOneLine{0};
};

struct Sender {
    int count;
};

void sendCommands(void* arg) {
    const auto* sender = static_cast<Sender*>(arg);
    const VonaHandle sound = VonaHandle::Make(kHandleSound, 1, 1);
    // With a count of 300 this makes 300 stops and 30 parameter calls (i = 0, 10, ... 290), so
    // three threads make 990 calls. The names among them put the name buffers under the same load
    // as the queue.
    for (int i = 0; i < sender->count; ++i) {
        sound.Stop(0, -1);
        if (i % 10 == 0) {
            Audio::SetExternalParameter("wind", static_cast<float>(i));
        }
    }
}

TEST_F(AudioTest, UpdateThreadRunsPassesAndDrainsCommandsFromManyThreads) {
    CountingHost host;
    settings_.host = &host;
    settings_.manualUpdate = false;
    // Takes the log lines in place of stderr; the host still receives them.
    soundtest::LogCapture quiet;
    ASSERT_EQ(Audio::Create(settings_), 0);
    Sender sender{300};
    platform::thread::Thread threads[3];
    for (auto& thread : threads) {
        platform::thread::ThreadParams params;
        params.proc = sendCommands;
        params.arg = &sender;
        ASSERT_TRUE(thread.start(params));
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // Waits until the queue is empty and three passes have ended, for at most 200 x 10 ms. The
    // senders are joined by then, so an empty queue stays empty.
    for (int i = 0; i < 200 && (Driver::GetPendingActionCount() > 0 || host.post.load() < 3); ++i) {
        platform::thread::sleepMs(10);
    }
    EXPECT_EQ(Driver::GetPendingActionCount(), 0);
    EXPECT_GE(host.pre.load(), 3);
    EXPECT_EQ(NameBuffer::GetUsedCount(), 0);
    EXPECT_GT(host.lines.load(), 0);
    EXPECT_EQ(host.notOneLine.load(), 0);  // each line the host receives ends in one newline
    // Destroyed here and not left to TearDown, because host is a local that is gone by the time
    // TearDown runs.
    EXPECT_EQ(Audio::Destroy(), 0);
    // Can be compared only after the Destroy: while the thread runs, a pass may be between its two
    // calls.
    EXPECT_EQ(host.pre.load(), host.post.load());
}

}  // namespace
