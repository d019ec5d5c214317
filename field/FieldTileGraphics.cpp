// The 4-bit tile graphics files of the map load: "map_bin/cg%d.bin" sheets
// into the tile-graphics slots and the third-layer "weather_bin/cg%d.bin".
#include <algorithm>

#include "field/FieldMapFiles.h"
#include "field/MapFileReader.h"

namespace {

constexpr uint32_t kCgWidthMask = 0x7FFF;  // bit 15 of the width word is not part of the width
constexpr int kCgPixelsPerByte = 2;
// The weather sheet fills two slots; its two header words are not used.
constexpr size_t kWeatherCgBytes = 2 * FieldTileGraphics::kSlotBytes;
constexpr size_t kWeatherCgHeaderBytes = 4;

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
    file.copyTo(&fixedSlots[0][0] + static_cast<size_t>(slot) * kSlotBytes, std::min(length, room));
}

void FieldTileGraphics::loadWeatherCg(int graphicsId, uint8_t* dest) {
    if (dest == nullptr) return;
    MapFileReader file(mapFilePath("Game/field/weather_bin/cg%d.bin", graphicsId));
    file.skip(kWeatherCgHeaderBytes);
    file.copyTo(dest, kWeatherCgBytes);
}

void FieldTileGraphics::release() {
    bgAnimeSlot.clear();
    bgAnimeSlot.shrink_to_fit();
}
