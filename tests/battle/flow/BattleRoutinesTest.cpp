// The battle routines and the set-up: the classic command list, the met
// monsters, the monster kinds, the ready queue, the collision tests, the
// frame waits and the work-word division.
#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleScratch.h"
#include "battle/flow/BattleFlowAddresses.h"
#include "battle/flow/BattleRoutines.h"
#include "battle/flow/BattleSetup.h"
#include "battle/flow/BattleSetupUnits.h"
#include "battle/flow/movement/BattleCollision.h"
#include "battle/frame/BattleFrameWaits.h"
#include "battle/frame/BattleMath.h"
#include "core/map/Work20000.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/BattleState.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;

// Each word of the record uses only its low eight bits: id 0xE3 is word 28, bit 3.
bool metBit(const CommonData& c, int id) { return (c.metMonsterBits[id >> 3] & (1 << (id & 7))) != 0; }

TEST(BattleRoutinesTest, ClassicCommandListFillsOddSectionsAndAnnouncesTheNext) {
    BattleHarness h;
    h.game().optionData.classicUi = 1;
    BattleData& data = h.game().battleData;
    data.techEntry(0, 0)[0] = 1;
    data.techEntry(0, 1)[0] = 2;
    data.techEntry(0, 2)[0] = 3;
    data.techEntry(0, 10)[0] = 60;
    // Runs before the lists are built and is not repeated for the second look, so its marks have
    // to outlast the first pass. The other three calls go in this order, since each one adds to
    // the list the previous one left.
    bflow::markMemberComboTechs(*h.battle);
    for (auto& pair : data.work.pairs) pair[0] = pair[1] = 0xFF;
    bflow::buildCommandLists(*h.battle);
    bflow::appendComboCommands(*h.battle);
    bflow::finishCommandLists(*h.battle);
    // Each pair is a command and its slot, with slot 0xFF for entries that are no tech. Three
    // techs are padded by 0xFB to an even four, and 0xFC and 0xFE announce the next section, which
    // makes 6. The single combo tech needs one 0xFB, which makes 2, for a total of 8.
    const std::vector<std::pair<int, int>> want = {{1, 0}, {2, 1}, {3, 2}, {0xFB, 0xFF}, {0xFC, 0xFF}, {0xFE, 0xFF}, {60, 10}, {0xFB, 0xFF}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(data.work.pairs[i][0], want[i].first) << i;
        EXPECT_EQ(data.work.pairs[i][1], want[i].second) << i;
    }
    // The list has no written length here; the first untouched 0xFF pair shows that nothing ran
    // past the eighth entry.
    EXPECT_EQ(data.work.pairs[want.size()][0], 0xFF);
    EXPECT_EQ(data.work.commandSections[0][0], 6);
    EXPECT_EQ(data.work.commandSections[0][1], 2);
    EXPECT_EQ(data.work.commandTotal[0], 8);
    // The standard look lists the techs alone.
    h.game().optionData.classicUi = 0;
    for (auto& pair : data.work.pairs) pair[0] = pair[1] = 0xFF;
    bflow::buildCommandLists(*h.battle);
    bflow::appendComboCommands(*h.battle);
    bflow::finishCommandLists(*h.battle);
    // Without padding or announcement the combo tech follows the three techs directly.
    EXPECT_EQ(data.work.pairs[3][0], 60);
    EXPECT_EQ(data.work.commandTotal[0], 4);
}

TEST(BattleRoutinesTest, MetMonsterGroupsAndIdsBeyondTheRecord) {
    BattleHarness h;
    CommonData& c = h.common();
    // Some ids stand for a group: one call for 0xE3 marks 0xE0 to 0xE3, and 0xB5 also marks 0x3A
    // and 0xB6.
    c.markMonsterMet(0xE3);
    for (int id : {0xE0, 0xE1, 0xE2, 0xE3}) EXPECT_TRUE(metBit(c, id)) << id;
    EXPECT_FALSE(metBit(c, 0xE4));
    c.markMonsterMet(0xB5);
    for (int id : {0x3A, 0xB5, 0xB6}) EXPECT_TRUE(metBit(c, id)) << id;
    // An id from 256 on has no bit: the record and what follows it stay.
    const std::vector<int32_t> before(std::begin(c.metMonsterBits), std::end(c.metMonsterBits));
    // 0x120 would fall in word 36 and 259 in word 32, the first one past the 256 ids of the
    // record.
    c.markMonsterMet(0x120);
    c.markMonsterMet(259);
    EXPECT_EQ(std::vector<int32_t>(std::begin(c.metMonsterBits), std::end(c.metMonsterBits)), before);
}

