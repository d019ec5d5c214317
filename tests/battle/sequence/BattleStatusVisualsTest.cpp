// Status-effect visuals: the priority scan as a table of status bytes, the
// apply and reset of each kind of visual (icon, tint, blink) on the image
// and the palette banks, the one-unit-a-call stepping, the icon frames on
// the menu markers and the pacing of the party pose animation.
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/frame/BattleObjectUpdate.h"
#include "battle/frame/BattleObjectUpdateAddresses.h"
#include "battle/screen/BattleObjectList.h"
#include "battle/sequence/BattleStatusVisualAddresses.h"
#include "battle/sequence/BattleStatusVisuals.h"
#include "core/map/Work23000.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "tests/battle/BattleHarness.h"

namespace battletest {
namespace {

namespace sv = statusvisual;
using cocos2d::Color4B;

// Checks how a unit's status bytes become one chosen visual, how that visual reaches the image
// bytes and palettes, and how icons and party poses advance over repeated calls. The tests write
// inputs into the battle work or memory image, select a unit through forUnit where the call needs
// it, then read the same shared state back. Every unit starts present with 85 as its last applied
// visual. No test here uses 85 as a visual, so the first update of a unit counts as a change.
class BattleStatusVisualsTest : public ::testing::Test {
protected:
    BattleStatusVisualsTest() : b(*h.battle), w(*h.battle->work), img(h.image()) {
        for (int r = 0; r < 16; ++r) h.game().battleData.paletteRowMap[r] = r;  // rows map to themselves
        for (int u = 0; u < 11; ++u) {
            w.unitPresent[u] = 1;
            w.statusVisualSeen[u] = 85;
        }
        for (int bank = 0; bank < 3; ++bank) {
            // The red component holds the bank number, so an entry copied from bank 0 into bank 1
            // shows up as red 0 instead of 1.
            for (int i = 0; i < CommonData::kPaletteColors; ++i) h.common().paletteBanks[bank][i] = Color4B(static_cast<uint8_t>(bank), 2, 2, 255);
        }
    }
    // stepStatusEffect, updateUnitStatusVisual and resetUnitVisual take no unit argument, so this
    // 16-bit selection must be written before calling them.
    void forUnit(int u) const { img.write16(sv::kUnit, static_cast<uint32_t>(u)); }
    const Color4B& bank(int which, int index) const { return h.common().paletteBanks[which][index]; }

    // The harness must stay declared before the three references: members are constructed in
    // declaration order, and the references are bound to objects that it owns or returns.
    BattleHarness h;
    HarnessBattle& b;
    BattleWork& w;
    MemoryImage& img;
};

// Runs the selection on unit 5 for one combination of inputs at a time. In the first row 0x84
// carries both 0x80 and 0x04, and the result is visual 2, not the 4 that 0x04 gives alone. A
// non-zero commandLocks makes the scan pass over bit 0x08: 0x09 then falls through to visual 9,
// and 0x08 alone ends at 0xFF.
TEST_F(BattleStatusVisualsTest, TheEarliestMatchingStatusWins) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, uint8_t>> bytes;  // unit byte, value
        int32_t commandLocks;
        uint8_t weak;
        bool untargetable;
        // 0xFF is the result when no visual is chosen. The parameter is checked separately because
        // 0xFF occurs with 3, 8 and 0, depending on the inputs.
        uint32_t visual, parameter;
    };
    const Case cases[] = {
        {"+30 0x80 over +30 0x04", {{30, 0x84}}, 0, 0, false, 2, 0},
        {"+30 0x04 over +33", {{30, 0x04}, {33, 0x80}}, 0, 0, false, 4, 26},
        {"+33 0x80", {{33, 0x80}}, 0, 0, false, 3, 3},
        {"+38 0x04", {{38, 0x04}}, 0, 0, false, 7, 35},
        {"+32 before +37", {{32, 0x80}, {37, 0x80}}, 0, 0, false, 12, 3},
        {"+30 0x08 without locks", {{30, 0x08}}, 0, 0, false, 8, 3},
        {"+30 0x08 passed over while locked", {{30, 0x09}}, 1, 0, false, 9, 3},
        {"+30 0x08 alone while locked", {{30, 0x08}}, 1, 0, false, 0xFF, 3},
        {"weak with no status", {}, 0, 1, false, 0xFF, 8},
        {"defeated shows nothing", {{29, 0x80}, {30, 0x80}}, 0, 0, false, 0xFF, 8},
        {"special bit", {{2, 0x01}}, 0, 0, false, 0x80, 18},
        {"special bit, untargetable", {{2, 0x01}}, 0, 0, true, 0xFF, 0},
        {"nothing", {}, 0, 0, false, 0xFF, 3},
    };
    for (const Case& c : cases) {
        // The cases share one unit, so each offset used in the table is cleared first. A byte left
        // by an earlier row could otherwise win the scan.
        for (int off : {2, 29, 30, 32, 33, 37, 38}) w.setUnitByte(5, off, 0);
        for (const auto& [off, value] : c.bytes) w.setUnitByte(5, off, value);
        w.commandLocks = c.commandLocks;
        w.unitUntargetable[5] = c.untargetable ? 1 : 0;
        img.write8(sv::kWeakMark + 5, c.weak);
        forUnit(5);
        bseq::stepStatusEffect(b);
        EXPECT_EQ(img.read8(sv::kVisual + 5), c.visual) << c.name;
        EXPECT_EQ(img.read8(sv::kChosenParameter), c.parameter) << c.name;
        // Hiding is independent of the chosen visual: either the weak mark or bit 0x80 of byte 29
        // is enough. The defeated row also sets byte 30 to 0x80, which would give visual 2 on a
        // unit that is not down.
        const bool down = c.weak != 0 || (w.unitByte(5, 29) & 0x80) != 0;
        EXPECT_EQ(w.unitHidden[5], down ? 1 : 0) << c.name;
    }
}

