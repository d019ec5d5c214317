/*
 * Checks the per-frame update of battle objects: input tick, escape hold, draw order, grid walk,
 * anchors, afterimages, formation, pop-ups, slide-in and palette effects. Some tests run the whole
 * pass through updateObjects, others call a single stage so that nothing else moves the values.
 * State is split between BattleWork fields and byte tables in the memory image, and a test often
 * has to set up both. The object list test depends on order, since the draw list has to be built
 * before the screen list is filled from it.
 */
#include <gtest/gtest.h>

#include "battle/BattleImageAddresses.h"
#include "battle/frame/BattleMotionAddresses.h"
#include "battle/frame/BattleObjectUpdate.h"
#include "battle/frame/BattleObjectUpdateAddresses.h"
#include "battle/screen/BattleObjectList.h"
#include "core/map/Work27000.h"
#include "core/map/Work28000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2F000.h"
#include "core/state/BattleWork.h"
#include "core/state/CommonData.h"
#include "tests/battle/BattleHarness.h"

namespace {

using battletest::BattleHarness;
namespace bi = battleimage;
namespace ou = objupdate;

// Fixture with byte access to the image and to the battle work. Places are given in units: 0 to 10
// are units, with monsters starting at unit 3, and late objects have their own numbering.
class BattleObjectUpdateTest : public ::testing::Test {
protected:
    BattleObjectUpdateTest() { h.fillSineTable(); }
    MemoryImage& img() const { return h.image(); }
    uint32_t byte(uint32_t place) const { return img().read8(place); }
    void set(uint32_t place, uint32_t v) const { img().write8(place, v); }
    void place(int unit, uint32_t x, uint32_t y) const {
        set(bi::kUnitScreenX + static_cast<uint32_t>(unit), x);
        set(bi::kUnitScreenY + static_cast<uint32_t>(unit), y);
    }
    BattleWork& work() const { return *h.battle->work; }
    BattleHarness h;
};

TEST_F(BattleObjectUpdateTest, InputTickFiresOnEveryFourthFrame) {
    std::vector<int> fired;
    for (int frame = 1; frame <= 12; ++frame) {
        // Cleared before each frame, so a tick left pending from an earlier frame is not counted
        // twice.
        work().inputTickPending = 0;
        h.battle->updateObjects();
        if (work().inputTickPending != 0) fired.push_back(frame);
    }
    EXPECT_EQ(fired, (std::vector<int>{4, 8, 12}));
}

// The escape hold as the battle menu reports it.
class EscapeMenu : public battletest::RecordingBattleMenu {
public:
    bool isEscapeRequested() const override { return held; }
    // Switched by the test between frames to press and release the escape request.
    bool held = false;
};

TEST_F(BattleObjectUpdateTest, EscapeCountsFromTheHundredTwentiethFrameAndRefusesOncePerHold) {
    auto owned = std::make_unique<EscapeMenu>();
    // Ownership moves into the battle on the next line; this plain pointer stays valid as long as
    // the battle keeps that menu.
    EscapeMenu* menu = owned.get();
    h.battle->menu = std::move(owned);
    menu->held = true;
    // The hold must last 120 frames before the first count, and each further held frame adds one
    // more. A single released frame sets the hold back to 0.
    for (int frame = 1; frame <= 119; ++frame) h.battle->updateObjects();
    EXPECT_EQ(work().escapeCounter, 0);
    h.battle->updateObjects();
    EXPECT_EQ(work().escapeCounter, 1) << "exactly 120 frames count once";
    h.battle->updateObjects();
    EXPECT_EQ(work().escapeCounter, 2);
    menu->held = false;
    h.battle->updateObjects();
    EXPECT_EQ(img().read16(ou::kEscapeHold), 0u);

    // A fight that cannot be escaped: the text once per hold, never a count.
    work().escapeCounter = 0;
    h.battle->gameWork->commonData.battleStartFlags = 0x80;
    set(ou::kHelpLineState, 0);
    set(ou::kHelpLineTextId, 0xFF);
    menu->held = true;
    // Well past the 120 frames that would count in a normal fight, so both the missing count and
    // the single message are tested.
    for (int frame = 0; frame < 200; ++frame) h.battle->updateObjects();
    EXPECT_EQ(work().escapeCounter, 0);
    EXPECT_EQ(menu->messages.size(), 1u);
    EXPECT_EQ(byte(ou::kHelpLineTextId), 0x2Eu);
    menu->held = false;
    h.battle->updateObjects();
    set(ou::kHelpLineState, 0);
    menu->held = true;
    // One frame is enough: the refusal does not wait for the 120-frame hold.
    h.battle->updateObjects();
    EXPECT_EQ(menu->messages.size(), 2u) << "released and held again: shown again";
}

TEST_F(BattleObjectUpdateTest, DrawListSortsByYLargestFirstAndSwapsTies) {
    // No unit present: only the end marker, no sort.
    set(ou::kDrawIds, 0x55);
    // The 0x55 written beforehand shows that the end marker is really stored and not left over.
    EXPECT_EQ(bframe::buildDrawList(*h.battle), 0);
    EXPECT_EQ(byte(ou::kDrawIds), 0xFFu);

    struct Unit {
        int unit;
        uint32_t y;
    } units[] = {{0, 100}, {1, 140}, {4, 100}, {5, 60}};
    for (const Unit& u : units) {
        work().unitPresent[u.unit] = 1;
        place(u.unit, 10, u.y);
    }
    // Gives unit 5 an extra entry at the head of the list besides its ordinary one, so four units
    // make five entries.
    work().unitSequenceFlag[5] = 1;
    EXPECT_EQ(bframe::buildDrawList(*h.battle), 5);
    // Head entry of unit 5 (key 0xFE), then y 140, the tie at 100 swapped, y 60.
    const uint32_t ids[] = {12 + 5, 0x40 | 13, 0x40 | 16, 0x40 | 12, 0x40 | 17, 0xFF};
    for (uint32_t n = 0; n < 6; ++n) EXPECT_EQ(byte(ou::kDrawIds + n), ids[n]) << n;
    EXPECT_EQ(byte(ou::kSecondEntry + 5), 1u);
}

TEST_F(BattleObjectUpdateTest, WalkStepsMoveByTheTableSum) {
    struct Case {
        int code;  // 8 x direction + variant
        // Directions 0 to 3 are up, down, left and right. Code 25 is 8 x 3 + 1: 16 to the right
        // with 16 up added by the variant. Some variants sum to 15 instead of 16, so the totals
        // are not symmetrical.
        int dx, dy;
    } cases[] = {{0, 0, -16}, {8, 0, 16}, {16, -16, 0}, {24 + 1, 16, -16}, {3, -15, -16}, {8 + 4, 16, 15}, {24 + 3, 15, -15}};
    work().sequenceRunning = 1;
    for (const Case& c : cases) {
        place(2, 100, 100);
        work().walking[2] = 1;
        work().walkStepCode[2] = c.code;
        // Eight runs take the timer from 7 past 0 to 255, where the walk stops. The loop makes ten
        // calls to show that the last two move nothing.
        work().walkStepTimer[2] = 7;
        for (int frame = 0; frame < 10; ++frame) bframe::stepGridWalk(*h.battle);
        EXPECT_EQ(static_cast<int>(byte(bi::kUnitScreenX + 2)), 100 + c.dx) << c.code;
        EXPECT_EQ(static_cast<int>(byte(bi::kUnitScreenY + 2)), 100 + c.dy) << c.code;
        EXPECT_EQ(work().walkStepTimer[2], 255);
    }
}

TEST_F(BattleObjectUpdateTest, AnchorsAndAfterimageHistory) {
    place(6, 30, 40);
    work().lateObjectX[2] = 77;
    work().lateObjectY[2] = 88;
    set(ou::kLateAnchor + 0, 6);     // follows unit 6
    set(ou::kLateAnchor + 1, 0x42);  // follows late object 2
    set(ou::kLateAnchor + 3, 0x80);  // free
    for (uint32_t s : {2u, 4u, 5u, 6u, 7u}) set(ou::kLateAnchor + s, 0x80);  // anchor 0 would follow unit 0
    // Object 3 has a free anchor, so this 5 must survive the pass.
    work().lateObjectX[3] = 5;
    bframe::anchorLateObjects(*h.battle);
    EXPECT_EQ(work().lateObjectX[0], 30);
    EXPECT_EQ(work().lateObjectY[1], 88);
    EXPECT_EQ(work().lateObjectX[3], 5);

    work().afterimageMode[1] = 1;
    set(ou::kAfterimageRecordPeriod + 1, 1);
    set(ou::kAfterimageRecordCountdown + 1, 1);
    const uint32_t xs[] = {10, 20, 30, 40, 50};
    for (uint32_t x : xs) {
        place(1, x, 100);
        bframe::recordAfterimages(*h.battle);
    }
    // Newest first; the oldest of five records has dropped out.
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(byte(ou::kAfterimageLow + 22 * k + 1), xs[4 - k]) << k;
    // A negative offset position keeps its 16-bit sign in the high byte.
    place(1, 2, 100);
    set(bi::kUnitOffsetX + 1, 0xFB);  // -5
    // The offset is widened with its sign before adding: 2 - 5 = -3, or 0xFFFD, split into 0xFD
    // and 0xFF.
    bframe::recordAfterimages(*h.battle);
    EXPECT_EQ(byte(ou::kAfterimageLow + 1), 0xFDu);
    EXPECT_EQ(byte(ou::kAfterimageHigh + 1), 0xFFu);
    // A place plus an offset past 255 carries into the high byte.
    place(1, 250, 100);
    set(bi::kUnitOffsetX + 1, 10);
    // 250 + 10 = 260, or 0x104: low byte 4, high byte 1.
    bframe::recordAfterimages(*h.battle);
    EXPECT_EQ(byte(ou::kAfterimageLow + 1), 4u);
    EXPECT_EQ(byte(ou::kAfterimageHigh + 1), 1u);
}

// Monsters numbered below the leader follow the leader's place as it was
// before the pass: the leader's own offset moves it, not them.
TEST_F(BattleObjectUpdateTest, FormationFollowsTheLeadersPlaceBeforeItMoves) {
    set(ou::kFormationLeader, 5);  // monster 5: unit 8
    place(8, 100, 60);
    set(ou::kFormationOffsetX + 5, 10);
    set(ou::kFormationOffsetY + 5, 0);
    set(ou::kFormationOffsetX + 2, 0xEC);  // -20
    set(ou::kFormationOffsetY + 2, 4);
    set(ou::kFormationOffsetX + 7, 30);
    set(ou::kFormationOffsetY + 7, 0xF8);  // -8
    // Monster n is unit n + 3, so these are monsters 2, 5 and 7, on both sides of the leader.
    for (int unit : {5, 8, 10}) work().unitPresent[unit] = 1;
    bframe::followFormation(*h.battle);
    EXPECT_EQ(byte(bi::kUnitScreenX + 8), 110u);
    EXPECT_EQ(byte(bi::kUnitScreenX + 5), 80u);
    EXPECT_EQ(byte(bi::kUnitScreenY + 5), 64u);
    // 100 + 30, not 110 + 30: monsters numbered above the leader also use its place from before
    // the move.
    EXPECT_EQ(byte(bi::kUnitScreenX + 10), 130u);
    EXPECT_EQ(byte(bi::kUnitScreenY + 10), 52u);
}

TEST_F(BattleObjectUpdateTest, PopupBounceStopsAtEitherTablesEnd) {
    struct Case {
        std::vector<uint8_t> hp, mp;
        // The first case stops at the 0x80 entry in the hp table; the other two stop because the
        // shorter of the two tables runs out.
        int steps;  // runs that move the pop-ups
    } cases[] = {{{2, 1, 0x80}, {3, 3, 3}, 2}, {{2, 1, 1, 1}, {3}, 1}, {{2}, {3, 3}, 1}};
    for (const Case& c : cases) {
        h.battle->effectTables.damageDisplayHp = c.hp;
        h.battle->effectTables.damageDisplayMp = c.mp;
        work().popupActive = 1;
        work().resultsStep = 0;
        // More frames than any table has entries, so the count also shows that a finished bounce
        // does not start again.
        for (int frame = 0; frame < 8; ++frame) bframe::bouncePopups(*h.battle);
        EXPECT_EQ(work().popupActive, 0);
        EXPECT_EQ(work().resultsStep, c.steps);
    }
}

TEST_F(BattleObjectUpdateTest, SlideInEndsAfterBeingDrawnAtAmplitudeEight) {
    work().monsterSlideActive[0] = 1;
    set(ou::kSlidePeriod, 1);
    set(ou::kSlideCountdown, 1);
    set(ou::kSlideAmplitude, 4);
    set(ou::kSlideAmplitudeStep, 2);
    set(ou::kSlideAngle, 64);  // straight down
    set(ou::kSlideBaseX, 50);
    set(ou::kSlideBaseY, 60);
    // The amplitude grows before drawing: 4 + 2 = 6, and 6 x 255 / 256 truncates to 5. The next
    // run reaches 8, still draws the monster, and only then ends the slide and resets the
    // amplitude.
    bframe::slideMonstersIn(*h.battle);
    EXPECT_EQ(byte(bi::kUnitScreenY + 3), 60u + 5);
    EXPECT_EQ(work().monsterSlideActive[0], 1);
    bframe::slideMonstersIn(*h.battle);
    EXPECT_EQ(byte(bi::kUnitScreenY + 3), 60u + 7) << "drawn at amplitude 8 (8 x 255 / 256)";
    EXPECT_EQ(work().monsterSlideActive[0], 0);
    EXPECT_EQ(byte(ou::kSlideAmplitude), 0u);
}

TEST_F(BattleObjectUpdateTest, ObjectListFollowsTheDrawOrderAndCapsAfterimages) {
    work().sequenceRunning = 1;
    for (int u : {0, 4}) {
        work().unitPresent[u] = 1;
        set(ou::kDrawnFlag + static_cast<uint32_t>(u), 1);
        work().afterimageMode[u] = 1;
        set(ou::kAfterimageDrawCountdown + static_cast<uint32_t>(u), 1);
        set(ou::kAfterimageDrawPeriod + static_cast<uint32_t>(u), 1);
    }
    place(0, 50, 100);
    place(4, 80, 120);
    set(bi::kUnitOffsetY + 4, 0xFE);  // drawn two pixels higher
    // Object 19, the last in the expected order, comes with this mark on unit 0.
    work().unitMarkOn[0] = 1;
    // Late object 2 in front of unit 4, late object 3 behind it.
    work().lateUnitLinks[4] = 0x82;
    // The second row of links starts 11 places on. The top two bits of a link become the object's
    // plane: 0x82 gives 2 and 0x43 gives 1.
    work().lateUnitLinks[4 + 11] = 0x43;
    for (int e : {2, 3}) {
        work().lateSlotCounters[e] = 1;
        work().objAnimDelay[e] = 1;
        work().lateObjectX[e] = 10 * e;
    }
    h.battle->screen.clearObjectList(true);
    // This has to come first, because the object list takes its unit order from the draw ids
    // written here.
    bframe::buildDrawList(*h.battle);
    bscreen::fillObjectList(*h.battle);
    auto& screen = h.battle->screen;
    // Objects in front come first. Unit 4 at y 120 precedes unit 0 at y 100, with its late objects
    // 13 and 14 on either side; late object e is object 11 + e.
    const int order[] = {11 + 2, 4, 11 + 3, 0, 19};
    ASSERT_EQ(screen.drawListCount, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(screen.drawList[i], order[i]) << i;
    EXPECT_EQ(screen.objectY[4], 118);
    EXPECT_EQ(screen.objectPlane[13], 2);
    EXPECT_EQ(screen.objectPlane[14], 1);
    EXPECT_EQ(screen.objectX[14], 30);
    // Two trailing units in one frame: the four entries are unit 4's, unit 0 adds none.
    EXPECT_EQ(screen.specialCount, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.specialObject[i], 4) << i;
}

TEST_F(BattleObjectUpdateTest, PulseAndRotationChangeBothBanks) {
    CommonData& common = h.common();
    // The pulsing colours are found in two steps: the sprite attribute gives sprite palette 1, and
    // this slot maps it to palette 2, which starts at 256 + 32.
    h.game().battleData.paletteSlots[8 + 1] = 2;  // member on sprite palette 1 pulses palette 2
    h.game().battleData.paletteSlots[12] = 3;
    set(ou::kPulseOn + 0, 1);
    set(ou::kSpriteAttribute + 0, 2);  // sprite palette 1
    set(ou::kPulseKind + 0, 7);
    set(ou::kPulsePhase + 0, 122);
    img().write16(ou::kPulseColours + 0x1F0 + 122, 0x001F);  // pure red
    for (int k = 0; k < 16; ++k) {
        // Red equals the index, so after the rotation each entry shows where its colour came from.
        for (int bank : {1, 2}) common.paletteBanks[bank][256 + 48 + k] = cocos2d::Color4B(static_cast<uint8_t>(k), 0, 0, 255);
    }
    set(ou::kRotationOn, 1);
    set(ou::kRotationCountdown, 1);
    set(ou::kRotationPeriod, 5);
    h.battle->updateObjects();
    for (int bank : {1, 2}) {
        EXPECT_EQ(common.paletteBanks[bank][256 + 32 + 1].r, 255) << bank;
        EXPECT_EQ(common.paletteBanks[bank][256 + 32 + 12].r, 255) << bank;
        // Entries 1 to 12 move up by one and the twelfth returns to place 1; entry 0 and entries
        // 13 to 15 keep their colours.
        const int want[] = {0, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15};
        for (int k = 0; k < 16; ++k) EXPECT_EQ(common.paletteBanks[bank][256 + 48 + k].r, want[k]) << bank << ":" << k;
    }
    // The phase moves on by 2 bytes, one 16-bit colour, after the colour at 122 has been used.
    EXPECT_EQ(byte(ou::kPulsePhase), 0u) << "124 wraps to 0";
    EXPECT_EQ(byte(ou::kRotationCountdown), 5u);
}

}  // namespace