TEST(BattleRoutinesTest, OnlyThreeMonsterKindsAreCountedAndMet) {
    BattleHarness h;
    BattleWork& w = h.game().battleData.work;
    // Kinds are taken in slot order from unit 3 on, and there is room for three: 10, 11 and 12
    // fill it, so 13 and 0x120 are dropped, while the later 11 still adds to its own count.
    const int ids[8] = {10, 11, 10, 12, 13, 0x120, 11, 14};
    for (int k = 0; k < 8; ++k) {
        w.unitPresent[3 + k] = 1;
        w.unitMonsterIds[3 + k] = ids[k];
    }
    w.unitHidden[3 + 7] = 0x80;  // a hidden monster is no kind
    bflow::countMonsterKinds(*h.battle);
    EXPECT_EQ(w.monsterKinds[0], 10);
    EXPECT_EQ(w.monsterKinds[1], 11);
    EXPECT_EQ(w.monsterKinds[2], 12);
    EXPECT_EQ(w.monsterKindCounts[0], 2);
    EXPECT_EQ(w.monsterKindCounts[1], 2);
    EXPECT_EQ(w.monsterKindCounts[2], 1);
    EXPECT_TRUE(metBit(h.common(), 12));
    // A kind that found no room is not marked as met either, although its monster is present.
    EXPECT_FALSE(metBit(h.common(), 13));
}

TEST(BattleRoutinesTest, ReadyQueueTakesAMemberInAndOut) {
    BattleHarness h;
    BattleWork& w = h.game().battleData.work;
    // 0xFF marks an empty place in both lists; 0 would read as member 0.
    for (int m = 0; m < 3; ++m) w.readySlots[m] = w.waitingMembers[m] = 0xFF;
    w.savedCommandCursor[1] = 2;
    h.image().write8(flowimage::kRoutineMember, 1);
    bflow::callBattleRoutine(*h.battle, 1);
    EXPECT_EQ(w.waitingMembers[0], 1);
    EXPECT_EQ(w.waitingCount, 1);
    // Joining the queue also brings back the cursor saved for this member.
    EXPECT_EQ(w.commandCursor[1], 2);
    EXPECT_EQ(w.memberCommands[1][0] & 0x80, 0x80);
    EXPECT_EQ(h.battle->portCommands.back(), (battletest::PortCommand{0x19, 0x42, 0x80}));
    // A member neither queued nor in the input changes nothing.
    h.image().write8(flowimage::kRoutineMember, 2);
    bflow::callBattleRoutine(*h.battle, 2);
    EXPECT_EQ(w.waitingCount, 1);
    EXPECT_EQ(w.waitingMembers[0], 1);
    h.image().write8(flowimage::kRoutineMember, 1);
    // Routine 2 is the reverse of routine 1: the place returns to 0xFF and the count drops with
    // it.
    bflow::callBattleRoutine(*h.battle, 2);
    EXPECT_EQ(w.waitingCount, 0);
    EXPECT_EQ(w.waitingMembers[0], 0xFF);
    // A member whose command window is open hands it to the next member.
    w.readySlots[0] = 0;
    // Member 2 is the only other one ready, so the command window has to skip the empty slot 1
    // when member 0 leaves.
    w.readySlots[2] = 2;
    w.ableCount = 2;
    w.actingMember = 0;
    w.commandWindowMode = 1;
    h.image().write8(flowimage::kRoutineMember, 0);
    bflow::callBattleRoutine(*h.battle, 2);
    EXPECT_EQ(w.readySlots[0], 0xFF);
    EXPECT_EQ(w.commandWindowMode, 0);
    EXPECT_EQ(w.actingMember, 2);
    EXPECT_EQ(w.ableCount, 1);
    // The input list state changes along with the acting member, so the list left by member 0 is
    // not carried on.
    EXPECT_EQ(w.inputListState, 0xFE);
}