// Byte 33 with 0x80 selects visual 3. The refresh byte depends on comparing that with the last
// applied visual: 3 against 3 gives 0, while 3 against 4 gives 0xFF.
TEST_F(BattleStatusVisualsTest, TheRefreshByteMarksAChangedVisual) {
    w.setUnitByte(1, 33, 0x80);
    w.statusVisualSeen[1] = 3;
    forUnit(1);
    bseq::stepStatusEffect(b);
    EXPECT_EQ(img.read8(sv::kRefresh + 1), 0u) << "visual 3 is already applied";
    w.statusVisualSeen[1] = 4;
    bseq::stepStatusEffect(b);
    EXPECT_EQ(img.read8(sv::kRefresh + 1), 0xFFu);
}

TEST_F(BattleStatusVisualsTest, EachVisualAppliesOnceWithOrWithoutAReset) {
    struct Case {
        const char* name;
        uint32_t visual;
        bool reset;
        uint32_t iconOn;
        // A value of -1 means the update must leave the field alone, because the loop stores -1 in
        // both before each case.
        int32_t kind, period;
        uint32_t blink;
    };
    // Row order matters, because the loop does not clear the icon and blink bytes between cases.
    // Visual 15 resets nothing, so its expected zeros are those left by the reset in the 0x80 row
    // before it.
    const Case cases[] = {
        {"1: icon, no reset", 1, false, 1, 1, 14, 0},
        {"10: icon, no reset", 10, false, 1, 1, 14, 0},
        {"4", 4, true, 1, 3, 10, 0},
        {"5", 5, true, 1, 4, 16, 0},
        {"8", 8, true, 1, 5, 14, 0},
        {"9", 9, true, 1, 6, 10, 0},
        {"14", 14, true, 1, 7, 14, 0},
        {"6: blink", 6, true, 0, -1, -1, 1},
        {"13: blink", 13, true, 0, -1, -1, 1},
        {"0xFF: reset only", 0xFF, true, 0, -1, -1, 0},
        {"0x80: reset only", 0x80, true, 0, -1, -1, 0},
        {"15: nothing", 15, false, 0, -1, -1, 0},
    };
    for (const Case& c : cases) {
        w.statusIconKind[6] = -1;
        w.statusIconPeriod[6] = -1;
        // The 5 is a marker for the reset: it becomes 0 when the visual resets the unit first and
        // survives when it does not.
        img.write8(sv::kEffectByteA + 6, 5);
        img.write8(sv::kVisual + 6, c.visual);
        // Without this, the visual applied by the previous case would remain as the comparison
        // value. Putting 85 back makes each case start from the same state.
        w.statusVisualSeen[6] = 85;
        forUnit(6);
        b.updateUnitStatusVisual();
        EXPECT_EQ(w.statusVisualSeen[6], static_cast<int32_t>(c.visual)) << c.name;
        EXPECT_EQ(img.read8(sv::kEffectByteA + 6), c.reset ? 0u : 5u) << c.name;
        EXPECT_EQ(img.read8(sv::kIconOn + 6), c.iconOn) << c.name;
        EXPECT_EQ(w.statusIconKind[6], c.kind) << c.name;
        EXPECT_EQ(w.statusIconPeriod[6], c.period) << c.name;
        EXPECT_EQ(img.read8(sv::kBlinkCounter + 6), c.blink) << c.name;
        // A new icon starts with its timer at 1 and its frame at 0xFF, so the first display call
        // already moves it on to its first sprite.
        if (c.iconOn != 0) {
            EXPECT_EQ(w.statusIconTimer[6], 1) << c.name;
            EXPECT_EQ(img.read8(sv::kIconFrame + 6), 0xFFu) << c.name;
        }
        // The same visual again changes nothing.
        img.write8(sv::kEffectByteA + 6, 9);
        // The 9 written just before must survive: a second reset would clear it to 0, which shows
        // that an already applied visual is not applied again.
        b.updateUnitStatusVisual();
        EXPECT_EQ(img.read8(sv::kEffectByteA + 6), 9u) << c.name;
    }
}

