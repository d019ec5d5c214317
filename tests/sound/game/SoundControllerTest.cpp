#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sound/game/BankSlot.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundPort.h"
#include "sound/game/SoundTask.h"
#include "tests/sound/SoundControllerFakeEngine.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

using soundtest::FakeSoundEngine;

// The fake engine, which can lose every bank's destroy callback (the engine
// still destroys the bank, but the slot is never told), and which notes the
// slots still in use once its destroy has drained the banks.
class WatchedEngine : public FakeSoundEngine {
public:
    int loadBank(VonaHandle* out, uint8_t* data, size_t size, TAVO::Sd::Driver::BankCallback* callback,
                 void* userData) override {
        return FakeSoundEngine::loadBank(out, data, size, dropCallbacks ? nullptr : callback, userData);
    }
    int destroy() override {
        const int result = FakeSoundEngine::destroy();
        slotsInUseAfterDrain = usedBankSlotCount();
        return result;
    }

    bool dropCallbacks = false;
    int slotsInUseAfterDrain = -1;
};

std::vector<uint8_t> bankBytes(size_t size, uint8_t fill = 0x5A) {
    std::vector<uint8_t> bytes(size, fill);
    if (size >= 4) {
        bytes[0] = 's';
        bytes[1] = 'a';
        bytes[2] = 'b';
        bytes[3] = 'f';
    }
    return bytes;
}

class SoundControllerTest : public ::testing::Test {
protected:
    void TearDown() override {
        controller.reset();
        freeAllSoundFiles();
    }

    void start() { controller = std::make_unique<SoundController>(); }

    // A file of the effect set with a bank of size bytes (no file when size < 0).
    SoundFile* effect(int number, int size) {
        if (size >= 0) sandbox.folder.write(SoundFile::bankPath(number, SoundFile::kEffect), bankBytes(size));
        files.emplace_back(SoundFile::create(number, SoundFile::kEffect));
        return files.back().get();
    }

    testsupport::FileLayerSandbox sandbox;
    WatchedEngine engine;
    std::unique_ptr<SoundController> controller;
    std::vector<std::unique_ptr<SoundFile>> files;
};

TEST_F(SoundControllerTest, StartsTheEngineWithTheConfigurationFileAndItsSize) {
    const std::vector<uint8_t> config = {'s', 'c', 'n', 'f', 1, 2, 3, 4, 5, 6, 7};
    sandbox.folder.write("Sound/vona.config", config);
    start();
    EXPECT_TRUE(soundEngineReady);
    EXPECT_EQ(engine.createCount, 1);
    EXPECT_EQ(engine.config, config);
    EXPECT_EQ(engine.settings.configSize, config.size());
    EXPECT_EQ(engine.settings.bankCount, 64);
    EXPECT_EQ(engine.settings.bankListCount, 1);
    EXPECT_EQ(engine.settings.trackCount, 96);
    EXPECT_EQ(engine.settings.musicTrackCount, 32);
    EXPECT_EQ(engine.settings.instrumentCount, 0);
    EXPECT_EQ(engine.settings.musicCount, 8);
    EXPECT_EQ(engine.settings.eventCount, 64);
    EXPECT_EQ(engine.settings.actionCount, 1024);
    EXPECT_EQ(engine.settings.renderThreadPriority, 15);
    EXPECT_EQ(engine.settings.engineThreadPriority, 0);
    EXPECT_EQ(engine.settings.renderThreadAffinity, -1);
    EXPECT_EQ(engine.settings.secondOutput, 0);
    EXPECT_NE(engine.settings.mallocHook, nullptr);
    EXPECT_NE(engine.settings.freeHook, nullptr);
    EXPECT_EQ(controller->masterVolume, 100);
    EXPECT_EQ(controller->bgmLevel, 100);
    EXPECT_EQ(controller->seLevel, 100);

    // Shutdown destroys the engine once, however often it is called.
    controller->shutdown();
    controller->shutdown();
    controller.reset();
    EXPECT_EQ(engine.destroyCount, 1);
    EXPECT_FALSE(soundEngineReady);
}

