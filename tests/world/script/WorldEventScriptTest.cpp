// The world event-script interpreter on hand-assembled scripts: opcode
// lengths and effects, branches and waits on a branch, timers, jumps, call
// and return, the advance wrap and its carry, and the guards against
// unknown opcodes, scripts that never stop and steps whose scripts together
// run too long.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/script/WorldScriptAddresses.h"
#include "world/script/WorldScriptRun.h"

namespace {

using worldobj::fieldAddress;
using worldobj::recordOffset;

constexpr uint32_t kScriptRoutine = 0x0F63;
constexpr uint32_t kEsScriptStart = 0x0400;  // in bank 1, image 0x10400
constexpr uint32_t kScriptBank1 = 0x10000;
constexpr int kEsSlot = 4;
// Opcodes the fixtures use by name.
constexpr uint8_t kOpHalt = 6;
constexpr uint8_t kOpNothing2 = 45;
constexpr uint8_t kOpEnd = 82;

class WorldEventScriptTest : public ::testing::Test {
protected:
    void SetUp() override { worldobj::clearObjectSlots(w); }

    // The script bytes at kEsScriptStart and an object in kEsSlot running them.
    uint32_t load(std::initializer_list<uint8_t> bytes, uint32_t start = kEsScriptStart, int slot = kEsSlot) {
        uint32_t at = kScriptBank1 + start;
        for (uint8_t b : bytes) t.image->write8(at++, b);
        const uint32_t x = recordOffset(slot);
        t.image->write16(fieldAddress(x, worldobj::kRoutine), kScriptRoutine);
        t.image->write16(fieldAddress(x, worldobj::kScriptAddress), start);
        t.image->write8(fieldAddress(x, worldobj::kScriptBank), 1);
        return x;
    }
    // One run of the script of the object at x, as the object loop makes it.
    void run(uint32_t x = recordOffset(kEsSlot)) {
        t.image->write16(worldimage::kCurrentObject, x);
        w.setCarry(false);
        worldscript::runObjectScript(w);
    }
    uint32_t pc(uint32_t x = recordOffset(kEsSlot)) const {
        return t.image->read16(fieldAddress(x, worldobj::kScriptAddress));
    }
    uint32_t o(uint32_t k) const { return t.image->read8(fieldAddress(recordOffset(kEsSlot), k)); }
    void setO(uint32_t k, uint32_t v) { t.image->write8(fieldAddress(recordOffset(kEsSlot), k), v); }
    uint32_t g(uint32_t a) const { return t.image->read8(worldscript::kGlobalBase + a); }

    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

// Each script is one opcode followed by a halt: the run ends on the halt,
// so the script offset shows the opcode's length.
TEST_F(WorldEventScriptTest, OpcodesReportTheirLengthsAndEffects) {
    enum Where { kObj, kGlob };
    struct Cell {
        Where where;
        uint32_t at;
        uint32_t value;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> code;
        std::vector<Cell> before;
        std::vector<Cell> after;
        uint32_t length;
    };
    const Case cases[] = {
        {"obj clear", {10, 0x22}, {{kObj, 0x22, 9}}, {{kObj, 0x22, 0}}, 2},
        {"obj inc wraps", {11, 0x22}, {{kObj, 0x22, 0xFF}}, {{kObj, 0x22, 0}}, 2},
        {"obj dec wraps", {12, 0x22}, {{kObj, 0x22, 0}}, {{kObj, 0x22, 0xFF}}, 2},
        {"obj set", {13, 0x23, 0x5A}, {}, {{kObj, 0x23, 0x5A}}, 3},
        {"obj or", {14, 0x23, 0x0F}, {{kObj, 0x23, 0x30}}, {{kObj, 0x23, 0x3F}}, 3},
        {"obj and not", {15, 0x23, 0x0F}, {{kObj, 0x23, 0x3C}}, {{kObj, 0x23, 0x30}}, 3},
        {"glob clear", {16, 0x00, 0x03}, {{kGlob, 0x300, 7}}, {{kGlob, 0x300, 0}}, 3},
        {"glob inc", {17, 0x00, 0x03}, {{kGlob, 0x300, 7}}, {{kGlob, 0x300, 8}}, 3},
        {"glob word dec borrows", {18, 0x00, 0x03}, {{kGlob, 0x300, 0x00}, {kGlob, 0x301, 0x01}},
         {{kGlob, 0x300, 0xFF}, {kGlob, 0x301, 0x00}}, 3},
        {"glob set", {19, 0x00, 0x03, 0x44}, {}, {{kGlob, 0x300, 0x44}}, 4},
        {"glob or", {20, 0x00, 0x03, 0x01}, {{kGlob, 0x300, 0x10}}, {{kGlob, 0x300, 0x11}}, 4},
        {"glob and not", {21, 0x00, 0x03, 0x01}, {{kGlob, 0x300, 0x11}}, {{kGlob, 0x300, 0x10}}, 4},
        {"obj to glob", {22, 0x24, 0x00, 0x03}, {{kObj, 0x24, 0x66}}, {{kGlob, 0x300, 0x66}}, 4},
        {"glob to obj", {23, 0x24, 0x00, 0x03}, {{kGlob, 0x300, 0x77}}, {{kObj, 0x24, 0x77}}, 4},
        {"obj copy", {24, 0x25, 0x24}, {{kObj, 0x24, 0x12}}, {{kObj, 0x25, 0x12}}, 3},
        {"glob copy", {25, 0x01, 0x03, 0x00, 0x03}, {{kGlob, 0x300, 0x21}}, {{kGlob, 0x301, 0x21}}, 5},
        {"attr low", {1, 0x0A}, {{kObj, 0x0F, 0xFF}}, {{kObj, 0x0F, 0xFB}}, 2},
        {"attr high", {2, 0x90}, {{kObj, 0x0F, 0xFF}}, {{kObj, 0x0F, 0xDF}}, 2},
        {"obj add wraps", {70, 0x22, 0x10}, {{kObj, 0x22, 0xF8}}, {{kObj, 0x22, 0x08}}, 3},
        {"obj sub", {71, 0x22, 0x10}, {{kObj, 0x22, 0x18}}, {{kObj, 0x22, 0x08}}, 3},
        {"glob add", {72, 0x00, 0x03, 0x05}, {{kGlob, 0x300, 0xFE}}, {{kGlob, 0x300, 0x03}}, 4},
        {"glob sub", {73, 0x00, 0x03, 0x05}, {{kGlob, 0x300, 0x03}}, {{kGlob, 0x300, 0xFE}}, 4},
        {"place", {44, 0x34, 0x12, 0x78, 0x03}, {{kObj, 0x12, 0xAA}, {kObj, 0x16, 0xBB}},
         {{kObj, 0x14, 0x34}, {kObj, 0x15, 0x12}, {kObj, 0x18, 0x78}, {kObj, 0x19, 0x03}, {kObj, 0x12, 0}, {kObj, 0x16, 0}}, 5},
        {"velocity x", {46, 0x00, 0x80, 0xFF, 0xFF}, {},
         {{kObj, 0x1A, 0x00}, {kObj, 0x1B, 0x80}, {kObj, 0x1C, 0xFF}, {kObj, 0x1D, 0xFF}}, 5},
        {"velocity y", {47, 0x01, 0x00, 0x02, 0x00}, {}, {{kObj, 0x1E, 0x01}, {kObj, 0x20, 0x02}}, 5},
        {"nothing 2", {45, 0x99}, {}, {}, 2},
        {"nothing 5", {84, 1, 2, 3, 4}, {}, {}, 5},
        {"reset", {0}, {{kObj, 0x05, 0x11}, {kObj, 0x0A, 0x03}, {kObj, 0x0B, 1}, {kObj, 0x3F, 2}, {kObj, 0x02, 4}},
         {{kObj, 0x05, 0}, {kObj, 0x0B, 0}, {kObj, 0x3F, 0}, {kObj, 0x0A, 0x03}, {kObj, 0x02, 4}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (uint32_t a = 0x300; a < 0x302; ++a) t.image->write8(worldscript::kGlobalBase + a, 0);
        const uint32_t x = load({});
        for (uint32_t k = 0x05; k < 0x40; ++k) {
            if (k < worldobj::kScriptAddress || k > worldobj::kScriptBank) setO(k, 0);
        }
        uint32_t at = kScriptBank1 + kEsScriptStart;
        for (uint8_t b : c.code) t.image->write8(at++, b);
        t.image->write8(at, kOpHalt);
        for (const Cell& cell : c.before) {
            if (cell.where == kObj) setO(cell.at, cell.value);
            else t.image->write8(worldscript::kGlobalBase + cell.at, cell.value);
        }
        run(x);
        EXPECT_EQ(pc(x), kEsScriptStart + c.length);
        for (const Cell& cell : c.after) {
            EXPECT_EQ(cell.where == kObj ? o(cell.at) : g(cell.at), cell.value) << "at " << cell.at;
        }
    }
}

TEST_F(WorldEventScriptTest, BranchesTakeTheirDisplacementOrFallThrough) {
    struct Case {
        const char* name;
        std::vector<uint8_t> code;  // the branch, 2 bytes of padding, then a halt
        uint32_t obj22;
        uint32_t glob300;
        bool taken;
    };
    // A taken branch jumps by +6 past the halt onto a second halt.
    const Case cases[] = {
        {"28 zero", {28, 0x22, 6}, 0, 0, true},
        {"28 not zero", {28, 0x22, 6}, 1, 0, false},
        {"29 not zero", {29, 0x22, 6}, 1, 0, true},
        {"30 not equal", {30, 0x22, 5, 6}, 4, 0, true},
        {"31 equal", {31, 0x22, 5, 6}, 5, 0, true},
        {"32 any", {32, 0x22, 0x0C, 6}, 0x04, 0, true},
        {"33 none", {33, 0x22, 0x0C, 6}, 0x04, 0, false},
        {"34 glob zero", {34, 0x00, 0x03, 6}, 0, 0, true},
        {"35 glob not zero", {35, 0x00, 0x03, 6}, 0, 1, true},
        {"36 glob not equal", {36, 0x00, 0x03, 7, 6}, 0, 7, false},
        {"37 glob equal", {37, 0x00, 0x03, 7, 6}, 0, 7, true},
        {"38 glob any", {38, 0x00, 0x03, 0x80, 6}, 0, 0x80, true},
        {"39 glob none", {39, 0x00, 0x03, 0x80, 6}, 0, 0x80, false},
        {"76 below 0 never", {76, 0x00, 0x03, 0, 6}, 0, 0, false},
        {"77 at least 0 always", {77, 0x00, 0x03, 0, 6}, 0, 0, true},
        {"76 below", {76, 0x00, 0x03, 0x90, 6}, 0, 0x80, true},
        {"77 unsigned", {77, 0x00, 0x03, 0x7F, 6}, 0, 0x80, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const uint32_t x = load({});
        uint32_t at = kScriptBank1 + kEsScriptStart;
        for (uint8_t b : c.code) t.image->write8(at++, b);
        t.image->write8(at, kOpHalt);
        t.image->write8(kScriptBank1 + kEsScriptStart + 6, kOpHalt);
        setO(0x22, c.obj22);
        t.image->write8(worldscript::kGlobalBase + 0x300, c.glob300);
        run(x);
        EXPECT_EQ(pc(x), c.taken ? kEsScriptStart + 6 : kEsScriptStart + c.code.size());
    }
}

TEST_F(WorldEventScriptTest, BranchToItselfWaitsUntilTheTestFails) {
    const uint32_t x = load({29, 0x22, 0, kOpHalt});
    setO(0x22, 1);
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart);
    EXPECT_FALSE(w.carry());
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart);
    setO(0x22, 0);
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart + 3);
}

TEST_F(WorldEventScriptTest, CountDownOnItselfCountsOneStepAtATime) {
    const uint32_t x = load({27, 0x22, 0, kOpHalt});
    setO(0x22, 1);
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart + 3);  // 1 -> 0 falls through at once