TEST_F(BattleStatusVisualsTest, TheTintColoursOnlyAPartyMembersPaletteWithPriorityBitsMasked) {
    // OBJ attribute 0x36: priority bits 0x30, OBJ palette 3 in bits 1-3.
    img.write8(sv::kObjAttribute + 1, 0x36);
    // Palette 3 is looked up as slot 8 + 3 = 11. Sending that slot to row 20 moves the base to 256
    // + 16 * 20 = 576; code that skipped the row map would change entries from 432 instead.
    h.game().battleData.paletteRowMap[8 + 3] = 20;
    const int base = 256 + 16 * 20;
    // This colour differs from both the source bank and the tint, so it can only disappear if the
    // entry is restored from bank 0.
    h.common().paletteBanks[1][base + 7] = Color4B(9, 9, 9, 255);
    img.write8(sv::kVisual + 1, 3);
    forUnit(1);
    b.updateUnitStatusVisual();
    EXPECT_EQ(bank(1, base + 3), Color4B(255, 90, 74, 255));
    EXPECT_EQ(bank(2, base + 4), Color4B(180, 16, 8, 255));
    EXPECT_EQ(bank(1, base + 7), bank(0, base + 7)) << "entries 1-12 come back from the source first";
    EXPECT_EQ(w.statusIconKind[1], 2);
    EXPECT_EQ(img.read8(sv::kTintCounter + 1), 1u);

    // A monster with visual 3 gets the icon and no palette change.
    const std::vector<Color4B> before(h.common().paletteBanks[1], h.common().paletteBanks[1] + CommonData::kPaletteColors);
    // Unit 7 is a monster, since units 0 to 2 are the party. The comparison copy was taken after
    // member 1's tint, so those earlier changes do not count against the monster.
    img.write8(sv::kVisual + 7, 3);
    forUnit(7);
    b.updateUnitStatusVisual();
    EXPECT_EQ(w.statusIconKind[7], 2);
    for (int i = 0; i < CommonData::kPaletteColors; ++i) EXPECT_EQ(bank(1, i), before[static_cast<size_t>(i)]) << i;
}

TEST_F(BattleStatusVisualsTest, ResetRestoresAMembersPaletteEntriesZeroToTwelve) {
    // 0x02 has the value 1 in bits 1-3, giving slot 8 + 1 = 9. The fixture maps that row to
    // itself, so the palette starts at 256 + 144 = 400.
    img.write8(sv::kObjAttribute + 2, 0x02);  // OBJ palette 1: slot 9
    const int base = 256 + 16 * 9;
    // All sixteen entries are overwritten so that both sides of the limit can be seen: entry 12
    // returns to the source colour, while entry 13 keeps the 7s.
    for (int e = 0; e < 16; ++e) h.common().paletteBanks[1][base + e] = Color4B(7, 7, 7, 255);
    for (uint32_t place : {sv::kEffectByteA, sv::kIconOn, sv::kEffectByteB, sv::kBlinkCounter, sv::kTintCounter}) img.write8(place + 2, 4);
    forUnit(2);
    b.resetUnitVisual();
    for (uint32_t place : {sv::kEffectByteA, sv::kIconOn, sv::kEffectByteB, sv::kBlinkCounter, sv::kTintCounter}) EXPECT_EQ(img.read8(place + 2), 0u);
    EXPECT_EQ(bank(1, base + 12), bank(0, base + 12));
    EXPECT_EQ(bank(1, base + 13), Color4B(7, 7, 7, 255));
}

