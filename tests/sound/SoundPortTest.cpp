/*
 * Drives the sound port with four-byte commands and checks what reaches the controller's task list
 * and a fake sound engine. A command lands in the global soundPortCommand and is processed at once
 * into soundPortState, SoundTasks and recorded engine calls. Fades and pitch ramps then move one
 * step for each runSoundLoopUpdate, so several tests compare the state before and after a frame.
 * The port state, the sound file arrays and gameWork are globals; a newly built GameWork resets
 * the port, which keeps one test's commands out of the next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/GameWork.h"
#include "core/MemoryImage.h"
#include "engine/AutoreleasePool.h"
#include "platform/SteadyClock.h"
#include "sound/game/BankSlot.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundFile.h"
#include "sound/game/SoundLoop.h"
#include "sound/game/SoundPort.h"
#include "sound/game/SoundTask.h"
#include "tests/sound/SoundControllerFakeEngine.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

using soundtest::FakeSoundEngine;

// Gives each test its own GameWork and a sandbox folder holding small bank files. Only the numbers
// written in SetUp exist on disk, so a test that needs another music or effect to load must add
// its number there.
class SoundPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        createMemoryImage();
        std::vector<uint8_t> bank(32, 0x11);
        for (int n : {5, 12, 24, 28, 30, 43, 47, 83, 97}) {
            sandbox.folder.write(SoundFile::bankPath(n, SoundFile::kMusic), bank);
        }
        // Each effect number is written for both sets, because battleOnFieldFlag decides which of
        // the two a load reads from.
        for (int n : {0, 1, 5, 65, 66, 67, 68, 70, 81, 85, 110, 119, 127, 145, 165, 172, 173, 218, 240}) {
            sandbox.folder.write(SoundFile::bankPath(n, SoundFile::kEffect), bank);
            sandbox.folder.write(SoundFile::bankPath(n, SoundFile::kBattleEffect), bank);
        }
        // The pointer found here is put back in TearDown, since gameWork is shared by the whole
        // test program.
        saved = gameWork;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
    }
    void TearDown() override {
        work.reset();
        gameWork = saved;
    }

    SoundController& controller() { return work->soundController; }

    // Runs the command synchronously: when it returns, tasks and engine calls are in place, but no
    // fade has moved yet. The command byte is zero again afterwards, so the same command is not
    // processed twice.
    void send(uint8_t command, uint8_t p1 = 0, uint8_t p2 = 0, uint8_t p3 = 0) {
        soundPortCommand = {command, p1, p2, p3};
        processSoundPortCommand();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) runSoundLoopUpdate();
    }
    // Numbers of the files of the running tasks on a channel, in list order.
    std::vector<int> running(int channel) {
        // Finished tasks can stay in the list until the next update and are left out here. The
        // numbers are those of the files, which may differ from the number requested: music 47
        // shows up as 83.
        std::vector<int> out;
        for (SoundTask* task : controller().tasks) {
            if (task->channel == channel && !task->finished && task->file != nullptr) out.push_back(task->file->number);
        }
        return out;
    }

    // The sandbox and the engine are declared before work, so they exist before any GameWork is
    // built and outlive it.
    testsupport::FileLayerSandbox sandbox;
    FakeSoundEngine engine;
    std::unique_ptr<GameWork> work;
    GameWork* saved = nullptr;
};

TEST_F(SoundPortTest, CommandsToTasksAndEngineCalls) {
    struct Command {
        uint8_t command, p1, p2, p3;
    };
    // Each row runs on a new GameWork. The channel lists hold file numbers, while currentMusic
    // holds the number the port remembers. The two can disagree: 0x0F empties channel 0 but leaves
    // currentMusic at 5, whereas music 0 clears both.
    const struct Case {
        const char* name;
        std::vector<Command> before;  // sent first, calls not checked
        Command command;
        int plays;  // play calls the command makes
        int stops;  // stop calls it makes
        std::vector<int> channel0, channel1, channel2;  // running afterwards
        int currentMusic;
    } cases[] = {
        {"cursor sound", {}, {0x19, 0, 0x80, 0}, 1, 0, {}, {}, {0}, 0},
        {"effect 0 on 0x18 goes to channel 2", {}, {0x18, 0, 0x80, 0}, 1, 0, {}, {}, {0}, 0},
        {"effect on channel 1", {}, {0x18, 5, 0x80, 0}, 1, 0, {}, {5}, {}, 0},
        {"effect 16 to 63 is only recorded", {}, {0x18, 40, 0, 0}, 0, 0, {}, {}, {}, 0},
        {"effect 0xFF stops the channel", {{0x18, 5, 0, 0}}, {0x18, 0xFF, 0, 0}, 0, 1, {}, {}, {}, 0},
        {"music start", {}, {0x10, 5, 0, 0}, 1, 0, {5}, {}, {}, 5},
        {"same music again is ignored", {{0x10, 5, 0, 0}}, {0x10, 5, 0, 0}, 0, 0, {5}, {}, {}, 5},
        {"music 28 restarts", {{0x10, 28, 0, 0}}, {0x10, 28, 0, 0}, 1, 1, {28}, {}, {}, 28},
        {"0xFF means the current music", {{0x10, 28, 0, 0}}, {0x10, 0xFF, 0, 0}, 1, 1, {28}, {}, {}, 28},
        {"music silences the effects", {{0x18, 5, 0, 0}, {0x19, 1, 0, 0}}, {0x10, 5, 0, 0}, 1, 2, {5}, {}, {}, 5},
        {"music 0 stops the music", {{0x10, 5, 0, 0}}, {0x10, 0, 0, 0}, 0, 1, {}, {}, {}, 0},
        {"music 47 plays 83", {}, {0x11, 47, 0, 0}, 1, 0, {83}, {}, {}, 47},
        {"second 47 is ignored", {{0x11, 47, 0, 0}}, {0x11, 47, 0, 0}, 0, 0, {83}, {}, {}, 47},
        {"music past the table is ignored", {{0x10, 5, 0, 0}}, {0x10, 99, 0, 0}, 0, 0, {5}, {}, {}, 5},
        {"music 0xFE is ignored", {}, {0x14, 0xFE, 0, 0}, 0, 0, {}, {}, {}, 0},
        {"0x0F stops every channel", {{0x10, 5, 0, 0}, {0x18, 5, 0, 0}}, {0x0F, 0, 0, 0}, 0, 2, {}, {}, {}, 5},
        {"0xF1 stops the music", {{0x10, 5, 0, 0}, {0x18, 5, 0, 0}}, {0xF1, 0, 0, 0}, 0, 1, {}, {5}, {}, 5},
        {"0xF2 stops channel 1", {{0x18, 5, 0, 0}}, {0xF2, 0, 0, 0}, 0, 1, {}, {}, {}, 0},
        {"unknown command", {{0x10, 5, 0, 0}}, {0x86, 1, 2, 3}, 0, 0, {5}, {}, {}, 5},
        {"same effect 110 is not restarted", {{0x18, 110, 0, 0}}, {0x18, 110, 0, 0}, 0, 0, {}, {110}, {}, 0},
        {"effect 173 cuts 172", {{0x18, 172, 0, 0}}, {0x18, 173, 0, 0}, 1, 1, {}, {173}, {}, 0},
        {"effect 66 plays on beside 67", {{0x18, 66, 0, 0}}, {0x18, 67, 0, 0}, 1, 0, {}, {66, 67}, {}, 0},
        {"effect 65 is stopped when replaced", {{0x18, 65, 0, 0}}, {0x18, 66, 0, 0}, 1, 1, {}, {66}, {}, 0},
        {"repeated 240 is not restarted", {{0x18, 240, 0, 0}}, {0x18, 240, 0, 0}, 0, 0, {}, {240}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old GameWork is destroyed before the new one is built. A plain assignment would
        // build the new one first, and both would then be alive over the same global port state.
        work.reset();
        gameWork = nullptr;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        for (const Command& b : c.before) send(b.command, b.p1, b.p2, b.p3);
        // Drops the calls made by the preparing commands, so that plays and stops count only the
        // command under test.
        engine.calls.clear();
        const int count = soundPortState.commandCount;
        send(c.command.command, c.command.p1, c.command.p2, c.command.p3);
        EXPECT_EQ(engine.count("play"), c.plays);
        EXPECT_EQ(engine.count("stop"), c.stops);
        EXPECT_EQ(running(0), c.channel0);
        EXPECT_EQ(running(1), c.channel1);
        EXPECT_EQ(running(2), c.channel2);
        EXPECT_EQ(soundPortState.currentMusic, c.currentMusic);
        // The count goes up and the command is remembered even when it is ignored or unknown; only
        // a zero command byte is not counted.
        EXPECT_EQ(soundPortState.commandCount, count + 1);
        EXPECT_EQ(lastSoundPortCommand.command, c.command.command);
        EXPECT_EQ(lastSoundPortCommand.p3, c.command.p3);
        EXPECT_EQ(soundPortCommand.command, 0);
    }
}

TEST_F(SoundPortTest, TheCursorSoundLoadsEffectZeroAndPlaysItOnce) {
    send(0x19, 0, 0x80, 0);
    EXPECT_EQ(engine.ops(), (std::vector<std::string>{"loadBank", "play", "setVolume", "setVolume"}));
    ASSERT_NE(seSoundFiles[0], nullptr);
    EXPECT_EQ(seSoundFiles[0]->kind, SoundFile::kEffect);
    EXPECT_EQ(seSoundFiles[0]->size, 32);
    EXPECT_EQ(soundPortState.channels[2].number, 0);
    EXPECT_EQ(soundPortState.channels[2].levelA, 127);
    // Fade values carry eight fraction bits, so full level 127 is stored as 127 << 8 = 32512. The
    // target is set at once, while fadeA gets there on the next frame.
    EXPECT_EQ(soundPortState.channels[2].fadeTargetA, 127 << 8);
    EXPECT_EQ(soundPortState.channelNumber[2], 0);
    // The new effect plays at the channel's current fade (0 after the reset)
    // for one frame and at full level from the next.
    EXPECT_FLOAT_EQ(engine.callsOf("setVolume").back().value, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(engine.callsOf("setVolume").back().value, 0.99f);
    EXPECT_EQ(soundPortState.channels[2].fadeA, 127 << 8);
}

TEST_F(SoundPortTest, CommandByteZeroChangesNothing) {
    send(0x18, 5, 0, 0);
    const SoundPortCommand last = lastSoundPortCommand;
    const int count = soundPortState.commandCount;
    engine.calls.clear();
    // Zero marks an empty command slot. The nines must not reach lastSoundPortCommand, which still
    // has to describe the effect sent before.
    send(0, 9, 9, 9);
    EXPECT_EQ(soundPortState.commandCount, count);
    EXPECT_EQ(lastSoundPortCommand.p1, last.p1);
    EXPECT_TRUE(engine.calls.empty());
}

TEST_F(SoundPortTest, ImageCommandsAndWordsAreSplitIntoTheirBytes) {
    // The image holds the command at the base address and p1 to p3 in the three bytes after it.
    // All four are cleared once the command has been taken.
    memoryImage->write8(kSoundPortImageAddress, 0x18);
    memoryImage->write8(kSoundPortImageAddress + 1, 5);
    memoryImage->write8(kSoundPortImageAddress + 2, 0x80);
    memoryImage->write8(kSoundPortImageAddress + 3, 7);
    sendSoundPortCommand();
    EXPECT_EQ(running(1), std::vector<int>{5});
    EXPECT_EQ(lastSoundPortCommand.p3, 7);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(memoryImage->read8(kSoundPortImageAddress + i), 0);

    // The top byte of a word is the command and the next one p1, so 0x10050000 is command 0x10
    // with music 5.
    sendSoundPortWord(0x10050000u);
    EXPECT_EQ(soundPortState.currentMusic, 5);
    // The middle argument is the effect number. The effect lands on channel 2 with p2 0x80, and
    // neither 9 shows up in what is checked.
    playPortSoundEffect(9, 1, 9);
    EXPECT_EQ(running(2), std::vector<int>{1});
    EXPECT_EQ(lastSoundPortCommand.p2, 0x80);
}

TEST_F(SoundPortTest, DirectMusicStartsAtFullLevelOnTheNextFrame) {
    send(0x10, 5);
    playPortMusicDirect(12);
    EXPECT_EQ(soundPortState.currentMusic, 12);
    EXPECT_EQ(running(0), std::vector<int>{12});
    EXPECT_FALSE(isPortMusicPlaying());  // the stopped task of 5 comes first until the next update
    // The update drops the stopped task of 5 and brings all three channels to full level, not just
    // the music's.
    frames(1);
    EXPECT_TRUE(isPortMusicPlaying());
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(soundPortState.channels[ch].fadeA, 127 << 8) << ch;
    EXPECT_FLOAT_EQ(engine.soundOf(bgmSoundFiles[12]->soundHandle)->volume, 0.99f);
}

// Map 342 lets the fade reach zero like map 10, but keeps the task running and currentMusic set.
TEST_F(SoundPortTest, FadeOutStopsTheMusicExceptOnMap342) {
    for (int map : {10, 342}) {
        SCOPED_TRACE(map);
        work->playData.mapId = map;
        playPortMusicDirect(5);
        frames(1);
        // Over 60 frames a step is 32512 / 60 = 541. After 60 steps 32460 is gone and 52 is left,
        // which is why one more frame is needed to reach zero.
        send(0x81, 60, 0, 0);
        // 60 frames of whole steps, then the remainder below one step.
        frames(60);
        EXPECT_TRUE(isPortMusicPlaying());
        EXPECT_GT(soundPortState.channels[0].fadeA, 0);
        frames(1);
        EXPECT_EQ(soundPortState.channels[0].fadeA, 0);
        EXPECT_EQ(isPortMusicPlaying(), map == 342);
        EXPECT_EQ(soundPortState.currentMusic, map == 342 ? 5 : 0);
        // On map 342 the music is still current here, so it is stopped before the next pass or the
        // end of the test.
        send(0x10, 0);
    }
}

TEST_F(SoundPortTest, SavedMusicResumesFromTheStartFadingIn) {
    playPortMusicDirect(12);
    frames(1);
    // 0x14 remembers the running music 12 as savedMusic before it starts 30. Asking for 12 again
    // with 0x10 uses up that saved number and fades in from zero instead of starting at full
    // level.
    send(0x14, 30);
    EXPECT_EQ(soundPortState.savedMusic, 12);
    EXPECT_EQ(running(0), std::vector<int>{30});
    send(0x10, 12);
    EXPECT_EQ(soundPortState.resumeFlag, 0);
    EXPECT_EQ(soundPortState.savedMusic, 0);
    EXPECT_EQ(running(0), std::vector<int>{12});
    const SoundChannelState& c = soundPortState.channels[0];
    EXPECT_EQ(c.fadeA, 0);
    EXPECT_EQ(c.fadeStepA, (127 << 8) / 127);
    EXPECT_FLOAT_EQ(engine.soundOf(bgmSoundFiles[12]->soundHandle)->volume, 0.0f);
    // The step is 32512 / 127 = 256, so 126 frames give 32256, just short of full, and the 127th
    // gives exactly 32512.
    frames(126);
    EXPECT_LT(c.fadeA, 127 << 8);
    frames(1);
    EXPECT_EQ(c.fadeA, 127 << 8);
}

TEST_F(SoundPortTest, Effect165AlternatesWithTheCommandCount) {
    std::vector<int> channels;
    for (int i = 0; i < 4; ++i) {
        // The count already includes the command being processed: it is 0 after the reset and 1
        // for the first effect, which therefore goes to channel 2. The newest task is the last in
        // the list.
        send(0x18, 165);
        channels.push_back(controller().tasks.back()->channel);
    }
    // Odd counts move it to channel 2.
    EXPECT_EQ(channels, (std::vector<int>{2, 1, 2, 1}));
}

// Outside battle 66 plays on beside 67, as the command table above shows; with battleOnFieldFlag
// set, the new effect on a channel leaves only itself running.
TEST_F(SoundPortTest, TheBattleSetCutsRunningEffectsAndLoadsFromItsOwnFiles) {
    // One command a frame, as the battle sends them.
    const auto sendFrame = [this](uint8_t command, uint8_t p1) {
        send(command, p1);
        frames(1);
    };
    battleOnFieldFlag = 1;
    sendFrame(0x18, 66);
    ASSERT_NE(seSoundFiles[66], nullptr);
    EXPECT_EQ(seSoundFiles[66]->kind, SoundFile::kBattleEffect);
    EXPECT_EQ(seSoundFiles[66]->size, 32);  // read from the battle set's file
    sendFrame(0x18, 67);
    EXPECT_EQ(running(1), std::vector<int>{67});
    sendFrame(0x18, 85);  // channel 2 in battle
    EXPECT_EQ(running(2), std::vector<int>{85});
    sendFrame(0x19, 127);  // moves to channel 1
    EXPECT_EQ(running(1), std::vector<int>{127});
    // 182 has no bank file in the sandbox. It is sent only for its influence on the next command,
    // where 119 is replaced by 145.
    sendFrame(0x18, 182);
    sendFrame(0x18, 119);  // after 182 becomes 145
    EXPECT_EQ(running(1), std::vector<int>{145});
    battleOnFieldFlag = 0;
}

TEST_F(SoundPortTest, PitchRampAndPitchStep) {
    // Building a GameWork does not reset this global, so the test starts it from a known value.
    pitchStepValue = 0;
    playPortMusicDirect(5);
    frames(3);
    send(0x85, 2, 100);  // to 100 over 4 frames
    std::vector<float> pitches;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        pitches.push_back(engine.soundOf(bgmSoundFiles[5]->soundHandle)->pitch);
    }
    // The ramp value is scaled by 0.64 and cut to a whole number before the division by 255. For
    // 100 that is 64 / 255 + 1, about 1.251. The first frame still plays at value 0, then each
    // adds 25, so 100 is reached at index 4.
    const auto ratio = [](int v) { return std::max(0.0f, static_cast<float>(static_cast<int>(v * 0.64)) / 255.0f + 1.0f); };
    EXPECT_FLOAT_EQ(pitches[0], ratio(0));
    EXPECT_FLOAT_EQ(pitches[1], ratio(25));
    EXPECT_FLOAT_EQ(pitches[4], ratio(100));
    EXPECT_FLOAT_EQ(pitches[5], ratio(100));  // the ramp has ended

    // 0x89 climbs one unit per command towards twice p1.
    send(0x18, 5);
    // The target is 200, so 140 commands stop short of it and the value equals the number of
    // commands sent.
    for (int i = 0; i < 140; ++i) send(0x89, 100);
    EXPECT_EQ(pitchStepValue, 140);
    // 140 units give 24 * 70 - 1536 = 144, which 0.64 cuts to 92, so the pitch is about 1.361.
    const float expected = static_cast<float>(static_cast<int>((24 * 70 - 1536) * 0.64)) / 255.0f + 1.0f;
    EXPECT_FLOAT_EQ(engine.soundOf(seSoundFiles[5]->soundHandle)->pitch, expected);
    send(0x89, 0);
    EXPECT_EQ(pitchStepValue, 0);
}

TEST(SoundPortLevelTest, ChannelPercent) {
    // 127 * 127 = 16129, shifted right by 7, is 126, and 126 of 127 is cut to 99 percent. Full
    // level therefore reaches the engine as 0.99, never 1.0.
    EXPECT_EQ(channelPercent(127 * 127, 0), 99);
    EXPECT_EQ(channelPercent(0, 127 * 127), 99);
    EXPECT_EQ(channelPercent(0, 0), 0);
    EXPECT_EQ(channelPercent(64 * 127, 10), 49);  // (8128 >> 7) / 127
    // The mask leaves 127, and 127 >> 7 is 0.
    EXPECT_EQ(channelPercent(0x4000 + 127, 0), 0);  // bits above 0x3FFF are dropped
}

TEST_F(SoundPortTest, PurgeKeepsLowEffectsAndRemovesTasksOfFreedFiles) {
    // Keep state: the running effects of the channels stay loaded, and an
    // older effect still playing beside them loses its file and its task.
    work->commonData.commonBlock[66] = 0x44;
    work->playData.mapId = 87;
    // The frame step copies the map id into the port state, so a changed map needs one frame
    // before the purge.
    frames(1);
    send(0x18, 5);
    send(0x18, 66);
    send(0x18, 67);  // 66 plays on beside it
    send(0x19, 70);
    ASSERT_EQ(running(1), (std::vector<int>{5, 66, 67}));
    engine.calls.clear();
    // The result is the number of files still loaded. 67 and 70 stay as the latest effects of
    // their channels and 5 because of its low number; 66 is freed although it is still playing.
    EXPECT_EQ(purgeSoundFiles(), 3);  // 5, 67, 70
    EXPECT_EQ(seSoundFiles[66], nullptr);
    EXPECT_NE(seSoundFiles[67], nullptr);
    EXPECT_NE(seSoundFiles[70], nullptr);
    EXPECT_EQ(running(1), (std::vector<int>{5, 67}));
    for (SoundTask* task : controller().tasks) EXPECT_NE(task->file, nullptr);
    EXPECT_GE(engine.count("stop"), 1);
    frames(2);  // no task reads a freed file

    // Outside it, the effect channels stop and only effects 0 to 10 stay.
    work->playData.mapId = 1;
    frames(1);
    EXPECT_EQ(purgeSoundFiles(), 1);
    EXPECT_TRUE(running(1).empty());
    EXPECT_TRUE(running(2).empty());
    frames(1);
    // Slots and tasks are counted only after another frame and an engine update, once the stops
    // have worked through.
    engine.runUpdate();
    EXPECT_EQ(usedBankSlotCount(), 0);
    EXPECT_EQ(controller().taskCount, 0);
}

TEST_F(SoundPortTest, TheMusicEndWaitIsBounded) {
    // Static, so that the tick source below can use it without a capture.
    static std::atomic<int64_t> now{0};
    now = 0;
    // Each reading moves the time on, so the wait in command 0x81 runs into its limit without
    // spending real time.
    platform::thread::Clock::setTickSource([] { return now += 100'000'000; });  // 100 ms a reading
    work->playData.mapId = 35;
    playPortMusicDirect(43);
    frames(1);
    // The music never ends and its play time never moves: the wait gives up.
    send(0x81, 10, 0);
    // The clock is global as well, so the real one is put back before anything else reads it.
    platform::thread::Clock::setTickSource(nullptr);
    EXPECT_TRUE(isPortMusicPlaying());
    EXPECT_EQ(soundPortState.channels[0].fadeTargetA, 0);

    // A music that ends is waited for, and the fade then starts.
    engine.endSound(bgmSoundFiles[43]->soundHandle);
    send(0x81, 10, 0);
    EXPECT_FALSE(isPortMusicPlaying());
}

TEST_F(SoundPortTest, BattleThreadCommandsAndFrameUpdatesDoNotRace) {
    std::atomic<bool> done{false};
    std::thread battle([&] {
        for (int i = 0; i < 400; ++i) {
            // Held from the first byte written until the command is processed, so the other thread
            // cannot change the image in between. The mutex is recursive, so this thread may lock
            // it again further down.
            std::lock_guard<std::recursive_mutex> lock(soundPortMutex);  // the image is shared too
            memoryImage->write8(kSoundPortImageAddress, i % 2 ? 0x18 : 0x19);
            memoryImage->write8(kSoundPortImageAddress + 1, static_cast<uint8_t>(i % 3 == 0 ? 66 : 5));
            sendSoundPortCommand();
        }
        done = true;
    });
    int passes = 0;
    // At least ten passes run even if the battle thread finishes early, which guarantees purges at
    // passes 0 and 7.
    while (!done || passes < 10) {
        runSoundLoopUpdate();
        sendSoundPortWord(0x18010000u);
        if (passes % 7 == 0) purgeSoundFiles();
        ++passes;
    }
    battle.join();
    // Read only after the join, when no other thread can change the list.
    EXPECT_EQ(controller().taskCount, static_cast<int>(controller().tasks.size()));
}

TEST_F(SoundPortTest, SoundLoopNodeRunsTheFrameStep) {
    SoundLoop* loop = SoundLoop::create();
    ASSERT_NE(loop, nullptr);
    // create returns an autoreleased node. Without this reference, clearing the pool would destroy
    // it before update is called.
    loop->retain();
    cocos2d::AutoreleasePool::getInstance()->clear();
    work->playData.mapId = 77;
    send(0x19, 0);
    // One update does the same work as one runSoundLoopUpdate: it takes over the map id and brings
    // channel 2 to full level.
    loop->update(0.016f);
    EXPECT_EQ(soundPortState.mapNumber, 77);
    EXPECT_EQ(soundPortState.channels[2].fadeA, 127 << 8);
    loop->release();
}

TEST_F(SoundPortTest, BuildingTheGameWorkResetsThePort) {
    send(0x10, 5);
    send(0x18, 5);
    battleOnFieldFlag = 1;
    pitchStepValue = 3;
    work.reset();
    work = std::make_unique<GameWork>();
    gameWork = work.get();
    EXPECT_EQ(soundPortState.currentMusic, 0);
    EXPECT_EQ(soundPortState.commandCount, 0);
    for (const SoundChannelState& c : soundPortState.channels) EXPECT_EQ(c.number, -1);
    EXPECT_EQ(battleOnFieldFlag, 0);
    // The pitch step is the one value here that survives the rebuild, so it is cleared by hand at
    // the end.
    EXPECT_EQ(pitchStepValue, 3);
    EXPECT_EQ(lastSoundPortCommand.command, 0);
    for (SoundFile* file : seSoundFiles) EXPECT_EQ(file, nullptr);
    pitchStepValue = 0;
}

}  // namespace
