// Sequence set-up: the slot-unit list (performers rotation, first target,
// other targets always ended), header masks and slot numbering, the lookup
// of each action kind through the effect tables, and the presentation
// start.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "battle/frame/BattleAreaShapes.h"
#include "battle/sequence/BattleSequence.h"
#include "battle/sequence/BattleSequenceSetup.h"
#include "core/state/GameWork.h"
#include "tests/battle/BattleSequenceFixture.h"

namespace battletest {
namespace {

using BattleSequenceSetupTest = SequenceTest;

TEST_F(BattleSequenceSetupTest, SlotUnitListFromTheRequest) {
    struct Case {
        int actor;
        int partner1;
        int partner2;
        uint32_t mask;
        uint32_t others;
        std::vector<int32_t> list;  // performers, first target, other targets
    } cases[] = {
        {1, 0xFF, 0xFF, 0, 0, {1, 2, 0, 0, 255}},
        {2, 0, 0xFF, 0x2000, 0x0400, {2, 0, 1, 2, 5, 255}},
        {7, 0xFF, 0xFF, 0x0090, 0x8020, {7, 0xFF, 0xFF, 8, 0, 10, 255}},
        {4, 5, 6, 0x0800, 0xFFE0, {4, 5, 6, 4, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 255}},
    };
    for (const Case& c : cases) {
        bseq::resetSequenceWork(b);
        request(c.actor, 0, 0, c.mask, c.others, c.partner1, c.partner2);
        bseq::setupSequenceUnits(b);
        for (size_t i = 0; i < c.list.size(); ++i) EXPECT_EQ(w.slotUnits[i], c.list[i]) << "actor " << c.actor << " entry " << i;
        // The copy keeps the targets for the sequence's end.
        for (size_t i = 3; i < c.list.size(); ++i) EXPECT_EQ(w.targetListCopy[i - 3], c.list[i]);
        EXPECT_EQ(w.otherTargets()[BattleWork::kOtherTargets - 1], 255);
    }
}

TEST_F(BattleSequenceSetupTest, PerformersKeepTheirStartPositionsUpToTheFirstMissing) {
    placeUnit(4, 30, 40);
    placeUnit(5, 50, 60);
    w.performerStartX[1] = 99;
    request(4, 0, 0, 0, 0, 0xFF, 5);
    bseq::setupSequenceUnits(b);
    EXPECT_EQ(w.performerStartX[0], 30);
    EXPECT_EQ(w.performerStartY[0], 40);
    EXPECT_EQ(w.performerStartX[1], 99);  // entry 1 is missing: the walk stops
}

TEST_F(BattleSequenceSetupTest, HeaderMasksStartTheirSlots) {
    // Bits 31, 29 and 15, 0: four addresses after the mask.
    script(0x3000, {0xA0, 0x00, 0x80, 0x01, 0x00, 0x11, 0x00, 0x12, 0x00, 0x13, 0x00, 0x14});
    bseq::startSequenceSlots(b, 0x3000, false);
    EXPECT_TRUE(slotActive(0));
    EXPECT_FALSE(slotActive(1));
    EXPECT_TRUE(slotActive(2));
    EXPECT_EQ(slotPc(0), 0x1100u);
    EXPECT_EQ(slotPc(2), 0x1200u);
    EXPECT_EQ(slotBank(0), 4u);
    EXPECT_EQ(slotMode(0), 0u);
    for (int s = 3; s < 16; ++s) EXPECT_FALSE(slotActive(s)) << s;
    // With the second slot set the first half only moves the cursor.
    bseq::resetSequenceWork(b);
    w.useSecondSlotSet = 0x40;
    bseq::startSequenceSlots(b, 0x3000, false);
    EXPECT_TRUE(slotActive(0));
    EXPECT_EQ(slotPc(0), 0x1300u);
    EXPECT_TRUE(slotActive(15));
    EXPECT_EQ(slotPc(15), 0x1400u);
    EXPECT_FALSE(slotActive(2));
    EXPECT_EQ(w.useSecondSlotSet, 0);
    // In the monster bytes the slots run in mode 1 from bank 0.
    bseq::resetSequenceWork(b);
    w.monSeqData = {9, 0x00, 0x02, 0x00, 0x00, 0x34, 0x12};
    bseq::startSequenceSlots(b, 1, true);
    EXPECT_TRUE(slotActive(14));
    EXPECT_EQ(slotPc(14), 0x1234u);
    EXPECT_EQ(slotBank(14), 0u);
    EXPECT_EQ(slotMode(14), 1u);
}

class BattleSequenceLookupTest : public SequenceTest {
protected:
    BattleSequenceLookupTest() {
        PlayerBattleTables& p = gameWork->battleData.playerTables;
        MonsterBattleTables& m = gameWork->battleData.monsterTables;
        for (int i = 0; i < 200; ++i) {
            p.attackSequence.push_back(0x100 + i);
            p.attackColour.push_back(0x200 + i);
            p.attackAnimation.push_back(0x300 + i);
            p.techSequence.push_back(0x400 + i);
            p.techColour.push_back(0x500 + i);
            p.techAnimation.push_back(0x600 + i);
            p.itemSequence.push_back(0x700 + i);
            p.itemColour.push_back(0x800 + i);
            m.attackSequence.push_back(0x900 + i);
            m.attackColour.push_back(0xA00 + i);
            m.attackAnimation.push_back(0xB00 + i);
            m.techSequence.push_back(0xC00 + i);
        }
    }
    BattleEffectTables& tables() const { return h.battle->effectTables; }
};

TEST_F(BattleSequenceLookupTest, PartyAttackByVariantAndCharacter) {
    b.state->at(BattleState::kUnitIds + 1) = 3;  // party slot 1 holds character 3
    gameWork->commonData.characters[3].weapon() = 0x1005;  // weapon 5 after the 12-bit mask
    tables().weaponEffect.assign(9 * 6, 0);
    for (int v = 0; v < 3; ++v) {
        tables().weaponEffect[9 * 5 + 3 * v] = static_cast<uint8_t>(20 + v);      // object effect
        tables().weaponEffect[9 * 5 + 3 * v + 1] = static_cast<uint8_t>(30 + v);  // colour
        tables().weaponEffect[9 * 5 + 3 * v + 2] = static_cast<uint8_t>(40 + v);  // animation
    }
    // The actor's path set-up decides near or far: the target 32 pixels
    // away is near, 112 pixels away far (the party list's character in
    // slot 1 looks for no path to a far target).
    struct Case {
        int32_t flags;
        int targetX;
        int variant;
        int sequence;
    } cases[] = {{0, 0xB0, 0, 17}, {0, 0x60, 1, 6}, {0x80, 0x60, 2, 7}};
    for (const Case& c : cases) {
        request(1, 1, 2);
        b.state->at(BattleState::kRequestFlags) = c.flags;
        b.play->partyOrder[1] = 1;
        w.slotUnits[0] = 1;
        w.slotUnits[3] = 4;
        w.unitPresent[1] = w.unitPresent[4] = 1;
        placeUnit(1, 0x40, 0x50);
        placeUnit(4, c.targetX, 0x50);
        bframe::updateUnitScreenBounds(b);
        bseq::setupSequence(b);
        EXPECT_EQ(w.weaponId, 0x1005);
        EXPECT_EQ(w.actionTechNumber, 0);
        EXPECT_EQ(w.sequenceOffset, 0x100 + c.sequence) << c.variant;
        EXPECT_EQ(w.colourOffset, 0x200 + 30 + c.variant);
        EXPECT_EQ(w.animOffset, 0x300 + 40 + c.variant);
        EXPECT_EQ(h.battle->screen.objectEffectNumber, 20 + c.variant);
    }
}

TEST_F(BattleSequenceLookupTest, MonsterAttackNumbersAndVariants) {
    tables().monsterAttackEffect.assign(8 * 256, 0);
    tables().monsterAttackEffect[8 * 69] = 11;       // record 69, variant 0
    tables().monsterAttackEffect[8 * 69 + 4] = 71;   // variant 1: sequence 71
    tables().monsterAttackEffect[8 * 69 + 6] = 9;    // its colour
    tables().monsterAttackEffect[8 * 132] = 12;
    tables().monsterAttackEffect[8 * 132 + 4] = 13;
    struct Case {
        int attack;
        int actionLow;
        int sequence;
        int32_t flag;
    } cases[] = {{265, 0, 11, 0}, {265, 1, 71, 1}, {264, 1, 12, 0}, {300, 1, 0, 0}};
    for (const Case& c : cases) {
        w.actionFlag = 0;
        w.unitNumber = c.attack;
        request(5, 1, c.actionLow);
        bseq::setupSequence(b);
        EXPECT_EQ(w.sequenceOffset, 0x900 + c.sequence) << c.attack;
        EXPECT_EQ(w.actionFlag, c.flag) << c.attack;
    }
    EXPECT_EQ(w.colourOffset, 0xA00);
    w.unitNumber = 252;
    bseq::setupSequence(b);
    EXPECT_EQ(w.weaponId, 85);
}

TEST_F(BattleSequenceLookupTest, TechsAndItems) {
    tables().playerTechEffect.assign(5 * 120, 0);
    tables().playerTechEffect[5 * 55 + 0] = 7;
    tables().playerTechEffect[5 * 55 + 4] = 33;   // background effect
    tables().playerTechEffect[5 * 68 + 4] = 34;
    tables().monsterTechEffect.assign(5 * 10, 0);
    tables().monsterTechEffect[5 * 4 + 0] = 14;   // sequence 14: the action flag
    tables().monsterTechEffect[5 * 4 + 1] = 6;
    tables().itemEffect.assign(5 * 10, 0);
    tables().itemEffect[5 * 3 + 0] = 9;
    tables().itemEffect[5 * 3 + 3] = 2;
    // Tech 55 takes its background even with options; tech 68 does not.
    request(0, 2, 55);
    b.state->at(BattleState::kRequestOptions) = 0x10;
    bseq::setupSequence(b);
    EXPECT_EQ(w.sequenceOffset, 0x400 + 7);
    EXPECT_EQ(w.actionTechNumber, 55);
    EXPECT_EQ(h.battle->screen.backgroundNumber, 33);
    request(0, 2, 68);
    b.state->at(BattleState::kRequestOptions) = 0x10;
    bseq::setupSequence(b);
    EXPECT_EQ(w.actionFlag, 1);
    EXPECT_EQ(h.battle->screen.backgroundNumber, 33);
    // A monster tech: the sequence index becomes the tech number.
    w.actionFlag = 0;
    request(6, 2, 0);
    b.state->at(BattleState::kActionTechNumber) = 4;
    bseq::setupSequence(b);
    EXPECT_EQ(w.actionTechNumber, 14);
    EXPECT_EQ(w.actionFlag, 1);
    EXPECT_EQ(w.sequenceOffset, 0xC00 + 14);
    EXPECT_EQ(h.battle->screen.objectEffectNumber, 6);
    // An item, and a record past the end of its table reads as record 0.
    w.actionFlag = 0;
    request(0, 3, 3);
    bseq::setupSequence(b);
    EXPECT_EQ(w.sequenceOffset, 0x700 + 9);
    EXPECT_EQ(w.animOffset, 0x600 + 2);
    EXPECT_EQ(w.actionFlag, 1);
    request(0, 3, 4000);
    bseq::setupSequence(b);
    EXPECT_EQ(w.sequenceOffset, 0x700);
}

}  // namespace
}  // namespace battletest
