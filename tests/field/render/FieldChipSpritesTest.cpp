// Chip sprites and visible layers on the recording back end: the quadrants
// a chip draws in each pass, the band of chips a scroll position shows, the
// built-in tables (and the map layer shown where their rows are not known)
// and the guard of 48-chip layers.
#include <gtest/gtest.h>

#include <vector>

#include "field/render/VisibleLayerTables.h"
#include "tests/field/FieldStageFixture.h"

namespace {

using stagetest::FieldStageTest;

class FieldChipSpritesTest : public FieldStageTest {
protected:
    std::vector<const cocos2d::RenderRecord*> draws() { return recorder()->draws(0); }
    FieldLayerSet& set() { return map->layerSet; }
    FieldChipStore& store() { return *map->chipStore; }
};

TEST_F(FieldChipSpritesTest, ChipQuadrantsSplitBetweenThePasses) {
    buildMap(10, 16, 12);
    store().prioMask[5] = 0b0101;  // top-left and bottom-left are high priority
    struct Quarter {
        float x, y, sourceX, sourceY;
    };
    struct Case {
        int pass;
        std::vector<Quarter> quarters;
    };
    // Chip 5: cell (80, 0); drawn at (32, 48).
    const Case cases[] = {
        {0, {{40, 56, 88, 0}, {40, 48, 88, 8}}},  // the right half
        {1, {{32, 56, 80, 0}, {32, 48, 80, 8}}},  // the left half
    };
    for (const Case& c : cases) {
        recorder()->clearRecords();
        set().drawChip(store(), c.pass, 0, 32, 48, 5, nullptr);
        const auto got = draws();
        ASSERT_EQ(got.size(), c.quarters.size()) << c.pass;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i]->positions()[0], cocos2d::Vec2(c.quarters[i].x, c.quarters[i].y)) << c.pass << " " << i;
            EXPECT_EQ(got[i]->sourceRect, cocos2d::Rect(c.quarters[i].sourceX, c.quarters[i].sourceY, 8, 8))
                << c.pass << " " << i;
        }
    }
    // Chip 0 of page 0 is the empty chip; chip 0 of page 1 is drawn whole.
    recorder()->clearRecords();
    set().drawChip(store(), 0, 0, 0, 0, 0, nullptr);
    EXPECT_TRUE(draws().empty());
    set().drawChip(store(), 0, 1, 0, 0, 0, nullptr);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0]->sourceRect, cocos2d::Rect(0, 0, 16, 16));
}

TEST_F(FieldChipSpritesTest, AnimatedChipsAreListedInTheirPassOnly) {
    buildMap(10, 16, 12);
    store().animCount = 2;
    for (int& code : store().animCode) code = FieldChipStore::kNotAnimated;
    store().animCode[7] = 103;  // mask 0: the low pass
    store().animCode[8] = 204;
    store().prioMask[8] = 0b0010;  // a high quadrant: the high pass
    std::vector<AnimChipPlacement> low;
    std::vector<AnimChipPlacement> high;
    recorder()->clearRecords();
    for (int chip : {7, 8}) {
        set().drawChip(store(), 0, 0, 16 * chip, 0, chip, &low);
        set().drawChip(store(), 1, 0, 16 * chip, 0, chip, &high);
        set().drawChip(store(), 0, 0, 0, 0, chip, nullptr);  // no list: nothing at all
    }
    EXPECT_TRUE(draws().empty());
    ASSERT_EQ(low.size(), 1u);
    EXPECT_EQ(low[0].code, 103);
    EXPECT_EQ(low[0].x, 112);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_EQ(high[0].code, 204);
}