TEST_F(SoundControllerTest, WithoutAnEngineTasksRunSilent) {
    engine.refuseCreate = true;  // also what a missing configuration gives
    start();
    EXPECT_FALSE(soundEngineReady);
    EXPECT_EQ(engine.settings.configData, nullptr);
    EXPECT_EQ(engine.settings.configSize, 0u);
    controller->play(effect(1, 64), 2);
    EXPECT_EQ(controller->taskCount, 1);
    EXPECT_TRUE(engine.calls.empty());
    EXPECT_EQ(usedBankSlotCount(), 0);
    controller->update();  // no sound: finished and removed
    EXPECT_EQ(controller->taskCount, 0);
    controller.reset();
    EXPECT_EQ(engine.destroyCount, 0);
}

TEST_F(SoundControllerTest, BankPathsAndStopOnReplaceMarks) {
    const struct {
        int number;
        int kind;
        const char* path;
        int infoFlag;
    } cases[] = {
        {26, SoundFile::kMusic, "Sound/BGM/BGM_1A.sab", 1},
        {98, SoundFile::kMusic, "Sound/BGM/BGM_62.sab", 1},
        {0, SoundFile::kEffect, "Sound/SE/SE_000.sab", 1},
        {0xFE, SoundFile::kEffect, "Sound/SE/SE_0FE.sab", 0},
        {65, SoundFile::kEffect, "Sound/SE/SE_041.sab", 0},
        {66, SoundFile::kEffect, "Sound/SE/SE_042.sab", 1},
        {5, SoundFile::kBattleEffect, "Sound/SE/SE_005.sab", 1},
        {10, SoundFile::kBattleEffect, "Sound/SE/SE_00A.sab", 1},
        {20, SoundFile::kBattleEffect, "Sound/SE/SE_114.sab", 1},
        {72, SoundFile::kBattleEffect, "Sound/SE/SE_148.sab", 0},
        {65, SoundFile::kBattleEffect, "Sound/SE/SE_141.sab", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        sandbox.folder.write(c.path, bankBytes(20, static_cast<uint8_t>(c.number)));
        std::unique_ptr<SoundFile> file(SoundFile::create(c.number, c.kind));
        EXPECT_EQ(SoundFile::bankPath(c.number, c.kind), c.path);
        EXPECT_EQ(file->infoFlag, c.infoFlag);
        ASSERT_NE(file->data, nullptr);
        EXPECT_EQ(file->size, 20);
        EXPECT_EQ(file->data[19], static_cast<uint8_t>(c.number));
        EXPECT_EQ(file->key(), c.kind << 16 | c.number);
    }
    std::unique_ptr<SoundFile> missing(SoundFile::create(3, SoundFile::kMusic));
    EXPECT_EQ(missing->data, nullptr);
    EXPECT_EQ(missing->size, 0);
}

TEST_F(SoundControllerTest, EmptyShortAndMissingBanksTakeNoSlot) {
    start();
    for (int size : {-1, 0, 1, kBankHeaderSize - 1}) {
        SCOPED_TRACE(size);
        engine.calls.clear();
        controller->play(effect(size + 2, size), 1);
        EXPECT_EQ(usedBankSlotCount(), 0);
        EXPECT_EQ(engine.count("loadBank"), 0);
        EXPECT_EQ(engine.count("play"), 0);  // the empty handle is refused
        controller->update();
        EXPECT_EQ(controller->taskCount, 0);
    }
    // The smallest bank that holds a header loads.
    controller->play(effect(40, kBankHeaderSize), 1);
    EXPECT_EQ(usedBankSlotCount(), 1);
    EXPECT_EQ(engine.count("loadBank"), 1);
    EXPECT_EQ(engine.count("play"), 1);
}

TEST_F(SoundControllerTest, ABankTheEngineRefusesLeavesTheSlotFree) {
    start();
    engine.refuseBanks = true;
    controller->play(effect(7, 64), 1);
    EXPECT_EQ(usedBankSlotCount(), 0);
    engine.refuseBanks = false;
    controller->play(effect(8, 64), 1);
    EXPECT_EQ(usedBankSlotCount(), 1);
}

TEST_F(SoundControllerTest, PlayCopiesTheFileIntoASlotAndTheDestroyCallbackFreesIt) {
    start();
    SoundFile* file = effect(9, 48);
    controller->play(file, 2);
    ASSERT_EQ(controller->taskListSize(), 1u);
    ASSERT_EQ(engine.banks.size(), 1u);
    const FakeSoundEngine::Bank& bank = engine.banks.begin()->second;
    EXPECT_NE(bank.data, file->data);  // the slot's own copy
    EXPECT_EQ(bank.bytes, std::vector<uint8_t>(file->data, file->data + file->size));
    EXPECT_EQ(engine.ops(), (std::vector<std::string>{"loadBank", "play"}));
    EXPECT_EQ(engine.callsOf("play")[0].handle, file->soundHandle);
    controller->forEachTask([](SoundTask& task) {
        EXPECT_EQ(task.id, 0);
        EXPECT_EQ(task.channel, 2);
        EXPECT_EQ(task.valid, 1);
        EXPECT_TRUE(task.playing);
        EXPECT_FALSE(task.finished);
        // Playing again does nothing while it plays.
        task.play(0.0f);
    });
    EXPECT_EQ(engine.count("play"), 1);

    // The sound ends: the task finishes, the bank is let go, and once the
    // engine has destroyed it the slot is free again.
    engine.endSound(file->soundHandle);
    controller->update();
    EXPECT_EQ(controller->taskCount, 0);
    EXPECT_EQ(engine.count("destroyBank"), 1);
    EXPECT_EQ(usedBankSlotCount(), 1);
    engine.runUpdate();
    EXPECT_EQ(usedBankSlotCount(), 0);
    EXPECT_EQ(controller->taskCounter, 1);
}

// The bytes of the buffers the slots hold, in use or kept for the next copy.
size_t slotBufferBytes() {
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    size_t bytes = 0;
    for (const BankSlot& slot : bankSlots) bytes += slot.bufferSize;
    return bytes;
}

// A slot freed by the engine keeps an effect-sized buffer for its next
// copy and gives a larger one (a music bank's) back, as does a slot whose
// copy the engine refused: free slots never hold more than 32 x the kept
// size.
TEST_F(SoundControllerTest, AFreedSlotKeepsAnEffectSizedBufferAndGivesALargerOneBack) {
    constexpr int kLimit = static_cast<int>(kKeptBankBufferSize);
    struct Case {
        int size;
        size_t keptWhenFreed;
    };
    for (const Case c : {Case{1000, 1000}, Case{kLimit, kKeptBankBufferSize}, Case{kLimit + 1, 0}}) {
        SCOPED_TRACE(c.size);
        start();
        SoundFile* file = effect(0x30, c.size);
        controller->play(file, 1);
        EXPECT_EQ(slotBufferBytes(), static_cast<size_t>(c.size));
        engine.endSound(file->soundHandle);
        controller->update();
        engine.runUpdate();
        EXPECT_EQ(usedBankSlotCount(), 0);
        EXPECT_EQ(slotBufferBytes(), c.keptWhenFreed);

        // A copy the engine refuses frees its slot at once.
        engine.refuseBanks = true;
        controller->play(effect(0x31, c.size), 1);
        engine.refuseBanks = false;
        EXPECT_EQ(usedBankSlotCount(), 0);
        EXPECT_EQ(slotBufferBytes(), c.keptWhenFreed);
        // The buffer a free slot keeps goes only at shutdown.
        controller.reset();
        freeAllSoundFiles();
        files.clear();
        EXPECT_EQ(slotBufferBytes(), 0u) << "shutdown frees the buffers free slots keep";
    }
}

TEST_F(SoundControllerTest, AllSlotsTakenPlaysNothingNewUntilABankIsDestroyed) {
    start();
    std::vector<SoundFile*> playing;
    for (int i = 0; i < kBankSlotCount; ++i) {
        playing.push_back(effect(0x40 + i, 32));
        controller->play(playing.back(), 1);
    }
    EXPECT_EQ(usedBankSlotCount(), kBankSlotCount);
    EXPECT_EQ(engine.count("loadBank"), kBankSlotCount);

    SoundFile* late = effect(0x70, 32);
    controller->play(late, 1);
    EXPECT_EQ(engine.count("loadBank"), kBankSlotCount);
    EXPECT_EQ(engine.count("play"), kBankSlotCount);  // its empty handle is refused
    // A file a slot already holds gets no bank either: its start goes to the
    // sound its handle still names.
    const TAVO::Sd::VonaHandle third = playing[3]->soundHandle;
    controller->play(playing[3], 2);
    EXPECT_EQ(engine.count("loadBank"), kBankSlotCount);
    EXPECT_EQ(playing[3]->soundHandle, third);
    EXPECT_EQ(engine.count("play"), kBankSlotCount + 1);
    EXPECT_EQ(engine.callsOf("play").back().handle, third);

    // One sound ends: its bank goes and the next start loads again.
    engine.endSound(playing[0]->soundHandle);
    controller->update();
    engine.runUpdate();
    EXPECT_EQ(usedBankSlotCount(), kBankSlotCount - 1);
    controller->play(late, 1);
    EXPECT_EQ(engine.count("loadBank"), kBankSlotCount + 1);
}

TEST_F(SoundControllerTest, AFileStartedAgainWhileItPlaysLoadsItsOwnBankInThePlayingTask) {
    start();
    SoundFile* file = effect(0x20, 48);
    controller->play(file, 2);
    const TAVO::Sd::VonaHandle first = file->soundHandle;
    controller->setChannelVolume(2, 60);
    controller->play(file, 2);
    // A second sound from a second copy of the file, the first playing on
    // beside it; the task that played the first makes the start, as a task
    // just made: the port sets its volume again.
    EXPECT_NE(file->soundHandle, first);
    EXPECT_EQ(engine.getState(first), 1);
    ASSERT_EQ(engine.count("play"), 2);
    EXPECT_EQ(engine.callsOf("play")[1].handle, file->soundHandle);
    ASSERT_EQ(engine.count("loadBank"), 2);
    const std::vector<FakeSoundEngine::Call> loads = engine.callsOf("loadBank");
    EXPECT_NE(engine.bankOf(loads[0].handle)->data, engine.bankOf(loads[1].handle)->data);
    EXPECT_EQ(engine.soundOf(file->soundHandle)->bank, loads[1].handle);
    EXPECT_EQ(usedBankSlotCount(), 2);
    EXPECT_EQ(controller->taskListSize(), 1u);
    EXPECT_EQ(controller->taskCounter, 2);
    controller->forEachTask([](const SoundTask& task) {
        EXPECT_EQ(task.id, 1);
        EXPECT_FLOAT_EQ(task.volume, 0.0f);
    });

    // Another channel has a task of its own.
    controller->play(file, 1);
    EXPECT_EQ(controller->taskListSize(), 2u);
    EXPECT_EQ(usedBankSlotCount(), 3);
    // Stopping lets go of every bank of the file, each asked to go once. A
    // stopped task is not started again: the start gets a task of its own
    // and a fresh copy, since the stopped one is on its way out.
    controller->stopChannelTasks(2);
    controller->stopChannelTasks(1);
    EXPECT_EQ(engine.count("stopBankSounds"), 3);
    EXPECT_EQ(engine.destroyRequests, 3);
    controller->play(file, 2);
    EXPECT_EQ(controller->taskListSize(), 3u);
    EXPECT_FALSE(controller->isChannelRunning(2));  // the stopped task comes first until the update
    EXPECT_EQ(engine.count("loadBank"), 4);
    controller->update();
    EXPECT_EQ(controller->taskListSize(), 1u);
    EXPECT_TRUE(controller->isChannelRunning(2));
    engine.runUpdate();
    EXPECT_EQ(usedBankSlotCount(), 1);
}

TEST_F(SoundControllerTest, ARetiredTaskTakenBackStartsClean) {
    start();
    SoundFile* paused = effect(0x21, 48);
    SoundFile* loud = effect(0x22, 48);
    controller->play(paused, 1);
    controller->play(loud, 2);
    controller->setChannelVolume(2, 70);
    SoundTask* pausedTask = nullptr;
    SoundTask* loudTask = nullptr;
    controller->forEachTask([&](SoundTask& task) {
        if (task.file == paused) {
            task.pause();
            pausedTask = &task;
        } else {
            loudTask = &task;
        }
    });
    ASSERT_NE(pausedTask, nullptr);
    ASSERT_NE(loudTask, nullptr);
    ASSERT_TRUE(pausedTask->paused);
    ASSERT_FLOAT_EQ(loudTask->volume, 0.7f);
    // Both end and are retired with what was set on them.
    engine.endSound(paused->soundHandle);
    engine.endSound(loud->soundHandle);
    controller->update();
    ASSERT_EQ(controller->taskListSize(), 0u);

    // Starts of another effect, each ending before the next, until the
    // spares come round to the two retired tasks: each taken back plays its
    // new start as a task just made, sending the engine only the load and
    // the play, with no volume of its own until the port sets one.
    SoundFile* next = effect(0x23, 48);
    for (SoundTask* retired : {pausedTask, loudTask}) {
        bool takenBack = false;
        for (int start = 0; start < 64 && !takenBack; ++start) {
            engine.calls.clear();
            controller->play(next, 2);
            controller->forEachTask([&](const SoundTask& task) { takenBack = takenBack || &task == retired; });
            if (takenBack) break;
            engine.endSound(next->soundHandle);
            controller->update();
            engine.runUpdate();
        }
        ASSERT_TRUE(takenBack);
        EXPECT_EQ(engine.ops(), (std::vector<std::string>{"loadBank", "play"}));
        EXPECT_EQ(retired->file, next);
        EXPECT_EQ(retired->channel, 2);
        EXPECT_TRUE(retired->playing);
        EXPECT_FALSE(retired->paused);
        EXPECT_FALSE(retired->finished);
        EXPECT_FLOAT_EQ(retired->volume, 0.0f);
        EXPECT_FLOAT_EQ(engine.soundOf(next->soundHandle)->volume, -1.0f);
        // It runs until its sound ends.
        controller->update();
        EXPECT_TRUE(controller->isChannelRunning(2));
        engine.endSound(next->soundHandle);
        controller->update();
        engine.runUpdate();
        EXPECT_FALSE(controller->isChannelRunning(2));
    }
}

TEST_F(SoundControllerTest, AnEffectStartedOnEveryFrameKeepsOneTaskAndEachBankIsAskedToGoOnce) {
    // The race's bump while the boats touch: a new sound every frame, each
    // lasting a few frames, beside the music that plays throughout.
    constexpr int kFrames = 300;
    constexpr size_t kSoundFrames = 5;
    start();
    sandbox.folder.write(SoundFile::bankPath(6, SoundFile::kMusic), bankBytes(32));
    files.emplace_back(SoundFile::create(6, SoundFile::kMusic));
    controller->play(files.back().get(), 0);
    SoundFile* bump = effect(0x98, 48);
    std::vector<TAVO::Sd::VonaHandle> sounding;
    int mostSlots = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        controller->play(bump, 2);
        sounding.push_back(bump->soundHandle);
        mostSlots = std::max(mostSlots, usedBankSlotCount());
        if (sounding.size() > kSoundFrames) {
            engine.endSound(sounding.front());
            sounding.erase(sounding.begin());
        }
        controller->update();
        engine.runUpdate();
        ASSERT_EQ(controller->taskListSize(), 2u) << frame;
    }
    // Every start its own copy; a slot is free again once its sound ended.
    EXPECT_EQ(engine.count("play"), kFrames + 1);
    EXPECT_EQ(engine.count("loadBank"), kFrames + 1);
    EXPECT_EQ(mostSlots, 1 + static_cast<int>(kSoundFrames) + 1);
    EXPECT_EQ(engine.destroyRequests, engine.count("destroyBank"));

    // The boats part: the last sounds end, the task finishes, and each bank
    // is asked to go once however many frames follow.
    for (const TAVO::Sd::VonaHandle& sound : sounding) engine.endSound(sound);
    for (int frame = 0; frame < 30; ++frame) controller->update();
    EXPECT_EQ(engine.destroyRequests, kFrames);
    EXPECT_EQ(engine.count("destroyBank"), kFrames);
    EXPECT_EQ(controller->taskListSize(), 1u);
    engine.runUpdate();
    EXPECT_EQ(usedBankSlotCount(), 1);  // the music's
    EXPECT_TRUE(controller->isChannelRunning(0));
}

