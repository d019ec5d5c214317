// The world's scroll layers (pixel and tile position wrap, redraw start and
// view) and the line-scatter set-up.
#include <gtest/gtest.h>

#include "core/map/Work2E000.h"
#include "platform/Crt.h"
#include "tests/world/WorldTestWork.h"
#include "world/WorldImageAddresses.h"
#include "world/effects/LineScatter.h"
#include "world/map/WorldScrollLayers.h"

namespace {
using namespace worldimage;

// These are 16-bit words in the work area. The words of layers 1 and 2 lie side by side, and a
// layer's row word is four bytes after its column word.
constexpr uint32_t kTileColumn1 = 0x2E0E3;
constexpr uint32_t kTileRow1 = 0x2E0E7;
constexpr uint32_t kTileColumn2 = 0x2E0E5;
constexpr uint32_t kPixelColumn2 = 0x2E022;

class WorldScrollLayersTest : public ::testing::Test {
protected:
    // The scroll functions take their arguments from the image: the layer at 0x2E000 and the
    // signed amount as one byte after it. The mask turns -1 into 0xFF and -128 into 0x80, so
    // amounts must stay between -128 and 127.
    void scroll(int layer, int amount, bool vertical) {
        t.image->write8(0x2E000, static_cast<uint32_t>(layer));
        t.image->write8(0x2E001, static_cast<uint32_t>(amount & 0xFF));
        if (vertical) worldscroll::scrollLayerY(*t.world);
        else worldscroll::scrollLayerX(*t.world);
    }
    worldtest::WorldTestWork t;
};

TEST_F(WorldScrollLayersTest, ScrollMovesPixelAndTileTogetherWithWrap) {
    struct Case {
        const char* name;
        bool vertical;
        int amount;
        uint32_t pixelBefore, tileBefore, pixelAfter, tileAfter;
    };
    // The tile position is the pixel position divided by 8, so the wraps agree: 1536 / 8 = 192
    // columns and 1024 / 8 = 128 rows. Moving from 6 by 3 gives pixel 9, which is in tile 1, and
    // 200 - 128 = 72 is tile 9.
    const Case cases[] = {
        {"left across 0", false, -1, 0, 0, 1535, 191},
        {"right across 1535", false, 1, 1535, 191, 0, 0},
        {"right by 3 crosses a tile", false, 3, 6, 0, 9, 1},
        {"left by 3 crosses back", false, -3, 9, 1, 6, 0},
        {"-128 moves 128 left", false, -128, 200, 25, 72, 9},
        {"zero does nothing", false, 0, 13, 1, 13, 1},
        {"up across 0", true, -1, 0, 0, 1023, 127},
        {"down across 1023", true, 1, 1023, 127, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t pixel = c.vertical ? kLayer1ScrollY : kLayer1ScrollX;
        const uint32_t tile = c.vertical ? kTileRow1 : kTileColumn1;
        t.image->write16(pixel, c.pixelBefore);
        t.image->write16(tile, c.tileBefore);
        scroll(1, c.amount, c.vertical);
        EXPECT_EQ(t.image->read16(pixel), c.pixelAfter);
        EXPECT_EQ(t.image->read16(tile), c.tileAfter);
    }
    // Layer 2 keeps its own position; layer 0 is no layer.
    t.image->write16(kPixelColumn2, 40);
    t.image->write16(kTileColumn2, 5);
    scroll(2, 8, false);
    EXPECT_EQ(t.image->read16(kPixelColumn2), 48u);
    EXPECT_EQ(t.image->read16(kTileColumn2), 6u);
    t.image->write16(kLayer1ScrollX, 100);
    // A layer number of 0 must leave the position of layer 1 as it was, not fall back to it.
    scroll(0, 5, false);
    EXPECT_EQ(t.image->read16(kLayer1ScrollX), 100u);
}

TEST_F(WorldScrollLayersTest, RefreshPlacesTheStartChipAndTheView) {
    t.image->write16(kTileColumn1, 10);
    t.image->write16(kTileRow1, 7);
    // Chip 3 of layer 1 at chip column 4, row 3 of the layout, with its tile words.
    t.image->write8(0x22000 + 3 * 96 + 4, 3);
    // A chip has four 16-bit tile words, 8 bytes in all, so chip 3 starts 24 bytes into the table.
    // The first and the fourth word get values that are easy to tell apart.
    t.image->write16(0x21000 + 3 * 8, 0x1111);
    t.image->write16(0x21000 + 3 * 8 + 6, 0x4444);
    t.image->write8(0x2E000, 1);
    worldscroll::refreshLayer(*t.world);
    // A refresh goes the other way from a scroll: the tile position is given and the pixel
    // position follows, 10 * 8 = 80 and 7 * 8 = 56.
    EXPECT_EQ(t.image->read16(kLayer1ScrollX), 80u);
    EXPECT_EQ(t.image->read16(kLayer1ScrollY), 56u);
    EXPECT_FLOAT_EQ(t.map.cameraX, 48.0f);
    EXPECT_FLOAT_EQ(t.map.cameraY, 152.0f);
    // The redraw ran 18 columns on from chip column 4 (10 is even).
    EXPECT_EQ(t.image->read16(0x2E008), 4u + 18u);
    // Start chip row 3 (7 is odd) lands at the row's place in the column
    // buffer (py = 56 - 8 = 48 -> offset 12), which ends holding the last
    // column's chips.
    t.image->write8(0x22000 + 3 * 96 + 21, 3);  // the last column (4 + 17)
    worldscroll::refreshLayer(*t.world);
    EXPECT_EQ(t.image->read16(0x20000 + 12), 0x1111u);
    // A chip fills two tile columns, kept 64 bytes apart, with two words in each. Its first word
    // is therefore at offset 12 and its fourth at 12 + 64 + 2 = 78.
    EXPECT_EQ(t.image->read16(0x20000 + 12 + 64 + 2), 0x4444u);
    EXPECT_EQ(t.world->worldSevenMark, 0);
}

TEST_F(WorldScrollLayersTest, RefreshSetsTheWorldSevenMarkOnlyAtItsView) {
    t.world->worldIndex = 7;
    t.work->playData.mapId = 503;
    // With the world, the map and the layer 2 position in place, bit 0x04 of this byte decides.
    // Clearing it and refreshing again takes the mark back, so the mark is worked out anew on each
    // refresh.
    t.work->playData.vars[497] = 0x04;
    t.image->write16(0x2E0E5, 28);  // layer 2 at 224, 184
    t.image->write16(0x2E0E9, 23);
    t.image->write8(0x2E000, 2);
    worldscroll::refreshLayer(*t.world);
    EXPECT_EQ(t.world->worldSevenMark, 1);
    t.work->playData.vars[497] = 0;
    worldscroll::refreshLayer(*t.world);
    EXPECT_EQ(t.world->worldSevenMark, 0);
}

TEST_F(WorldScrollLayersTest, LineScatterStartsEachTypeWithinItsBounds) {
    // The fixed seed makes a failing run repeatable; the checks are bounds and relations and do
    // not rest on particular random values.
    platform::crt::srand(7);
    LineScatter grow;
    grow.finished = 1;
    lineScatterInit(grow, 1);
    EXPECT_EQ(grow.type, 1);
    EXPECT_EQ(grow.finished, 0);
    EXPECT_EQ(grow.stepCount, 32);
    LineScatter shrink;
    lineScatterInit(shrink, 4);
    for (int i = 0; i < LineScatter::kRows; ++i) {
        ASSERT_GE(grow.width[i], 0);
        ASSERT_LT(grow.width[i], 64);
        // The step is the way left to 768 spread over 32 steps, rounded down. A line that starts
        // at 40 grows by 728 / 32 = 22 each time and ends at 744, a little short of the full
        // width.
        EXPECT_EQ(grow.step[i], (768 - grow.width[i]) / 32);
        ASSERT_GT(shrink.width[i], 768 - 64);
        ASSERT_LE(shrink.width[i], 768);
        // Shrinking lines divide before negating: a width of 750 gives 23 and so a step of -23,
        // which leaves 14 after 32 steps and does not go below 0.
        EXPECT_EQ(shrink.step[i], -(shrink.width[i] / 32));
    }
    // Other types only set the type and clear the finished flag.
    for (int type : {0, 5}) {
        // The copy starts with the values of a line set that was set up, so an unwanted change to
        // its widths or step count would show.
        LineScatter other = grow;
        other.finished = 1;
        lineScatterInit(other, type);
        EXPECT_EQ(other.type, type);
        EXPECT_EQ(other.finished, 0);
        EXPECT_EQ(other.stepCount, 32);
        EXPECT_EQ(other.width[9], grow.width[9]);
    }
}

}  // namespace
