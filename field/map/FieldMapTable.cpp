// The layer table "MapTable_%04d.dat" (layer sizes, flags, chips of layers
// 0-2 and the attribute stream of layer 0) and the extension grids
// "mapext_%d.bin".
#include <algorithm>
#include <initializer_list>

#include "core/map/Work2E800.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "field/context/FieldImageAddresses.h"
#include "field/map/MapFileReader.h"
#include "field/render/FieldLayerSet.h"

namespace {

// A size code of two bits gives (code + 1) x 16 chips.
constexpr uint32_t kSizeCodeMask = 0x3;
constexpr int kSizeCodeUnit = 16;
// The mask drops the higher bits, so a caller only shifts its field down to bit 0. Codes 0 to 3
// give 16, 32, 48 and 64 chips.
int layerSizeFromCode(uint32_t bits) { return static_cast<int>((bits & kSizeCodeMask) + 1) * kSizeCodeUnit; }

// Byte 1 of the layer table.
constexpr uint32_t kLayer1DetachedBit = 0x10;
constexpr uint32_t kLayer2DetachedBit = 0x20;
constexpr uint32_t kPublishedBit6 = 0x40;
constexpr uint32_t kLayer2PresentBit = 0x80;

// An auto-scroll nibble: bits 0-2 n give 1 << (n - 1) pixels (0 for n = 0),
// bit 3 makes the speed negative.
constexpr uint32_t kSpeedShiftMask = 0x7;
constexpr uint32_t kSpeedNegativeBit = 0x8;
// Looks at the low four bits only, so a whole byte may be passed for its lower nibble. Nibble 0xB
// has n = 3 and the sign bit, which gives -4; nibble 8 has n = 0 and stays 0. The range is -64 to
// 64.
int scrollSpeedFromNibble(uint32_t nibble) {
    const uint32_t n = nibble & kSpeedShiftMask;
    const int speed = n == 0 ? 0 : 1 << (n - 1);
    return (nibble & kSpeedNegativeBit) != 0 ? -speed : speed;
}

// The attribute stream: a control byte with bit 7 starts a run of one
// (A, B, C) triple; a count byte of 0 means 256 cells.
constexpr uint32_t kAttributeRunBit = 0x80;
constexpr uint32_t kAttributeValueMask = 0x7F;
constexpr int kAttributeFullRun = 256;

bool mapTableIsOneOf(int map, std::initializer_list<int> maps) {
    return std::find(maps.begin(), maps.end(), map) != maps.end();
}
bool mapTableInRange(int map, int first, int last) { return map >= first && map <= last; }

// Render-flag bytes the stage set-up takes on some maps in place of the file's.
constexpr uint8_t kRenderFlagsLayeredSky = 68;
constexpr uint8_t kRenderFlagsOverlay = 8;
constexpr uint8_t kRenderFlagsThirdBelow = 4;

// Layer modes: 1 and 2 change how the stage stacks its layers, 3 shows the
// third layer only over chosen layer-1 chips, 128 is a map of its own.
constexpr int kLayerModeStacked = 1;
constexpr int kLayerModeSplit = 2;
constexpr int kLayerModeMaskedThird = 3;
constexpr int kLayerModeSpecial = 128;

// Replaces the file's render flags on the listed maps only, so it must run after they are read.
// The layer mode is not in the file and is set on every call, falling back to 0, so the mode of
// the map before cannot linger.
void applyMapTableOverrides(FieldLayerSet& set, int map) {
    if (mapTableIsOneOf(map, {80, 81})) set.renderFlags = kRenderFlagsLayeredSky;
    if (mapTableIsOneOf(map, {84, 97, 98, 379, 404, 451, 464})) set.renderFlags = kRenderFlagsOverlay;
    if (mapTableIsOneOf(map, {347, 349, 457, 458})) set.renderFlags = kRenderFlagsThirdBelow;
    if (mapTableInRange(map, 392, 395) || mapTableIsOneOf(map, {532, 533, 536, 537, 626})) {
        set.layerMode = kLayerModeStacked;
    } else if (mapTableInRange(map, 142, 144) || mapTableIsOneOf(map, {205, 644})) {
        set.layerMode = kLayerModeSplit;
    } else if (mapTableInRange(map, 159, 161) || map == 630) {
        set.layerMode = kLayerModeMaskedThird;
    } else if (map == 423) {
        set.layerMode = kLayerModeSpecial;
    } else {
        set.layerMode = 0;
    }
}

// The fill after the resize clears cells that a resize to the same or a larger size could keep
// from the previous map. Readers rely on it: whatever a short file does not supply stays 0.
template <typename Grid>
void resizeCleared(Grid& grid, int width, int height) {
    grid.resize(width, height);
    std::fill(grid.cells().begin(), grid.cells().end(), 0);
}

// Expands the runs cell by cell into the three grids in parallel. The grids must already have
// their final size, because the stream carries no length of its own and decoding ends when the
// cells are full.
void decodeAttributeStream(MapFileReader& file, TileAttributeGrid* grids) {
    std::vector<uint8_t>& a = grids[0].cells();
    std::vector<uint8_t>& b = grids[1].cells();
    std::vector<uint8_t>& c = grids[2].cells();
    // The smallest of the three sizes bounds the loop, so one index is valid in all three grids.
    const size_t cells = std::min({a.size(), b.size(), c.size()});
    int run = 0;
    uint8_t valueA = 0, valueB = 0, valueC = 0;
    for (size_t cell = 0; cell < cells; ++cell) {
        if (run == 0) {
            // Stopping here asks for no byte past the end, so a stream that ends between runs does
            // not mark the file as short.
            if (file.remaining() == 0) return;  // the rest of the grid stays 0
            const uint32_t control = file.u8();
            valueA = static_cast<uint8_t>(control & kAttributeValueMask);
            valueB = static_cast<uint8_t>(file.u8());
            valueC = static_cast<uint8_t>(file.u8());
            // The bytes 0x85, 2, 0, 3 give three cells of A = 5, B = 2, C = 0, while 5, 2, 0 give
            // a single such cell without a count byte.
            if ((control & kAttributeRunBit) != 0) {
                const uint32_t count = file.u8();
                // Were a count of 0 kept as 0, the decrement below would take run to -1 and the
                // test for 0 would not start the next triple. A run longer than the cells left is
                // cut off by the loop.
                run = count == 0 ? kAttributeFullRun : static_cast<int>(count);
            } else {
                run = 1;
            }
        }
        a[cell] = valueA;
        b[cell] = valueB;
        c[cell] = valueC;
        --run;
    }
}

constexpr int kMapTableLayers = 3;
constexpr int kExtensionGridsAlways = 4;  // grids 0-3; grid 4 only with the flag
constexpr int kExtensionLayerGrid = 4;

void readExtensionGrid(MapFileReader& file, TileLayer& grid, int width, int height) {
    resizeCleared(grid, width, height);
    // Words past the end of the file read as 0, which leaves those cells empty.
    for (uint16_t& cell : grid.cells()) cell = static_cast<uint16_t>(file.u16());
}

}  // namespace

