// The sound ops as recorded sound-port commands (centred, at a kind's x,
// the weapon tables with their bounds) and the screen-effect block's copy
// and length, including the count of 0.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/sequence/BattleSequence.h"
#include "core/map/Work23000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2F000.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

using BattleSeqSoundOpsTest = SequenceTest;

TEST_F(BattleSeqSoundOpsTest, SoundOpsSendTheirCommandAndGoOnInTheSameFrame) {
    w.slotUnits[0] = 2;
    placeUnit(2, 77, 100);
    // The index 3 picks the last entry of each table, so 0x7C sends 13 and 0x7D sends 23, both at
    // x 77, where slot 0's unit 2 stands.
    w.weaponId = 0x1003;  // twelve bits: weapon 3
    b.effectTables.weaponSoundA = {10, 11, 12, 13};
    b.effectTables.weaponSoundB = {20, 21, 22, 23};
    // A starting x that no expected command carries: kind 24 has to replace it with 128 before
    // kind 200 reuses the stored value, so the order of 0x7A and 0x7B matters.
    img.write8(seqimage::kTargetX, 99);
    script(0x1000, {0x78, 5, 0x79, 6, 0x7A, 7, 24, 0x7B, 8, 200, 0x7C, 0x7D, 0x20, 1});
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    const std::vector<PortCommand> expected = {
        {0x18, 5, 0x80}, {0x19, 6, 0x80}, {0x18, 7, 128}, {0x19, 8, 128}, {0x18, 13, 77}, {0x18, 23, 77},
    };
    EXPECT_EQ(b.portCommands, expected) << "kind 200 computes nothing: the x of kind 24 stays";
    EXPECT_EQ(slotPc(0), 0x1000u + 14) << "all in one frame, up to the wait";
}

TEST_F(BattleSeqSoundOpsTest, AWeaponPastItsTableAndAMissingActorPlaySoundZeroAtZero) {
    struct Case {
        const char* name;
        int32_t weapon;
        int32_t actor;
        std::vector<uint8_t> table;
        PortCommand sent;
    };
    // The two fallbacks are independent: a weapon index outside the table gives sound 0 but keeps
    // the unit's x of 50, while actor 0xFF gives x 0 but still sends table entry 1, which is 2.
    const Case cases[] = {
        {"last entry", 2, 0, {1, 2, 3}, {0x18, 3, 50}},
        {"one past the end", 3, 0, {1, 2, 3}, {0x18, 0, 50}},
        {"masked to 4095", 0x7FFF, 0, {1, 2, 3}, {0x18, 0, 50}},
        {"empty table", 0, 0, {}, {0x18, 0, 50}},
        {"no actor", 1, 0xFF, {1, 2, 3}, {0x18, 2, 0}},
    };
    placeUnit(0, 50, 60);
    for (const Case& c : cases) {
        b.portCommands.clear();
        w.weaponId = c.weapon;
        w.slotUnits[0] = c.actor;
        b.effectTables.weaponSoundA = c.table;
        // The previous case stopped at its 0x20 wait, so slot 0's wait is zeroed to let the next
        // script run in its first frame.
        img.write8(seqimage::kSlotWait, 0);
        script(0x1000, {0x7C, 0x20, 1});
        startSlot(0, 0x1000);
        bseq::runSequenceSlots(b);
        ASSERT_EQ(b.portCommands.size(), 1u) << c.name;
        EXPECT_EQ(b.portCommands[0], c.sent) << c.name;
    }
}

TEST_F(BattleSeqSoundOpsTest, TheRealPortIsClearedAfterTheCommand) {
    b.forwardToPort = true;
    script(0x1000, {0x78, 5, 0x20, 1});
    startSlot(0, 0x1000);
    bseq::runSequenceSlots(b);
    // All four port bytes must read 0 once the frame is over, although 0x78 has just sent sound 5.
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(img.read8(seqimage::kSequenceSoundPort + k), 0u) << k;
}

TEST_F(BattleSeqSoundOpsTest, TheScreenEffectBlockIsCopiedWithItsFirstByte) {
    struct Case {
        const char* name;
        std::vector<uint8_t> script;
        std::vector<uint8_t> copied;  // from image 0x2E053 on
        uint32_t length;
    };
    // The low four bits of the first byte count the bytes to copy, that byte included, and 0
    // copies as 1. The length adds the opcode: 0x35 copies 5 and advances 6, 0x40 copies 1 and
    // advances 2.
    const Case cases[] = {
        {"count 5", {0x80, 0x35, 1, 2, 3, 4, 0xEE}, {0x35, 1, 2, 3, 4, 0x77}, 6},
        {"count 1", {0x80, 0x21, 0xEE}, {0x21, 0x77}, 2},
        {"count 0 is the first byte alone", {0x80, 0x40, 0xEE}, {0x40, 0x77}, 2},
        {"count 15", {0x80, 0x1F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {0x1F, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0x77}, 16},
    };
    for (const Case& c : cases) {
        // Refilled for each case, so the 0x77 expected after the block proves the copy stopped
        // there and no bytes of a longer earlier case remain.
        img.fill(0x2E053, 0x77, 32);
        script(0x1000, c.script);
        startSlot(0, 0x1000);
        bseq::runSequenceSlots(b);
        for (size_t k = 0; k < c.copied.size(); ++k) EXPECT_EQ(img.read8(0x2E053 + static_cast<uint32_t>(k)), c.copied[k]) << c.name << " byte " << k;
        // Where a script has a trailing 0xEE, the slot stops on it: it is neither copied nor run
        // in this frame.
        EXPECT_EQ(slotPc(0), 0x1000u + c.length) << c.name << ": the frame ends after the block";
    }
}

}  // namespace
}  // namespace battletest
