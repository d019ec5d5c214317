// The field map file readers on any bytes: the layer table and its
// attribute stream, the extension grids, the graphics sheets, the weather
// sheet, the chip tables, the extra pictures and the palette, then a decode
// of every tile. The input carries any of these files
// (tests/support/FuzzFileSet.h); nothing may be read or written outside its
// record, and every grid must keep its stated size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/state/GameWork.h"
#include "field/map/FieldMapFiles.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "tests/support/FuzzFileSet.h"

namespace {

const std::vector<std::string> kFiles = {
    "Game/field/MapTable/MapTable_0001.dat",   "Game/field/mapext_bin/mapext_1.bin",
    "Game/field/map_bin/cg1.bin",              "Game/field/weather_bin/cg1.bin",
    "Game/field/ChipTable/ChipTable_0001.dat", "Game/field/ChipTable/ChipTableBg3_0001.dat",
    "Game/field/map_bin/cgext1.bin",           "Game/field/map_bin/cg646_0.bin",
    "Game/field/palette_bin/plt1.bin",         "Game/field/Mapinfo/mapinfo_1.dat",
};

template <typename Grid>
void checkGrid(const Grid& grid) {
    if (grid.cells().size() != static_cast<size_t>(grid.width()) * static_cast<size_t>(grid.height())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("mapfiles-fuzz");
    folder.write(kFiles, fuzzfiles::decode(data, size, kFiles.size()));
    static const std::unique_ptr<GameWork> work = std::make_unique<GameWork>();
    GameWork* const saved = gameWork;
    gameWork = work.get();

    FieldLayerSet set;
    set.tileLayers = work->commonData.tileLayers;
    set.mapLayers = work->commonData.mapLayers;
    set.attributeGrids = work->commonData.attributeGrids;
    const MapInfo info = MapInfo::read(1);
    set.loadMapTable(1, size > 0 ? data[0] * 3 : 1);
    set.loadMapExt(1);
    for (const MapLayer& layer : work->commonData.mapLayers) checkGrid(layer);
    for (const TileAttributeGrid& grid : work->commonData.attributeGrids) checkGrid(grid);
    for (const TileLayer& layer : work->commonData.tileLayers) checkGrid(layer);
    if (work->commonData.attributeGrids[0].width() != set.layerWidth[0]) std::abort();

    auto graphics = std::make_unique<FieldTileGraphics>();
    for (int slot = 0; slot <= FieldTileGraphics::kBgAnimeSlot; ++slot) graphics->loadCg(1, slot, slot == 6);
    FieldTileGraphics::loadWeatherCg(1, graphics->fixedSlots[0]);
    auto store = std::make_unique<FieldChipStore>();
    store->loadChipTable(1);
    store->loadChipTableBg3(1);
    for (int mode : {0, 3, -3}) store->loadExtraChips(1, mode);
    for (int page = 0; page < 3; ++page) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int word = page < 2 ? store->tileWords01[page * 1024 + y * 32 + x] : store->tileWords2[y * 32 + x];
                store->decodeChip(*graphics, page, x, y, word, page < 2 ? 0 : 1, info.paletteId);
            }
        }
    }
    // Background animations named by the input's first bytes: windows and
    // frame offsets anywhere, so that animated tiles read any part of the
    // animation sheet; the strip pages must hold every composed chip.
    std::vector<BgAnimeEntry> entries(size > 1 ? data[1] % 6 : 0);
    for (size_t e = 0; e < entries.size(); ++e) {
        const size_t at = 2 + 3 * e;
        entries[e].windowAddress = at + 1 < size ? (data[at] | data[at + 1] << 8) : 0;
        entries[e].frameSources.assign(1 + (at + 2 < size ? data[at + 2] % 8 : 0), at < size ? data[at] * 97 : 0);
    }
    store->composeAnimatedChips(*graphics, entries);
    if (store->animCount < 0 || store->animCount > FieldChipStore::kMaxAnimChips) std::abort();

    const FieldPalette palette = FieldPalette::load(1);
    if (!palette.colours.empty() && palette.colours[0].a != 0) std::abort();
    gameWork = saved;
    return 0;
}