// The layer table number picks the file and the map number picks the overrides. The file holds no
// offsets: six header bytes, the chips and the attribute stream follow one another, so the order
// of the reads is the format.
void FieldLayerSet::loadMapTable(int layerTableId, int mapId) {
    loadedMapId = mapId;
    MapFileReader file(mapFilePath("Game/field/MapTable/MapTable_%04d.dat", layerTableId));
    const uint32_t sizes = file.u8();
    const uint32_t flags = file.u8();
    // Each size takes two bits, lowest first. A byte of 0xE4 makes layer 0 16 wide and 32 high,
    // and layer 1 48 wide and 64 high.
    layerWidth[0] = layerSizeFromCode(sizes);
    layerHeight[0] = layerSizeFromCode(sizes >> 2);
    layerWidth[1] = layerSizeFromCode(sizes >> 4);
    layerHeight[1] = layerSizeFromCode(sizes >> 6);
    // The sizes of layer 2 sit in the low nibble of the flag byte, below the four flag bits.
    layerWidth[2] = layerSizeFromCode(flags);
    layerHeight[2] = layerSizeFromCode(flags >> 2);
    layer1Detached = (flags & kLayer1DetachedBit) != 0 ? 1 : 0;
    layer2Detached = (flags & kLayer2DetachedBit) != 0 ? 1 : 0;
    bit6Flag = (flags & kPublishedBit6) != 0 ? 1 : 0;
    layer2Present = (flags & kLayer2PresentBit) != 0 ? 1 : 0;
    for (int layer = 0; layer < 2; ++layer) {
        const uint32_t speeds = file.u8();
        // The low nibble is the horizontal speed and the high one the vertical: 0x2B gives -4
        // across and 2 down the Y axis.
        scrollSpeedX[layer] = scrollSpeedFromNibble(speeds);
        scrollSpeedY[layer] = scrollSpeedFromNibble(speeds >> 4);
    }
    reservedByte = static_cast<int8_t>(file.u8());
    renderFlags = static_cast<uint8_t>(file.u8());
    applyMapTableOverrides(*this, mapId);
    // Only a starting value: loadMapExt sets it to 0 when the map has no extension size, so that
    // call has to come after this one.
    extensionPresent = 1;

    if (mapLayers != nullptr) {
        // The file holds chips for the third layer only when its flag is set. Reading them
        // regardless would consume the attribute stream as chips.
        const int layers = layer2Present != 0 ? kMapTableLayers : 2;
        for (int layer = 0; layer < layers; ++layer) {
            MapLayer& grid = mapLayers[layer];
            resizeCleared(grid, layerWidth[layer], layerHeight[layer]);
            file.copyExpected(grid.cells().data(), grid.cells().size());
        }
    }
    if (attributeGrids != nullptr) {
        // The attribute grids share the size of layer 0, and the decoder takes its cell count from
        // them, so they are sized first.
        for (int g = 0; g < 3; ++g) resizeCleared(attributeGrids[g], layerWidth[0], layerHeight[0]);
        decodeAttributeStream(file, attributeGrids);
    }

    if (memoryImage != nullptr) {
        memoryImage->write16(fieldimage::kMapTableWordBDF, 0);
        memoryImage->write16(fieldimage::kMapTableWordBD7, 0);
    }
    if (gameWork != nullptr) gameWork->commonData.hiddenAnimChip = -1;
}

