// FieldMap::loadMap: the fixed order in which a map's files are read and its
// chips, textures and tables built, with the per-map arguments of the steps.
#include <algorithm>
#include <initializer_list>
#include <memory>

#include "core/PalAnima.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "engine/renderer/GLProgramState.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/map/FieldMapFiles.h"
#include "field/map/FieldMapPatches.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldMap.h"
#include "field/map/FieldMapRoutines.h"

namespace {

bool isOneOf(int map, std::initializer_list<int> maps) {
    return std::find(maps.begin(), maps.end(), map) != maps.end();
}
bool inRange(int map, int first, int last) { return map >= first && map <= last; }

// Tile words per pixel page: 32 x 32 tiles of 8 x 8 pixels.
constexpr int kPageTiles = 32;
constexpr int kPageWords = kPageTiles * kPageTiles;
constexpr int kDecodeMode01 = 0;
constexpr int kDecodeMode2 = 1;

// Maps whose second background picture is loaded with the animation graphics.
bool hasSecondBackground(int map) { return isOneOf(map, {27, 438}); }

// Palette colour 20 takes colour 19 on these maps.
bool copiesColour19(int map) { return inRange(map, 159, 161) || map == 630; }
constexpr int kCopiedColourTarget = 20;
constexpr int kCopiedColourSource = 19;

// Mode of the extension pictures loaded when the extension layer exists.
int extensionChipMode(int map) {
    if (map == 107) return 3;
    if (isOneOf(map, {165, 475, 592})) return 2;
    return 0;
}

// Extra chip pictures loaded after the tile decode (mode), 0 for none.
int lateExtraChipMode(int map) {
    if (isOneOf(map, {28, 347, 556, 557, 558})) return -1;
    if (map == 646) return -3;
    return 0;
}
bool hasThirdLayerExtraChips(int map) { return inRange(map, 346, 350) || inRange(map, 456, 459); }
constexpr int kThirdLayerExtraMode = -2;

// Mapchip pictures beyond pages 0 and 1.
int extraMapchipPages(int map) {
    if (isOneOf(map, {107, 165, 475, 592})) return 2;
    if (isOneOf(map, {27, 28, 347, 363, 397, 423, 438, 459, 466, 467, 479, 556, 558}) || inRange(map, 331, 334)) {
        return 1;
    }
    return 0;
}

constexpr int kMapPalettePatchA = 262;
constexpr int kMapPalettePatchB = 263;

}  // namespace

void FieldMap::resetScrollState() {
    if (gameWork != nullptr) gameWork->fieldScrollData.clear();
    if (memoryImage != nullptr) memoryImage->fill(fieldimage::kScrollWorkBlock, 0, fieldimage::kScrollWorkBytes);
}

