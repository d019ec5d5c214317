/*
 * Reads the files chosen for one world and turns them into chips, palette and layout, mirroring
 * some of the data into the memory image. loadMapSet runs the sequence: the file ids come first,
 * then the graphics banks that the chip decoding needs, and the layout last, so that its image
 * copy holds the final cells. Counts and sizes taken from files are cut to their destination
 * before anything is written. Apart from a missing set of file ids, a load problem does not stop
 * the sequence.
 */
#include "world/map/WorldMapData.h"

#include <algorithm>
#include <string>

#include "core/map/Work18000.h"
#include "core/map/Work22000.h"
#include "core/map/Work2A000.h"
#include "core/runtime/MemoryImage.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "field/map/MapFileReader.h"
#include "world/map/WorldFileSets.h"
#include "world/map/WorldSevenLayout.h"

namespace {

constexpr const char* kCgBankPath = "Game/world/map_bin/cg%d.bin";
constexpr const char* kPalettePath = "Game/world/plt_bin/plt%d.bin";
constexpr const char* kColourAnimationPath = "Game/world/colanim_bin/%d_colanim.bin";
constexpr const char* kLayoutPath = "Game/world/Map/Map_%04d.dat";

using namespace worldmapdataplaces;  // the places of this file, in core/map/
// The colour-animation area ends where the saved palette bytes begin (0x2A600).
constexpr size_t kColourAnimationAreaBytes = 0x600;

// The world that draws the built-in layout instead of its layout file.
constexpr int kBuiltInLayoutWorld = 7;
// BGR555 channels.
constexpr uint32_t kChannelMask = 0x1F;
// Scales a 5-bit channel to 0..1, so 31 becomes full brightness.
constexpr float kChannelMax = 31.0f;

}  // namespace

// The chip store exists from construction on; loadMapSet uses it without a null check.
WorldMapData::WorldMapData() : chips(std::make_unique<WorldChipStore>()) {}

void WorldMapData::loadCgBank(WorldTileGraphics& banks, int fileId, int slot) {
    if (fileId == kWorldNoCgBank || slot < 0 || slot >= WorldTileGraphics::kBanks) return;
    MapFileReader file(mapFilePath(kCgBankPath, fileId));
    if (!file.found()) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "world: tile-graphics bank %d not found; bank %d left empty", fileId, slot));
        return;
    }
    // Two bytes are passed over before the 16-bit line count; the graphics lines follow it
    // directly.
    file.skip(2);
    uint32_t lines = file.u16();
    if (lines > WorldTileGraphics::kLinesPerBank) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "world: tile-graphics bank %d claims %u lines; only %d are read",
            fileId, lines, WorldTileGraphics::kLinesPerBank));
        // Without this cut, a larger count would write past the slot into the next bank, or past
        // the last bank.
        lines = WorldTileGraphics::kLinesPerBank;
    }
    file.copyTo(&banks.bytes[slot * WorldTileGraphics::kBankBytes], lines * WorldTileGraphics::kLineBytes);
}

void WorldMapData::loadPalette(int fileId, MemoryImage& image) {
    MapFileReader file(mapFilePath(kPalettePath, fileId));
    // Cleared before the file check, so that a missing file does not leave the previous world's
    // colours.
    palette.clear();
    if (!file.found()) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "world: palette %d not found; the world palette is empty", fileId));
        return;
    }
    uint32_t count = file.u16();
    if (count > kPaletteEntries) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "world: palette %d claims %u entries; only %d are read", fileId, count, kPaletteEntries));
        count = kPaletteEntries;
    }
    palette.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t word = file.u16();
        // The raw word goes to the image and the converted colour to the palette. Word 0x7C1F has
        // red 31, green 0 and blue 31, which gives (255, 0, 255). Words are two bytes wide, so
        // entry 3 is written at offset 6. Entry 0 gets alpha 0 and is transparent.
        image.write16(kImagePaletteWords + 2 * i, word);
        const cocos2d::Color4F colour(static_cast<float>(word & kChannelMask) / kChannelMax,
                                      static_cast<float>((word >> 5) & kChannelMask) / kChannelMax,
                                      static_cast<float>((word >> 10) & kChannelMask) / kChannelMax, i > 0 ? 1.0f : 0.0f);
        palette[i] = cocos2d::Color4B(colour);
    }
}