TEST_F(FieldChipSpritesTest, ExtensionGridValuesNameTheirPictureAndCell) {
    buildMap(10, 16, 12);
    set().drawMapId = 10;
    const int sides[5] = {512, 256, 384, 320, 128};  // a size of its own per picture slot
    for (int slot = 0; slot < 5; ++slot) {
        if (set().mapchipTextures[slot] != nullptr) set().mapchipTextures[slot]->release();
        set().mapchipTextures[slot] = blankTexture(sides[slot], sides[slot]);
        set().mapchipTextures[slot]->retain();
    }
    TileLayer& grid = work->commonData.tileLayers[2];
    grid.resize(4, 1);
    const uint16_t values[4] = {257, 1025, 0, 18};
    for (int c = 0; c < 4; ++c) *grid.chipAt(c, 0) = values[c];
    FieldScrollData& scroll = work->fieldScrollData;
    scroll.windowLeft = scroll.windowTop = scroll.windowBottom = 0;
    recorder()->clearRecords();
    set().drawChipSprites(store(), 0, nullptr, 0, 2, -1);
    struct Want {
        float x;
        int slot;
        cocos2d::Rect source;
    };
    const Want wants[] = {{0, 1, {0, 0, 16, 16}}, {16, 4, {0, 0, 16, 16}}, {48, 0, {16, 16, 16, 16}}};
    auto got = draws();
    ASSERT_EQ(got.size(), 3u);  // 0 draws nothing
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i]->positions()[0], cocos2d::Vec2(wants[i].x, 11 * 16)) << i;
        EXPECT_EQ(got[i]->textureWidth, sides[wants[i].slot]) << i;
        EXPECT_EQ(got[i]->sourceRect, wants[i].source) << i;
    }
    // Rows past the grid: only map 107 has cells there, from its built-in grid.
    scroll.windowBottom = 1;
    recorder()->clearRecords();
    set().drawChipSprites(store(), 0, nullptr, 0, 2, 107);
    got = draws();
    ASSERT_EQ(got.size(), 3u + 4u);
    EXPECT_EQ(got[3]->textureWidth, sides[3]);  // 769 + 16: page 3, cell 16
    EXPECT_EQ(got[3]->sourceRect, cocos2d::Rect(0, 16, 16, 16));
    recorder()->clearRecords();
    set().drawChipSprites(store(), 0, nullptr, 0, 2, 5);
    EXPECT_EQ(draws().size(), 3u);
}

TEST_F(FieldChipSpritesTest, VisibleBandCountsFollowTheScroll) {
    buildMap(10, 64, 64);
    set().drawMapId = 10;
    struct Case {
        int scrollX, scrollY;
        int columns, rows;
        cocos2d::Vec2 first;
    };
    const Case cases[] = {
        {0, 0, 27, 14, {0, 208}},
        {5, 3, 28, 15, {-5, 211}},
        {-3, -20, 28, 15, {-13, 220}},  // negative scroll: floor division, masks wrap
    };
    for (const Case& c : cases) {
        recorder()->clearRecords();
        set().drawVisibleLayer(store(), 0, 0, c.scrollX, c.scrollY);
        const auto got = draws();
        ASSERT_EQ(got.size(), static_cast<size_t>(c.columns * c.rows)) << c.scrollX << "," << c.scrollY;
        EXPECT_EQ(got.front()->positions()[0], c.first) << c.scrollX << "," << c.scrollY;
        EXPECT_EQ(got[static_cast<size_t>(c.columns)]->positions()[0].y, c.first.y - 16);
    }
}

TEST_F(FieldChipSpritesTest, FortyEightChipLayersNeverReadPastTheirRow) {
    buildMap(10, 48, 16);
    set().drawMapId = 10;
    // Columns 40 to 66 wrap by 63: 48-63 lie past the layer and are left out.
    recorder()->clearRecords();
    set().drawVisibleLayer(store(), 0, 0, 40 * 16, 0);
    EXPECT_EQ(draws().size(), static_cast<size_t>(11 * 14));
    // The layer's whole window, wrapped past its width, likewise.
    FieldScrollData& scroll = work->fieldScrollData;
    scroll.windowLeft = 40;
    scroll.windowRight = 66;
    scroll.windowTop = 0;
    scroll.windowBottom = 0;
    recorder()->clearRecords();
    set().drawChipsWithPriority(store(), 0, 0, nullptr, 0);
    EXPECT_EQ(draws().size(), 11u);
}

// The chip number a draw of a built-in table shows (1-based).
int tableValueOf(const cocos2d::RenderRecord& draw) {
    return static_cast<int>(draw.sourceRect.origin.y) + static_cast<int>(draw.sourceRect.origin.x) / 16 + 1;
}

TEST_F(FieldChipSpritesTest, Map432ShowsItsPatternWhateverTheScroll) {
    buildMap(432, 64, 32);
    set().drawMapId = 432;
    work->commonData.tileLayers[1].resize(28, 32);
    set().builtinGridFlag = 0;
    for (int scrollX : {0, 40, 123, 200}) {
        recorder()->clearRecords();
        set().drawVisibleLayer(store(), 0, 1, scrollX, 0);
        const auto got = draws();
        ASSERT_GE(got.size(), 8u) << scrollX;
        for (int j = 0; j < 8; ++j) {
            EXPECT_EQ(tableValueOf(*got[static_cast<size_t>(j)]), 97 + (j + 2) % 8) << scrollX << " " << j;
        }
    }
    // Rows 16 and on are entry 1: chip 0 of page 0, drawn (not empty).
    recorder()->clearRecords();
    set().drawVisibleLayer(store(), 0, 1, 0, 16 * 16);
    ASSERT_FALSE(draws().empty());
    EXPECT_EQ(draws()[0]->sourceRect, cocos2d::Rect(0, 0, 16, 16));
}

