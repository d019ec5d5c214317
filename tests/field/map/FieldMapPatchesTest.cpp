// The per-map cell edits after the layer table is read: entry-keyed grid
// fills, the hidden animated chip, column copies, size-gated edits, story
// conditions, and grids too small for an edit.
#include <gtest/gtest.h>

#include "core/state/GameWork.h"
#include "field/map/FieldMapPatches.h"
#include "field/render/FieldLayerSet.h"
#include "tests/field/FieldTestWork.h"

namespace {

class FieldMapPatchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CommonData& common = work.work->commonData;
        set.tileLayers = common.tileLayers;
        set.mapLayers = common.mapLayers;
        set.attributeGrids = common.attributeGrids;
        for (TileLayer& grid : common.tileLayers) {
            grid.resize(80, 64);
            grid.cells().assign(grid.cells().size(), 0);
        }
        for (MapLayer& layer : common.mapLayers) layer.resize(64, 64);
        for (TileAttributeGrid& grid : common.attributeGrids) grid.resize(64, 64);
        common.hiddenAnimChip = -1;
    }
    void enter(int x, int y) {
        work.work->playData.entryX = x;
        work.work->playData.entryY = y;
    }
    int grid(int g, int row, int column) { return *work.work->commonData.tileLayers[g].chipAt(column, row); }
    MapLayer& layer(int l) { return work.work->commonData.mapLayers[l]; }

    fieldtest::FieldTestWork work;
    FieldLayerSet set;
};

TEST_F(FieldMapPatchesTest, EntryPositionChoosesTheEdit) {
    struct Case {
        int map, x, y, row, column, grids, value, hidden;
    } const cases[] = {
        {406, 11, 16, 2, 35, 4, 49, 0},   // hides the first animated chip
        {406, 44, 56, 59, 27, 4, 49, 11},
        {406, 16, 36, 24, 41, 4, 49, -1},
        {303, 29, 21, 0, 53, 1, 472, 13},
        {72, 50, 43, 43, 67, 1, 2, -1},   // one of the (x, y) pairs of a row
        {21, 0, 0, 11, 66, 4, 235, -1},   // always
    };
    for (const Case& c : cases) {
        SetUp();
        enter(c.x, c.y);
        applyMapPatches(set, c.map);
        SCOPED_TRACE(testing::Message() << "map " << c.map);
        for (int g = 0; g < 4; ++g) EXPECT_EQ(grid(g, c.row, c.column), g < c.grids ? c.value : 0) << g;
        EXPECT_EQ(work.work->commonData.hiddenAnimChip, c.hidden);
    }

    // An entry that matches no row leaves the map as read.
    SetUp();
    enter(12, 16);
    applyMapPatches(set, 406);
    for (uint16_t cell : work.work->commonData.tileLayers[0].cells()) ASSERT_EQ(cell, 0);
    EXPECT_EQ(work.work->commonData.hiddenAnimChip, -1);
}

TEST_F(FieldMapPatchesTest, MapLayerCopiesAndStoryConditions) {
    for (int row = 28; row <= 51; ++row) {
        for (int column = 18; column <= 23; ++column) *layer(1).chipAt(column, row) = static_cast<uint8_t>(column);
    }
    applyMapPatches(set, 389);
    const int expected[6] = {18, 19, 20, 21, 18, 19};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(*layer(1).chipAt(22 + i, 40), expected[i]) << i;

    struct Story {
        int var87, var492;
        bool sealed;
    } const stories[] = {{0x20, 0, true}, {0x60, 0, false}, {0, 1, true}, {0, 0, false}, {0x20, 1, true}};
    for (const Story& s : stories) {
        *layer(0).chipAt(17, 17) = 0;
        work.work->playData.vars[87] = s.var87;
        work.work->playData.vars[492] = s.var492;
        applyMapPatches(set, 423);
        EXPECT_EQ(*layer(0).chipAt(17, 17), s.sealed ? 255 : 0) << s.var87 << "/" << s.var492;
    }
}

TEST_F(FieldMapPatchesTest, EditsStayInsideSmallGrids) {
    // Map 236 writes a grid's cell only where the unshifted cell lies inside
    // the map-side record of the same index.
    layer(1).resize(2, 64);
    applyMapPatches(set, 236);
    EXPECT_EQ(grid(0, 44, 7), 17);
    EXPECT_EQ(grid(1, 44, 5), 17);
    EXPECT_EQ(grid(1, 44, 6), 0);

    // Grids smaller than an edit's rectangles: nothing is written outside.
    for (TileLayer& g : work.work->commonData.tileLayers) g.resize(10, 10);
    for (MapLayer& l : work.work->commonData.mapLayers) l.resize(4, 4);
    enter(57, 39);
    applyMapPatches(set, 71);
    applyMapPatches(set, 293);
    applyMapPatches(set, 389);
    applyMapPatches(set, 598);
    applyMapPatches(set, 235);
    EXPECT_EQ(grid(0, 8, 8), 0);
    EXPECT_EQ(work.work->commonData.tileLayers[0].cells().size(), 100u);
}

}  // namespace
