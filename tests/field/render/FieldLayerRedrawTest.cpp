// A tile change asks the field map to build its layers again, and the
// layer build sees which layers changed: map 475 empties the upper rows of
// its layer-0 extension grid, map 432 puts its own grid into the layer-1
// extension grid, and the maps whose third layer shows a built-in grid only
// after a change draw it then. After the redraw nothing is pending.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

#include "core/map/Work2E000.h"
#include "field/map/FieldMapRoutines.h"
#include "field/script/ops/FieldServiceAddresses.h"
#include "tests/field/FieldFixtures.h"
#include "tests/field/FieldStageFixture.h"

namespace {

using stagetest::FieldStageTest;

constexpr int kGridCell = 6;  // every extension cell before the change (1-based chip 5)
constexpr int kLayer0 = 0x01;  // tile patch targets, one a layer
constexpr int kLayer1 = 0x02;
constexpr int kLayer2 = 0x04;

using Colours = std::array<uint64_t, 4>;

class FieldLayerRedrawTest : public FieldStageTest {
protected:
    // A 32 x 16-chip map `mapId` with a third layer, chips that show
    // colours, and five 28 x 16 extension grids of kGridCell; the layers
    // built once, the field running.
    void buildRedrawMap(int mapId) {
        work->playData.mapId = mapId;
        *map->chipStore = *fieldfix::patternedStore();
        for (TileLayer& grid : work->commonData.tileLayers) {
            grid.resize(28, 16);
            for (uint16_t& cell : grid.cells()) cell = kGridCell;
        }
        map->layerSet.layer2Present = 1;
        buildMap(mapId, 32, 16);
        context->mode = FieldContext::kModeRunning;
    }
    // A script's tile patch copying cell (0, 0) onto (1, 0) in the layers
    // `targets` names.
    void patchTiles(int targets) {
        const int bytes[serviceimage::kTilePatchParamCount] = {0, 0, 0, 0, 1, 0, targets};
        for (int k = 0; k < serviceimage::kTilePatchParamCount; ++k) {
            state->image->write8(serviceimage::kTilePatchParams + static_cast<uint32_t>(k),
                                 static_cast<uint8_t>(bytes[k]));
        }
        maproutine::applyTilePatch(*context);
    }
    Colours thirdLayerColours() const {
        const uint64_t(&used)[4] = map->layerSet.usedColours[2];
        return {used[0], used[1], used[2], used[3]};
    }
    uint16_t gridCell(int grid, int column, int row) {
        return *work->commonData.tileLayers[grid].chipAt(column, row);
    }
};

TEST_F(FieldLayerRedrawTest, TheLayerBuildSeesWhichLayersATileChangeRedraws) {
    struct Case {
        const char* what;
        int map;
        int targets;
        // Checks the map after the redraw; `before` is the third layer's
        // colours before the change.
        std::function<void(const Colours& before)> check;
    };
    const Case cases[] = {
        {"map 475, layer 0: the upper 14 rows of grid 2 are emptied", 475, kLayer0,
         [this](const Colours&) {
             EXPECT_EQ(gridCell(2, 0, 0), 0);
             EXPECT_EQ(gridCell(2, 27, 13), 0);
             EXPECT_EQ(gridCell(2, 0, 14), kGridCell);
             EXPECT_EQ(gridCell(3, 0, 0), kGridCell);
         }},
        {"map 475, layer 1: grid 2 stays", 475, kLayer1,
         [this](const Colours&) { EXPECT_EQ(gridCell(2, 0, 0), kGridCell); }},
        {"map 432, layer 1: grid 3 takes the map's own grid", 432, kLayer1,
         [this](const Colours&) {
             EXPECT_EQ(gridCell(3, 0, 0), 133);
             EXPECT_EQ(gridCell(3, 1, 1), 129 + 16);
             EXPECT_EQ(gridCell(3, 6, 2), 0);
             EXPECT_EQ(gridCell(3, 22, 15), 140 + 16 * 3);
             EXPECT_EQ(map->layerSet.builtinGridFlag, 1);
             // A later build with nothing pending drops the flag and keeps the grid.
             map->layerSet.buildLayerTextures(*map->chipStore, 432);
             EXPECT_EQ(map->layerSet.builtinGridFlag, 0);
             EXPECT_EQ(gridCell(3, 0, 0), 133);
         }},
        {"map 432, layer 0: grid 3 stays", 432, kLayer0,
         [this](const Colours&) {
             EXPECT_EQ(gridCell(3, 0, 0), kGridCell);
             EXPECT_EQ(map->layerSet.builtinGridFlag, 0);
         }},
        {"map 80, layer 2: the third layer shows the built-in grid", 80, kLayer2,
         [this](const Colours& before) { EXPECT_NE(thirdLayerColours(), before); }},
        {"map 80, layer 0: the third layer stays", 80, kLayer0,
         [this](const Colours& before) { EXPECT_EQ(thirdLayerColours(), before); }},
        {"map 445, layer 2: the third layer shows the built-in grid", 445, kLayer2,
         [this](const Colours& before) { EXPECT_NE(thirdLayerColours(), before); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildRedrawMap(c.map);
        const Colours before = thirdLayerColours();
        patchTiles(c.targets);
        EXPECT_EQ(map->redrawBits, c.targets);
        EXPECT_EQ(map->layerSet.pendingRedraw, c.targets);
        map->update(FieldMap::kLogicStep);
        EXPECT_EQ(map->redrawBits, 0);
        EXPECT_EQ(map->layerSet.pendingRedraw, 0);
        c.check(before);
    }
}

}  // namespace