void FieldMap::loadMap(int id) {
    // The load's temporary records are freed on every way out.
    auto graphics = std::make_unique<FieldTileGraphics>();
    std::vector<BgAnimeEntry> bgAnime;
    struct ReleaseGraphics {
        FieldTileGraphics& graphics;
        ~ReleaseGraphics() { graphics.release(); }
    } releaseGraphics{*graphics};

    mapId = id;
    const MapInfo info = MapInfo::read(id);
    if (fieldContext != nullptr) {
        fieldContext->mapFlags = info.mapFlags;
        fieldContext->scriptNumber = info.scriptNumber;
        fieldContext->unloadableFile = info.missingFile;
    }
    resetScrollState();
    layerSet.loadMapTable(info.layerTableId, id);
    // The layer table says an extension grid may follow; reading it clears
    // the flag when the map has none. Reading the same file again while the
    // flag stays set would only give the same grids.
    if (layerSet.extensionPresent != 0) layerSet.loadMapExt(id);
    applyMapPatches(layerSet, id);
    if (fieldContext != nullptr) fieldContext->setupTreasures();
    layerSet.publishLayerSizes();
    layerSet.setupScrollArea(info.windowGiven, info.windowLeft, info.windowRight, info.windowTop, info.windowBottom);
    setupView();
    if (fieldContext != nullptr) fieldContext->playMapMusic(info.music);

    const BgSetTable set = BgSetTable::load(info.graphicsSetId);
    if (set.bgAnimeId != BgSetTable::kNoGraphics) loadBgAnimeInfo(info.bgAnimeId, bgAnime, *this);

    const PrioMap prio = PrioMap::load(id);
    std::copy(std::begin(prio.priority), std::end(prio.priority), layerPriority);
    std::copy(std::begin(prio.priority), std::end(prio.priority), defaultPriority);
    sortLayers();

    FieldPalette palette = FieldPalette::load(info.paletteId);
    if (id == kMapPalettePatchA || id == kMapPalettePatchB) palette.applyMapPalettePatch(id);
    if (copiesColour19(id) && palette.colours.size() > kCopiedColourTarget) {
        palette.colours[kCopiedColourTarget] = palette.colours[kCopiedColourSource];
    }
    palette.storeToBanks();

    for (int slot = 0; slot < BgSetTable::kTileSlots; ++slot) {
        const int graphicsId = set.tileIds[slot];
        if (graphicsId == 0) return;  // a set with a 0 among its sheets ends the load here
        if (graphicsId == BgSetTable::kNoGraphics) continue;
        graphics->loadCg(graphicsId, slot, false);
    }
    if (set.extraId != BgSetTable::kNoGraphics) graphics->loadCg(set.extraId, FieldTileGraphics::kExtraSlot, true);
    if (set.bgAnimeId != BgSetTable::kNoGraphics) {
        graphics->loadCg(set.bgAnimeId, FieldTileGraphics::kBgAnimeSlot, false);
        if (hasSecondBackground(id)) layerSet.loadSecondBackground(set.bgAnimeId);
    }

    FieldChipStore& store = *chipStore;
    store.loadChipTable(info.chipTableId);
    if (layerSet.extensionWidth != 0) {
        store.loadExtraChips(id, extensionChipMode(id));
        extensionOffsetX = -layerSet.extensionOffsetX;
    }
    layerSet.noThirdLayer = info.thirdLayerGraphicsId >= MapInfo::kNoThirdLayer ? 1 : 0;

    for (int page = 0; page < 2; ++page) {
        for (int y = 0; y < kPageTiles; ++y) {
            for (int x = 0; x < kPageTiles; ++x) {
                store.decodeChip(*graphics, page, x, y, store.tileWords01[page * kPageWords + y * kPageTiles + x],
                                 kDecodeMode01, id);
            }
        }
    }
    if (const int mode = lateExtraChipMode(id); mode != 0) store.loadExtraChips(id, mode);
    if (!bgAnime.empty()) {
        store.composeAnimatedChips(*graphics, bgAnime);
        store.buildAnimatedChipFrames(animChipFrames);
    }
    if (info.thirdLayerGraphicsId < MapInfo::kNoThirdLayer) {
        FieldTileGraphics::loadWeatherCg(info.thirdLayerGraphicsId, graphics->fixedSlots[0]);
        store.loadChipTableBg3(id);
        for (int y = 0; y < kPageTiles; ++y) {
            for (int x = 0; x < kPageTiles; ++x) {
                store.decodeChip(*graphics, 2, x, y, store.tileWords2[y * kPageTiles + x], kDecodeMode2, id);
            }
        }
    }
    if (hasThirdLayerExtraChips(id)) store.loadExtraChips(id, kThirdLayerExtraMode);

    layerSet.loadMapChipTextures(info.chipTableId, info.paletteId, extraMapchipPages(id));
    layerSet.buildLayerTextures(store, id);
    if (fieldContext != nullptr)
        maproutine::setupMapJumps(*fieldContext, layerSet.layerWidth[0], layerSet.layerHeight[0]);
    if (gameWork != nullptr) selectPalAnimaSet(gameWork->commonData, info.palAnimaSet);
    for (cocos2d::GLProgramState* state : {overlayState, fullState}) {
        if (state != nullptr) state->setUniformFloat("offset", 0.0f);
    }
    updatePaletteTextures();
}

void FieldMap::redrawLayers() {
    const int bits = redrawBits;
    if ((bits & (kRedrawLayer0 | kRedrawLayer1 | kRedrawLayer2)) != 0) {
        layerSet.buildLayerTextures(*chipStore, mapId);
        redrawStageTargets();
    }
}