    load({27, 0x22, 0, kOpHalt});
    setO(0x22, 0);
    int stops = 0;
    while (pc(x) == kEsScriptStart && stops < 300) {
        run(x);
        if (pc(x) == kEsScriptStart) ++stops;
    }
    EXPECT_EQ(stops, 255);
    EXPECT_EQ(o(0x22), 0u);
}

TEST_F(WorldEventScriptTest, JumpCallAndReturn) {
    // 26 jumps to w + 1.
    uint32_t x = load({26, 0x10, 0x05});
    t.image->write8(kScriptBank1 + 0x0511, kOpHalt);
    run(x);
    EXPECT_EQ(pc(x), 0x0511u);

    // 54 calls w; 55 comes back three bytes after the 54.
    x = load({54, 0x00, 0x06, kOpHalt});
    t.image->write8(kScriptBank1 + 0x0600, 55);
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart + 3);
    EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kCallReturn)), kEsScriptStart + 3);
}

TEST_F(WorldEventScriptTest, WaitStopsItsCountThenGoesOn) {
    const uint32_t x = load({56, 3, kOpHalt});
    for (int step = 1; step <= 3; ++step) {
        run(x);
        EXPECT_EQ(pc(x), kEsScriptStart) << "step " << step;
    }
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart + 2);
    EXPECT_EQ(o(worldobj::kStepCounter), 0u);
}

