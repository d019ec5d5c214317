/*
 * Drives the sound port with four-byte commands against a fake engine and checks which tasks run,
 * which engine calls are made and what the port records. A command is put in the port and
 * processed at once; fades, pitch ramps and the removal of stopped tasks move on only when a frame
 * update runs, so tests alternate between the two. Bank files come from a sandbox folder, and
 * port, controller and tasks hang off the global game work, which each test replaces with its own.
 * Table-driven tests rebuild that game work for every row so that no state leaks between rows. The
 * later tests cover freeing files, refused banks, a bounded wait, use from two threads and resets.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/base/AutoreleasePool.h"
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

// Gives each test a fresh memory image, a folder with a few bank files, a fake engine and a game
// work installed as the global one. The helpers read the state through that game work, so a test
// may replace it midway.
class SoundPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        createMemoryImage();
        // The content is the same for every number and kind, so tests tell files apart by number
        // and kind, not by bytes. The length of 32 is what the size checks expect once a bank has
        // been read.
        std::vector<uint8_t> bank(32, 0x11);
        // 83 is needed although few commands name it: music 47 requested by command 0x11 is played
        // from file 83.
        for (int n : {5, 12, 24, 28, 30, 43, 47, 83, 97}) {
            sandbox.folder.write(SoundFile::bankPath(n, SoundFile::kMusic), bank);
        }
        // Each number is written for both effect sets, because the battle flag decides which of
        // the two files a request reads.
        for (int n : {0, 1, 5, 65, 66, 67, 68, 70, 81, 85, 110, 119, 127, 145, 165, 172, 173, 218, 240}) {
            sandbox.folder.write(SoundFile::bankPath(n, SoundFile::kEffect), bank);
            sandbox.folder.write(SoundFile::bankPath(n, SoundFile::kBattleEffect), bank);
        }
        // The pointer that was installed before the test is kept so that TearDown can put it back;
        // otherwise the global would point at a destroyed game work.
        saved = gameWork;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
    }
    void TearDown() override {
        work.reset();
        gameWork = saved;
    }

    // Goes through work on each call, so it follows a test that has swapped the game work, where a
    // stored reference would dangle.
    SoundController& controller() { return work->soundController; }

    // Stores the four bytes as the pending command and processes it immediately. No frame passes,
    // so checks made right after it see the state before any fade step or removal of stopped
    // tasks.
    void send(uint8_t command, uint8_t p1 = 0, uint8_t p2 = 0, uint8_t p3 = 0) {
        soundPort()->soundPortCommand = {command, p1, p2, p3};
        processSoundPortCommand();
    }
    // Runs the per-frame update that advances fades and pitch ramps and drops finished tasks.
    void frames(int count) {
        for (int i = 0; i < count; ++i) runSoundLoopUpdate();
    }
    // Numbers of the files of the running tasks on a channel, in list order.
    std::vector<int> running(int channel) {
        std::vector<int> out;
        controller().forEachTask([&](const SoundTask& task) {
            // A stopped task stays in the list until the next update, so finished ones are skipped
            // here; otherwise a replaced piece would still count as running straight after the
            // command.
            if (task.channel == channel && !task.finished && task.file != nullptr) out.push_back(task.file->number);
        });
        return out;
    }

    // Members are destroyed in reverse order, so the folder and the engine, declared before work,
    // outlive the game work even when TearDown has not released it.
    testsupport::FileLayerSandbox sandbox;
    FakeSoundEngine engine;
    std::unique_ptr<GameWork> work;
    GameWork* saved = nullptr;
};

// Checks single commands from a known state: how many plays and stops they cause, what runs on
// each channel afterwards, and the bookkeeping that is the same for ignored and unknown commands.
TEST_F(SoundPortTest, CommandsToTasksAndEngineCalls) {
    struct Command {
        uint8_t command, p1, p2, p3;
    };
    const struct Case {
        const char* name;
        // Sent back to back with no frame in between, unlike the rows of SoundPortRulesTest, which
        // run a frame after each.
        std::vector<Command> before;  // sent first, calls not checked
        Command command;
        int plays;  // play calls the command makes
        int stops;  // stop calls it makes
        std::vector<int> channel0, channel1, channel2;  // running afterwards
        // The number the port has recorded, which need not be what is heard. Music 47 by 0x11
        // records 47 while 83 runs, and 0x0F or 0xF1 silences music 5 but leaves 5 recorded,
        // whereas a request for music 0 clears it.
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
        // The old game work is destroyed before the new one is built. Assigning straight over it
        // would build the second while the first still lived.
        work.reset();
        gameWork = nullptr;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        for (const Command& b : c.before) send(b.command, b.p1, b.p2, b.p3);
        // Drops the calls caused by the preparing commands, so the counts below belong to the
        // tested command alone.
        engine.calls.clear();
        // Read after the preparing commands, which have raised the count too; the check below is
        // on the difference of one.
        const int count = soundPort()->soundPortState.commandCount;
        send(c.command.command, c.command.p1, c.command.p2, c.command.p3);
        EXPECT_EQ(engine.count("play"), c.plays);
        EXPECT_EQ(engine.count("stop"), c.stops);
        EXPECT_EQ(running(0), c.channel0);
        EXPECT_EQ(running(1), c.channel1);
        EXPECT_EQ(running(2), c.channel2);
        EXPECT_EQ(soundPort()->soundPortState.currentMusic, c.currentMusic);
        // Every row expects exactly one more, including the ones that are ignored or unknown.
        // Effect 165 picks its channel by this count, so a skipped increment would change what is
        // heard later.
        EXPECT_EQ(soundPort()->soundPortState.commandCount, count + 1);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, c.command.command);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.p3, c.command.p3);
        // Processing clears the pending command byte, and a zero byte means no command, so running
        // the processing again would not repeat the effect.
        EXPECT_EQ(soundPort()->soundPortCommand.command, 0);
    }
}

TEST_F(SoundPortTest, TheCursorSoundLoadsEffectZeroAndPlaysItOnce) {
    send(0x19, 0, 0x80, 0);
    // The order matters as well as the calls: the bank has to be loaded before play, and the
    // volume is set on a sound that has already been started.
    EXPECT_EQ(engine.ops(), (std::vector<std::string>{"loadBank", "play", "setVolume", "setVolume"}));
    ASSERT_NE(soundPort()->seSoundFiles[0], nullptr);
    EXPECT_EQ(soundPort()->seSoundFiles[0]->kind, SoundFile::kEffect);
    EXPECT_EQ(soundPort()->seSoundFiles[0]->size, 32);
    EXPECT_EQ(soundPort()->soundPortState.channels[2].number, 0);
    EXPECT_EQ(soundPort()->soundPortState.channels[2].levelA, 127);
    // Fade values carry the level in the upper byte: 127 << 8 is 32512, which leaves 256 units
    // between neighbouring levels for slow fades.
    EXPECT_EQ(soundPort()->soundPortState.channels[2].fadeTargetA, 127 << 8);
    EXPECT_EQ(soundPort()->soundPortState.channelNumber[2], 0);
    // The new effect plays at the channel's current fade (0 after the reset)
    // for one frame and at full level from the next.
    EXPECT_FLOAT_EQ(engine.callsOf("setVolume").back().value, 0.0f);
    frames(1);
    // Full level comes out as 0.99, not 1: 127 * 127 is 16129, shifted right by 7 gives 126, and
    // 126 / 127 is cut to 99 percent.
    EXPECT_FLOAT_EQ(engine.callsOf("setVolume").back().value, 0.99f);
    EXPECT_EQ(soundPort()->soundPortState.channels[2].fadeA, 127 << 8);
}

// A zero command byte means nothing is pending. Even with other bytes set it must not count, must
// not overwrite the last command and must not reach the engine.
TEST_F(SoundPortTest, CommandByteZeroChangesNothing) {
    send(0x18, 5, 0, 0);
    const SoundPortCommand last = soundPort()->lastSoundPortCommand;
    const int count = soundPort()->soundPortState.commandCount;
    engine.calls.clear();
    send(0, 9, 9, 9);
    EXPECT_EQ(soundPort()->soundPortState.commandCount, count);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, last.p1);
    EXPECT_TRUE(engine.calls.empty());
}

// Covers the other ways into the port: four bytes in the memory image, one 32-bit word, and the
// effect helper. Each must end up as the same command bytes that send() stores.
TEST_F(SoundPortTest, ImageCommandsAndWordsAreSplitIntoTheirBytes) {
    memoryImage->write8(kSoundPortImageAddress, 0x18);
    memoryImage->write8(kSoundPortImageAddress + 1, 5);
    memoryImage->write8(kSoundPortImageAddress + 2, 0x80);
    memoryImage->write8(kSoundPortImageAddress + 3, 7);
    sendSoundPortCommand();
    EXPECT_EQ(running(1), std::vector<int>{5});
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p3, 7);
    // Sending consumes the image bytes. Were they left in place, the next call would play effect 5
    // a second time.
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(memoryImage->read8(kSoundPortImageAddress + i), 0);

    // The word is split from its highest byte down: 0x10 is the command, 5 is p1 and the two zeros
    // are p2 and p3.
    sendSoundPortWord(0x10050000u);
    EXPECT_EQ(soundPort()->soundPortState.currentMusic, 5);
    // The middle argument is the effect number. The 9s on either side are there to show that
    // neither ends up as the effect or as p2, which is 0x80.
    playPortSoundEffect(9, 1, 9);
    EXPECT_EQ(running(2), std::vector<int>{1});
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p2, 0x80);
}

// Starting music directly raises the channels to full level without a fade, but the new value
// reaches the engine only with the next frame.
TEST_F(SoundPortTest, DirectMusicStartsAtFullLevelOnTheNextFrame) {
    send(0x10, 5);
    playPortMusicDirect(12);
    EXPECT_EQ(soundPort()->soundPortState.currentMusic, 12);
    EXPECT_EQ(running(0), std::vector<int>{12});
    EXPECT_FALSE(isPortMusicPlaying());  // the stopped task of 5 comes first until the next update
    frames(1);
    EXPECT_TRUE(isPortMusicPlaying());
    // The level is raised on the effect channels as well as on the music channel.
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(soundPort()->soundPortState.channels[ch].fadeA, 127 << 8) << ch;
    EXPECT_FLOAT_EQ(engine.soundOf(soundPort()->bgmSoundFiles[12]->soundHandle)->volume, 0.99f);
}

// A fade to silence ends the music and clears its number, except on map 342, where the silent
// music goes on running and stays recorded. Map 10 stands for the ordinary case.
TEST_F(SoundPortTest, FadeOutStopsTheMusicExceptOnMap342) {
    for (int map : {10, 342}) {
        SCOPED_TRACE(map);
        work->playData.mapId = map;
        playPortMusicDirect(5);
        // The update brings the new map number into the port's state and the fade up to full, so
        // both are in place before the fade-out is sent.
        frames(1);
        // Fades channel 0 to level 0 over p1 = 60 steps. 32512 / 60 is 541 in whole numbers, and
        // 60 steps of 541 make 32460, so 52 units are left for one more frame.
        send(0x81, 60, 0, 0);
        // 60 frames of whole steps, then the remainder below one step.
        frames(60);
        EXPECT_TRUE(isPortMusicPlaying());
        EXPECT_GT(soundPort()->soundPortState.channels[0].fadeA, 0);
        frames(1);
        EXPECT_EQ(soundPort()->soundPortState.channels[0].fadeA, 0);
        EXPECT_EQ(isPortMusicPlaying(), map == 342);
        EXPECT_EQ(soundPort()->soundPortState.currentMusic, map == 342 ? 5 : 0);
        // On map 342 the music is still running at this point, so it is stopped before the next
        // round or the end of the test.
        send(0x10, 0);
    }
}

// Command 0x14 puts another piece on and remembers the one it replaced. Asking for the remembered
// piece again starts it silent, fades it in and forgets the saved number.
TEST_F(SoundPortTest, SavedMusicResumesFromTheStartFadingIn) {
    playPortMusicDirect(12);
    frames(1);
    send(0x14, 30);
    EXPECT_EQ(soundPort()->soundPortState.savedMusic, 12);
    EXPECT_EQ(running(0), std::vector<int>{30});
    send(0x10, 12);
    EXPECT_EQ(soundPort()->soundPortState.resumeFlag, 0);
    EXPECT_EQ(soundPort()->soundPortState.savedMusic, 0);
    EXPECT_EQ(running(0), std::vector<int>{12});
    // A reference, so the checks after the frames below see the current values. It stays valid
    // because the game work is not replaced in this test.
    const SoundChannelState& c = soundPort()->soundPortState.channels[0];
    EXPECT_EQ(c.fadeA, 0);
    // 32512 / 127 is exactly 256, one level per frame. After 126 frames the fade is at 32256,
    // still below full, and the 127th frame reaches 32512 with no remainder.
    EXPECT_EQ(c.fadeStepA, (127 << 8) / 127);
    EXPECT_FLOAT_EQ(engine.soundOf(soundPort()->bgmSoundFiles[12]->soundHandle)->volume, 0.0f);
    frames(126);
    EXPECT_LT(c.fadeA, 127 << 8);
    frames(1);
    EXPECT_EQ(c.fadeA, 127 << 8);
}

// The count is raised before the channel is chosen, so the first command after a new game work has
// count 1, is odd and goes to channel 2.
TEST_F(SoundPortTest, Effect165AlternatesWithTheCommandCount) {
    std::vector<int> channels;
    for (int i = 0; i < 4; ++i) {
        send(0x18, 165);
        // The channel of the latest start (its task has the highest id).
        int latestId = -1;
        int last = -1;
        // running() would not tell which start was the latest, since earlier copies of the effect
        // can still be in the list. Task ids rise with each start, so the highest one marks the
        // newest task.
        controller().forEachTask([&](const SoundTask& task) {
            if (task.id > latestId) {
                latestId = task.id;
                last = task.channel;
            }
        });
        channels.push_back(last);
    }
    // Odd counts move it to channel 2.
    EXPECT_EQ(channels, (std::vector<int>{2, 1, 2, 1}));
}

// With the battle flag at 1, a new effect cuts the one on its channel instead of playing beside
// it, files come from the battle set, and some numbers change their channel or their sound.
TEST_F(SoundPortTest, TheBattleSetCutsRunningEffectsAndLoadsFromItsOwnFiles) {
    // One command a frame, as the battle sends them.
    const auto sendFrame = [this](uint8_t command, uint8_t p1) {
        // The frame after each command lets stopped tasks leave the list and fades settle before
        // the next request.
        send(command, p1);
        frames(1);
    };
    soundPort()->battleOnFieldFlag = 1;
    sendFrame(0x18, 66);
    ASSERT_NE(soundPort()->seSoundFiles[66], nullptr);
    EXPECT_EQ(soundPort()->seSoundFiles[66]->kind, SoundFile::kBattleEffect);
    EXPECT_EQ(soundPort()->seSoundFiles[66]->size, 32);  // read from the battle set's file
    sendFrame(0x18, 67);
    // Outside battle 66 and 67 would both be running here; the command table above has that case.
    EXPECT_EQ(running(1), std::vector<int>{67});
    sendFrame(0x18, 85);  // channel 2 in battle
    EXPECT_EQ(running(2), std::vector<int>{85});
    sendFrame(0x19, 127);  // moves to channel 1
    EXPECT_EQ(running(1), std::vector<int>{127});
    // SetUp writes no bank for 182, yet the 119 that follows still turns into 145: the rule goes
    // by the last effect requested on the channel.
    sendFrame(0x18, 182);
    sendFrame(0x18, 119);  // after 182 becomes 145
    EXPECT_EQ(running(1), std::vector<int>{145});
    soundPort()->battleOnFieldFlag = 0;
}

// Checks the two ways a command bends the pitch: 0x85 glides the running music to a value, while
// 0x89 moves an effect a little further with each command.
TEST_F(SoundPortTest, PitchRampAndPitchStep) {
    soundPort()->pitchStepValue = 0;
    playPortMusicDirect(5);
    frames(3);
    // The ramp lasts twice p1 frames, so 2 gives 4 frames and a step of 100 / 4 = 25. The first
    // frame still plays the old pitch, which puts 25 at index 1 and 100 at index 4.
    send(0x85, 2, 100);  // to 100 over 4 frames
    std::vector<float> pitches;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        pitches.push_back(engine.soundOf(soundPort()->bgmSoundFiles[5]->soundHandle)->pitch);
    }
    // Mirrors the conversion from pitch units to the engine's ratio, including the cut to a whole
    // number: 25 gives 16 and 16 / 255 + 1, about 1.063; 100 gives 64, about 1.251. Values far
    // below zero stop at 0.
    const auto ratio = [](int v) { return std::max(0.0f, static_cast<float>(static_cast<int>(v * 0.64)) / 255.0f + 1.0f); };
    EXPECT_FLOAT_EQ(pitches[0], ratio(0));
    EXPECT_FLOAT_EQ(pitches[1], ratio(25));
    EXPECT_FLOAT_EQ(pitches[4], ratio(100));
    EXPECT_FLOAT_EQ(pitches[5], ratio(100));  // the ramp has ended

    // 0x89 climbs one unit per command towards twice p1.
    send(0x18, 5);
    // Twice p1 is 200, so 140 commands leave the climb unfinished and the value shows the number
    // of commands, not the target.
    for (int i = 0; i < 140; ++i) send(0x89, 100);
    EXPECT_EQ(soundPort()->pitchStepValue, 140);
    // The pitch uses half the step value: 140 / 2 is 70, 24 * 70 - 1536 is 144, 144 * 0.64 is cut
    // to 92, and 92 / 255 + 1 is about 1.361.
    const float expected = static_cast<float>(static_cast<int>((24 * 70 - 1536) * 0.64)) / 255.0f + 1.0f;
    EXPECT_FLOAT_EQ(engine.soundOf(soundPort()->seSoundFiles[5]->soundHandle)->pitch, expected);
    // Unlike the climb, a p1 of 0 takes effect in a single command and puts the step value
    // straight back to 0.
    send(0x89, 0);
    EXPECT_EQ(soundPort()->pitchStepValue, 0);
}

// Every exception the game makes to the port's ordinary rules, each beside
// a near miss that must take the ordinary path: changing any one number or
// condition of a rule fails one of these rows.
class SoundPortRulesTest : public SoundPortTest {
protected:
    // Has no p3; send() fills it with 0 for these rows.
    struct Command {
        uint8_t command, p1, p2;
    };
    // One row: the situation, the commands leading up to it, the command under test and the
    // expected outcome. Rows use designated initializers, which must follow the order of
    // declaration, so a new member has to go where the rows can still name theirs in order.
    struct Rule {
        const char* name;
        // The default map is one for which the rows expect the ordinary rules; a row names a map
        // only when the rule depends on it.
        int map = 1;
        // A number and not a yes or no, because value 2 behaves differently from 1: with 2, effect
        // 119 after 182 is not replaced and both play, as outside battle.
        int battle = 0;
        int gallery = 0;
        int demo = 0;
        // The row names give this word without bit 0x40: 0x44 is called mode 4, 0x45 mode 5 and
        // 0x64 mode 0x24. Of these, mode 4 on map 87 is the one that keeps playing effects through
        // a purge.
        int mode = 0;                 // the game-work mode word
        std::vector<Command> before = {};  // one frame after each
        Command command{};
        int framesAfter = 0;
        bool purge = false;  // purgeSoundFiles after the command (and its frames)
        // What must hold afterwards; unset is not checked.
        std::optional<std::vector<int>> channel0 = {};
        std::optional<std::vector<int>> channel1 = {};
        std::optional<std::vector<int>> channel2 = {};
        std::optional<int> currentMusic = {};
        std::optional<int> savedMusic = {};
        std::optional<int> recorded1 = {};  // channelNumber[1]
        std::optional<int> plays = {};      // play calls the command made
        std::optional<int> stops = {};      // stop calls it made
        std::optional<int> musicFade = {};  // channel 0's fadeA
        std::optional<int> kept = {};       // what purgeSoundFiles returned
        std::optional<bool> waited = {};    // the music-end wait ran
    };

    // The base set-up goes first because it creates the game work and image. Then every number
    // gets a bank, so a row that expects silence cannot pass merely because its file is absent,
    // and each near miss has something to play.
    void SetUp() override {
        SoundPortTest::SetUp();
        const std::vector<uint8_t> bank(32, 0x11);
        // Starts at 1, since music 0 is a request to stop and not a piece.
        for (int n = 1; n < kBgmSoundFileCount; ++n) sandbox.folder.write(SoundFile::bankPath(n, SoundFile::kMusic), bank);
        for (int n = 0; n < kSeSoundFileCount; ++n) {
            sandbox.folder.write(SoundFile::bankPath(n, SoundFile::kEffect), bank);
            sandbox.folder.write(SoundFile::bankPath(n, SoundFile::kBattleEffect), bank);
        }
    }
    // The flag is cleared before the base TearDown, which destroys the game work that the port
    // belongs to. The tick source is shared by the whole process and must not outlast the test.
    void TearDown() override {
        soundPort()->battleOnFieldFlag = 0;
        platform::thread::Clock::setTickSource(nullptr);
        SoundPortTest::TearDown();
    }

    // Compares only what the row has set. The text names the field in a failure message, as all
    // rows share this one line; the row itself is named by the trace in check().
    template <typename T, typename U>
    static void expectIf(const std::optional<T>& expected, const U& actual, const char* what) {
        if (expected) {
            EXPECT_EQ(actual, *expected) << what;
        }
    }

    // Plays one row in fixed phases: new game work, situation, a frame, the preparing commands,
    // the tested command with a counting clock, optional frames, an optional purge, then the
    // checks. Changing this order changes what the expected values in the tables mean.
    void check(const Rule& r) {
        SCOPED_TRACE(r.name);
        work.reset();
        gameWork = nullptr;
        work = std::make_unique<GameWork>();
        gameWork = work.get();
        work->playData.mapId = r.map;
        work->commonData.demoActive = static_cast<uint8_t>(r.demo);
        work->commonData.commonBlock[66] = r.mode;
        // Set after the game work is rebuilt, because a new game work comes with a port whose
        // flags are cleared.
        soundPort()->battleOnFieldFlag = r.battle;
        soundPort()->soundPortState.galleryActive = static_cast<uint8_t>(r.gallery);
        // Lets the port take over the map number before any command is judged by it. Frames do not
        // raise the command count, so a row without preparing commands is tested at count 1, an
        // odd count.
        frames(1);
        for (const Command& b : r.before) {
            send(b.command, b.p1, b.p2);
            frames(1);
        }
        // The music-end wait is the only reader of the clock here; each
        // reading moves it on 100 ms so that a wait gives up at once.
        static std::atomic<int> clockReads{0};
        // The counter is static so that the lambda can reach it without a capture, and therefore
        // keeps its value between rows; it has to be cleared for each.
        clockReads = 0;
        platform::thread::Clock::setTickSource([] { return int64_t{++clockReads} * 100'000'000; });
        // Removes the calls made by the preparing commands and their frames, leaving plays and
        // stops to the tested command.
        engine.calls.clear();
        send(r.command.command, r.command.p1, r.command.p2);
        // Taken off right after the command, so clock readings in the frames and the purge below
        // cannot be mistaken for a wait.
        platform::thread::Clock::setTickSource(nullptr);
        // Both counts are taken before the extra frames and the purge, which may stop sounds
        // themselves.
        const int plays = engine.count("play");
        const int stops = engine.count("stop");
        frames(r.framesAfter);
        // The purge comes before the channels are read, so the lists in the purge rows show what
        // survived it. -1 marks that no purge ran and cannot be confused with a count of 0.
        const int kept = r.purge ? purgeSoundFiles() : -1;
        expectIf(r.channel0, running(0), "channel 0");
        expectIf(r.channel1, running(1), "channel 1");
        expectIf(r.channel2, running(2), "channel 2");
        expectIf(r.currentMusic, soundPort()->soundPortState.currentMusic, "current music");
        expectIf(r.savedMusic, soundPort()->soundPortState.savedMusic, "saved music");
        expectIf(r.recorded1, soundPort()->soundPortState.channelNumber[1], "number of channel 1");
        expectIf(r.plays, plays, "plays");
        expectIf(r.stops, stops, "stops");
        expectIf(r.musicFade, soundPort()->soundPortState.channels[0].fadeA, "music fade");
        expectIf(r.kept, kept, "files kept");
        // Any reading of the clock during the command means that the wait was entered; how long it
        // lasted is not checked here.
        expectIf(r.waited, clockReads > 0, "music-end wait");
        soundPort()->battleOnFieldFlag = 0;
    }
};

using Ints = std::vector<int>;
constexpr int kFull = 127 << 8;  // a channel's fade value at full level

// Covers which music requests are dropped, replaced, restarted, remembered or started silent,
// depending on map, demo, command byte and level.
TEST_F(SoundPortRulesTest, MusicRequests) {
    // Rows that check musicFade first send 0x80 with p1 0 and p2 0xFF, which brings the channel to
    // full level. A value of 0 afterwards then shows that the music start itself reset the fade,
    // while kFull shows that it left the level alone.
    const Rule rules[] = {
        {.name = "map 214 drops music 38 after 0xF3", .map = 214, .before = {{0xF3, 0, 0}}, .command = {0x10, 38, 0},
         .channel0 = Ints{}, .currentMusic = 0},
        {.name = "music 38 after 0xF3 elsewhere", .map = 213, .before = {{0xF3, 0, 0}}, .command = {0x10, 38, 0},
         .channel0 = Ints{38}},
        {.name = "map 214: music 38 after another command", .map = 214, .before = {{0xF4, 0, 0}},
         .command = {0x10, 38, 0}, .channel0 = Ints{38}},
        {.name = "map 214: music 37 after 0xF3", .map = 214, .before = {{0xF3, 0, 0}}, .command = {0x10, 37, 0},
         .channel0 = Ints{37}},
        {.name = "map 165 drops music 64 at full level", .map = 165, .command = {0x10, 64, 0xFF}, .channel0 = Ints{}},
        {.name = "map 165: music 64 at another level", .map = 165, .command = {0x10, 64, 0xFE}, .channel0 = Ints{64}},
        {.name = "map 165: music 63 at full level", .map = 165, .command = {0x10, 63, 0xFF}, .channel0 = Ints{63}},
        {.name = "music 64 at full level elsewhere", .map = 166, .command = {0x10, 64, 0xFF}, .channel0 = Ints{64}},
        {.name = "music 71 cannot be stopped", .before = {{0x10, 71, 0}}, .command = {0x10, 0, 0},
         .channel0 = Ints{71}, .currentMusic = 71},
        {.name = "music 70 can", .before = {{0x10, 70, 0}}, .command = {0x10, 0, 0}, .channel0 = Ints{},
         .currentMusic = 0},
        {.name = "the title demo plays 97 for 24", .demo = 1, .command = {0x10, 24, 0}, .channel0 = Ints{97},
         .currentMusic = 97},
        {.name = "the title demo keeps 23", .demo = 1, .command = {0x10, 23, 0}, .channel0 = Ints{23}},
        {.name = "24 outside the demo", .command = {0x10, 24, 0}, .channel0 = Ints{24}},
        {.name = "music 28 restarts", .before = {{0x10, 28, 0}}, .command = {0x10, 28, 0}, .plays = 1},
        {.name = "music 48 restarts", .before = {{0x10, 48, 0}}, .command = {0x10, 48, 0}, .plays = 1},
        {.name = "music 49 runs on", .before = {{0x10, 49, 0}}, .command = {0x10, 49, 0}, .plays = 0},
        {.name = "0x11 plays 83 for 47", .command = {0x11, 47, 0}, .channel0 = Ints{83}, .currentMusic = 47},
        {.name = "0x10 plays 47 itself", .command = {0x10, 47, 0}, .channel0 = Ints{47}},
        {.name = "0x11 plays 46 itself", .command = {0x11, 46, 0}, .channel0 = Ints{46}},
        // A return to saved music 47 by 0x11 is no resume unless 83 was on.
        {.name = "0x11 for saved 47 starts 83 at once", .before = {{0x80, 0, 0xFF}, {0x10, 47, 0}, {0x14, 30, 0}},
         .command = {0x11, 47, 0}, .channel0 = Ints{83}, .musicFade = kFull},
        {.name = "0x10 for saved 47 fades it in", .before = {{0x80, 0, 0xFF}, {0x10, 47, 0}, {0x14, 30, 0}},
         .command = {0x10, 47, 0}, .channel0 = Ints{47}, .musicFade = 0},
        {.name = "map 113 drops 24 by 0x11", .map = 113, .command = {0x11, 24, 0}, .channel0 = Ints{}},
        {.name = "map 113 drops 24 by 0x14", .map = 113, .command = {0x14, 24, 0}, .channel0 = Ints{}},
        {.name = "map 113 plays 24 by 0x10", .map = 113, .command = {0x10, 24, 0}, .channel0 = Ints{24}},
        {.name = "map 113 plays 25 by 0x11", .map = 113, .command = {0x11, 25, 0}, .channel0 = Ints{25}},
        {.name = "24 by 0x11 elsewhere", .map = 112, .command = {0x11, 24, 0}, .channel0 = Ints{24}},
        {.name = "24 by 0x14 elsewhere", .map = 112, .command = {0x14, 24, 0}, .channel0 = Ints{24}},
        {.name = "0x14 saves the music", .before = {{0x10, 12, 0}}, .command = {0x14, 30, 0}, .savedMusic = 12},
        {.name = "0x14 for music 0 saves nothing", .before = {{0x10, 12, 0}}, .command = {0x14, 0, 0},
         .channel0 = Ints{}, .savedMusic = 0},
        {.name = "0x14 saves nothing on map 51", .map = 51, .before = {{0x10, 12, 0}}, .command = {0x14, 30, 0},
         .savedMusic = 0},
        {.name = "0x14 saves on map 52", .map = 52, .before = {{0x10, 12, 0}}, .command = {0x14, 30, 0},
         .savedMusic = 12},
        {.name = "music 27 starts silent", .before = {{0x80, 0, 0xFF}}, .command = {0x10, 27, 0}, .musicFade = 0},
        {.name = "music 28 starts silent", .before = {{0x80, 0, 0xFF}}, .command = {0x10, 28, 0}, .musicFade = 0},
        {.name = "music 61 starts silent", .before = {{0x80, 0, 0xFF}}, .command = {0x10, 61, 0}, .musicFade = 0},
        {.name = "music 29 starts at its level", .before = {{0x80, 0, 0xFF}}, .command = {0x10, 29, 0},
         .musicFade = kFull},
        {.name = "music 60 starts at its level", .before = {{0x80, 0, 0xFF}}, .command = {0x10, 60, 0},
         .musicFade = kFull},
    };
    // Each row rebuilds the game work, so the order of rows has no influence on the results.
    for (const Rule& r : rules) check(r);

    // The pieces 0x14 never saves, and their neighbours that it does.
    for (int music : {5, 25, 26, 33, 34, 64, 65, 67, 68, 75}) {
        // The command fields are bytes, and brace initialization does not accept a plain int
        // variable for them, hence the cast.
        const uint8_t m = static_cast<uint8_t>(music);
        check({.name = "unsaved piece", .before = {{0x10, m, 0}}, .command = {0x14, 30, 0}, .savedMusic = 0});
        // Tries the numbers on both sides to pin the edges of each group: for 25 and 26 that
        // leaves 24 and 27, for 5 it leaves 4 and 6. 66 lies between two groups and is tried
        // twice.
        for (int near : {music - 1, music + 1}) {
            // This condition repeats the list above and must be changed with it, or a listed piece
            // would be tested as one that is saved.
            if (near == 5 || near == 25 || near == 26 || near == 33 || near == 34 || near == 64 || near == 65 ||
                near == 67 || near == 68 || near == 75) {
                continue;  // listed itself
            }
            const uint8_t n = static_cast<uint8_t>(near);
            check({.name = "saved neighbour", .before = {{0x10, n, 0}}, .command = {0x14, 30, 0}, .savedMusic = near});
        }
    }
}

// Covers effects that are muted, only recorded, moved to another channel, replaced by another
// number, not repeated, or that cut a running one, mostly depending on the battle flag.
TEST_F(SoundPortRulesTest, EffectRequests) {
    // Running effects are listed in order of their start, so {182, 119} says that 119 began beside
    // a 182 that is still playing, while a single number says that the older one was cut. Effects
    // 196 and 198 go the other way outside battle: with one of them running, the other is dropped
    // with 0 plays.
    const Rule rules[] = {
        {.name = "music 63 mutes the effects", .before = {{0x10, 63, 0}}, .command = {0x18, 5, 0x80},
         .channel1 = Ints{}},
        {.name = "but not in the gallery", .gallery = 1, .before = {{0x10, 63, 0}}, .command = {0x18, 5, 0x80},
         .channel1 = Ints{5}},
        {.name = "music 62 does not", .before = {{0x10, 62, 0}}, .command = {0x18, 5, 0x80}, .channel1 = Ints{5}},
        {.name = "effect 16 is only recorded", .command = {0x18, 16, 0}, .channel1 = Ints{}, .recorded1 = 16,
         .plays = 0},
        {.name = "effect 63 is only recorded", .command = {0x18, 63, 0}, .channel1 = Ints{}, .recorded1 = 63,
         .plays = 0},
        {.name = "effect 15 plays", .command = {0x18, 15, 0}, .channel1 = Ints{15}, .recorded1 = 15},
        {.name = "effect 64 plays", .command = {0x18, 64, 0}, .channel1 = Ints{64}, .recorded1 = 64},
        {.name = "effect 165 on an odd count goes to channel 2", .command = {0x18, 165, 0}, .channel1 = Ints{},
         .channel2 = Ints{165}},
        {.name = "effect 165 on an even count stays", .before = {{0x86, 0, 0}}, .command = {0x18, 165, 0},
         .channel1 = Ints{165}},
        {.name = "effect 165 stays in battle", .battle = 1, .command = {0x18, 165, 0}, .channel1 = Ints{165}},
        {.name = "effect 164 stays", .command = {0x18, 164, 0}, .channel1 = Ints{164}},
        {.name = "map 301 drops effect 65", .map = 301, .command = {0x18, 65, 0}, .channel1 = Ints{}},
        {.name = "map 301 plays 65 with music 70", .map = 301, .before = {{0x10, 70, 0}}, .command = {0x18, 65, 0},
         .channel1 = Ints{65}},
        {.name = "map 301 plays 65 in battle", .map = 301, .battle = 1, .command = {0x18, 65, 0},
         .channel1 = Ints{65}},
        {.name = "map 301 plays 66", .map = 301, .command = {0x18, 66, 0}, .channel1 = Ints{66}},
        {.name = "map 300 plays 65", .map = 300, .command = {0x18, 65, 0}, .channel1 = Ints{65}},
        {.name = "effect 85 goes to channel 2 in battle", .battle = 1, .command = {0x18, 85, 0},
         .channel1 = Ints{}, .channel2 = Ints{85}},
        {.name = "effect 85 stays outside battle", .command = {0x18, 85, 0}, .channel1 = Ints{85}},
        {.name = "effect 86 stays in battle", .battle = 1, .command = {0x18, 86, 0}, .channel1 = Ints{86}},
        {.name = "effect 219 plays as 218", .command = {0x18, 219, 0}, .channel1 = Ints{218}},
        {.name = "effect 219 in battle", .battle = 1, .command = {0x18, 219, 0}, .channel1 = Ints{219}},
        {.name = "effect 220 plays itself", .command = {0x18, 220, 0}, .channel1 = Ints{220}},
        {.name = "effect 217 plays itself", .command = {0x18, 217, 0}, .channel1 = Ints{217}},
        {.name = "119 after 182 plays 145", .battle = 1, .before = {{0x18, 182, 0}}, .command = {0x18, 119, 0},
         .channel1 = Ints{145}},
        {.name = "119 after 186 plays 145", .battle = 1, .before = {{0x18, 186, 0}}, .command = {0x18, 119, 0},
         .channel1 = Ints{145}},
        {.name = "119 after 183", .battle = 1, .before = {{0x18, 183, 0}}, .command = {0x18, 119, 0},
         .channel1 = Ints{119}},
        {.name = "119 after 182 with battle flag 2", .battle = 2, .before = {{0x18, 182, 0}},
         .command = {0x18, 119, 0}, .channel1 = Ints{182, 119}},
        {.name = "119 after 182 outside battle", .before = {{0x18, 182, 0}}, .command = {0x18, 119, 0},
         .channel1 = Ints{182, 119}},
        {.name = "120 after 182", .battle = 1, .before = {{0x18, 182, 0}}, .command = {0x18, 120, 0},
         .channel1 = Ints{120}},
        {.name = "127 on channel 2 moves to 1 in battle", .battle = 1, .command = {0x19, 127, 0},
         .channel1 = Ints{127}, .channel2 = Ints{}},
        {.name = "127 on channel 2 outside battle", .command = {0x19, 127, 0}, .channel2 = Ints{127}},
        {.name = "126 on channel 2 in battle", .battle = 1, .command = {0x19, 126, 0}, .channel2 = Ints{126}},
        {.name = "187 is not repeated", .before = {{0x18, 187, 0}}, .command = {0x18, 187, 0}, .plays = 0},
        {.name = "192 is not repeated", .before = {{0x18, 192, 0}}, .command = {0x18, 192, 0}, .plays = 0},
        {.name = "240 is not repeated", .before = {{0x18, 240, 0}}, .command = {0x18, 240, 0}, .plays = 0},
        {.name = "187 is repeated in battle", .battle = 1, .before = {{0x18, 187, 0}}, .command = {0x18, 187, 0},
         .plays = 1},
        {.name = "188 is repeated", .before = {{0x18, 188, 0}}, .command = {0x18, 188, 0}, .plays = 1},
        {.name = "191 is repeated", .before = {{0x18, 191, 0}}, .command = {0x18, 191, 0}, .plays = 1},
        {.name = "241 is repeated", .before = {{0x18, 241, 0}}, .command = {0x18, 241, 0}, .plays = 1},
        {.name = "a running 110 is not restarted", .before = {{0x18, 110, 0}}, .command = {0x18, 110, 0},
         .channel1 = Ints{110}, .plays = 0},
        {.name = "a running 111 is", .before = {{0x18, 111, 0}}, .command = {0x18, 111, 0}, .plays = 1},
        {.name = "196 does not cut 198", .before = {{0x18, 198, 0}}, .command = {0x18, 196, 0},
         .channel1 = Ints{198}, .plays = 0},
        {.name = "198 does not cut 196", .before = {{0x18, 196, 0}}, .command = {0x18, 198, 0},
         .channel1 = Ints{196}, .plays = 0},
        {.name = "197 after 196 plays beside it", .before = {{0x18, 196, 0}}, .command = {0x18, 197, 0},
         .channel1 = Ints{196, 197}},
        {.name = "198 after 199 plays beside it", .before = {{0x18, 199, 0}}, .command = {0x18, 198, 0},
         .channel1 = Ints{199, 198}},
        {.name = "196 in battle cuts 198", .battle = 1, .before = {{0x18, 198, 0}}, .command = {0x18, 196, 0},
         .channel1 = Ints{196}},
        {.name = "173 cuts 172", .before = {{0x18, 172, 0}}, .command = {0x18, 173, 0}, .channel1 = Ints{173},
         .stops = 1},
        {.name = "173 plays beside 171", .before = {{0x18, 171, 0}}, .command = {0x18, 173, 0},
         .channel1 = Ints{171, 173}, .stops = 0},
        {.name = "174 plays beside 172", .before = {{0x18, 172, 0}}, .command = {0x18, 174, 0},
         .channel1 = Ints{172, 174}, .stops = 0},
        {.name = "81 cuts 68", .before = {{0x18, 68, 0}}, .command = {0x18, 81, 0}, .channel1 = Ints{81},
         .stops = 1},
        {.name = "81 plays beside 69", .before = {{0x18, 69, 0}}, .command = {0x18, 81, 0},
         .channel1 = Ints{69, 81}, .stops = 0},
        {.name = "82 plays beside 68", .before = {{0x18, 68, 0}}, .command = {0x18, 82, 0},
         .channel1 = Ints{68, 82}, .stops = 0},
    };
    // Effect 165 depends on the command count being fresh for each row: with no earlier command it
    // is at count 1 and moves to channel 2, while one 0x86 before it makes the count 2 and it
    // stays on channel 1.
    for (const Rule& r : rules) check(r);
}

// Covers fades that first wait for the music to end, what a finished fade stops, and which effect
// files a purge leaves loaded.
TEST_F(SoundPortRulesTest, FadesWaitsAndSceneChanges) {
    const std::vector<Command> music43 = {{0x10, 43, 0}};
    const std::vector<Command> music71 = {{0x10, 71, 0}};
    // The wait rows need music, map, a target level of 0 and a closed gallery to agree, and each
    // near miss breaks one of these. The stopping rows use p1 = 1, a single fade step, and two
    // frames, which cover that step and a possible remainder. In the purge rows effects 10, 11 and
    // 9 give 2, since 11 is freed; 68, 69 and 9 also give 2, since 69 is freed.
    const Rule rules[] = {
        {.name = "43 on map 35 is waited for", .map = 35, .before = music43, .command = {0x81, 10, 0}, .waited = true},
        {.name = "43 on map 62", .map = 62, .before = music43, .command = {0x81, 10, 0}, .waited = true},
        {.name = "43 on map 189", .map = 189, .before = music43, .command = {0x81, 10, 0}, .waited = true},
        {.name = "43 on map 381", .map = 381, .before = music43, .command = {0x81, 10, 0}, .waited = true},
        {.name = "43 on map 36", .map = 36, .before = music43, .command = {0x81, 10, 0}, .waited = false},
        {.name = "43 on map 35, fade to a level", .map = 35, .before = music43, .command = {0x81, 10, 2},
         .waited = false},
        {.name = "43 on map 35 in the gallery", .map = 35, .gallery = 1, .before = music43,
         .command = {0x81, 10, 0}, .waited = false},
        {.name = "42 on map 35", .map = 35, .before = {{0x10, 42, 0}}, .command = {0x81, 10, 0}, .waited = false},
        {.name = "71 on map 271", .map = 271, .before = music71, .command = {0x81, 10, 0}, .waited = true},
        {.name = "71 on map 270", .map = 270, .before = music71, .command = {0x81, 10, 0}, .waited = false},
        {.name = "71 on map 35", .map = 35, .before = music71, .command = {0x81, 10, 0}, .waited = false},
        {.name = "43 on map 271", .map = 271, .before = music43, .command = {0x81, 10, 0}, .waited = false},
        {.name = "72 on map 271", .map = 271, .before = {{0x10, 72, 0}}, .command = {0x81, 10, 0},
         .waited = false},
        {.name = "a fade to silence stops the music", .map = 341, .before = {{0x80, 0, 0xFF}, {0x10, 5, 0}},
         .command = {0x81, 1, 0}, .framesAfter = 2, .channel0 = Ints{}, .currentMusic = 0},
        {.name = "except on map 342", .map = 342, .before = {{0x80, 0, 0xFF}, {0x10, 5, 0}},
         .command = {0x81, 1, 0}, .framesAfter = 2, .channel0 = Ints{5}, .currentMusic = 5},
        {.name = "a fade to silence stops effect 215", .before = {{0x80, 0, 0xFF}, {0x18, 215, 0}},
         .command = {0x82, 1, 0}, .framesAfter = 2, .channel1 = Ints{}},
        {.name = "but not 216", .before = {{0x80, 0, 0xFF}, {0x18, 216, 0}}, .command = {0x82, 1, 0},
         .framesAfter = 2, .channel1 = Ints{216}},
        {.name = "effect files to 10 stay loaded", .before = {{0x18, 10, 0}, {0x18, 11, 0}},
         .command = {0x19, 9, 0}, .purge = true, .kept = 2},
        {.name = "and so does effect 68, made once by the field", .before = {{0x18, 68, 0}, {0x18, 69, 0}},
         .command = {0x19, 9, 0}, .purge = true, .kept = 2},
        {.name = "mode 4 on map 87 keeps the playing effects", .map = 87, .mode = 0x44,
         .before = {{0x18, 70, 0}}, .command = {0x19, 80, 0}, .purge = true, .channel1 = Ints{70},
         .channel2 = Ints{80}, .kept = 2},
        {.name = "mode 4 on map 86", .map = 86, .mode = 0x44, .before = {{0x18, 70, 0}}, .command = {0x19, 80, 0},
         .purge = true, .channel1 = Ints{}, .kept = 0},
        {.name = "mode 5 on map 87", .map = 87, .mode = 0x45, .before = {{0x18, 70, 0}}, .command = {0x19, 80, 0},
         .purge = true, .channel1 = Ints{}, .kept = 0},
        {.name = "mode 0x24 on map 87", .map = 87, .mode = 0x64, .before = {{0x18, 70, 0}},
         .command = {0x19, 80, 0}, .purge = true, .channel1 = Ints{}, .kept = 0},
    };
    for (const Rule& r : rules) check(r);
}

// Checks the conversion of a channel's volume to whole percent: the value is limited to 14 bits,
// shifted right by 7 and divided by 127, cutting off fractions.
TEST(SoundPortLevelTest, ChannelPercent) {
    // 16129 >> 7 is 126, and 126 / 127 cuts to 99, so 100 is not reached even at full level. The
    // next line shows that the second argument alone gives the same result.
    EXPECT_EQ(channelPercent(127 * 127, 0), 99);
    EXPECT_EQ(channelPercent(0, 127 * 127), 99);
    EXPECT_EQ(channelPercent(0, 0), 0);
    EXPECT_EQ(channelPercent(64 * 127, 10), 49);  // (8128 >> 7) / 127
    // 0x4000 + 127 keeps just 127 after the cut to 14 bits, and 127 >> 7 is 0. Without the cut
    // this input would give a level above zero.
    EXPECT_EQ(channelPercent(0x4000 + 127, 0), 0);  // bits above 0x3FFF are dropped
}

// Runs one set of effects through a purge in the keep state and then through one outside it. A
// freed file must take its task with it, since a task left behind would point at memory that is
// gone.
TEST_F(SoundPortTest, PurgeKeepsLowEffectsAndRemovesTasksOfFreedFiles) {
    // Keep state: the running effects of the channels stay loaded, and an
    // older effect still playing beside them loses its file and its task.
    work->commonData.commonBlock[66] = 0x44;
    work->playData.mapId = 87;
    // Brings the map number into the port before the purge has to decide by it.
    frames(1);
    send(0x18, 5);
    send(0x18, 66);
    send(0x18, 67);  // 66 plays on beside it
    send(0x19, 70);
    ASSERT_EQ(running(1), (std::vector<int>{5, 66, 67}));
    engine.calls.clear();
    // 5 stays as a low number, while 67 and 70 stay as the latest effects of channels 1 and 2. 66
    // is still audible but no longer the channel's recorded effect, so it is freed.
    EXPECT_EQ(purgeSoundFiles(), 3);  // 5, 67, 70
    EXPECT_EQ(soundPort()->seSoundFiles[66], nullptr);
    EXPECT_NE(soundPort()->seSoundFiles[67], nullptr);
    EXPECT_NE(soundPort()->seSoundFiles[70], nullptr);
    EXPECT_EQ(running(1), (std::vector<int>{5, 67}));
    controller().forEachTask([](const SoundTask& task) { EXPECT_NE(task.file, nullptr); });
    EXPECT_GE(engine.count("stop"), 1);
    frames(2);  // no task reads a freed file

    // Outside it, the effect channels stop and only effects 0 to 10 stay.
    work->playData.mapId = 1;
    frames(1);
    // Only file 5 is left of the three: 67 and 70 lose the protection that playing gave them, and
    // their numbers are above 10.
    EXPECT_EQ(purgeSoundFiles(), 1);
    EXPECT_TRUE(running(1).empty());
    EXPECT_TRUE(running(2).empty());
    // The purge marks tasks as stopped; this update takes them off the list, which the task count
    // below relies on.
    frames(1);
    engine.runUpdate();
    // File 5 is still loaded, yet no slot is in use: a slot belongs to a bank the engine holds,
    // not to a file kept in memory.
    EXPECT_EQ(usedBankSlotCount(), 0);
    EXPECT_EQ(controller().taskCount, 0);
}

// A refusal must be remembered with the file's loaded bytes. If it were forgotten, a caller that
// asks again on each frame would make the engine reject the same bank thousands of times.
TEST_F(SoundPortTest, ABankTheEngineRefusesIsOfferedOnceHoweverOftenItsPieceIsAskedFor) {
    // The title asks for its music again on every frame while none plays;
    // the engine refuses this bank (cut short, say). A minute of frames:
    constexpr int kMusic = 0x30;
    // 60 seconds at 60 frames a second.
    constexpr int kMinuteOfFrames = 3600;
    // Piece 0x30, which is 48, is not among the banks written by SetUp. The unqualified kMusic is
    // this piece's number, while SoundFile::kMusic is the kind of file.
    sandbox.folder.write(SoundFile::bankPath(kMusic, SoundFile::kMusic), std::vector<uint8_t>(32, 0x22));
    engine.refuseBanks = true;
    for (int frame = 0; frame < kMinuteOfFrames; ++frame) {
        if (!isPortMusicPlaying()) playPortMusicDirect(kMusic);
        frames(1);
    }
    // One offer for 3600 requests: the first refusal stands until the file is loaded again.
    EXPECT_EQ(engine.bankOffers, 1);
    EXPECT_EQ(usedBankSlotCount(), 0);  // a refused bank holds no slot
    EXPECT_FALSE(isPortMusicPlaying());
    EXPECT_EQ(controller().taskListSize(), 0u);  // each request's task went with its frame

    // Bytes read afresh (a file put right) are offered again, and play.
    engine.refuseBanks = false;
    // Reading the bytes again is what lifts the refusal; turning off refuseBanks alone does not
    // show that the file itself is offered afresh. The offer count goes from 1 to 2.
    soundPort()->bgmSoundFiles[kMusic]->load();
    playPortMusicDirect(kMusic);
    frames(1);
    EXPECT_EQ(engine.bankOffers, 2);
    EXPECT_EQ(usedBankSlotCount(), 1);
    EXPECT_TRUE(isPortMusicPlaying());
}

// Before fading out certain pieces the port waits for them to end. A sound that gets stuck must
// not hold the game up, so the wait has to give up by the clock and let the fade go ahead.
TEST_F(SoundPortTest, TheMusicEndWaitIsBounded) {
    // Static so that the lambda below needs no capture, and set to 0 explicitly because a static
    // keeps its value if the test is repeated in one process.
    static std::atomic<int64_t> now{0};
    now = 0;
    platform::thread::Clock::setTickSource([] { return now += 100'000'000; });  // 100 ms a reading
    // Map 35 with music 43 is one of the pairs that lead to the wait; on most other maps the
    // command would fade at once and the test would prove nothing.
    work->playData.mapId = 35;
    playPortMusicDirect(43);
    frames(1);
    // The music never ends and its play time never moves: the wait gives up.
    send(0x81, 10, 0);
    platform::thread::Clock::setTickSource(nullptr);
    EXPECT_TRUE(isPortMusicPlaying());
    // The target has become 0 although the music never ended, so giving up the wait did not cancel
    // the fade.
    EXPECT_EQ(soundPort()->soundPortState.channels[0].fadeTargetA, 0);

    // A music that ends is waited for, and the fade then starts.
    engine.endSound(soundPort()->bgmSoundFiles[43]->soundHandle);
    send(0x81, 10, 0);
    EXPECT_FALSE(isPortMusicPlaying());
}

// One thread sends commands through the memory image while the main thread runs frames, sends
// words and purges files, the three things that change the task list and the loaded files.
TEST_F(SoundPortTest, BattleThreadCommandsAndFrameUpdatesDoNotRace) {
    std::atomic<bool> done{false};
    std::thread battle([&] {
        for (int i = 0; i < 400; ++i) {
            // The lock spans both byte writes and the send, so no command is put together from two
            // writers. It is recursive, so the sending code can take it again on the same thread.
            std::lock_guard<std::recursive_mutex> lock(soundPort()->soundPortMutex);  // the image is shared too
            // Alternates between channel 2 and channel 1, with effect 66 on every third pass and 5
            // on the others. 66 lies above the low numbers that a purge keeps, so it can be freed
            // and loaded again while this thread runs.
            memoryImage->write8(kSoundPortImageAddress, i % 2 ? 0x18 : 0x19);
            memoryImage->write8(kSoundPortImageAddress + 1, static_cast<uint8_t>(i % 3 == 0 ? 66 : 5));
            sendSoundPortCommand();
        }
        done = true;
    });
    int passes = 0;
    // At least ten passes are made even if the other thread finishes first, so updates and purges
    // run in any case.
    while (!done || passes < 10) {
        runSoundLoopUpdate();
        sendSoundPortWord(0x18010000u);
        // Purges on the first pass and every seventh after it, leaving passes in between in which
        // effects can start and be updated.
        if (passes % 7 == 0) purgeSoundFiles();
        ++passes;
    }
    // Joined before the check, so the list can no longer change while it is read.
    battle.join();
    // The counter is kept beside the list; an addition or removal lost between the threads would
    // leave the two apart.
    EXPECT_EQ(controller().taskCount, static_cast<int>(controller().taskListSize()));
}

// Checks that the node's update does the same frame step that the other tests call directly: it
// carries the map number over and advances the fade.
TEST_F(SoundPortTest, SoundLoopNodeRunsTheFrameStep) {
    SoundLoop* loop = SoundLoop::create();
    ASSERT_NE(loop, nullptr);
    // create() hands out an object owned by the autorelease pool. Retaining it before the pool is
    // cleared keeps it alive, and the release at the end then gives up the last reference.
    loop->retain();
    cocos2d::AutoreleasePool::getInstance()->clear();
    work->playData.mapId = 77;
    send(0x19, 0);
    loop->update(0.016f);
    EXPECT_EQ(soundPort()->soundPortState.mapNumber, 77);
    EXPECT_EQ(soundPort()->soundPortState.channels[2].fadeA, 127 << 8);
    loop->release();
}

// Compares the two ways of clearing the port: a new game work starts everything afresh, pitch step
// included, while resetSoundPort() leaves the pitch step alone.
TEST_F(SoundPortTest, BuildingTheGameWorkResetsThePort) {
    send(0x10, 5);
    send(0x18, 5);
    soundPort()->battleOnFieldFlag = 1;
    soundPort()->pitchStepValue = 3;
    // Destroys the old game work first, so that the new one is not built beside it.
    work.reset();
    work = std::make_unique<GameWork>();
    gameWork = work.get();
    EXPECT_EQ(soundPort()->soundPortState.currentMusic, 0);
    EXPECT_EQ(soundPort()->soundPortState.commandCount, 0);
    // -1 stands for no number, since 0 is a real effect, the cursor sound.
    for (const SoundChannelState& c : soundPort()->soundPortState.channels) EXPECT_EQ(c.number, -1);
    EXPECT_EQ(soundPort()->battleOnFieldFlag, 0);
    EXPECT_EQ(soundPort()->pitchStepValue, 0) << "a new game work has a port of its own";
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0);
    // The new port must not carry over pointers to files that were loaded for the old one.
    for (SoundFile* file : soundPort()->seSoundFiles) EXPECT_EQ(file, nullptr);

    // A reset of the running port clears the same, but leaves the pitch
    // step of command 0x89 where it was.
    send(0xF1);  // a command that loads no file, which the reset would lose
    // Set by hand and not by playing something, so the reset has values to clear without a loaded
    // file being involved.
    soundPort()->soundPortState.currentMusic = 5;
    soundPort()->battleOnFieldFlag = 1;
    soundPort()->pitchStepValue = 3;
    resetSoundPort();
    EXPECT_EQ(soundPort()->soundPortState.currentMusic, 0);
    EXPECT_EQ(soundPort()->soundPortState.commandCount, 0);
    EXPECT_EQ(soundPort()->battleOnFieldFlag, 0);
    // The value set above survives, so a climb by 0x89 would go on from 3 after such a reset.
    EXPECT_EQ(soundPort()->pitchStepValue, 3);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0);
}

}  // namespace
