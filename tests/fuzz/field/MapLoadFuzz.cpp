// A whole field map load on any files, as a map entry runs it: the input's
// first eight bytes name the map and the saved game it is entered from (the
// place, whether the entry restores a saved game, the story step and the
// story bits the load fix-ups look at); the map's files follow
// (tests/support/FuzzFileSet.h). The fix-up before the load, the load
// itself (description, layer table and its patches, graphics set, palette,
// sheets, chip tables with every chip decoded, background animation,
// pictures and layer textures), the fix-ups after it and the redraw they
// ask for run on a headless engine. Nothing may be read or written outside
// its record, every grid keeps its stated size, the animated chips stay
// within the store, and the fix-ups touch only the story bits they own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "field/context/FieldContext.h"
#include "field/map/FieldMapRoutines.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldMap.h"
#include "tests/fuzz/EngineStartLineOnce.h"
#include "tests/support/FuzzFileSet.h"

namespace {

constexpr size_t kHeaderBytes = 8;
constexpr int kMapCount = 700;          // map numbers taken modulo this
constexpr int kResumeFlagEntry = 1;     // bit 0: the entry restores a saved game
constexpr int kStoryVariable = 0;
// The story variables the fix-ups test and set; the header's sixth and
// seventh bytes give their first and second halves.
constexpr int kFirstStoryBits[] = {164, 236, 222, 346};
constexpr int kSecondStoryBits[] = {400, 401, 402, 423, 186};
constexpr int kMusicChosenVariable = 493;

// The map's files; names that hold the map's own number are made for the
// map the input names, so a file keeps its place in the list whatever map
// is loaded. Every other file is the one of number 1 (or 2), which the
// seeds' description names.
std::vector<std::string> mapFiles(int map) {
    const std::string id = std::to_string(map);
    char table[64];
    std::snprintf(table, sizeof table, "Game/field/ChipTable/ChipTableBg3_%04d.dat", map);
    return {
        "Game/field/Mapinfo/mapinfo_" + id + ".dat",
        "Game/field/MapTable/MapTable_0001.dat",
        "Game/field/mapext_bin/mapext_" + id + ".bin",
        "Game/field/BGSetTable/bgsettable_1.dat",
        "Game/field/BGAnime/bganimeinfo_1.dat",
        "Game/field/PrioMap/PrioMap" + id + ".dat",
        "Game/field/palette_bin/plt1.bin",
        "Game/field/map_bin/cg1.bin",
        "Game/field/map_bin/cg2.bin",
        "Game/field/ChipTable/ChipTable_0001.dat",
        table,
        "Game/field/weather_bin/cg1.bin",
        "Game/field/map_bin/cgext" + id + ".bin",
        "Game/field/mapchip/mapchip_1_1_0.png",
        "Game/field/map_bin/cg2_1.png",
    };
}

template <typename Grid>
void checkGrid(const Grid& grid) {
    if (grid.cells().size() != static_cast<size_t>(grid.width()) * static_cast<size_t>(grid.height())) std::abort();
}

void checkMap(const CommonData& common, const FieldMap& map) {
    for (const MapLayer& layer : common.mapLayers) checkGrid(layer);
    for (const TileAttributeGrid& grid : common.attributeGrids) checkGrid(grid);
    for (const TileLayer& layer : common.tileLayers) checkGrid(layer);
    const FieldChipStore& store = *map.chipStore;
    if (store.animCount < 0 || store.animCount > FieldChipStore::kMaxAnimChips) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzlog::engineStartLineOnce();
    static fuzzfiles::SearchFolder folder("mapload-fuzz");
    static MemoryImage* const image = createMemoryImage();
    static const bool ready = [] {
        cocos2d::Director::getInstance();
        return true;
    }();
    (void)ready;
    if (size < kHeaderBytes) return 0;
    const int mapId = (data[0] | data[1] << 8) % kMapCount;
    const std::vector<std::string> files = mapFiles(mapId);
    folder.write(files, fuzzfiles::decode(data + kHeaderBytes, size - kHeaderBytes, files.size()));
    image->clear();

    GameWork* const saved = gameWork;
    {
        // A game-work object of the input's own, so that the run ends with
        // all it made freed.
        const auto work = std::make_unique<GameWork>();
        gameWork = work.get();
        CommonData& common = work->commonData;
        PlayData& play = work->playData;
        play.mapId = mapId;
        play.entryX = data[2];
        play.entryY = data[3];
        common.fieldMarks[0] = data[2] * 256;
        common.fieldMarks[1] = data[3] * 256;
        if ((data[4] & 1) != 0) common.flagEntry(kResumeFlagEntry) |= 1;
        play.vars[kStoryVariable] = data[5];
        for (int v : kFirstStoryBits) play.vars[v] = data[6];
        for (int v : kSecondStoryBits) play.vars[v] = data[7];
        const auto before = std::make_unique<PlayData>(play);

        FieldContext context(image, work.get());
        FieldMap* map = FieldMap::create();
        if (map == nullptr) std::abort();
        map->retain();
        map->fieldContext = &context;
        context.fieldMap = map;
        maproutine::applyLoadFixups(context, mapId, 1);
        map->loadMap(mapId);
        maproutine::applyLoadFixups(context, mapId, 0);
        map->redrawLayers();
        checkMap(common, *map);

        // The fix-ups change nothing when the entry is no restore, and
        // otherwise only the story bits and the music mark.
        for (int v = 0; v < PlayData::kVars; ++v) {
            if (play.vars[v] == before->vars[v]) continue;
            bool owned = v == kMusicChosenVariable;
            for (int w : kFirstStoryBits) owned = owned || w == v;
            for (int w : kSecondStoryBits) owned = owned || w == v;
            if (!owned || (data[4] & 1) == 0) std::abort();
        }
        context.fieldMap = nullptr;
        map->release();
    }
    gameWork = saved;
    auto* recorder = static_cast<cocos2d::RecordingBackend*>(cocos2d::Director::getInstance()->getRenderer()->getBackend());
    recorder->clearRecords();
    cocos2d::AutoreleasePool::getInstance()->clear();
    return 0;
}
