/*
 * Loads a field map and up to four figures for a scene drawn from above, and steps its event.
 * load() first drops what an earlier load left, then builds the event's own chip store and layer
 * set, draws the map once into the snapshot and sets up the figures from their field-object
 * records. A record number ties a figure together: it gives the sheet number, the palette slot
 * and, at drawing time, the position. A missing palette, snapshot or character only thins out the
 * picture, while missing engine data makes load() return false. step() then runs the event until
 * it reports its end.
 */
#include "event/scenes/whirlpool/SceneSpecialUzu.h"

#include <cstdio>
#include <utility>

#include "core/state/GameWork.h"
#include "engine/2d/RenderTexture.h"
#include "engine/renderer/GLProgramState.h"
#include "event/engine/SpecialEventTypes.h"
#include "event/scenes/EventHeld.h"
#include "event/scenes/whirlpool/UzuDrawRules.h"
#include "field/map/FieldMapFiles.h"
#include "field/render/FieldChipStore.h"
#include "field/render/FieldLayerSet.h"
#include "field/render/PalettedProgram.h"
#include "field/script/AtelObjectWords.h"

namespace {

// The snapshot holds the whole map area the chip drawing covers.
constexpr int kUzSnapshotWidth = 512;
constexpr int kUzSnapshotHeight = 768;
// Page 2 (the water layer) is 32 x 32 tiles, decoded as the map load does.
constexpr int kUzPage = 2;
constexpr int kUzPageTiles = 32;
constexpr int kUzPage2Mode = 1;
// Character sheets from this number on use the long cel layout.
constexpr int kUzLongLayoutFirst = 263;
constexpr int kUzShortLayoutMode = 1;
constexpr int kUzLongLayoutMode = 2;

}  // namespace

SceneSpecialUzu::SceneSpecialUzu() = default;

SceneSpecialUzu::~SceneSpecialUzu() { releaseOwned(); }

// Both the destructor and load() come through here, so a second load doesn't leak the retained
// cocos2d objects. All 16 characters are unloaded, though setupCharacter() fills no more than the
// first four.
void SceneSpecialUzu::releaseOwned() {
    eventdraw::releaseHeld(kept_);
    eventdraw::releaseHeld(snapshot);
    eventdraw::releaseHeld(palettedState);
    for (Character& c : characters) c.unload();
    eventdraw::releaseFieldDrawing(layerSet, chipStore);
}

std::vector<cocos2d::Color4B> SceneSpecialUzu::loadPalette(int number) {
    FieldPalette palette = FieldPalette::load(number);
    if (palette.colours.empty()) std::fprintf(stderr, "whirlpool: palette %d not found or empty; the colours stay clear\n", number);
    return uzudraw::paddedPalette(std::move(palette.colours));
}

// Bit 0 of the operand is dropped and the next six bits are the record, so operands 14 and 15 both
// give record 7. Slot 0 needs no game state; slots 1 to 3 read partyObjects 0 to 2. Callers must
// test for -1 before using the result as an index.
int SceneSpecialUzu::figureRecord(int slot) const {
    if (slot == 0) return kExtraRecord;
    if (gameWork == nullptr || slot < 1 || slot > 3) return -1;
    const int32_t operand = gameWork->playData.partyObjects[slot - 1];
    if ((operand & PlayData::kEmptySlot) != 0 || operand < 0) return -1;
    return (operand >> 1) & kRecordMask;
}

