// The leader's step on small attribute grids built here: the chip shapes,
// the walking levels, the nudges around corners, stairs, moving floors and
// doors, and the camera that follows.
#include <gtest/gtest.h>

#include <memory>

#include "core/map/Work2E000.h"
#include "core/state/FieldScrollData.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/logic/FieldTileShape.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"
#include "tests/field/FieldTestWork.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/input/sticks/VirtualStick.h"
#include "field/logic/FieldCamera.h"
#include "field/logic/FieldCollision.h"
#include "field/logic/FieldLeaderMove.h"

namespace {

using fieldtile::LevelSet;

// Checks the leader's walking and the camera at two depths. The rule tests call the tile functions
// directly with sample values, while the fixture tests build a small map, hold buttons on a fake
// pad, run a step and read the result from the scroll data, the play data and the field image. The
// fixture must publish its pad and stick and set the leader's party slot, level and scroll window
// before a step. The camera tests skip the step and feed the scroll data by hand, since placing,
// following and integrating are separate stages.
class HeldPad : public VirtualController {
public:
    uint32_t getHeld() const override { return held; }
    uint32_t getPressed() const override { return 0; }
    uint32_t getReleased() const override { return 0; }
    uint32_t getRepeated() const override { return 0; }
    void reset() override { held = 0; }
    bool isConnected() const override { return true; }
    // Stays set until the next write or reset, so releasing the buttons takes an explicit step
    // with 0.
    uint32_t held = 0;
};

// Reports itself enabled whatever setEnabled is told, and contributes no buttons of its own, so
// the directions in these tests come from the pad.
class EnabledStick : public VirtualStick {
public:
    uint32_t getButtons() const override { return 0; }
    void setEnabled(bool) override {}
    bool isEnabled() const override { return true; }
};

TEST(FieldTileShapeTest, ShapesChooseTheirSetAtSamplePoints) {
    struct Case {
        int shape, x, y;
        bool upper;
    };
    const Case cases[] = {
        {0, 0x40, 0x40, false},  {1, 0xC0, 0xC0, true},   {31, 0x40, 0x40, false}, {63, 0xC0, 0x40, false},
        {24, 0x40, 0xC0, true},  {24, 0xC0, 0xC0, false}, {25, 0xC0, 0x40, true},  {25, 0x40, 0xC0, false},
        {26, 0x40, 0xC0, true},  {26, 0xC0, 0xC0, false}, {27, 0xC0, 0xC0, true},  {27, 0x40, 0x40, false},
        {28, 0xC0, 0x40, true},  {28, 0x40, 0x40, false}, {29, 0x40, 0x40, true},  {29, 0x40, 0xC0, false},
        {30, 0x40, 0x40, false},
        // A rising slope and its mirror: below the diagonal is upper for 3, above it for 4.
        {3, 0x00, 0xFC, true},   {3, 0xFC, 0x00, false},  {4, 0x00, 0xFC, false},  {4, 0xFC, 0x00, true},
        // Only the place inside the chip counts.
        {25, 0x1740, 0x2340, true},
    };
    // Coordinates have 256 units to a chip, and the shape looks at the low byte: 0x1740, 0x2340
    // reduces to 0x40, 0x40, the top half where shape 25 takes the upper set.
    for (const Case& c : cases) {
        EXPECT_EQ(fieldtile::takesUpperSet(c.shape, c.x, c.y), c.upper) << "shape " << c.shape << " at " << c.x << "," << c.y;
    }
}

TEST(FieldTileShapeTest, LevelRuleMatrix) {
    struct Case {
        int level, levelFree, current;
        bool blocked;
    };
    const Case cases[] = {
        {0, 0, 1, true}, {1, 0, 1, false}, {1, 0, 2, true},  {2, 0, 1, true},  {3, 0, 1, false}, {3, 0, 2, false},
        {1, 0, 3, false}, {2, 0, 3, false}, {0, 0, 3, true}, {1, 1, 2, false}, {0, 1, 1, false}, {2, 1, 3, true},
    };
    // Level 0 is closed unless levelFree is set, and tile level 3 admits walkers from 1 and 2. A
    // walker on level 3 passes onto 1 or 2, yet the last case blocks it from level 2 when
    // levelFree is set, so the flag does not simply open the tile.
    for (const Case& c : cases) {
        LevelSet set;
        set.tileLevel = c.level;
        set.levelFree = c.levelFree;
        EXPECT_EQ(fieldtile::isLevelBlocked(set, c.current), c.blocked)
            << "level " << c.level << " free " << c.levelFree << " from " << c.current;
    }
}

TEST(FieldTileShapeTest, FloorPushBySpeedCodeAndDirection) {
    struct Case {
        uint8_t b;
        int x, y;
    };
    const Case cases[] = {{0x00, 0, 0}, {0x03, 0, 0}, {0x04, 0, -8}, {0x09, 0, 16}, {0x0A, -16, 0}, {0x0F, 32, 0}};
    // The low two bits give the direction (0 up, 1 down, 2 left, 3 right) and the next two the
    // speed code, with 0 for no push and 1, 2, 3 for 8, 16, 32 units. Thus 0x0A is code 2 to the
    // left, x -16, and 0x03 has a direction but no speed.
    for (const Case& c : cases) {
        const fieldtile::FloorPush push = fieldtile::floorPushOf(c.b);
        EXPECT_EQ(push.x, c.x) << int(c.b);
        EXPECT_EQ(push.y, c.y) << int(c.b);
    }
}

// A 4 x 4 chip map of level-1 floor; the leader is object 1 on level 1.
class FieldMovementTest : public ::testing::Test {
protected:
    // Positions use 256 units a chip and 16 a pixel, so 0x180 is the middle of column 1 and valid
    // positions here end at 0x3FF.
    static constexpr int kSize = 4;
    static constexpr uint8_t kFloor = 0x01;  // attribute C: lower level 1