TEST_F(WorldEventScriptTest, AgeGateHoldsOnceTheAgePassesIt) {
    const uint32_t x = load({58, 0x05, 0x00, kOpHalt});
    t.image->write16(fieldAddress(x, worldobj::kAge), 5);
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart + 3);
    load({58, 0x05, 0x00, kOpHalt});
    t.image->write16(fieldAddress(x, worldobj::kAge), 6);
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart);
}

TEST_F(WorldEventScriptTest, HaltKeepsTheCarryOfTheLastAdvance) {
    // Forward to the halt: the object stays.
    load({kOpNothing2, 0, kOpHalt});
    w.updateObjects();
    EXPECT_EQ(t.image->read16(fieldAddress(recordOffset(kEsSlot), worldobj::kRoutine)), kScriptRoutine);

    // Back onto a halt through a branch: the 16-bit sum carries and the
    // object loop frees the object.
    load({kOpHalt, 28, 0x22, 0xFF});
    t.image->write16(fieldAddress(recordOffset(kEsSlot), worldobj::kScriptAddress), kEsScriptStart + 1);
    setO(0x22, 0);
    w.updateObjects();
    EXPECT_EQ(t.image->read16(fieldAddress(recordOffset(kEsSlot), worldobj::kRoutine)), 0u);

    // Opcode 82 ends the script and frees its object.
    load({kOpEnd});
    w.updateObjects();
    EXPECT_EQ(t.image->read16(fieldAddress(recordOffset(kEsSlot), worldobj::kRoutine)), 0u);
}

