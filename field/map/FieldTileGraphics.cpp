// The 4-bit tile graphics files of the map load: "map_bin/cg%d.bin" sheets
// into the tile-graphics slots and the third-layer "weather_bin/cg%d.bin".
#include <algorithm>

#include "field/map/FieldMapFiles.h"
#include "field/map/MapFileReader.h"
#include "field/render/TileWord.h"

namespace {

constexpr uint32_t kCgWidthMask = 0x7FFF;  // bit 15 of the width word is not part of the width
constexpr int kCgPixelsPerByte = 2;
// The weather sheet fills two slots; its two header words are not used.
constexpr size_t kWeatherCgBytes = 2 * FieldTileGraphics::kSlotBytes;
constexpr size_t kWeatherCgHeaderBytes = 4;
constexpr int kSheetRowBytes = 64;  // a sheet is 128 pixels wide, two pixels a byte

// The sheet byte offset of pixel (j, i) of tile `number` with the flips of
// `word`; the left pixel of a byte is its high nibble.
struct SheetPixel {
    size_t offset;
    bool highNibble;
};
SheetPixel sheetPixel(int word, int number, int j, int i) {
    using namespace tileword;
    const int column = ((word & kFlipX) != 0 ? kTileSide - 1 - j : j) + (number & kColumnMask) * kTileSide;
    const int row = ((word & kFlipY) != 0 ? kTileSide - 1 - i : i) + (number >> kRowShift) * kTileSide;
    return {static_cast<size_t>(row) * kSheetRowBytes + static_cast<size_t>(column / 2), (column & 1) == 0};
}
int nibble(uint8_t packed, bool high) { return high ? packed >> 4 : packed & 0xF; }

}  // namespace

void FieldTileGraphics::loadCg(int id, int slot, bool whole) {
    if (slot < 0 || slot > kBgAnimeSlot) return;
    MapFileReader file(mapFilePath("Game/field/map_bin/cg%d.bin", id));
    const uint32_t width = file.u16() & kCgWidthMask;
    const uint32_t height = file.u16();
    const size_t length = whole ? static_cast<size_t>(kSlotBytes) : static_cast<size_t>(width / kCgPixelsPerByte) * height;
    if (slot == kBgAnimeSlot) {
        // The header's length is bounded by the data: reads past the sheet
        // give pixel 0 either way, and a forged header must not allocate
        // a gigabyte.
        bgAnimeSlot.assign(std::min(length, file.remaining()), 0);
        file.copyTo(bgAnimeSlot.data(), bgAnimeSlot.size());
        return;
    }
    // A sheet longer than one slot runs on into the following slots, but
    // never past the fixed area.
    const size_t room = static_cast<size_t>(kFixedSlots - slot) * kSlotBytes;
    uint8_t* dest = &fixedSlots[0][0] + static_cast<size_t>(slot) * kSlotBytes;
    if (whole) file.copyTo(dest, std::min(length, room));
    else file.copyExpected(dest, std::min(length, room));
}

void FieldTileGraphics::loadWeatherCg(int graphicsId, uint8_t* dest) {
    if (dest == nullptr) return;
    MapFileReader file(mapFilePath("Game/field/weather_bin/cg%d.bin", graphicsId));
    file.skip(kWeatherCgHeaderBytes);
    file.copyTo(dest, kWeatherCgBytes);
}

int FieldTileGraphics::fixedPixel(int tileWord, int j, int i) const {
    const SheetPixel at = sheetPixel(tileWord, tileword::numberOf(tileWord), j, i);
    // Only slots 0-6 are fixed sheets: a tile of slot 7 lies past them.
    if (at.offset >= static_cast<size_t>(kFixedSlots) * kSlotBytes) return 0;
    return nibble((&fixedSlots[0][0])[at.offset], at.highNibble);
}

int FieldTileGraphics::pixelAtSlot7(int tileWord, int tileNumber, int j, int i) const {
    if (tileNumber < 0) return 0;
    const SheetPixel at = sheetPixel(tileWord, tileNumber, j, i);
    return at.offset < bgAnimeSlot.size() ? nibble(bgAnimeSlot[at.offset], at.highNibble) : 0;
}

void FieldTileGraphics::release() {
    bgAnimeSlot.clear();
    bgAnimeSlot.shrink_to_fit();
}