    void SetUp() override {
        state = std::make_unique<fieldtest::FieldTestWork>();
        work = state->work.get();
        context = std::make_unique<FieldContext>(state->image, work);
        for (TileAttributeGrid& grid : work->commonData.attributeGrids) grid.resize(kSize, kSize);
        for (uint8_t& c : work->commonData.attributeGrids[2].cells()) c = kFloor;
        FieldScrollData& s = scroll();
        // Both bytes hold size minus one, 0x0303 here. This works as a wrapping mask because 4 is
        // a power of two; another kSize should be one as well.
        s.packedMask[0] = (kSize - 1) << 8 | (kSize - 1);
        s.windowLeft = s.windowTop = 0;
        s.windowRight = s.windowBottom = kSize - 1;
        work->playData.playerControl = 1;
        work->playData.collisionOn = 1;
        // Party slots hold twice the object index, so 2 names object 1, the one leader() returns.
        work->playData.partyObjects[0] = 2;
        for (int k = 1; k < 3; ++k) work->playData.partyObjects[k] = kNoObject;
        // This byte is the leader's current walking level. It has to match kFloor, or plain floor
        // would block the steps.
        state->image->write8(fieldimage::kBattleTerrain, 1);
        activeVirtualController = &pad;
        activeVirtualStick = &stick;
    }
    // The global pointers refer to members of this fixture and must be cleared before it is
    // destroyed. The context goes before the state because it was built on the state's image and
    // work.
    void TearDown() override {
        activeVirtualController = nullptr;
        activeVirtualStick = nullptr;
        context.reset();
        state.reset();
    }

