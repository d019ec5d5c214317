// Corrections of single opcodes of single scripts: the wide shift by window
// width, and a few rows of the table run on opcodes placed at their script
// positions.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "field/script/ops/AtelPatches.h"
#include "tests/field/AtelScriptFixture.h"

namespace {

using ateltest::AtelFixture;

TEST(AtelWideShiftTest, GrowsInSixteenPixelStepsUpToSixtyFour) {
    const struct {
        float margin;
        int shift;
    } cases[] = {{44.0f, 0}, {64.0f, 0}, {65.0f, 16}, {80.0f, 32}, {100.0f, 48}, {200.0f, 64}};
    for (const auto& c : cases) EXPECT_EQ(atelWideShift(c.margin), c.shift) << c.margin;
}

class AtelPatchesTest : public AtelFixture {
public:
    // Puts `bytes` at script position `position` of script `script` and runs
    // that one opcode as object 0's turn.
    void runAt(int script, int position, const std::vector<uint8_t>& bytes) {
        load(1, {{"start"}}, "start: ret\n halt\n");
        ASSERT_EQ(interp->initObjects(), kAtelRun);
        for (size_t i = 0; i < bytes.size(); ++i) {
            state->image->write8(atelscript::address(static_cast<uint32_t>(position + i)), bytes[i]);
        }
        context->scriptNumber = script;
        obj(0).v[atelword::kScriptPos] = position;
        if (before) before();
        play().opcodeBudget = 1;
        ASSERT_EQ(interp->runObject(0), kAtelRun);
    }
    uint8_t scriptByte(int position) { return static_cast<uint8_t>(state->image->read8(atelscript::address(position))); }
    std::function<void()> before;
};

TEST_F(AtelPatchesTest, TableRowsRewriteOperandsPlaceObjectsAndSkipOpcodes) {
    // A fixed operand rewrite: x 64 becomes 72, only at the listed positions.
    runAt(413, 651, {0x96, 64, 5});
    EXPECT_EQ(scriptByte(652), 72);
    runAt(413, 652, {0x96, 64, 5});
    EXPECT_EQ(scriptByte(653), 64);

    // A placement of script 413 at an unlisted position clears the shift
    // (and then places the object).
    before = [this] {
        obj(0).v[atelword::kTileX] = 10;
        obj(0).v[atelword::kWideShift] = 32;
    };
    runAt(413, 700, {0x8B, 1, 2});
    EXPECT_EQ(obj(0).v[atelword::kWideShift], 0);
    EXPECT_EQ(obj(0).v[atelword::kTileX], 1);
    EXPECT_EQ(obj(0).v[atelword::kPosX], 1 * 256 + 128);
    before = nullptr;

    // Script 182 places its object itself, takes its sprite priorities from
    // the chip it now stands on (tile 24, 55: its lower half in front) and
    // goes on.
    before = [this] {
        constexpr int kFromChip = 0x80;
        constexpr uint8_t kInFront = 0x40;
        obj(0).v[atelword::kDrawPriority] = kFromChip;
        for (int grid : {1, 2}) {
            common().attributeGrids[grid].resize(64, 64);
            common().attributeGrids[grid].cells().assign(64 * 64, 0);
        }
        *common().attributeGrids[2].chipAt(24, 55) = kInFront;
    };
    runAt(182, 760, {0x8B, 1, 2});
    before = nullptr;
    EXPECT_EQ(obj(0).v[atelword::kLowerPriority], 0x30);
    EXPECT_EQ(obj(0).v[atelword::kUpperPriority], 0x20);
    EXPECT_EQ(obj(0).v[atelword::kPosX], 0x1828);
    EXPECT_EQ(obj(0).v[atelword::kTileY], 0x37);
    EXPECT_EQ(obj(0).v[atelword::kDirection], 2);
    EXPECT_EQ(pos(0), 763);

    // Script 466 keeps the shown object for after the battle instead.
    runAt(466, 2682, {0x90});
    EXPECT_EQ(context->postBattleObjects[0], 0);
    EXPECT_EQ(pos(0), 2683);

    // Script 333's corrections hold only after map 113.
    before = [this] { play().returnMapId = 113; };
    runAt(333, 1217, {0x8B, 1, 2, 0xB2});
    EXPECT_EQ(pos(0), 1220);
    EXPECT_TRUE(interp->continues());
    EXPECT_NE(obj(0).v[atelword::kTileX], 1);
    before = [this] { play().returnMapId = 112; };
    runAt(333, 1217, {0x8B, 1, 2, 0xB2});
    EXPECT_EQ(obj(0).v[atelword::kTileX], 1);
    EXPECT_EQ(obj(0).v[atelword::kTileY], 2);
}

TEST_F(AtelPatchesTest, Script34WalksInsteadOfPlacingAndBeforeHiding) {
    // The placement becomes a walk: the object stays on the opcode until it
    // stands on the tile.
    before = [this] {
        obj(0).v[atelword::kTileX] = 3;
        obj(0).v[atelword::kTileY] = 2;
    };
    runAt(34, 762, {0x8B, 5, 2});
    EXPECT_EQ(pos(0), 762);
    EXPECT_EQ(obj(0).v[atelword::kTileX], 3);
    EXPECT_EQ(play().scriptedTargetX, 5);
    before = [this] {
        obj(0).v[atelword::kTileX] = 5;
        obj(0).v[atelword::kTileY] = 2;
    };
    runAt(34, 762, {0x8B, 5, 2});
    EXPECT_EQ(pos(0), 765);

    // The hide waits until the object has walked out to (0, 4).
    runAt(34, 775, {0x91});
    EXPECT_EQ(pos(0), 775);
    EXPECT_EQ(obj(0).v[atelword::kVisible], 1);
    before = [this] {
        obj(0).v[atelword::kTileX] = 0;
        obj(0).v[atelword::kTileY] = 4;
    };
    runAt(34, 775, {0x91});
    EXPECT_EQ(pos(0), 776);
    EXPECT_EQ(obj(0).v[atelword::kVisible], 0);
}

}  // namespace
