// Map edits of the world's event scripts on the map layer itself: a cell
// and a rectangle change the layout the map draws from and mark exactly the
// blocks they touch.
#include <gtest/gtest.h>

#include <initializer_list>

#include "core/runtime/MemoryImage.h"
#include "engine/2d/RenderTexture.h"
#include "tests/world/WorldMapFixture.h"
#include "tests/world/WorldScriptRunner.h"

namespace worldtest {
namespace {

void runBytes(WorldImpl& w, MemoryImage& m, std::initializer_list<uint8_t> bytes) {
    loadScript(m, bytes);
    worldtest::runScript(w, m);
}

TEST_F(WorldMapTest, EventMapEditsMarkTheBlocksTheyTouch) {
    makeMap(0);
    map->setupLayers();
    map->advance(1.0f / 60, 0, false);
    ASSERT_FALSE(map->redrawRequested());
    WorldImpl& w = *state->world;
    w.worldMap = map;
    // The last cell of layout layer 1: block row 1, column 2.
    runBytes(w, *state->image, {7, 2, 95, 63, 0x21, 6});
    EXPECT_EQ(state->image->read8(0x23800 + 6143), 0x21u);
    EXPECT_EQ(map->mapData.layoutCell(1, 63, 95), 0x21);
    EXPECT_TRUE(map->redrawRequested());
    for (int k = 0; k < WorldMap::kBlocks; ++k) EXPECT_EQ(map->blockDirty[k], k == 5) << k;
    map->advance(1.0f / 60, 0, false);
    // A 2 x 2 copy from layer 1 into layer 0 across the first block border
    // (columns 31 and 32 of rows 10 and 11) marks blocks 0 and 1.
    map->mapData.layout[WorldMapData::kLayoutLayerBytes + 3 * 96 + 3] = 7;
    runBytes(w, *state->image, {79, 2, 3, 3, 1, 31, 10, 2, 2, 6});
    EXPECT_EQ(map->mapData.layoutCell(0, 10, 31), 7);
    for (int k = 0; k < WorldMap::kBlocks; ++k) EXPECT_EQ(map->blockDirty[k], k == 0 || k == 1) << k;
    // Outside the layout: nothing read, nothing marked.
    EXPECT_EQ(map->layoutCellAt(0, 64, 0), -1);
    EXPECT_EQ(map->layoutCellAt(2, 0, 0), -1);
}

}  // namespace
}  // namespace worldtest