// The file is named by the world index itself, not by an id from the file sets. A missing file is
// passed over without a log line.
void WorldMapData::loadColourAnimation(int worldIndex, MemoryImage& image) {
    MapFileReader file(mapFilePath(kColourAnimationPath, worldIndex));
    if (!file.found()) return;
    if (file.remaining() > kColourAnimationAreaBytes) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "world: colour animation %d is %zu bytes; only %zu are read",
            worldIndex, file.remaining(), kColourAnimationAreaBytes));
    }
    uint8_t* area = image.span(kImageColourAnimation, kColourAnimationAreaBytes);
    file.copyTo(area, kColourAnimationAreaBytes);
}

void WorldMapData::loadLayout(int fileId) {
    MapFileReader file(mapFilePath(kLayoutPath, fileId));
    const size_t copied = file.copyTo(layout, kLayoutBytes);
    if (copied < static_cast<size_t>(kLayoutBytes)) {
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "world: layout %d holds %zu of %d bytes; the rest is empty", fileId, copied, kLayoutBytes));
        // One layer takes 96 * 64 = 6144 bytes. A file of just that size fills layer 0, and layer
        // 1 becomes chip 0 throughout.
        std::fill(layout + copied, layout + kLayoutBytes, 0);
    }
}

// The backgrounds go in first and the known cells over them; the other order would wipe the cells.
void WorldMapData::loadBuiltInLayout() {
    cocos2d::logOnce("world: world 7's built-in layout is known in " + std::to_string(kWorldSevenCellCount) +
                     " cells only; every other cell shows its layer's background");
    for (int layer = 0; layer < 2; ++layer) {
        std::fill(layout + layer * kLayoutLayerBytes, layout + (layer + 1) * kLayoutLayerBytes,
                  worldSevenCellByte(kWorldSevenBackground[layer]));
    }
    for (int i = 0; i < kWorldSevenCellCount; ++i) {
        const WorldSevenCell& cell = kWorldSevenCells[i];
        // Skips entries outside the layout, which would otherwise write into another cell or past
        // the array. Layer 1, row 2, column 5 is byte 6144 + 192 + 5 = 6341.
        if (cell.layer >= 2 || cell.row >= kLayoutRows || cell.column >= kLayoutColumns) continue;
        layout[cell.layer * kLayoutLayerBytes + cell.row * kLayoutColumns + cell.column] = worldSevenCellByte(cell.value);
    }
}

void WorldMapData::releasePalette() {
    palette.clear();
    // clear alone keeps the vector's memory; this asks for it to be given back. The palette words
    // in the image stay.
    palette.shrink_to_fit();
}

bool WorldMapData::loadMapSet(int index, MemoryImage& image) {
    uint16_t ids[kWorldFileSetColumns] = {};
    // Checked before any member or image byte is touched, so a refused load leaves the current
    // world intact.
    if (!worldFileSetIds(ids, index)) {
        cocos2d::logOnce(cocos2d::StringUtils::format("world: no map files for world %d; load refused", index));
        return false;
    }
    worldIndex = index;
    // The banks are needed only until decodeTiles has run, and are freed on return.
    auto banks = std::make_unique<WorldTileGraphics>();
    for (int slot = 0; slot < kWorldCgBankCount; ++slot) loadCgBank(*banks, ids[slot], slot);
    loadPalette(ids[kWorldFilePalette], image);
    loadColourAnimation(index, image);
    chips->load(ids[kWorldFileChipSet]);
    chips->decodeTiles(*banks);
    loadLayout(ids[kWorldFileLayout]);
    // Runs after loadLayout because it overwrites both layers, and before the image copy so that
    // the copy matches.
    if (index == kBuiltInLayoutWorld) loadBuiltInLayout();
    image.writeBytes(kImageLayoutCopy, layout, kLayoutBytes);
    return true;
}