// Starting from unit 0, the pass takes eleven calls although unit 4 is absent, so an absent unit
// still uses up its call. Units 4 and 8 carry the same status bit, which makes presence the only
// reason their results differ.
TEST_F(BattleStatusVisualsTest, APassStepsEveryUnitOnceAndWrapsToTheFirstMonster) {
    w.unitPresent[4] = 0;
    w.setUnitByte(4, 30, 0x80);
    w.setUnitByte(8, 30, 0x80);
    img.write8(sv::kNextUnit, 0);
    int calls = 0;
    // The limit of 100 keeps a pass that never completes from hanging the test; the exact count is
    // checked afterwards.
    while (img.read8(sv::kPassCounter) == 0 && calls < 100) {
        bseq::updateStatusEffects(b);
        ++calls;
    }
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(img.read8(sv::kNextUnit), 3u);
    EXPECT_EQ(img.read8(sv::kVisual + 8), 2u);
    EXPECT_EQ(w.statusVisualSeen[8], 2) << "applied in the same call";
    EXPECT_EQ(img.read8(sv::kVisual + 4), 0u) << "a unit not present is not stepped";
    bseq::updateStatusEffects(b);
    EXPECT_EQ(img.read8(sv::kNextUnit), 4u) << "the next pass starts at unit 3";
}

// Unit 3 uses marker 30 + 3 = 33. With a period of 2 the two sprites hold for two calls each and
// then repeat, giving 21, 21, 22, 22, 21, 21.
TEST_F(BattleStatusVisualsTest, IconFramesAdvanceEveryPeriodOnTheUnitsMarker) {
    img.write8(battleimage::kUnitScreenX + 3, 100);
    img.write8(battleimage::kUnitScreenY + 3, 120);
    img.write8(sv::kVisual + 3, 5);  // kind 4, period 16
    forUnit(3);
    b.updateUnitStatusVisual();
    // This must follow the update, which stores the visual's own period of 16. At 16, six calls
    // would not reach the second sprite.
    w.statusIconPeriod[3] = 2;
    std::vector<int> cels;
    for (int f = 0; f < 6; ++f) {
        bseq::showStatusIcon(b, 3);
        cels.push_back(h.menu->effectSprites[33].cel);
    }
    EXPECT_EQ(cels, (std::vector<int>{21, 21, 22, 22, 21, 21}));
    const EffectSpriteEntry& marker = h.menu->effectSprites[33];
    EXPECT_EQ(marker.visible, 1);
    EXPECT_EQ(marker.x, 100 - 16 + 64);
    EXPECT_EQ(marker.y, 120 - 16);

    // An icon above the picture's top is drawn at y 0; kind 2 shows no sprite.
    img.write8(battleimage::kUnitScreenY + 3, 10);
    // The unit's y of 10 less the offset of 16 would be -6, which is held at 0.
    bseq::showStatusIcon(b, 3);
    EXPECT_EQ(h.menu->effectSprites[33].y, 0);
    img.write8(sv::kVisual + 4, 3);
    forUnit(4);
    b.updateUnitStatusVisual();
    bseq::showStatusIcon(b, 4);
    EXPECT_EQ(h.menu->effectSprites[34].visible, 0);
}

// Unit 9's marker is made visible beforehand, so finding it at 0 proves that it was actively
// hidden and not merely left unset. Unit 2 shows cel 23, the first of its pair.
TEST_F(BattleStatusVisualsTest, OutsideSequencesTheDrawListShowsOnlyTheIconsThatAreOn) {
    for (uint32_t u = 0; u < 11; ++u) img.write8(objupdate::kDrawnFlag + u, 1);
    h.menu->effectSprites[30 + 9].visible = 1;  // left over from the last frame
    img.write8(sv::kVisual + 2, 4);  // kind 3: sprites 23, 24
    forUnit(2);
    b.updateUnitStatusVisual();
    bframe::buildDrawList(b);
    bscreen::fillObjectList(b);
    EXPECT_EQ(h.menu->effectSprites[32].visible, 1);
    EXPECT_EQ(h.menu->effectSprites[32].cel, 23);
    EXPECT_EQ(h.menu->effectSprites[39].visible, 0) << "unit 9 has no icon: its marker is hidden";
}