// Reads a width byte, a height byte, four full grids and a word that tells whether a fifth
// follows. The grids lie back to back, so they must be read in order.
void FieldLayerSet::loadMapExt(int mapId) {
    extensionLayerPresent = 0;
    MapFileReader file(mapFilePath("Game/field/mapext_bin/mapext_%d.bin", mapId));
    extensionWidth = static_cast<int>(file.u8());
    extensionHeight = static_cast<int>(file.u8());
    if (mapId == 588 || mapId == 590) {
        // These maps draw no extension grid whatever their file holds.
        extensionWidth = 0;
        extensionHeight = 0;
        if (tileLayers != nullptr) {
            for (int g = 0; g < kExtensionGridsAlways; ++g) resizeCleared(tileLayers[g], 0, 0);
        }
    }
    // A missing file reads as 0 by 0 and so also ends here, with the extension marked absent.
    if (extensionWidth == 0 || extensionHeight == 0) {
        extensionPresent = 0;
        return;
    }
    if (tileLayers == nullptr) return;
    for (int g = 0; g < kExtensionGridsAlways; ++g) readExtensionGrid(file, tileLayers[g], extensionWidth, extensionHeight);
    // If the file stops before this word it reads as 0, and the fifth grid counts as absent.
    if (file.u16() != 0) {
        extensionLayerPresent = 1;
        readExtensionGrid(file, tileLayers[kExtensionLayerGrid], extensionWidth, extensionHeight);
    }
}
