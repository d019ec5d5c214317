// The command-list interpreter on lists assembled here into bank 2: the
// register forms, loops, stage waits, stores with the list-position bias,
// the one-level call, routine-list edits, sound sends gated by the busy
// byte, native calls, finish, the cap on a list that never ends its turn,
// and the lines a damaged list writes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "event/engine/SpecialEventEndingState.h"
#include "event/engine/SpecialEventImpl.h"
#include "sound/game/SoundPort.h"
#include "tests/event/EventTestWork.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/LogLines.h"

namespace {

using namespace specialevent;

// Lists are assembled at this bank-2 address (image 0x23000).
constexpr uint32_t kListStart = 0x3000;
constexpr uint32_t kD = kFirstListObject;

// Bytes of a command list, with the biased address form lists store.
struct ListBytes {
    std::vector<uint8_t> bytes;
    ListBytes& op(int c) { bytes.push_back(static_cast<uint8_t>(c)); return *this; }
    ListBytes& b(int v) { bytes.push_back(static_cast<uint8_t>(v)); return *this; }
    ListBytes& w(uint32_t v) { b(static_cast<int>(v & 0xFF)); return b(static_cast<int>((v >> 8) & 0xFF)); }
    // A list address as stored: 0x2000 above the bank-2 address.
    ListBytes& at(uint32_t bankAddress) { return w(bankAddress + kListAddressBias); }
    uint32_t here() const { return kListStart + static_cast<uint32_t>(bytes.size()); }
};

class SpecialEventCommandTest : public ::testing::Test {
protected:
    void load(const ListBytes& list) {
        state.image->writeBytes(0x20000 + kListStart, list.bytes.data(), list.bytes.size());
        state.image->write16(objectAddress(kD, kObjectPosition), kListStart);
        event.directPage() = kD;
    }
    uint32_t reg(int n) const { return state.image->read16(objectAddress(kD, 2u * static_cast<uint32_t>(n))); }
    uint32_t position() const { return state.image->read16(objectAddress(kD, kObjectPosition)); }
    void run() { event.runCommandList(); }

