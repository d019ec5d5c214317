/*
 * Exercises the code around the battle frame routine: the interrupt that runs it, the ways of
 * passing a frame, the message timer, sound commands and the clean-up after an event. frameTick
 * clears the object list unless it is kept, runs the interrupt and then takes a timer request.
 * waitFrame handles pending requests and passes a full frame only when it has an event to tear
 * down, whereas endPlainFrame passes one at every call. Expected call lists are built from a quiet
 * interrupt plus whatever the tested path adds, and framesWaited counts the waits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleImageAddresses.h"
#include "core/PalAnimaChannel.h"
#include "core/map/Work20000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "core/state/SharedStateData.h"
#include "sound/game/SoundPort.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
using battletest::PortCommand;
using Calls = std::vector<std::string>;
namespace bi = battleimage;

// Not zero, so that a duration read without adding the speed option would come from the wrong
// table entry.
constexpr int kSpeed = 4;

// The frame routine's stand-ins on an all-zero image, then the field layer
// scroll of the interrupt.
const Calls kQuietInterrupt = {"applyEventFrame", "stepFrameAnimation", "stepFrameAnimation", "updateLayerScroll",
                               "updateLayerShake", "updateObjects", "runEventScripts", "tickPalAnima", "scrollFieldLayers"};
// The input tick's four updates are built routines: they report no name.
const Calls kInputTick = {};

// Flattens the parts in order. An empty part such as kInputTick adds nothing, but it keeps the
// place of the input tick visible in the expectations.
Calls joined(std::initializer_list<Calls> parts) {
    Calls out;
    for (const Calls& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

class BattleFrameServicesTest : public ::testing::Test {
protected:
    // The message duration is looked up by this option, so tests write the byte at
    // kMessageDurations + kSpeed.
    void SetUp() override { h.game().optionData.messageSpeed = kSpeed; }
    uint32_t byte(uint32_t offset) const { return h.image().read8(offset); }
    void set(uint32_t offset, uint32_t value) const { h.image().write8(offset, value); }

    BattleHarness h;
};

TEST_F(BattleFrameServicesTest, FrameTickClearsRunsTheInterruptThenTakesTheTimerRequest) {
    set(bi::kMessageDurations + kSpeed, 3);
    set(bi::kMessageTimerRequest, 1);
    set(bi::kMulCopyA, 12);
    set(bi::kMulCopyB, 11);
    h.battle->screen.specialCount = 2;  // only a full clear empties the special entries
    h.battle->frameTick();
    EXPECT_EQ(h.calls, kQuietInterrupt);
    EXPECT_EQ(h.battle->screen.specialCount, 0);
    EXPECT_EQ(h.image().read16(bi::kFrameCount), 1u);
    EXPECT_EQ(h.image().read16(bi::kHwProduct), 132u) << "vblank redoes the multiply";
    // Taken after the interrupt: the first count-down is the next frame's.
    EXPECT_EQ(byte(bi::kMessageTimer), 3u);
    EXPECT_EQ(byte(bi::kMessageTimerRunning), 1u);
    EXPECT_EQ(byte(bi::kMessageTimerRequest), 0u);
    // frameTick does not wait by itself.
    EXPECT_EQ(h.battle->framesWaited, 0);

    h.battle->work->keepObjects = 1;
    h.battle->screen.specialCount = 2;
    h.battle->frameTick();
    EXPECT_EQ(h.battle->screen.specialCount, 2) << "a kept object list is not cleared";
}

// The timer is lowered before it is tested for zero. A duration of 0 therefore wraps to 255 first
// and takes 256 frames to come back to 0.
TEST_F(BattleFrameServicesTest, MessageTimerCountsItsFramesAndZeroMeans256) {
    struct Case {
        int duration;
        int frames;
    } cases[] = {{1, 1}, {5, 5}, {0, 256}};
    for (const Case& c : cases) {
        set(bi::kMessageDurations + kSpeed, static_cast<uint32_t>(c.duration));
        set(bi::kMessageMarker, 0x10);
        set(bi::kMessageTimerRequest, 1);
        // Not counted as a frame, because the timer is loaded after this tick's interrupt and
        // first lowered in the next one.
        h.battle->frameTick();  // takes the request
        int frames = 0;
        // The marker is what the end of the timer clears; the limit of 1000 lies well above the
        // longest case of 256.
        while (byte(bi::kMessageMarker) != 0 && frames < 1000) {
            h.battle->frameTick();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << "duration " << c.duration;
        EXPECT_EQ(byte(bi::kMessageTimerRunning), 0u);
    }
}

TEST_F(BattleFrameServicesTest, LockedMessageMarksTheTechNameShownWhenItTimesOut) {
    set(bi::kMessageDurations + kSpeed, 1);
    set(bi::kMessageLock, 1);
    set(bi::kMessageTimerRequest, 1);
    // The first tick loads the duration of 1 and the second runs it out. As the lock is set,
    // running out also writes 0xFF to the shown name and releases the lock.
    h.battle->frameTick();
    h.battle->frameTick();
    EXPECT_EQ(byte(bi::kTechNameShown), 0xFFu);
    EXPECT_EQ(byte(bi::kMessageLock), 0u);
}

TEST_F(BattleFrameServicesTest, InterruptGivesBackTheDirectPageAndTheValueSlots) {
    set(bi::kRandomIndexByte, 0x21);
    set(0x2E024, 0x42);
    h.battle->scratch[0] = 7;
    h.battle->a = 0x1234;
    // Event scripts use the direct page as work space.
    h.battle->routineHook = [&](const char* name) {
        if (std::string(name) != "runEventScripts") return;
        set(bi::kRandomIndexByte, 0x99);
        set(0x2E024, 0x55);
        h.battle->scratch[0] = 99;
        h.battle->a = 0;
    };
    h.battle->frameInterrupt();
    EXPECT_EQ(byte(bi::kRandomIndexByte), 0x21u);
    EXPECT_EQ(byte(0x2E024), 0x42u);
    EXPECT_EQ(h.battle->scratch[0], 7);
    EXPECT_EQ(h.battle->a, 0x1234);
    // The busy byte has to be dropped on the way out, or the next interrupt would return at once.
    EXPECT_EQ(byte(bi::kInterruptBusy), 0u);
}

TEST_F(BattleFrameServicesTest, InterruptWhileBusyChangesNothing) {
    set(bi::kInterruptBusy, 1);
    // Taken after the busy byte is set, so that byte itself does not count as a change.
    const battletest::ImageSnapshot before(h.image());
    h.battle->frameInterrupt();
    EXPECT_TRUE(before.changed(h.image()).empty());
    EXPECT_TRUE(h.calls.empty());
}

// The flag byte selects which operation is repeated, and the operands come from the stored copies:
// 1000 = 142 * 7 + 6, and 0xFF * 0xFF = 0xFE01.
TEST_F(BattleFrameServicesTest, RedoMathRegistersRepeatsTheLastHardwareOperation) {
    set(bi::kLastMathWasDivide, 1);
    h.image().write16(bi::kDivCopyDividend, 1000);
    set(bi::kDivCopyDivisor, 7);
    h.battle->redoMathRegisters();
    EXPECT_EQ(h.image().read16(bi::kHwQuotient), 142u);
    EXPECT_EQ(h.image().read16(bi::kHwRemainder), 6u);
    set(bi::kLastMathWasDivide, 0);
    set(bi::kMulCopyA, 0xFF);
    set(bi::kMulCopyB, 0xFF);
    h.battle->redoMathRegisters();
    EXPECT_EQ(h.image().read16(bi::kHwProduct), 0xFE01u);
}

TEST_F(BattleFrameServicesTest, QueuedSoundPlaysWithTheLowByteOfItsParameter) {
    set(bi::kQueuedSound, 1);
    set(bi::kQueuedSoundId, 0x21);
    h.image().write16(bi::kQueuedSoundParam, 0x1234);
    // The queued request becomes command 0x18 with the sound id and 0x34, the low byte of 0x1234.
    // It is cleared when sent, so the second wait adds no command.
    h.battle->waitFrame();
    EXPECT_EQ(h.battle->portCommands, (std::vector<PortCommand>{{0x18, 0x21, 0x34}}));
    EXPECT_EQ(byte(bi::kQueuedSound), 0u);
    h.battle->waitFrame();
    EXPECT_EQ(h.battle->portCommands.size(), 1u);
}

TEST_F(BattleFrameServicesTest, PortCommandsReachTheSoundPortAndUnruledOnesAreOnlyCounted) {
    h.battle->forwardToPort = true;
    // The sound port is not owned by the fixture, so its count is compared with the value before
    // the test and not with zero.
    const int before = soundPort()->soundPortState.commandCount;
    h.battle->playSound(0x3C, 0x180);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x18);
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0x3C);
    // Of the parameter 0x180 only the low byte 0x80 is passed on.
    EXPECT_EQ(soundPort()->lastSoundPortCommand.p2, 0x80);
    for (int command : {0x70, 0xF5}) {
        h.battle->sendPortCommand(command, 1, 0);
        EXPECT_EQ(soundPort()->lastSoundPortCommand.command, command);
    }
    // One command from playSound and two from the loop make three.
    EXPECT_EQ(soundPort()->soundPortState.commandCount, before + 3);
    EXPECT_EQ(h.image().read16(kSoundPortImageAddress), 0u) << "the port bytes are cleared";
}

TEST_F(BattleFrameServicesTest, FinishedEventIsTornDownOnlyOutsideASequence) {
    h.image().write16(bi::kBattleEventId, 40);
    set(bi::kEventFinished, 1);
    h.battle->work->sequenceRunning = 0x100;  // only the low byte counts
    h.battle->work->inputTickPending = 1;
    // The teardown passes one complete frame, which explains the interrupt names and the wait in
    // the call list, and clears the event id and the finished byte.
    h.battle->waitFrame();
    EXPECT_EQ(h.battle->framesWaited, 1);
    EXPECT_EQ(h.image().read16(bi::kBattleEventId), 0u);
    EXPECT_EQ(byte(bi::kEventFinished), 0u);
    EXPECT_EQ(h.calls, joined({kQuietInterrupt, kInputTick, {"waitNextFrame"}}));

    h.calls.clear();
    h.image().write16(bi::kBattleEventId, 41);
    set(bi::kEventFinished, 1);
    h.battle->work->sequenceRunning = 1;
    // Several waits, to show that the finished event stays pending for as long as the sequence
    // runs. framesWaited keeps the 1 from the first teardown.
    for (int i = 0; i < 3; ++i) h.battle->waitFrame();
    EXPECT_EQ(h.battle->framesWaited, 1) << "no teardown while a sequence runs";
    EXPECT_EQ(byte(bi::kEventFinished), 1u);
    EXPECT_TRUE(h.calls.empty());
    h.battle->work->sequenceRunning = 0;
    // The pending event is picked up by the first wait after the sequence ends.
    h.battle->waitFrame();
    EXPECT_EQ(h.battle->framesWaited, 2);
    EXPECT_EQ(byte(bi::kEventFinished), 0u);

    set(bi::kEventFinished, 1);
    set(bi::kSkipEventEnd, 1);
    h.battle->waitFrame();
    EXPECT_EQ(h.battle->framesWaited, 2) << "the skip byte leaves the event end";
}

TEST_F(BattleFrameServicesTest, LassRequestIsTakenOnce) {
    // The mode is handed over only when a request is pending, not yet taken and not skipped. The
    // other rows each break one of these conditions and must leave the -1 in place.
    struct Case {
        int pending, taken, skip;
        int expected;
    } cases[] = {{1, 0, 0, 3}, {1, 1, 0, -1}, {0, 0, 0, -1}, {1, 0, 1, -1}};
    for (const Case& c : cases) {
        h.battle->screen.specialRequest = -1;
        set(bi::kLassPending, static_cast<uint32_t>(c.pending));
        set(bi::kLassTaken, static_cast<uint32_t>(c.taken));
        set(bi::kSkipEventEnd, static_cast<uint32_t>(c.skip));
        set(bi::kLassMode, 3);
        h.battle->waitFrame();
        EXPECT_EQ(h.battle->screen.specialRequest, c.expected) << c.pending << c.taken << c.skip;
        if (c.expected > 0) {
            EXPECT_EQ(byte(bi::kLassPending), 0u);
            EXPECT_EQ(byte(bi::kLassTaken), 0u);
        }
    }
}

TEST_F(BattleFrameServicesTest, EndLogicFrameRestoresByEventAndDisplayFlags) {
    // Ids 122 and 128 lie just outside the group that skips the palette restore, and 123 and 127
    // are its ends; 134 skips it too. With map flags 0 the restore needs a field layer, as the
    // pair with layers 4 and 0 shows. The keep bit suppresses both restores.
    struct Case {
        int eventId;
        bool keepDisplay;
        int mapFlags;
        int fieldLayers;
        bool palRestored;
        bool shadowsRestored;
    } cases[] = {
        {40, false, 1, 0, true, true},    {122, false, 1, 0, true, true},  {123, false, 1, 0, false, true},
        {127, false, 1, 0, false, true},  {128, false, 1, 0, true, true},  {134, false, 1, 0, false, true},
        {40, false, 0, 4, true, true},    {40, false, 0, 0, false, true},  {40, true, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        h.image().clear();
        // The channel is not part of the image, so clearing the image does not reset it; a first
        // colour left by an earlier case would look like a load request.
        h.common().palAnimaChannels[10] = PalAnimaChannel{};
        h.battle->eventDisplayActive = 1;
        h.image().write16(bi::kBattleEventId, static_cast<uint32_t>(c.eventId));
        set(bi::kEventDisplayKeep, c.keepDisplay ? 0x80 : 0);
        h.battle->shared->mapDisplayFlags = c.mapFlags;
        set(bi::kFieldSubLayers, static_cast<uint32_t>(c.fieldLayers));
        set(bi::kFieldShadowBytes[0], 0x13);
        set(bi::kPalRestoreTable + 32 * c.mapFlags, 0x66);
        h.battle->endLogicFrame();
        const std::string what = "event " + std::to_string(c.eventId);
        // The frame's shake step takes the load request into channel 10 at once.
        const bool loadRequested = (byte(bi::kPalRecordFlags) & 0x80) != 0 || h.common().palAnimaChannels[10].firstColour != 0;
        EXPECT_EQ(loadRequested, c.palRestored) << what;
        // 0x66 was placed in the table row for this case's map flags, so finding it in the record
        // proves both the copy and the row.
        EXPECT_EQ(byte(bi::kPalRecordBytes) == 0x66, c.palRestored) << what;
        EXPECT_EQ(byte(bi::kShadowBytes[0]) == 0x13, c.shadowsRestored) << what;
        EXPECT_EQ(byte(bi::kBrightness) == 15, c.shadowsRestored) << what;
        // The event id and the active flag are cleared in all cases, including those that restore
        // nothing.
        EXPECT_EQ(h.image().read16(bi::kBattleEventId), 0u) << what;
        EXPECT_EQ(h.battle->eventDisplayActive, 0);
    }
}

TEST_F(BattleFrameServicesTest, PalAnimaRestoreStopsOnTheSecondRowFlag) {
    set(bi::kFieldColourMathLayers, 0x40);
    h.battle->shared->mapDisplayFlags = 1;
    // Map flag 1 selects byte 32, and the 0x40 layer bit adds 16 for the second row, giving 48.
    // The same offset is left in scratch[0].
    EXPECT_EQ(h.battle->palAnimaTableOffset(), 48);
    EXPECT_EQ(h.battle->scratch[0], 48);
    // With the second row selected nothing is loaded, so the record flags stay 0. Without the bit
    // the row at offset 32 is copied, here checked at byte 7.
    h.battle->restoreBattlePalAnima();
    EXPECT_EQ(byte(bi::kPalRecordFlags), 0u);
    set(bi::kFieldColourMathLayers, 0);
    set(bi::kPalRestoreTable + 32 + 7, 0x5A);
    h.battle->restoreBattlePalAnima();
    EXPECT_EQ(byte(bi::kPalRecordBytes + 7), 0x5Au);
    EXPECT_EQ(byte(bi::kPalRecordStep), 0x50u);
}

TEST_F(BattleFrameServicesTest, SavedColoursGoBackToTheirRowAndABadRowIsIgnored) {
    BattleData& data = h.game().battleData;
    for (int i = 0; i < 8; ++i) data.savedRowColors[i] = cocos2d::Color4B(10 * i, 1, 2, 255);
    // Row 2 starts at colour 32 and the eight saved colours fill its upper half, 40 to 47. Colour
    // 39 is checked to catch a copy that starts too early, and the copy goes to all banks.
    data.paletteRowMap[1] = 2;
    h.battle->restoreSavedColors();
    for (auto& bank : h.common().paletteBanks) {
        EXPECT_EQ(bank[40].r, 0);
        EXPECT_EQ(bank[47].r, 70);
        EXPECT_EQ(bank[39].r, 0);
    }
    data.paletteRowMap[1] = 5000;
    h.battle->restoreSavedColors();  // outside the banks: nothing written
    data.paletteRowMap[1] = -3;
    h.battle->restoreSavedColors();
}

TEST_F(BattleFrameServicesTest, PlainFrameBodyRunsTheInputTickOnlyWhenPending) {
    h.battle->endPlainFrame();
    EXPECT_EQ(h.calls, joined({kQuietInterrupt, {"waitNextFrame"}}));
    h.calls.clear();
    BattleWork& w = *h.battle->work;
    // 0xFF stands for an empty place: member 1 is alone in the waiting queue and slot 1 is free to
    // take it.
    w.waitingMembers[0] = 1;
    w.waitingMembers[1] = w.waitingMembers[2] = 0xFF;
    w.readySlots[1] = 0xFF;
    h.battle->endPlainFrame();
    EXPECT_EQ(w.readySlots[1], 0xFF) << "no tick pending: nobody is admitted";
    h.calls.clear();
    // A pending count of 2 still gives one input tick, after which the count is 0.
    w.inputTickPending = 2;
    set(bi::kCommandInputActive, 1);
    h.battle->endPlainFrame();
    EXPECT_EQ(h.calls, joined({kQuietInterrupt, kInputTick, {"waitNextFrame"}}));
    EXPECT_EQ(w.readySlots[1], 1) << "the tick admitted the waiting member";
    EXPECT_EQ(byte(bi::kCommandInputActive), 0u);
    EXPECT_EQ(h.battle->work->inputTickPending, 0);
    // One wait for each of the three calls, with or without an input tick.
    EXPECT_EQ(h.battle->framesWaited, 3);
}

TEST_F(BattleFrameServicesTest, HeldFramesRunOnlyTheInterruptUntilTheHoldEnds) {
    h.battle->runHeldFrames();
    EXPECT_TRUE(h.battle->portCommands.empty()) << "no hold: nothing happens";
    set(bi::kHoldByte, 1);
    // Releases the hold after the third wait; without this the loop would have no end.
    h.battle->onFrame = [&] {
        if (h.battle->framesWaited == 3) set(bi::kHoldByte, 0);
    };
    h.battle->runHeldFrames();
    EXPECT_EQ(h.battle->framesWaited, 3);
    EXPECT_EQ(h.image().read16(bi::kFrameCount), 3u);
    // The two commands frame the hold as a whole. They are sent once at its start and once at its
    // end, not in each held frame.
    EXPECT_EQ(h.battle->portCommands, (std::vector<PortCommand>{{0xF5, 0xF5, 0}, {0xF5, 0, 0}}));
}

}  // namespace