bool SceneSpecialUzu::load() {
    releaseOwned();
    characterOffsetX = characterOffsetY = 0;
    loadBase();
    uzu.resetForLoad();
    const bool dataLoaded = loadEngineData();

    palettedState = makePalettedProgramState();
    if (palettedState != nullptr) palettedState->setUniformFloat("offset", 0.0f);

    snapshot = cocos2d::RenderTexture::create(kUzSnapshotWidth, kUzSnapshotHeight);
    if (snapshot != nullptr) {
        // create() returns an autoreleased object, which would be gone after the current frame
        // without this retain.
        snapshot->retain();
        snapshot->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // The map has to be loaded before drawMapChips(), which draws nothing without the stores. It
    // is loaded even when the snapshot could not be made, because the live map in draw() needs it
    // too.
    loadWhirlpoolMap();
    if (snapshot != nullptr) {
        drawMapChips();
        snapshot->end();
    }

    for (int slot = 0; slot < kFigures; ++slot) {
        // Both entries are reset first, so a slot skipped below doesn't keep its figure from an
        // earlier load.
        characterRecords[slot] = -1;
        characterLoaded[slot] = false;
        const int record = figureRecord(slot);
        if (record < 0 || gameWork == nullptr) continue;
        const int number = gameWork->commonData.fieldObjects[record].v[atelword::kCharaNumber];
        characterLoaded[slot] = setupCharacter(slot, number, record);
    }
    // Without the engine data no command list would ever end the event.
    return dataLoaded;
}

void SceneSpecialUzu::loadWhirlpoolMap() {
    chipStore = std::make_unique<FieldChipStore>();
    layerSet = std::make_unique<FieldLayerSet>();
    if (gameWork != nullptr) {
        layerSet->tileLayers = gameWork->commonData.tileLayers;
        layerSet->mapLayers = gameWork->commonData.mapLayers;
        layerSet->attributeGrids = gameWork->commonData.attributeGrids;
    }
    layerSet->drawMapId = kMapId;
    const MapInfo info = MapInfo::read(kMapId);
    FieldPalette palette;
    palette.colours = loadPalette(info.paletteId);
    palette.storeToBanks();
    chipStore->loadChipTable(info.chipTableId);
    // Ids from kNoThirdLayer on mean that the map has no third layer, and page 2 is then not
    // decoded. The graphics are needed just for the decoding and are freed at the end of this
    // block.
    if (info.thirdLayerGraphicsId < MapInfo::kNoThirdLayer) {
        auto graphics = std::make_unique<FieldTileGraphics>();
        FieldTileGraphics::loadWeatherCg(info.thirdLayerGraphicsId, graphics->fixedSlots[0]);
        chipStore->loadChipTableBg3(kMapId);
        for (int y = 0; y < kUzPageTiles; ++y) {
            for (int x = 0; x < kUzPageTiles; ++x) {
                // The tile words lie row by row: tile x 3, y 2 is word 2 * 32 + 3 = 67.
                chipStore->decodeChip(*graphics, kUzPage, x, y, chipStore->tileWords2[y * kUzPageTiles + x],
                                      kUzPage2Mode, kMapId);
            }
        }
    }
    layerSet->loadMapTable(info.layerTableId, kMapId);
    if (layerSet->extensionPresent != 0) layerSet->loadMapExt(kMapId);
    layerSet->publishLayerSizes();
    layerSet->setupScrollArea(info.windowGiven, info.windowLeft, info.windowRight, info.windowTop,
                              info.windowBottom);
    layerSet->loadMapChipTextures(info.chipTableId, info.paletteId, 0);
    // This comes last because it builds from the chip store filled above. drawWaveLines() later
    // cuts its lines from one of these textures.
    layerSet->buildLayerTextures(*chipStore, kMapId);
}

bool SceneSpecialUzu::setupCharacter(int slot, int number, int record) {
    if (slot < 0 || slot >= kFigures) return false;
    characterRecords[slot] = record;
    Character& c = characters[slot];
    // The layout is chosen before the sheet is loaded: sheet 262 gets mode 1, sheet 263 gets mode
    // 2.
    c.mode = number >= kUzLongLayoutFirst ? kUzLongLayoutMode : kUzShortLayoutMode;
    if (!c.loadChara(number) || c.pages.empty()) {
        std::fprintf(stderr, "whirlpool: character %d not found; figure %d is left out\n", number, slot);
        c.unload();
        return false;
    }
    c.applyPaletteToSlot(record);
    // The figure's weapon colours go into the palette the figure is drawn
    // with (its record's), as the field does for party bodies.
    if (gameWork != nullptr && number >= 0 && number < CommonData::kCharacters) {
        // Sheet numbers outside the character table have no weapon to look up and keep their own
        // colours. The weapon number is checked as well, since it indexes the colour list.
        const int weapon = gameWork->commonData.characters[number].weapon();
        const std::vector<uint8_t>& colours = gameWork->commonData.weaponColorNumbers;
        if (weapon >= 0 && static_cast<size_t>(weapon) < colours.size()) {
            setSpritePaletteTriple(record, colours[static_cast<size_t>(weapon)]);
        }
    }
    return true;
}

// True means that the event has ended; the brightness is then left as it was.
bool SceneSpecialUzu::step() {
    if (runEvent()) return true;
    applyBrightness();
    return false;
}
