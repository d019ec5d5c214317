// The world event opcodes that move the current object over several steps:
// the timed move, the walks to a target (one that never meets it), the
// scrolling moves and the layer refresh, the lift's sprite cut and the
// stripe effect's mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "core/map/Work2E000.h"
#include "tests/world/WorldScriptRunner.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/effects/WorldEffectTasks.h"
#include "world/objects/WorldObject.h"
#include "world/objects/WorldObjectSlots.h"
#include "world/script/WorldScriptAddresses.h"

namespace {

using namespace worldobj;

constexpr int kMoSlot = worldtest::kRunnerSlot;
constexpr uint8_t kMoHalt = worldtest::kRunnerHalt;
constexpr uint8_t kMoAnimationEnd = 7;

// Entries 0..39 of the stipple table the stripe effect reads.
constexpr uint8_t kMoStipple[40] = {
    0x00, 0x00, 0x00, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88, 0x22, 0x88, 0x22, 0xCC, 0x33, 0xCC, 0x33,
    0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xFF, 0xFB, 0xBF, 0xFF, 0xFF, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

class WorldEventMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        worldobj::clearObjectSlots(w);
        t.image->write16(worldimage::kCurrentObject, recordOffset(kMoSlot));
        // Every animation the walks start is the end command at bank 3 offset 0.
        t.image->write8(0x30000, kMoAnimationEnd);
    }
    void load(std::initializer_list<uint8_t> bytes) { worldtest::loadScript(*t.image, bytes); }
    uint32_t run() { return worldtest::runScript(w, *t.image); }
    uint32_t o16(uint32_t k) const { return t.image->read16(fieldAddress(recordOffset(kMoSlot), k)); }
    void setO16(uint32_t k, uint32_t v) { t.image->write16(fieldAddress(recordOffset(kMoSlot), k), v); }
    void place(uint32_t x, uint32_t y, uint32_t vx, uint32_t vy, uint32_t vxFraction = 0, uint32_t vyFraction = 0) {
        setO16(kPosX, x);
        setO16(kPosXFraction, 0);
        setO16(kPosY, y);
        setO16(kPosYFraction, 0);
        setO16(kVelX, vx);
        setO16(kVelXFraction, vxFraction);
        setO16(kVelY, vy);
        setO16(kVelYFraction, vyFraction);
        t.image->write8(fieldAddress(recordOffset(kMoSlot), kStepCounter), 0);
        setO16(kAnimPointer, 0);
        t.image->write8(fieldAddress(recordOffset(kMoSlot), kAnimBank), 3);
    }

    worldtest::WorldTestWork t;
    WorldImpl& w = *t.world;
};

TEST_F(WorldEventMotionTest, TimedMoveMovesItsStepsAndWraps) {
    // One step: moves in the loading run, completes in the next.
    place(1535, 10, 1, 2);
    load({49, 1, kMoHalt});
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(o16(kPosX), 0u) << "wrapped";
    EXPECT_EQ(o16(kPosY), 12u);
    EXPECT_EQ(run(), 2u);
    EXPECT_EQ(o16(kPosY), 12u);
    // Three steps.
    place(100, 100, 0xFFFF, 0);
    load({49, 3, kMoHalt});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run(), 0u);
    EXPECT_EQ(run(), 2u);
    EXPECT_EQ(o16(kPosX), 97u);
}

TEST_F(WorldEventMotionTest, WalkToATarget) {
    // Target equal to X: the set-up turns the walker and completes unmoved.
    place(200, 50, 1, 0);
    load({63, 200, 0, 9, 10, kMoHalt});
    EXPECT_EQ(run(), 5u);
    EXPECT_EQ(o16(kPosX), 200u);
    // Target to the left: the velocity turns negative and the walk ends on it.
    place(200, 50, 2, 0);
    load({63, 194, 0, 9, 10, kMoHalt});
    int runs = 0;
    while (run() == 0 && runs < 10) ++runs;
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(o16(kPosX), 194u);
    EXPECT_EQ(o16(kVelX), 0xFFFEu);
    // Vertical, downwards with a negative velocity: turned positive.
    place(10, 100, 0, 0xFFFF);
    load({64, 104, 0, 9, 10, kMoHalt});
    runs = 0;
    while (run() == 0 && runs < 10) ++runs;
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(o16(kPosY), 104u);
    EXPECT_EQ(o16(kVelY), 1u);
}

TEST_F(WorldEventMotionTest, WalkThatNeverMeetsItsTargetGoesRoundTheWorld) {
    // Two pixels a step from 1500 to 1531: the odd distance is never met,
    // the walker passes the target and crosses the world's wrap.
    place(1500, 50, 2, 0);
    load({63, 0xFB, 0x05, 9, 10, kMoHalt});
    bool crossedWrap = false;
    uint32_t last = 1500;
    for (int i = 0; i < 800; ++i) {
        ASSERT_EQ(run(), 0u) << i;
        const uint32_t x = o16(kPosX);
        ASSERT_LT(x, 1536u);
        if (x < last) crossedWrap = true;
        last = x;
    }
    EXPECT_TRUE(crossedWrap);
    EXPECT_EQ(o16(kOpTarget), 1531u);
}

