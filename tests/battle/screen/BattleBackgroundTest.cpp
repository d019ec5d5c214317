#include <gtest/gtest.h>

#include <vector>

#include "battle/screen/BattleBackground.h"
#include "battle/screen/BattleBuiltinFrames.h"
#include "tests/battle/BattleScreenFixture.h"

using namespace battletest;

namespace {

// A layout file: layer count, size byte, the record area.
Bytes layoutFile(int layers, int sizeByte, const std::vector<int>& records) {
    Bytes b;
    b.u8(layers).u8(sizeByte).u16(static_cast<int>(records.size()));
    for (int v : records) b.u8(v);
    return b;
}

void parse(BattleBackground& bg, const Bytes& b) { bg.parseLayout(b.data.data(), b.data.size()); }

class BattleBackgroundTest : public BattleScreenTest {
protected:
    BattleBackground& bg() { return screen->background; }
    // Sets a layout and a texture and returns the draws of layer `layer`.
    std::vector<cocos2d::RenderRecord> drawLayer(const Bytes& layout, int layer, int originX = 0, int originY = 0) {
        parse(bg(), layout);
        bg().currentTexture = blankTexture(128, 32);
        bg().currentLayer = layer;
        bg().originX = originX;
        bg().originY = originY;
        return drawsOf([&] { bg().drawLayer(256); });
    }
};

}  // namespace