TEST_F(FieldChipSpritesTest, UnknownTableRowsShowTheMapLayer) {
    buildMap(100, 64, 32);
    set().drawMapId = 100;
    work->commonData.tileLayers[1].resize(28, 32);
    recorder()->clearRecords();
    set().drawVisibleLayer(store(), 0, 1, 0, 0);
    const auto got = draws();
    // Rows 0 and 1 from the table, rows 2-13 from the layer's chips (each 2).
    ASSERT_EQ(got.size(), static_cast<size_t>(27 * 14));
    EXPECT_EQ(tableValueOf(*got[0]), 49);
    EXPECT_EQ(tableValueOf(*got[27 + 6]), 375 - 256);  // cell 118 of page 1
    EXPECT_EQ(got[2 * 27]->positions()[0], cocos2d::Vec2(0, 208 - 2 * 16));
    EXPECT_EQ(got[2 * 27]->sourceRect, got[13 * 27]->sourceRect);  // the same layer chip
    EXPECT_NE(got[2 * 27]->sourceRect, got[0]->sourceRect);
}

TEST(VisibleLayerTablesTest, OnlyTheRowsNotFilledInAreUnknown) {
    using visiblelayer::tableEntryKnown;
    const struct {
        int mapId;
        int index;
        bool known;
    } cases[] = {
        {100, 28 + 27, true},  {416, 2 * 28, false},    {429, 31 * 28 + 27, false},
        {659, 2 * 28, false},  {126, 16 * 28, true},     // past the table: its own 0
        {262, 2 * 44 + 43, true}, {263, 3 * 44 + 35, false}, {262, 15 * 44 + 36, true},  // columns 36-43 are 0
        {367, 27, true},       {367, 28, false},
        {432, 5 * 28, true},   {107, 9 * 28, true},      {5, 100, true},
    };
    for (const auto& c : cases) EXPECT_EQ(tableEntryKnown(c.mapId, c.index), c.known) << c.mapId << " " << c.index;
}

TEST(VisibleLayerTablesTest, RulesAndKnownRowsGiveTheirChips) {
    using namespace visiblelayer;
    struct Case {
        int mapId;
        bool flag;
        int index;
        int value;
    };
    const Case cases[] = {
        {107, false, 0, 769},         {107, false, 6, 257},        {107, false, 22, 779},
        {107, false, 2 * 28 + 21, 304}, {107, false, 16 * 28, 0},   // past the grid
        {432, false, 0, 99},          {432, false, 28 + 7, 114},   {432, false, 2 * 28, 103},
        {432, true, 0, 133},          {432, true, 3 * 28 + 11, 182}, {432, true, 27, 140},
        {432, false, 16 * 28, 1},     {432, false, 32 * 28, 0},
        {100, false, 6, 439},         {416, false, 28 + 21, 374},  {101, false, 2 * 28, 0},  // unknown rows are 0
        {126, false, 28 + 8, 230},    {659, false, 7, 18},         {265, false, 27, 16},
        {262, false, 2 * 44 + 27, 269}, {263, false, 2 * 44 + 28, 1}, {262, false, 2 * 44 + 36, 0},
        {367, false, 11, 441},        {367, false, 32 * 28, 0},    {5, false, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tableEntry(c.mapId, c.flag, c.index), c.value) << c.mapId << " " << c.index;
    }
    EXPECT_TRUE(hasBuiltinTable(659));
    EXPECT_FALSE(hasBuiltinTable(75));
    const int sequence[][2] = {{0, 17}, {16, 17}, {17, 18}, {28, 33}, {27 + 28 * 14, 16 * 14 + 28},
                               {15 * 28, 257}, {15 * 28 + 17, 257}, {15 * 28 + 18, 258}, {447, 267}, {448, 0}};
    for (const auto& s : sequence) EXPECT_EQ(map75Chip(s[0]), s[1]) << s[0];
}

}  // namespace
