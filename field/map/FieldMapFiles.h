// The records the field map load reads from a map's files under
// "Game/field/", and the readers of the map load's steps. Readers are
// lenient: a missing or short file reads as zeros and never fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

class FieldMap;

// The map description "Game/field/Mapinfo/mapinfo_%d.dat".
struct MapInfo {
    static constexpr int kNoGraphicsSet = 255;
    static constexpr int kNoThirdLayer = 255;  // this id or more: no third-layer chips
    static constexpr int kNoScript = -1;       // a map without its description runs no script

    int music = 0;
    int graphicsSetId = kNoGraphicsSet;
    int chipTableId = 0;
    int thirdLayerGraphicsId = kNoThirdLayer;
    int paletteId = 0;
    int palAnimaSet = 0;
    int layerTableId = 0;
    int bgAnimeId = 0;
    int scriptNumber = 0;
    int mapFlags = 0;
    int windowLeft = 0;
    int windowTop = 0;
    int windowRight = 0;
    int windowBottom = 0;
    bool windowGiven = false;
    // The description's path when its file is missing (the map has nothing
    // to show and no script), else empty.
    std::string missingFile;

    // Reads the description of map id; all zero (graphics set 255, no
    // script) when the file is missing, which is logged once.
    static MapInfo read(int id);
    // Whether the data holds the description of map id, whole; nothing is
    // logged.
    static bool exists(int id);
};

// The graphics set "BgSetTable": tile-graphics ids of slots 0-5, the
// background-animation graphics id (slot 7) and the extra id (slot 6).
struct BgSetTable {
    static constexpr int kTileSlots = 6;
    static constexpr int kNoGraphics = 255;
    int tileIds[kTileSlots] = {};
    int bgAnimeId = kNoGraphics;
    int extraId = kNoGraphics;
    static BgSetTable load(int id);
};

// One background animation: its window address and frame source offsets.
struct BgAnimeEntry {
    int windowAddress = 0;
    std::vector<int> frameSources;
};

// The four stage-layer priorities "PrioMap".
struct PrioMap {
    uint8_t priority[4] = {};
    static PrioMap load(int mapId);
};

// A map palette: one colour per file entry.
struct FieldPalette {
    std::vector<cocos2d::Color4B> colours;
    static FieldPalette load(int id);
    void applyMapPalettePatch(int mapId);
    // Puts the colours into the background part of the three banks.
    void storeToBanks() const;
};

// The 4-bit tile graphics of the map load: seven fixed sheets and the
// background-animation slot.
struct FieldTileGraphics {
    static constexpr int kFixedSlots = 7;
    static constexpr int kSlotBytes = 4096;
    static constexpr int kExtraSlot = 6;
    static constexpr int kBgAnimeSlot = 7;
    uint8_t fixedSlots[kFixedSlots][kSlotBytes] = {};
    std::vector<uint8_t> bgAnimeSlot;
    void loadCg(int id, int slot, bool whole);
    // The 4-bit pixel at column j, row i of the tile a tile word names in
    // the fixed sheets, flips applied; 0 for a tile of slot 7.
    int fixedPixel(int tileWord, int j, int i) const;
    // The same for tile `tileNumber` of the slot-7 sheet with the flips of
    // the tile word; 0 past the end of the sheet.
    int pixelAtSlot7(int tileWord, int tileNumber, int j, int i) const;
    static void loadWeatherCg(int graphicsId, uint8_t* dest);
    void release();
};

// Fills the background-animation list and the layer set's timers.
void loadBgAnimeInfo(int id, std::vector<BgAnimeEntry>& entries, FieldMap& map);