    eventtest::EventTestWork state;
    SpecialEventImpl event;
};

TEST_F(SpecialEventCommandTest, RegisterFormsSetAddAndCopy) {
    ListBytes list;
    list.op(0x05).w(0x1234)   // r5 = 0x1234
        .op(0x15).w(0xFFFF)   // r5 += 0xFFFF (16 bits): 0x1233
        .op(0x23).b(0x0B)     // r3 = register (0x0B & 0x1E) / 2 = r5
        .op(0x33).b(0x0A)     // r3 += r5
        .op(0x47).w(0x0001)   // groups 0x40/0x50 add as 0x10
        .op(0x67).b(0x06)     // groups 0x60/0x70 add a register: r7 += r3
        .op(0xAC);            // end the turn
    load(list);
    run();
    EXPECT_EQ(reg(5), 0x1233u);
    EXPECT_EQ(reg(3), 0x2466u);
    EXPECT_EQ(reg(7), 0x2467u);
    EXPECT_EQ(position(), list.here());
    EXPECT_EQ(state.image->read16(objectAddress(kD, kObjectCommandWord)) & 0xFF, 0xACu);
}

TEST_F(SpecialEventCommandTest, LoopCountsBackAndFallsThrough) {
    struct Case {
        uint32_t count;
        int jumps;
    };
    for (const Case c : {Case{3, 3}, Case{0, 1}, Case{1, 1}}) {
        state.image->clear();
        ListBytes list;
        list.op(0x10).w(1);  // r0 += 1 at the loop's start
        list.op(0x91).w(c.count).at(kListStart);  // loop on counter 1, ending the turn
        list.op(0xAC);
        load(list);
        int turns = 0;
        while (position() != list.here() - 1 && turns < 10) {
            run();
            ++turns;
        }
        // Each jump back ends a turn; the fall-through runs on into the end command.
        EXPECT_EQ(static_cast<int>(reg(0)) - 1, c.jumps) << c.count;
        EXPECT_EQ(state.image->read16(objectAddress(kD, kObjectLoopCounters + 2)), 0u) << c.count;
    }
}

TEST_F(SpecialEventCommandTest, ContinuingLoopRunsInOneTurn) {
    ListBytes list;
    list.op(0x10).w(1).op(0x82).w(3).at(kListStart).op(0xAC);
    load(list);
    run();
    EXPECT_EQ(reg(0), 4u);
    EXPECT_EQ(position(), list.here());
}

TEST_F(SpecialEventCommandTest, LoopsInsideACallKeepTheReturnAddress) {
    // Counters 0-6 loop; 7 would sit on the return address and 8-15 past it,
    // so those loops are passed over.
    struct Case {
        int loop;
        uint32_t adds;
    };
    for (const Case c : {Case{0x86, 3}, Case{0x87, 1}, Case{0x8F, 1}}) {
        state.image->clear();
        ListBytes list;
        const uint32_t sub = kListStart + 4;
        list.op(0xA3).at(sub).op(0xAC);  // call, then end the turn
        list.op(0x10).w(1);               // the called section: r0 += 1,
        list.op(c.loop).w(2).at(sub);     // loop back to its start twice,
        list.op(0xA4);                    // return
        load(list);
        state.image->write16(objectAddress(kD, 0x40), 0x1234);
        run();
        EXPECT_EQ(reg(0), c.adds) << std::hex << c.loop;
        EXPECT_EQ(position(), kListStart + 4) << "back after the call, past the end of the turn";
        EXPECT_EQ(state.image->read16(objectAddress(kD, kObjectReturn)), kListStart + 3) << std::hex << c.loop;
        EXPECT_EQ(state.image->read16(objectAddress(kD, 0x40)), 0x1234u) << "nothing past the counters";
    }
}

TEST_F(SpecialEventCommandTest, WaitComparesTheLowFourBitsOfTheStage) {
    ListBytes list;
    list.op(0xA5).b(4).op(0x01).w(0x7777).op(0xAC);
    load(list);
    event.stage = 3;
    run();
    EXPECT_EQ(position(), kListStart) << "waits on the command";
    EXPECT_EQ(reg(1), 0u);
    run();
    EXPECT_EQ(position(), kListStart);
    event.stage = 20;  // low four bits 4
    run();
    EXPECT_EQ(reg(1), 0x7777u);
}

TEST_F(SpecialEventCommandTest, StoresJumpsCallAndReturn) {
    ListBytes list;
    list.op(0xA1).w(0x0123).b(0x5A)           // byte 0x2E123 = 0x5A
        .op(0xA2).w(0x0B20).w(0x5000)         // object 0x0B00's position: 0x5000 - 0x2000
        .op(0xA2).w(0x0200).w(0x5000);        // any other word as it stands
    const uint32_t callAt = list.here();
    list.op(0xB3).at(0x3100);                 // call 0x3100
    const uint32_t afterCall = list.here();
    list.op(0x02).w(0x0202).op(0xAE).at(0x3200);  // r2 = 0x0202, jump 0x3200
    load(list);
    ListBytes sub;
    sub.op(0x01).w(0x0101).op(0xC4);          // r1 = 0x0101, return
    state.image->writeBytes(0x20000 + 0x3100, sub.bytes.data(), sub.bytes.size());
    ListBytes end;
    end.op(0xDD).at(0x3300);                  // jump 0x3300 and end the turn
    state.image->writeBytes(0x20000 + 0x3200, end.bytes.data(), end.bytes.size());
    run();
    EXPECT_EQ(state.image->read8(0x2E123), 0x5Au);
    EXPECT_EQ(state.image->read16(0x2EB20), 0x3000u);
    EXPECT_EQ(state.image->read16(0x2E200), 0x5000u);
    EXPECT_EQ(state.image->read16(objectAddress(kD, kObjectReturn)), afterCall);
    EXPECT_NE(callAt, afterCall);
    EXPECT_EQ(reg(1), 0x0101u);
    EXPECT_EQ(reg(2), 0x0202u);
    EXPECT_EQ(position(), 0x3300u);
}

TEST_F(SpecialEventCommandTest, SoundIsSentOnlyWhileNotBusyAndHighNibblesAlike) {
    for (int command : {0xA6, 0xF6}) {
        for (uint8_t busy : {uint8_t{1}, uint8_t{0}}) {
            state.image->clear();
            state.image->write8(kSoundBusyByte, busy);
            ListBytes list;
            list.op(command).w(0x0318).w(0x0080).op(0xAC);
            load(list);
            const int32_t before = soundPort()->soundPortState.commandCount;
            run();
            EXPECT_EQ(position(), list.here());
            if (busy != 0) {
                EXPECT_EQ(soundPort()->soundPortState.commandCount, before) << command;
                EXPECT_EQ(state.image->read16(kSoundPortBytes), 0x0318u) << "port bytes written";
            } else {
                EXPECT_EQ(soundPort()->soundPortState.commandCount, before + 1) << command;
                EXPECT_EQ(soundPort()->lastSoundPortCommand.command, 0x18u);
                EXPECT_EQ(soundPort()->lastSoundPortCommand.p1, 0x03u);
            }
        }
    }
}

TEST_F(SpecialEventCommandTest, RoutineListEditsAndFinish) {
    ListBytes list;
    list.op(0xAA).w(0x3749).op(0xAA).w(0x3754).op(0xA9).w(0x3749)
        .op(0xA8).w(0x9E8C).op(0xA7).w(0x1111)
        .op(0xBB).b(9).b(9);
    const uint32_t finishAt = list.here();
    list.op(0xAF);
    load(list);
    run();
    EXPECT_EQ(state.image->read16(kObjectRoutineList), 0u);
    EXPECT_EQ(state.image->read16(kObjectRoutineList + 2), 0x3754u);
    EXPECT_EQ(state.image->read16(kFrameRoutineList), 0x9E8Cu);
    EXPECT_EQ(state.image->read16(kDoneWord), 1u);
    EXPECT_EQ(position(), finishAt) << "finish stays on its command";
    state.image->write16(kDoneWord, 0);
    run();
    EXPECT_EQ(state.image->read16(kDoneWord), 1u) << "and runs again next turn";
}

// An event that records the routines the native calls reach.
class RecordingEvent : public SpecialEventImpl {
public:
    int eventRoutine(int number, int argument) override {
        called.push_back(number);
        return argument;
    }
    std::vector<int> called;
};

TEST_F(SpecialEventCommandTest, NativeCallsReachInlineActionsAndEventRoutines) {
    RecordingEvent recorder;
    recorder.directPage() = kD;
    ListBytes list;
    list.op(0xA0).w(0x8285).op(0xA0).w(0x5D7D).op(0xA0).w(0x9F1A).op(0xA0).w(0x1234).op(0xAC);
    load(list);
    recorder.runCommandList();
    EXPECT_EQ(recorder.called, std::vector<int>{6});
    const PalAnimaChannel& ch = state.work->commonData.palAnimaChannels[0];
    EXPECT_EQ(ch.type, 80);
    EXPECT_EQ(ch.count, 15);
    EXPECT_EQ(ch.firstColour, 273);
    EXPECT_EQ(ch.p8, 255);
    EXPECT_EQ(recorder.endingState().flashRequest, 1);
    EXPECT_EQ(state.image->read16(kNativeIdWord), 0x1234u);
    EXPECT_EQ(position(), list.here());
}

TEST_F(SpecialEventCommandTest, RandomBranchMovesTheRunningList) {
    // Random table byte 1 = 2: the second entry of the branch table.
    state.image->write8(kRandomTable + 1, 2);
    state.image->write16(0x21F66, 0x5000);
    state.image->write16(0x21F68, 0x5400);
    ListBytes list;
    list.op(0xA0).w(0x3F59);
    load(list);
    ListBytes target;
    target.op(0xAC);
    // The branch lands at 0x3400, then the call's operand step moves it on by 2.
    state.image->writeBytes(0x20000 + 0x3402, target.bytes.data(), target.bytes.size());
    run();
    EXPECT_EQ(state.image->read8(kRandomIndexByte), 1u);
    EXPECT_EQ(position(), 0x3403u);
}

TEST_F(SpecialEventCommandTest, TextScreenTilemapLeavesTheEngineData) {
    ListBytes list;
    list.op(0xA0).w(0x8C60).op(0xAC);
    // Bank bytes a race leaves (2), a fresh game (0), the other work bank
    // (1) and one far outside the image: the tilemap is the event's own.
    for (uint32_t bank : {0x02u, 0x00u, 0x01u, 0x40u}) {
        state.image->clear();
        state.image->fill(0x11000, 0x5A, 0x800);
        state.image->fill(0x21000, 0x5A, 0x800);
        state.image->write8(0x0183, bank);
        load(list);
        run();
        EXPECT_EQ(event.endingState().sceneMode, 4);
        EXPECT_EQ(state.image->read16(0x0181), 0x1000u);
        for (uint32_t at : {0x11000u, 0x117FFu, 0x21000u, 0x217FFu}) {
            EXPECT_EQ(state.image->read8(at), 0x5Au) << std::hex << bank << " " << at;
        }
        // Rows of x..x+3 repeated, x stepping by four per row.
        EXPECT_EQ(event.endingState().textTilemap[0], 0u);
        EXPECT_EQ(event.endingState().textTilemap[1], 1u);
        EXPECT_EQ(event.endingState().textTilemap[4], 0u) << "the group repeats along the row";
        EXPECT_EQ(event.endingState().textTilemap[32], 4u) << "the next row starts at 4";
        EXPECT_EQ(event.endingState().textTilemap[4 * 32], 0u) << "the fifth row starts over";
        EXPECT_EQ(event.endingState().textTilemap[1023], 15u);
    }
}

TEST_F(SpecialEventCommandTest, AListThatNeverEndsItsTurnIsCutOff) {
    ListBytes list;
    list.op(0x10).w(1).op(0xAE).at(kListStart);  // r0 += 1; jump back: no end of turn
    load(list);
    run();
    EXPECT_EQ(reg(0), static_cast<uint32_t>(SpecialEventImpl::kCommandsPerTurn / 2));
}

// A damaged list meets its faults on every frame, a loop on a counter past
// 6 thousands of times a turn: each is named once per list object and
// event run, and another run of the same event type repeats none of them.
TEST_F(SpecialEventCommandTest, ADamagedListNamesEachFaultOncePerObjectAndEvent) {
    testsupport::freshLogOnce();
    ListBytes list;
    list.op(0x10).w(1)                            // r0 += 1
        .op(0x88).w(3).at(kListStart)             // a loop on counter 8: skipped
        .op(0x8B).w(3).at(kListStart)             // and on counter 11
        .op(0xAE).at(kListStart);                 // jump back: the turn never ends
    load(list);
    state.image->write16(objectAddress(kSecondListObject, kObjectPosition), kListStart);
    auto runTurns = [this](SpecialEventImpl& running, int type) {
        running.eventType = type;
        for (int turn = 0; turn < 3; ++turn) {
            for (uint32_t object : {kFirstListObject, kSecondListObject}) {
                running.directPage() = static_cast<int32_t>(object);
                running.runCommandList();
            }
        }
    };
    testing::internal::CaptureStderr();
    runTurns(event, 3);
    const std::vector<std::string> first = testsupport::logLines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(first, (std::vector<std::string>{
                         "special event type 3: loop counter 8 of object 0x0A00 is not one of 0-6; such loops are "
                         "skipped",
                         "special event type 3: command list of object 0x0A00 ran 10000 commands without ending its "
                         "turn",
                         "special event type 3: loop counter 8 of object 0x0B00 is not one of 0-6; such loops are "
                         "skipped",
                         "special event type 3: command list of object 0x0B00 ran 10000 commands without ending its "
                         "turn",
                     }));
    EXPECT_EQ(reg(0), 3u * SpecialEventImpl::kCommandsPerTurn / 4) << "the skipped loops still run as commands";

    // A later run of the same type says nothing new; another type's run
    // names its own faults.
    SpecialEventImpl again;
    testing::internal::CaptureStderr();
    runTurns(again, 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    SpecialEventImpl other;
    testing::internal::CaptureStderr();
    runTurns(other, 5);
    const std::vector<std::string> third = testsupport::logLines(testing::internal::GetCapturedStderr());
    EXPECT_EQ(third.size(), 4u);
    EXPECT_TRUE(testsupport::repeatedLines(third).empty());
    for (const std::string& line : third) EXPECT_EQ(line.rfind("special event type 5: ", 0), 0u) << line;
}

}  // namespace