// Gives each party member eight pose frames lasting one step each, with numbers that do not
// overlap: 40-47, 48-55 and 56-63. Frame 0xFF with countdown 1 means the first advance reaches
// frame 0 and its pose.
class PartyPoseTest : public BattleStatusVisualsTest {
protected:
    PartyPoseTest() {
        img.write8(battleimage::kCommandInputActive, 0);
        for (uint32_t m = 0; m < 3; ++m) {
            for (uint32_t k = 0; k < 8; ++k) {
                img.write8(sv::kPoseDurations + 8 * m + k, 1);
                img.write8(sv::kPoseNumbers + 8 * m + k, 40 + 8 * m + k);
            }
            img.write8(sv::kPoseFrame + m, 0xFF);
            img.write8(sv::kPoseCountdown + m, 1);
        }
    }
    uint32_t pose(int u) const { return img.read8(battleimage::kUnitPose + static_cast<uint32_t>(u)); }
};

// Poses advance on every second call. The countdown byte starts at 0 and wraps on its first step
// to 255, so 32 advances leave 224 without reaching 0 again.
TEST_F(PartyPoseTest, SixtyFourFramesGiveThirtyTwoAdvances) {
    img.write8(sv::kPoseCountdown, 0);
    w.unitPresent[1] = 0;
    w.unitPresent[2] = 0;
    for (int f = 0; f < 64; ++f) bseq::animatePartyPoses(b);
    EXPECT_EQ(img.read8(sv::kPoseCountdown), 256u - 32u) << "one countdown step per advance";
    EXPECT_EQ(img.read8(battleimage::kCommandInputActive), 0u);
    bseq::animatePartyPoses(b);
    EXPECT_EQ(img.read8(sv::kPoseCountdown), 256u - 32u) << "the first call after a body run changes nothing";
}

// Twenty calls make ten advances. The first eight show poses 40 to 47; the ninth moves the frame
// to 8, past the last entry, and the pose then stays at 47.
TEST_F(PartyPoseTest, MembersStepThroughTheirPosesAndStopAtTheEighthFrame) {
    w.setUnitByte(2, 29, 0x80);  // defeated: skipped
    img.write8(sv::kPoseMode + 1, 3);  // keeps its pose
    std::vector<uint32_t> poses;
    for (int f = 0; f < 20; ++f) {
        bseq::animatePartyPoses(b);
        // Sampling after the second call of each pair records one pose per advance.
        if (f % 2 == 1) poses.push_back(pose(0));
    }
    EXPECT_EQ(poses, (std::vector<uint32_t>{40, 41, 42, 43, 44, 45, 46, 47, 47, 47}));
    EXPECT_EQ(img.read8(sv::kPoseFrame), 8u);
    EXPECT_EQ(pose(1), 0u) << "pose mode 3 changes no pose";
    EXPECT_EQ(img.read8(sv::kPoseFrame + 1), 8u) << "but its frames still advance";
    EXPECT_EQ(img.read8(sv::kPoseFrame + 2), 0xFFu) << "a defeated member is skipped";

    img.write8(sv::kPoseKeepDefeated, 1);
    // Two calls are needed for one advance. It takes member 2 from frame 0xFF to 0, whose pose is
    // 40 + 8 * 2 = 56.
    bseq::animatePartyPoses(b);
    bseq::animatePartyPoses(b);
    EXPECT_EQ(pose(2), 56u) << "unless the skip switch is set";
}

// Four calls make two advances. The first shows pose 40 from frame 0; the second reaches frame 1,
// whose zero duration leaves the countdown at 0 and the pose unchanged instead of showing 41.
TEST_F(PartyPoseTest, ADurationOfZeroEndsTheMember) {
    img.write8(sv::kPoseDurations + 1, 0);
    w.unitPresent[1] = 0;
    w.unitPresent[2] = 0;
    for (int f = 0; f < 4; ++f) bseq::animatePartyPoses(b);
    EXPECT_EQ(pose(0), 40u);
    EXPECT_EQ(img.read8(sv::kPoseFrame), 1u);
    EXPECT_EQ(img.read8(sv::kPoseCountdown), 0u);
}

}  // namespace
}  // namespace battletest