TEST_F(WorldEventScriptTest, AdvancePastTheBankEndWrapsToItsStart) {
    const uint32_t x = load({kOpNothing2, 0}, 0xFFFE);
    t.image->write8(kScriptBank1, kOpHalt);
    run(x);
    EXPECT_EQ(pc(x), 0u);
    EXPECT_TRUE(w.carry());
}

TEST_F(WorldEventScriptTest, UnknownOpcodeStopsTheScriptWhereItIs) {
    const uint32_t x = load({13, 0x22, 7, 0x90, 13, 0x23, 9});
    for (int step = 0; step < 3; ++step) run(x);
    EXPECT_EQ(pc(x), kEsScriptStart + 3);
    EXPECT_EQ(o(0x22), 7u);
    EXPECT_EQ(o(0x23), 0u);
    EXPECT_FALSE(w.carry());
    EXPECT_GE(w.scriptFaults, 1);
}

TEST_F(WorldEventScriptTest, AScriptThatNeverStopsEndsTheStep) {
    // 11 0x22; 26 -> back to the 11: a loop with no stop.
    const uint32_t x = load({11, 0x22, 26, 0xFF, 0x03});
    run(x);
    EXPECT_FALSE(w.carry());
    EXPECT_EQ(o(0x22), (WorldImpl::kMaxScriptOpsPerRun / 2) & 0xFF);
    EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kRoutine)), kScriptRoutine);
}

TEST_F(WorldEventScriptTest, AStepEndsWhenItsScriptBudgetIsSpent) {
    // Eight objects run the same loop with no stop (11 0x22; 26 -> back).
    constexpr int kLoopers = 8;
    for (int k = 0; k < kLoopers; ++k) load({11, 0x22, 26, 0xFF, 0x03}, kEsScriptStart, kEsSlot + k);
    w.updateObjects();
    // Each run stops at its own cap; the runs that fit into the step's
    // budget take all of it and the objects after them wait where they are.
    constexpr int kRunsInAStep = WorldImpl::kMaxScriptOpsPerStep / WorldImpl::kMaxScriptOpsPerRun;
    static_assert(kRunsInAStep < kLoopers, "the loopers outlast the budget");
    for (int k = 0; k < kLoopers; ++k) {
        const uint32_t x = recordOffset(kEsSlot + k);
        SCOPED_TRACE(k);
        const uint32_t ran = k < kRunsInAStep ? (WorldImpl::kMaxScriptOpsPerRun / 2) & 0xFF : 0;
        EXPECT_EQ(t.image->read8(fieldAddress(x, 0x22)), ran);
        EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kRoutine)), kScriptRoutine) << "the object stays";
        EXPECT_EQ(pc(x), kEsScriptStart);
    }
    // One line for each run that never stopped and one for the spent budget,
    // not one for every object left waiting.
    EXPECT_EQ(w.scriptFaults, kRunsInAStep + 1);

    // A script run outside the object loop has only its own cap.
    run(recordOffset(kEsSlot + kLoopers - 1));
    EXPECT_EQ(t.image->read8(fieldAddress(recordOffset(kEsSlot + kLoopers - 1), 0x22)),
              (WorldImpl::kMaxScriptOpsPerRun / 2) & 0xFFu);
}