TEST(BattleRoutinesTest, AFullReadyQueueKeepsItsCount) {
    BattleHarness h;
    BattleWork& w = h.game().battleData.work;
    for (int m = 0; m < 3; ++m) {
        w.readySlots[m] = 0xFF;
        w.waitingMembers[m] = m;
    }
    w.waitingCount = 3;
    h.image().write8(flowimage::kRoutineMember, 1);
    bflow::callBattleRoutine(*h.battle, 1);
    EXPECT_EQ(w.waitingCount, 3);
    EXPECT_EQ(std::vector<int32_t>(w.waitingMembers, w.waitingMembers + 3), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(w.memberCommands[1][0] & 0x80, 0) << "not queued, not marked ready";
}

// The bounds are single bytes in four arrays indexed by unit, so callers mask anything that may
// pass 255. The unit is also marked present, which the collision tests rely on.
void setUnitBounds(BattleHarness& h, int u, int left, int top, int right, int bottom) {
    h.image().write8(flowimage::kBoundLeft + u, left);
    h.image().write8(flowimage::kBoundTop + u, top);
    h.image().write8(flowimage::kBoundRight + u, right);
    h.image().write8(flowimage::kBoundBottom + u, bottom);
    h.game().battleData.work.unitPresent[u] = 1;
}

TEST(BattleRoutinesTest, OverlapCountsTouchingEdgesAndSkipsPassableUnits) {
    struct Case {
        const char* name;
        int other;  // unit of the second box
        int left, top;
        int collisionOff;
        int want;
    };
    const Case cases[] = {
        {"member touching on the right edge", 1, 60, 20, 0, 0x80},
        {"monster touching on the bottom edge", 5, 40, 40, 0, 0x81},
        {"one pixel apart", 5, 61, 20, 0, 0},
        {"passable monster", 5, 50, 30, 0x80, 0},
    };
    for (const Case& c : cases) {
        BattleHarness h;
        setUnitBounds(h, 4, 40, 20, 60, 40);
        // The fixed box spans 40 to 60 across and 20 to 40 down. A left edge of 60 still counts as
        // overlap, and 61 is the first that does not. The answer is 0x80 for the member and 0x81
        // for the monster.
        setUnitBounds(h, c.other, c.left, c.top, c.left + 10, c.top + 10);
        h.game().battleData.work.collisionOff[c.other] = c.collisionOff;
        h.image().write16(flowimage::kTestUnit, 4);
        bflow::testUnitOverlap(*h.battle);
        EXPECT_EQ(h.battle->scratch[battleslot::kValue], c.want) << c.name;
    }
}

TEST(BattleRoutinesTest, OuterRingAndWallsBlockMarkedCellsOnlyWhenNotIgnored) {
    BattleHarness h;
    h.image().write8(flowimage::kFieldAttributesA + 5 * 16 + 6, 0x80);  // a marked cell
    h.image().write8(flowimage::kFieldAttributesB + 7 * 16 + 8, 0x80);  // a wall
    // Must follow the two writes above and come before the first test, since it sets up the field
    // that the obstacle checks read.
    bflow::prepareBattlefield(*h.battle);
    const int e = bframe::fieldEdgeOffset(*h.battle);
    // Puts unit 3 inside one 16-pixel cell and returns the answer from a: 0xFF when blocked, 0
    // when free.
    auto test = [&](int column, int row) {
        const int top = row * 16 + e + 2;
        // The box covers pixels 2 to 10 of the cell, for column 6 that is 98 to 106, so no
        // neighbouring cell can affect the answer. The edge offset can push low rows past 255,
        // hence the masks.
        setUnitBounds(h, 3, column * 16 + 2, top & 0xFF, column * 16 + 10, (top + 8) & 0xFF);
        h.image().write16(flowimage::kTestUnit, 3);
        bflow::testObstacles(*h.battle);
        return h.battle->a;
    };
    EXPECT_EQ(test(1, 6), 0xFF);   // the two columns on the left
    EXPECT_EQ(test(6, 13), 0xFF);  // the three rows below
    EXPECT_EQ(test(6, 1), 0xFF);   // the two rows on top
    EXPECT_EQ(test(6, 6), 0);
    EXPECT_EQ(test(6, 5), 0xFF);   // marked
    EXPECT_EQ(test(8, 7), 0xFF);   // wall
    h.image().write8(flowimage::kIgnoreMarkedCells, 1);
    EXPECT_EQ(test(6, 5), 0);
    EXPECT_EQ(test(8, 7), 0xFF);
    EXPECT_EQ(test(1, 6), 0xFF);  // the ring is walls too
}

TEST(BattleRoutinesTest, FrameWaitsCountLowEightBitsAndStopAtIdle) {
    BattleHarness h;
    bframe::waitFrames(*h.battle, 0);
    EXPECT_EQ(h.battle->framesWaited, 0);
    // Only the low byte counts, so 256 is a wait of 0 frames.
    bframe::waitFrames(*h.battle, 256);
    EXPECT_EQ(h.battle->framesWaited, 0);
    bframe::waitFrames(*h.battle, 3);
    EXPECT_EQ(h.battle->framesWaited, 3);
    // The event ends after two frames (its scripts have finished, so the
    // runner leaves the busy count to the test).
    h.image().write8(battleimage::kEventBusyCount, 1);
    h.image().write8(battleimage::kEventFinished, 1);
    int frames = 0;
    h.battle->onFrame = [&] {
        // The hook stands in for the event's end, and the count of exactly two shows that the wait
        // stops on the frame where the busy count reaches 0.
        if (++frames == 2) h.image().write8(battleimage::kEventBusyCount, 0);
    };
    bframe::waitBattleEventIdle(*h.battle);
    EXPECT_EQ(frames, 2);
    // An event that never ends lets the battle go on after its limit.
    h.battle->onFrame = nullptr;
    h.image().write8(battleimage::kEventBusyCount, 1);
    h.battle->scratch[battleslot::kValue] = 5;
    bframe::runBattleEventAndWait(*h.battle);
    EXPECT_GT(h.battle->framesWaited, 5);
}

TEST(BattleRoutinesTest, LongDivisionTakesTheWideProductOnce) {
    // wide says whether the high word belongs to the dividend. A zero divisor yields quotient and
    // remainder 0 instead of trapping.
    struct Case {
        uint32_t low, high, divisor;
        bool wide;
        int quotient, remainder;
    };
    const Case cases[] = {
        {0x0000, 0x0002, 4, true, 0x8000, 0},  // 0x20000 / 4
        {0x0000, 0x0002, 4, false, 0, 0},      // the low word alone is 0
        {100, 0, 0, false, 0, 0},
        {100, 0, 7, false, 14, 2},
    };
    for (const Case& c : cases) {
        BattleHarness h;
        h.image().write16(battleimage::kLongDividend, c.low);
        h.image().write16(battleimage::kLongDividendHigh, c.high);
        h.image().write16(battleimage::kLongDivisor, c.divisor);
        h.battle->wideProduct = c.wide;
        bframe::div32by16(*h.battle);
        EXPECT_EQ(h.image().read16(battleimage::kLongQuotient), c.quotient) << c.low << "/" << c.divisor;
        EXPECT_EQ(h.image().read16(battleimage::kLongRemainder), c.remainder);
        // The flag is used up by one division, so a later plain division does not pick up an old
        // high word.
        EXPECT_FALSE(h.battle->wideProduct);
    }
}

TEST(BattleRoutinesTest, DefeatMarksTakeMonstersOffTheField) {
    BattleHarness h;
    BattleWork& w = h.game().battleData.work;
    BattleState& s = h.game().battleData.state;
    // Three defeated monsters, one for each way out: unit 5 leaves visibly, unit 6 is already
    // hidden, and unit 7 is kept on the field.
    for (int u : {5, 6, 7}) {
        w.unitPresent[u] = 1;
        // The unit entries of this block start 5 words in, so unit 5 uses word 10.
        s.at(BattleState::kDefeatMarks + 5 + u) = 1;
        h.image().write8(flowimage::kStartValueUnits + u, 0x20);
    }
    w.unitHidden[6] = 0x80;
    // Monster records start at unit 3, so unit 7 is record 4.
    h.game().sharedStateData.monsterRecords[7 - 3].flags = 0x40;  // stays on the field
    bflow::callBattleRoutine(*h.battle, 6);
    EXPECT_EQ(w.unitPresent[5], 0);
    EXPECT_EQ(w.departedMarks[5], 1);
    EXPECT_EQ(h.image().read8(flowimage::kUnitPaletteCopy + 5), 8);
    EXPECT_EQ(w.unitPresent[6], 0);
    // A hidden monster loses its presence without a departed mark, whereas unit 7 below gets the
    // mark and stays present; neither byte can be derived from the other.
    EXPECT_EQ(w.departedMarks[6], 0);
    EXPECT_EQ(w.unitPresent[7], 1);
    EXPECT_EQ(w.departedMarks[7], 1);
    // Only unit 5 departs: one frame, then the vanish's ten and 64 uploads.
    EXPECT_EQ(h.battle->framesWaited, 1 + 10 + 64);
}

}  // namespace