    FieldScrollData& scroll() { return *context->fieldScrollData; }
    AtelObject& leader() { return work->commonData.fieldObjects[1]; }
    void place(int x, int y) {
        leader().v[atelword::kPosX] = x;
        leader().v[atelword::kPosY] = y;
    }
    // Grid A carries the shape from bit 2 up, B the floor push in its low four bits and the door
    // mark 0x10, and C the lower level in its low bits with the upper level from bit 3. All three
    // are overwritten, so nothing of the chip's earlier setting remains.
    void setChip(int column, int row, uint8_t a, uint8_t b, uint8_t c) {
        *work->commonData.attributeGrids[0].chipAt(column, row) = a;
        *work->commonData.attributeGrids[1].chipAt(column, row) = b;
        *work->commonData.attributeGrids[2].chipAt(column, row) = c;
    }
    // One step with these directions held; the leader then moves by the
    // part the scroll window allows, as the object motion does.
    void step(uint32_t held) {
        pad.held = held;
        fieldleader::moveLeader(*context);
        // The move is signed but positions are kept as 16-bit values, so the mask wraps a step
        // below zero to the top of the range instead of storing a negative number.
        leader().v[atelword::kPosX] = (leader().v[atelword::kPosX] + scroll().leaderMoveX) & 0xFFFF;
        leader().v[atelword::kPosY] = (leader().v[atelword::kPosY] + scroll().leaderMoveY) & 0xFFFF;
    }