TEST_F(BattleBackgroundTest, SelectUsesBothTablesAndKeepsTheLastEffectOnAFailure) {
    struct Case {
        int effect;
        int layout;
        int bitmap;
    };
    const Case cases[] = {{22, 3, 3}, {2, 2, 1}, {139, 999, 100}, {102, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(backgroundLayoutNumber(c.effect), c.layout) << c.effect;
        const int bitmap = backgroundBitmapNumber(c.effect) < 0 ? c.layout : backgroundBitmapNumber(c.effect);
        EXPECT_EQ(bitmap, c.bitmap) << c.effect;
    }
    for (int effect : {11, 12, 18, 135, 140, -1, 1000}) EXPECT_EQ(backgroundLayoutNumber(effect), -1) << effect;

    // Layout files told apart by their layer counts, there when the battle
    // opens (it reads them then); bitmap 3 has a texture.
    w.write("Game/battle/oef/3_bef.dat", layoutFile(3, 0x24, {0, 1, 0, 2, 0, 3}));
    w.write("Game/battle/oef/999_bef.dat", layoutFile(9, 0x11, {}));
    screen = std::make_unique<BattleScreen>(w.image, w.work.get());
    // A file that appears later is not looked for: effect 2's layout stays empty.
    w.write("Game/battle/oef/2_bef.dat", layoutFile(4, 0x11, {}));
    ASSERT_TRUE(screen->selectBackground(2));
    EXPECT_EQ(bg().layerCount, 0);
    cocos2d::Texture2D* three = blankTexture(16, 16);
    three->retain();  // the map's reference, released by the background
    bg().bitmapTextures[3] = three;

    ASSERT_TRUE(screen->selectBackground(22));
    EXPECT_EQ(bg().currentTexture, three);
    EXPECT_EQ(bg().layerCount, 3);
    EXPECT_EQ(bg().cellColumns, 2 + 4) << "effect 22 is four cells wider";
    ASSERT_TRUE(screen->selectBackground(22));
    EXPECT_EQ(bg().cellColumns, 6) << "the layout is read again, then widened once";
    EXPECT_EQ(screen->backgroundNumber, 22);

    bg().rowMasks[0] = 0xFFFF;
    bg().originX = 5;
    EXPECT_FALSE(screen->selectBackground(11));
    EXPECT_EQ(bg().currentTexture, three);
    EXPECT_EQ(bg().layerCount, 3);
    EXPECT_EQ(bg().rowMasks[0], 0) << "a failed select still clears the masks";
    EXPECT_EQ(bg().originX, 5);
    EXPECT_EQ(screen->backgroundNumber, 22);

    // A bitmap that was never found: no texture and no empty entry left behind.
    const size_t entries = bg().bitmapTextures.size();
    ASSERT_TRUE(screen->selectBackground(139));
    EXPECT_EQ(bg().currentTexture, nullptr);
    EXPECT_EQ(bg().layerCount, 9);
    EXPECT_EQ(bg().bitmapTextures.size(), entries);
}

TEST_F(BattleBackgroundTest, LayoutParserFindsRecordsAndStaysInsideShortFiles) {
    // Two layers, 2 x 4: masks C000 8000 0000 4000 count 2 + 1 + 0 + 1 tiles.
    parse(bg(), layoutFile(2, 0x24, {1, 0xC0, 0, 0x80, 0, 0, 0, 0x40, 0, 5, 6, 7, 8, 0x81}));
    ASSERT_EQ(bg().layerOffsets.size(), 2u);
    EXPECT_EQ(bg().layerOffsets[1], 13);
    EXPECT_EQ(bg().cellColumns, 2);
    EXPECT_EQ(bg().cellRows, 4);

    // Width 1: bit 14 of 0xC000 lies beyond the width.
    parse(bg(), layoutFile(2, 0x11, {1, 0xC0, 0x00, 9, 0}));
    EXPECT_EQ(bg().layerOffsets[1], 4);

    struct SizeCase {
        int sizeByte;
        int columns;
        int rows;
    };
    for (const SizeCase& c : {SizeCase{0x00, 16, 16}, SizeCase{0x4A, 4, 10}, SizeCase{0x0F, 16, 15}}) {
        parse(bg(), layoutFile(1, c.sizeByte, {0}));
        EXPECT_EQ(bg().cellColumns, c.columns) << c.sizeByte;
        EXPECT_EQ(bg().cellRows, c.rows) << c.sizeByte;
    }

    // One layer: offset 0 whatever the record.
    parse(bg(), layoutFile(1, 0x22, {129}));
    EXPECT_EQ(bg().layerOffsets, std::vector<int>{0});

    // Fill 2, single-tile 2 x height + 2, cycle 33, unknown 1.
    parse(bg(), layoutFile(5, 0x12, {0, 3, 112, 0x80, 0, 0x80, 0, 7, 129}));
    EXPECT_EQ(bg().layerOffsets, (std::vector<int>{0, 2, 8, 41, 43})) << "past the data a record reads as a fill";

    // Shorter than its header says: what is there is kept, the rest is 0.
    Bytes shortFile;
    shortFile.u8(1).u8(0x11).u16(100).u8(1).u8(2);
    parse(bg(), shortFile);
    ASSERT_EQ(bg().layoutData.size(), 100u);
    EXPECT_EQ(bg().layoutData[1], 2);
    EXPECT_EQ(bg().layoutData[2], 0);
    EXPECT_EQ(bg().layoutByte(100), 0) << "past the data reads as 0";

    // Missing or truncated headers.
    bg().parseLayout(nullptr, 0);
    EXPECT_EQ(bg().layerCount, 0);
    EXPECT_EQ(bg().cellColumns, 16);
    EXPECT_TRUE(bg().layoutData.empty());
    Bytes three;
    three.u8(2).u8(0x11).u8(9);
    parse(bg(), three);
    EXPECT_EQ(bg().layerCount, 2);
    EXPECT_TRUE(bg().layoutData.empty());
    EXPECT_EQ(bg().layerOffsets, (std::vector<int>{0, 2})) << "an absent record reads as a fill";
}

TEST_F(BattleBackgroundTest, StillPicturesDrawWholeFilledOrStriped) {
    // Whole picture, 12 x 8.
    auto d = drawLayer(layoutFile(1, 0xC8, {1}), 0, 10, 20);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_FLOAT_EQ(d[0].sourceRect.size.width, 96.0f);
    EXPECT_FLOAT_EQ(d[0].sourceRect.size.height, 64.0f);
    EXPECT_FLOAT_EQ(topLeft(d[0]).x, 10.0f);
    EXPECT_FLOAT_EQ(topLeft(d[0]).y, 236.0f);

    // Stripes over 5 rows: rows 0, 2 and 4.
    d = drawLayer(layoutFile(1, 0x45, {129}), 0, 0, 0);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_FLOAT_EQ(topLeft(d[2]).y, 256.0f - 64.0f);
    EXPECT_FLOAT_EQ(d[2].sourceRect.size.height, 16.0f);

    // Fill of 4 x 2: columns -8 to 11 of tile 0.
    d = drawLayer(layoutFile(1, 0x42, {0, 0x33}), 0, 0, 0);
    ASSERT_EQ(d.size(), 40u);
    EXPECT_FLOAT_EQ(topLeft(d[0]).x, -128.0f);
    EXPECT_FLOAT_EQ(d[0].sourceRect.origin.x, 0.0f);

    // A one-layer layout looks the same whatever the event.
    bg().battleEventId = 0;
    EXPECT_EQ(drawLayer(layoutFile(1, 0xC8, {1}), 0).size(), 1u);
    bg().battleEventId = 7;
}

TEST_F(BattleBackgroundTest, AnimationFramesDrawFillsMasksAndCycles) {
    bg().battleEventId = 5;
    // A fill layer of a two-layer layout, 4 columns: columns -4 to 19.
    auto d = drawLayer(layoutFile(2, 0x41, {0, 0xC5, 0, 0}), 0, 0, 0);
    ASSERT_EQ(d.size(), 24u);
    EXPECT_FLOAT_EQ(topLeft(d[0]).x, -192.0f);
    EXPECT_TRUE(d[0].flippedX);
    EXPECT_TRUE(d[0].flippedY);
    EXPECT_FLOAT_EQ(d[0].sourceRect.origin.x, 40.0f) << "tile 5";
    EXPECT_EQ(bg().rowMasks[0], 0xFFFF);

    // Masks C000 and 2000: three cells take the three tile bytes in order.
    d = drawLayer(layoutFile(2, 0x42, {1, 0xC0, 0, 0x20, 0, 0x01, 0x40, 0x13, 0}), 0, 0, 0);
    ASSERT_EQ(d.size(), 3u);
    const float xs[] = {0.0f, 16.0f, 32.0f};
    const float ys[] = {256.0f, 256.0f, 240.0f};
    const float src[] = {8.0f, 0.0f, 24.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(topLeft(d[i]).x, xs[i]) << i;
        EXPECT_FLOAT_EQ(topLeft(d[i]).y, ys[i]) << i;
        EXPECT_FLOAT_EQ(d[i].sourceRect.origin.x, src[i]) << i;
    }
    EXPECT_TRUE(d[1].flippedX) << "tile byte 0x40";

    // A cycle over 40 set cells: its 32 bytes in order, then the first 8.
    std::vector<int> cycle = {0, 0};
    cycle.push_back(129);
    for (int i = 0; i < 32; ++i) cycle.push_back(i);
    parse(bg(), layoutFile(2, 0xA4, cycle));
    for (int r = 0; r < 4; ++r) bg().rowMasks[r] = 0xFFC0;  // 10 columns x 4 rows
    bg().currentLayer = 1;
    d = drawsOf([&] { bg().drawLayer(256); });
    ASSERT_EQ(d.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const int tile = i % 32;
        EXPECT_FLOAT_EQ(d[i].sourceRect.origin.x, static_cast<float>(8 * (tile % 16))) << i;
        EXPECT_FLOAT_EQ(d[i].sourceRect.origin.y, static_cast<float>(8 * (tile / 16))) << i;
    }

    // Widened to 20 columns, mask layers stop at column 15.
    d = drawLayer(layoutFile(2, 0x01, {1, 0xFF, 0xFF}), 0, 0, 0);
    const size_t sixteen = d.size();
    bg().cellColumns = 20;
    d = drawsOf([&] { bg().drawLayer(256); });
    EXPECT_EQ(d.size(), sixteen);
    EXPECT_EQ(sixteen, 16u);
}

TEST_F(BattleBackgroundTest, BuiltInFramesAndBadLayersDrawSafely) {
    // Six-layer mask layout, 4 rows: frame 16 of event 0 draws its four cells.
    std::vector<int> records;
    for (int layer = 0; layer < 20; ++layer) {
        records.push_back(112);
        for (int r = 0; r < 4; ++r) {
            records.push_back(0x80);
            records.push_back(0);
        }
        records.push_back(3);
    }
    const Bytes layout = layoutFile(20, 0x44, records);
    bg().battleEventId = 0;
    auto d = drawLayer(layout, 16, 100, 0);
    ASSERT_EQ(d.size(), 4u);
    const float cells[4][2] = {{208.0f, 224.0f}, {224.0f, 224.0f}, {208.0f, 208.0f}, {224.0f, 208.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(topLeft(d[i]).x, cells[i][0]) << "originX plays no part";
        EXPECT_FLOAT_EQ(topLeft(d[i]).y, cells[i][1]);
        EXPECT_FLOAT_EQ(d[i].sourceRect.origin.x, 88.0f) << "tile value 12 is tile 11";
        EXPECT_EQ(d[i].flippedX, i % 2 == 1);
        EXPECT_EQ(d[i].flippedY, i >= 2);
    }
    EXPECT_EQ(bg().rowMasks[0], 0x8000) << "masks load although the built-in frame draws";
    EXPECT_EQ(battleframes::builtinFrameCell(0, 15, 3, 14), 27u | 0xC0000000u);
    EXPECT_EQ(battleframes::builtinFrameCell(2, 0, 0, 9), 0x40000011u);
    EXPECT_EQ(battleframes::builtinFrameCell(0, 18, 0, 0), 0u);
    EXPECT_EQ(battleframes::builtinFrameCell(0, 0, 16, 0), 0u);

    // Any other event draws the layout's own cells.
    bg().battleEventId = 5;
    EXPECT_EQ(drawLayer(layout, 16, 100, 0).size(), 4u);
    EXPECT_FLOAT_EQ(topLeft(drawLayer(layout, 16, 100, 0)[0]).x, 100.0f);

    // Frames beyond a built-in table draw nothing.
    bg().battleEventId = 2;
    EXPECT_TRUE(drawLayer(layout, 4, 0, 0).empty());
    bg().battleEventId = 0;
    EXPECT_TRUE(drawLayer(layout, 18, 0, 0).empty());

    // No layers (missing file) or a record past the data: nothing.
    bg().battleEventId = 5;
    EXPECT_TRUE(drawLayer(Bytes{}, 0).empty());
    Bytes pastEnd;
    pastEnd.u8(3).u8(0x11).u16(1).u8(1);
    EXPECT_TRUE(drawLayer(pastEnd, 2).empty());
}