// A script that starts a copy of itself and then resets its record without
// end: unchecked, every copy started in the step runs its own full run and
// fills every record. The step's budget ends the step after two runs.
TEST_F(WorldEventScriptTest, ScriptsThatStartCopiesOfThemselvesEndWithTheStepsBudget) {
    load({0x00, 0x00, 0x09, 0x00, 0x04, 0x7F, 0x00});
    w.updateObjects();
    constexpr int kRunsInAStep = WorldImpl::kMaxScriptOpsPerStep / WorldImpl::kMaxScriptOpsPerRun;
    int scripts = 0;
    for (int k = 0; k < worldobj::kRecordCount; ++k) {
        if (t.image->read16(fieldAddress(recordOffset(k), worldobj::kRoutine)) == kScriptRoutine) ++scripts;
    }
    // Each full run started one copy; the last copy waits for the next step.
    EXPECT_EQ(scripts, kRunsInAStep + 1);
    EXPECT_EQ(w.scriptFaults, kRunsInAStep + 1);
}

TEST_F(WorldEventScriptTest, ScriptsSeeEachOthersGlobalsInSlotOrder) {
    // Slot 4 sets g[0x300]; slot 5 copies it into its own byte in the same step.
    load({19, 0x00, 0x03, 0x5C, kOpHalt});
    load({23, 0x22, 0x00, 0x03, kOpHalt}, 0x0500, kEsSlot + 1);
    w.updateObjects();
    EXPECT_EQ(t.image->read8(fieldAddress(recordOffset(kEsSlot + 1), 0x22)), 0x5Cu);
}

TEST_F(WorldEventScriptTest, NativeCallsAndScriptStartsReachTheirRoutines) {
    // 52 with the key that empties the party sprite slots.
    t.image->write8(worldimage::kPartySpriteSlots, 3);
    uint32_t x = load({52, 0xB4, 0x77, kOpHalt});
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart + 3);
    EXPECT_EQ(t.image->read8(worldimage::kPartySpriteSlots), 0x80u);

    // 78 stores key and bank; 0xE237 leaves the era bits in byte 0x2E000.
    t.image->write8(0x2FBA9, 0x0C);
    x = load({78, 0x37, 0xE2, 0xC2, kOpHalt});
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart + 4);
    EXPECT_EQ(t.image->read8(worldimage::kNativeArgument), 0xC2u);
    EXPECT_EQ(t.image->read8(worldimage::kScratch0), 3u);

    // 9 starts a script object of bank code 0x7F (bank 1) in the first free slot.
    x = load({9, 0x00, 0x07, 0x7F, kOpHalt});
    run(x);
    EXPECT_EQ(pc(x), kEsScriptStart + 4);
    const uint32_t started = recordOffset(kEsSlot + 1);
    EXPECT_EQ(t.image->read16(fieldAddress(started, worldobj::kRoutine)), kScriptRoutine);
    EXPECT_EQ(t.image->read16(fieldAddress(started, worldobj::kScriptAddress)), 0x0700u);
    EXPECT_EQ(t.image->read8(fieldAddress(started, worldobj::kScriptBank)), 1u);
}

#ifdef NDEBUG
// Debug builds stop on any access outside the image.
TEST_F(WorldEventScriptTest, OperandsOfABankOutsideTheImageReadAsZero) {
    // Bank 0x40 lies beyond the image: its opcode bytes read 0 (reset), and
    // the run ends at the cap instead of reading host memory.
    const uint32_t x = load({});
    t.image->write8(fieldAddress(x, worldobj::kScriptBank), 0x40);
    run(x);
    EXPECT_FALSE(w.carry());
    EXPECT_EQ(t.image->read16(fieldAddress(x, worldobj::kRoutine)), kScriptRoutine);
}
#endif

}  // namespace