    std::unique_ptr<fieldtest::FieldTestWork> state;
    GameWork* work = nullptr;
    std::unique_ptr<FieldContext> context;
    HeldPad pad;
    EnabledStick stick;
};

TEST_F(FieldMovementTest, InputGivesStraightAndDiagonalSpeeds) {
    struct Case {
        uint32_t held;
        int moveMode;
        int x, y;
    };
    const Case cases[] = {
        {PadButton::kRight, 1, 16, 0},
        {PadButton::kUp, 1, 0, -16},
        {PadButton::kDown | PadButton::kRight, 1, 11, 11},     // 16 / 1.39 truncated
        {PadButton::kUp | PadButton::kLeft, 1, -11, -11},
        {PadButton::kUp | PadButton::kLeft, 0, -23, -23},      // running: 32 / 1.39
        {PadButton::kLeft | PadButton::kRight, 1, 0, 0},
    };
    for (const Case& c : cases) {
        work->optionData.moveMode = c.moveMode;
        work->optionData.moveModeState = 0;
        // The previous case has moved the leader, so it is put back in open floor where no wall or
        // nudge can alter the expected speed.
        place(0x180, 0x1C0);
        step(c.held);
        EXPECT_EQ(scroll().leaderMoveX, c.x) << c.held;
        EXPECT_EQ(scroll().leaderMoveY, c.y) << c.held;
    }
}

TEST_F(FieldMovementTest, WallWithOpenHeadLiftsTheLeaderAPixelAStep) {
    // Chip (2, 1): its top half is open (upper level 1), its bottom half closed.
    setChip(2, 1, 25 << 2, 0, 1 << 3);
    work->optionData.moveMode = 1;
    place(0x180, 0x1C0);
    step(PadButton::kRight);
    EXPECT_EQ(scroll().leaderMoveX, 0);
    EXPECT_EQ(scroll().leaderMoveY, -16);
    // The leader starts at offset 0xC0 in row 1, facing the closed half. Holding right raises it
    // 16 units a step until the open half admits it; the loop ends at the first sideways move, and
    // 80 is just a bound against looping forever.
    for (int i = 0; i < 80 && leader().v[atelword::kPosX] == 0x180; ++i) step(PadButton::kRight);
    EXPECT_GT(leader().v[atelword::kPosX], 0x180);
    EXPECT_LT(leader().v[atelword::kPosY], 0x1C0 - 0x30);
}

TEST_F(FieldMovementTest, DiagonalIntoAnOuterCornerStops) {
    setChip(2, 2, 0, 0, 0);
    work->optionData.moveMode = 1;
    // A free diagonal step would reach 0x19B, 0x203, still in column 1, while the closed chip
    // starts at x 0x200. The stop therefore depends on the leader's width, not just its own point.
    place(0x190, 0x1F8);
    step(PadButton::kDown | PadButton::kRight);
    EXPECT_EQ(scroll().leaderMoveX, 0);
    EXPECT_EQ(scroll().leaderMoveY, 0);
}

TEST_F(FieldMovementTest, UpIntoACornerSlidesTowardsTheFreeSide) {
    setChip(0, 0, 0, 0, 0);
    work->optionData.moveMode = 1;
    place(0x160, 0x170);
    step(PadButton::kUp);
    // The nudge uses the full walking speed on both axes, 16 rather than the 11 of a diagonal
    // input.
    EXPECT_EQ(scroll().leaderMoveX, 16);
    EXPECT_EQ(scroll().leaderMoveY, -16);
}

TEST_F(FieldMovementTest, WalkingLevelsGateTheSteps) {
    struct Case {
        int current;
        uint8_t c;
        bool moves;
    };
    const Case cases[] = {{2, 0x01, false}, {1, 0x01, true}, {2, 0x03, true}, {3, 0x02, true}, {1, 0x00, false}};
    work->optionData.moveMode = 1;
    for (const Case& c : cases) {
        for (int row = 0; row < kSize; ++row) setChip(2, row, 0, 0, c.c);
        // Written for each case before the step, as it is the level that the column's new
        // attribute is compared with.
        state->image->write8(fieldimage::kBattleTerrain, static_cast<uint8_t>(c.current));
        // Close to the edge so the accepted step's feet land in column 2 too.
        place(0x1F0, 0x1C0);
        step(PadButton::kRight);
        EXPECT_EQ(scroll().leaderMoveX != 0, c.moves) << c.current << " into " << int(c.c);
    }
}

TEST_F(FieldMovementTest, StairsSlowADashToOnePixel) {
    for (int column = 0; column < kSize; ++column) setChip(column, 2, 30 << 2, 0, kFloor);
    work->optionData.moveMode = 0;  // running
    // Running would cover 32 units and end at 0x210 on the stairs in row 2; the expected 16 is one
    // pixel.
    place(0x180, 0x1F0);
    step(PadButton::kDown);
    EXPECT_EQ(scroll().leaderMoveY, 16);
    EXPECT_EQ(scroll().floorFlags, fieldtile::kFloorStairs);
}

TEST_F(FieldMovementTest, MovingFloorCarriesTheLeaderWithoutInput) {
    for (int row = 0; row < kSize; ++row) setChip(2, row, 0, 0x0B, kFloor);  // right, speed code 2
    work->optionData.moveMode = 1;
    place(0x1F0, 0x1C0);
    step(PadButton::kRight);
    EXPECT_EQ(scroll().pushX, 16);
    // Taken after the first step, so the check below measures the push alone, with no input mixed
    // in.
    const int x = leader().v[atelword::kPosX];
    step(0);
    EXPECT_EQ(leader().v[atelword::kPosX], x + 16);
    EXPECT_NE(scroll().floorFlags & fieldtile::kFloorMoving, 0);
}

TEST_F(FieldMovementTest, StepTowardsADoorRequestsIt) {
    setChip(1, 3, 0, 0x10, 0);
    work->optionData.moveMode = 1;
    // One step down ends at 0x2F0, still in row 2, yet the door in row 3 is requested: the probe
    // reaches ahead of the leader's position. The door chip is closed floor, so the request does
    // not depend on entering it.
    place(0x180, 0x2E0);
    step(PadButton::kDown);
    EXPECT_NE(work->playData.fieldRequest & kRequestDoor, 0);
    EXPECT_EQ(state->image->read8(fieldimage::kDoorTileX), 1);
    EXPECT_EQ(state->image->read8(fieldimage::kDoorTileY), 3);
}

TEST_F(FieldMovementTest, SolidObjectBlocksWithoutSlide) {
    context->atel().objectCount = 3;
    AtelObject& chest = work->commonData.fieldObjects[2];
    chest.v[atelword::kOnScreenMark] = 0x80;
    chest.v[atelword::kSpriteState] = 1;
    chest.v[atelword::kPosX] = 0x1A0;
    // Eight pixels above the leader and two to the right. A wall corner could cause a sideways
    // nudge, but an object must leave both moves at 0.
    chest.v[atelword::kPosY] = 0x1C0 - 0x80;
    work->optionData.moveMode = 1;
    place(0x180, 0x1C0);
    step(PadButton::kUp);
    EXPECT_EQ(scroll().leaderMoveX, 0);
    EXPECT_EQ(scroll().leaderMoveY, 0);
    // Talk targets use the doubled index too, so 4 is object 2.
    EXPECT_EQ(work->playData.talkTarget, 4);
}

TEST_F(FieldMovementTest, ObjectRangeWidensOnMap5FromTheFirstChapter) {
    context->atel().objectCount = 3;
    AtelObject& o = work->commonData.fieldObjects[2];
    o.v[atelword::kOnScreenMark] = 0x80;
    o.v[atelword::kPosX] = 0x300;
    o.v[atelword::kPosY] = 0x300;
    struct Case {
        int map, chapter;
        bool found;
    };
    // 12 pixels away: inside the wide range (14) only.
    const Case cases[] = {{5, 0, false}, {5, 1, true}, {5, 0x40, false}, {6, 1, false}, {10, 0, true}};
    // Found and missed cases alternate, so a miss has to overwrite the target left by the hit
    // before it. The value 0x40 shows that a nonzero entry is not enough on map 5, and map 10 has
    // the wide range even with 0.
    for (const Case& c : cases) {
        work->playData.mapId = c.map;
        work->commonData.flagEntry(66) = c.chapter;
        fieldcollision::probeObjects(*context, 0x300 - 192 - 1, 0x300 - 1);
        EXPECT_EQ(work->playData.talkTarget, c.found ? 4 : kNoObject) << c.map << " " << c.chapter;
    }
}

TEST_F(FieldMovementTest, CameraPlacedAtTheWindowEdges) {
    FieldScrollData& s = scroll();
    s.windowRight = 19;
    s.windowBottom = 14;
    context->placeCamera(3, 3);
    EXPECT_EQ(s.viewLeft, 0);
    EXPECT_EQ(s.viewTop, 0);
    context->placeCamera(15, 3);
    // View edges count in half chips: 20 columns make 40, and the view is 32 wide. Centring on
    // column 15 would put the left edge at 14, so it is held back to 40 - 32 = 8.
    EXPECT_EQ(s.viewRight, 40);
    EXPECT_EQ(s.viewLeft, 8);
}

TEST_F(FieldMovementTest, CameraFollowsOnlyPastTheMiddle) {
    FieldScrollData& s = scroll();
    s.windowRight = 40;
    s.viewLeft = 0;
    s.viewRight = 32;
    for (int screenX : {128, 129}) {
        leader().v[atelword::kScreenX] = screenX;
        // Set again in each pass because followLeader zeroes it while the leader is at or before
        // the middle, 128.
        s.moveX = 16;
        fieldcamera::followLeader(*context);
        EXPECT_EQ(s.moveX, screenX == 128 ? 0 : 16);
    }
}

TEST_F(FieldMovementTest, SubPixelRemaindersCarry) {
    FieldScrollData& s = scroll();
    s.moveX = -11;
    fieldcamera::integrateScroll(*context);
    EXPECT_EQ(s.steps[0], 0);
    EXPECT_EQ(s.subPixel[0], -11);
    s.moveX = -11;
    fieldcamera::integrateScroll(*context);
    // The two moves add up to -22 units: one whole pixel of 16 is taken out and -6 stays for the
    // next call. The step count is positive although the move is negative.
    EXPECT_EQ(s.steps[0], 1);
    EXPECT_EQ(s.subPixel[0], -6);
}

}  // namespace