TEST_F(WorldEventMotionTest, ScrollingMoveTurnsWholePixelsIntoLayerScrolls) {
    MemoryImage& m = *t.image;
    // Layers 1 and 2 at pixel 100; the third layer's X word at 7.
    m.write16(0x2E020, 100);
    m.write16(0x2E022, 100);
    m.write16(0x2E024, 7);
    m.write16(0x2E0E3, 12);
    m.write16(0x2E0E5, 12);
    // X one and a half pixels a step, Y none; the position is cleared first.
    place(900, 900, 1, 0, 0x8000);
    load({50, 2, kMoHalt});
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(m.read16(0x2E020), 101u);
    EXPECT_EQ(m.read16(0x2E022), 101u);
    EXPECT_EQ(m.read16(0x2E024), 8u);
    EXPECT_EQ(o16(kPosX), 1u);
    EXPECT_EQ(o16(kPosY), 0u);
    EXPECT_EQ(run(), 0u);
    // 0.5 + 1.5 = 2 whole pixels.
    EXPECT_EQ(m.read16(0x2E020), 103u);
    EXPECT_EQ(m.read16(0x2E024), 10u);
    EXPECT_EQ(run(), 2u);
    // A held world flag keeps the third layer still; opcode 81 moves only
    // the layer it names, here leftwards.
    m.write8(0x2FBAA, 0x20);
    place(0, 0, 0xFFFF, 0);
    load({50, 2, kMoHalt});
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(m.read16(0x2E020), 102u);
    EXPECT_EQ(m.read16(0x2E024), 10u);
    place(0, 0, 0xFFFE, 0);
    load({81, 2, 3, kMoHalt});
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(m.read16(0x2E020), 102u);
    EXPECT_EQ(m.read16(0x2E022), 100u);
    // Opcode 62 puts layer 1 back on its tile: pixel = 8 x tile column.
    load({62, 1, kMoHalt});
    EXPECT_EQ(run(), 2u);
    EXPECT_EQ(m.read16(0x2E020), 8 * m.read16(0x2E0E3));
    EXPECT_EQ(m.read16(0x2E022), 100u);
}

TEST_F(WorldEventMotionTest, LiftCutsSpritesNoDeeperThan32) {
    // Rising one pixel a step from Y 500: the cut depth follows 8 + the
    // rise while it is at most 32 and then keeps its last value.
    place(100, 500, 0, 0xFFFF);
    w.spriteCutDepth = 0;
    load({83, 50, 0, kMoHalt});
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(w.liftBaseY, 508);
    EXPECT_EQ(w.spriteCutDepth, 9);
    for (int i = 1; i < 40; ++i) ASSERT_EQ(run(), 0u);
    EXPECT_EQ(o16(kPosY), 460u);
    EXPECT_EQ(w.spriteCutDepth, 32);
}

TEST_F(WorldEventMotionTest, StripeMaskOfFortyPixels) {
    // R = 300; Y = R + 128 - 40 gives two whole bands and eight pixels.
    w.stripeBaseY = 300;
    setO16(kPosY, 388);
    worldfx::setObjectStripes(w);
    const WorldOverlayState& s = w.overlay;
    EXPECT_EQ(s.silhouetteShift, 300 - 840);
    EXPECT_EQ(s.silhouetteState, 2);
    EXPECT_EQ(s.silhouetteStarted, 1);
    // Band 0 (rows 60..63) has entries 24..39; rows 60 and 61 take the first
    // half, rows 62 and 63 the second.
    EXPECT_EQ(std::memcmp(s.silhouettePixels[60], kMoStipple + 24, 8), 0);
    EXPECT_EQ(std::memcmp(s.silhouettePixels[61], kMoStipple + 24, 8), 0);
    EXPECT_EQ(std::memcmp(s.silhouettePixels[63], kMoStipple + 32, 8), 0);
    // Band 1 (rows 48..59) has entries 8..23; every row ends with its second half.
    for (int row = 48; row < 60; ++row) EXPECT_EQ(std::memcmp(s.silhouettePixels[row], kMoStipple + 16, 8), 0) << row;
    // Band 2 (rows 36..47): entries 0..7 in mask bytes 8..15.
    for (int row = 36; row < 48; ++row) EXPECT_EQ(std::memcmp(s.silhouettePixels[row], kMoStipple, 8), 0) << row;
    uint8_t expectedMask[16] = {};
    std::memcpy(expectedMask + 8, kMoStipple, 8);
    EXPECT_EQ(std::memcmp(s.silhouetteSource, expectedMask, 16), 0);
    for (int row = 0; row < 36; ++row) {
        for (int i = 0; i < 8; ++i) ASSERT_EQ(s.silhouettePixels[row][i], 0) << row;
    }
    // At Y = R + 128 only the cut line moves.
    w.overlay = WorldOverlayState{};
    w.stripeBaseY = 310;
    setO16(kPosY, 438);
    worldfx::setObjectStripes(w);
    EXPECT_EQ(w.overlay.silhouetteShift, 310 - 840);
    EXPECT_EQ(w.overlay.silhouetteState, 0);
    // Through opcode 83: mode 1 takes the base, mode 3 draws from it.
    w.overlay = WorldOverlayState{};
    place(10, 300, 0, 0);
    load({83, 2, 1, kMoHalt});
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(w.stripeBaseY, 300);
    place(10, 388, 0, 0);
    load({83, 0, 3, kMoHalt});
    EXPECT_EQ(run(), 0u);
    EXPECT_EQ(std::memcmp(w.overlay.silhouettePixels[40], kMoStipple, 8), 0);
}

}  // namespace