TEST_F(SoundControllerTest, VolumeSettingsClampAndApplyOnlyOnChange) {
    start();
    sandbox.folder.write(SoundFile::bankPath(4, SoundFile::kMusic), bankBytes(32));
    std::unique_ptr<SoundFile> music(SoundFile::create(4, SoundFile::kMusic));
    controller->play(music.get(), 0);
    SoundFile* effectFile = effect(4, 32);
    controller->play(effectFile, 1);
    controller->forEachTask([](SoundTask& task) { task.setVolume(0.5f); });

    const struct {
        bool music;
        int value;
        int stored;
        int calls;  // volumes sent
    } steps[] = {{true, 150, 100, 0}, {true, 40, 40, 2}, {true, 40, 40, 0}, {true, -5, 0, 2}, {false, 80, 80, 2}};
    for (const auto& step : steps) {
        engine.calls.clear();
        if (step.music) {
            controller->setBgmVolume(step.value);
            EXPECT_EQ(controller->bgmVolume, step.stored);
        } else {
            controller->setSeVolume(step.value);
            EXPECT_EQ(controller->seVolume, step.stored);
        }
        EXPECT_EQ(engine.count("setVolume"), step.calls) << step.value;
    }
    // value x level x setting: the music at setting 0, the effect at 80.
    EXPECT_FLOAT_EQ(engine.soundOf(music->soundHandle)->volume, 0.0f);
    EXPECT_FLOAT_EQ(engine.soundOf(effectFile->soundHandle)->volume, 0.4f);
    controller->forEachTask([](const SoundTask& task) { EXPECT_FLOAT_EQ(task.volume, 0.5f); });

    controller->setChannelVolume(1, 50);
    EXPECT_FLOAT_EQ(engine.soundOf(effectFile->soundHandle)->volume, 0.4f);
    controller->setChannelVolume(1, 99);
    EXPECT_FLOAT_EQ(engine.soundOf(effectFile->soundHandle)->volume, 0.99f * 0.8f);
    controller.reset();
}

TEST_F(SoundControllerTest, ChannelSpeedIsARatioNeverBelowZero) {
    start();
    SoundFile* file = effect(3, 32);
    controller->play(file, 1);
    const struct {
        int value;
        float ratio;
    } cases[] = {{0, 1.0f}, {255, 2.0f}, {-255, 0.0f}, {-1000, 0.0f}, {51, 1.2f}};
    for (const auto& c : cases) {
        controller->setChannelSpeed(1, c.value);
        EXPECT_FLOAT_EQ(engine.soundOf(file->soundHandle)->pitch, c.ratio) << c.value;
    }
    engine.soundOf(file->soundHandle)->pitch = -1.0f;
    controller->setChannelSpeed(2, 255);  // another channel
    EXPECT_FLOAT_EQ(engine.soundOf(file->soundHandle)->pitch, -1.0f);
}

TEST_F(SoundControllerTest, ShutdownStopsTasksFreesBanksAndTheEngine) {
    start();
    SoundFile* a = effect(1, 32);
    SoundFile* b = effect(2, 32);
    controller->play(a, 1);
    controller->play(b, 2);
    controller->play(b, 1);
    EXPECT_EQ(controller->taskListSize(), 3u);
    EXPECT_EQ(usedBankSlotCount(), 3);  // a bank for each start
    controller->shutdown();
    EXPECT_EQ(controller->taskListSize(), 0u);
    EXPECT_EQ(controller->taskCount, 0);
    EXPECT_EQ(engine.count("stop"), 3);
    EXPECT_EQ(engine.destroyCount, 1);
    // The engine's drain frees every slot through its destroy callbacks,
    // before the sweep for copies no callback came for.
    EXPECT_EQ(engine.slotsInUseAfterDrain, 0);
    EXPECT_EQ(usedBankSlotCount(), 0);
    EXPECT_TRUE(engine.banks.empty());
}

// Only the engine's destroy callback frees a slot while the controller
// lives, so the checks that a slot whose sounds ended is free (here and in
// the bank slot fuzz target) see a lost callback only before shutdown:
// shutdown's sweep frees every slot whatever the engine did.
TEST_F(SoundControllerTest, ALostDestroyCallbackLeavesItsSlotInUseUntilShutdownSweepsIt) {
    engine.dropCallbacks = true;
    start();
    SoundFile* ended = effect(0x11, 48);
    SoundFile* playing = effect(0x12, 48);
    controller->play(ended, 1);
    controller->play(playing, 2);
    engine.endSound(ended->soundHandle);
    controller->update();
    engine.runUpdate();
    EXPECT_EQ(engine.banks.size(), 1u);  // the ended sound's bank is gone
    EXPECT_EQ(usedBankSlotCount(), 2) << "its slot is still in use, as a check while the controller lives sees";

    controller->shutdown();
    EXPECT_EQ(engine.slotsInUseAfterDrain, 2);  // no callback at the drain either
    EXPECT_EQ(usedBankSlotCount(), 0);
    EXPECT_EQ(slotBufferBytes(), 0u);
}

}  // namespace
