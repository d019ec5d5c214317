// The field map group of the demo data: the files of the first map, Wick
// Cottage (map 0), read by the field map load as the real data would be:
// description, layer table, graphics set, one 4-bit graphics sheet, chip
// table, palette, the full-colour chip pictures and a palette animation
// set whose rotation makes the cottage's two lamps flicker.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/sound/DemoSoundBank.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void putWord(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Wick Cottage: map 0 with graphics set, chip table, palette and layer
// table 1, and palette animation set 0.
constexpr int kCottageMap = 0;
constexpr int kCottageSet = 1;
constexpr int kChipSide = 16;     // a chip is 16 x 16 pixels
constexpr int kLayerChips = 16;   // both layers are 16 x 16 chips

// Chips of the cottage and the sheet tiles they repeat in all four quarters.
enum CottageChip { kChipNone = 0, kChipFloor = 1, kChipWall = 2, kChipLamp = 3, kCottageChips = 4 };
// Palette 1 holds the cottage's colours: 17-23 the lamp's flame (rotated
// by the palette animation), 24-25 floor boards, 26-27 wall stones.
constexpr int kCottagePalette = 1;
constexpr int kFlameFirst = 1;  // pixel values 1-7 are the flame
constexpr int kFlameColours = 7;
constexpr int kFloorDark = 8;
constexpr int kFloorLight = 9;
constexpr int kWallStone = 10;
constexpr int kWallMortar = 11;

// The 4-bit pixel (x, y) of the 8 x 8 sheet tile of a chip.
int tilePixel(int chip, int x, int y) {
    switch (chip) {
    case kChipFloor:
        return (y % 4 == 3) ? kFloorDark : kFloorLight;
    case kChipWall:
        return (y == 7 || x == (y < 4 ? 0 : 4)) ? kWallMortar : kWallStone;
    case kChipLamp: {
        // Rings of flame colours around the tile's centre.
        const int dx = 2 * x - 7;
        const int dy = 2 * y - 7;
        const int ring = (dx * dx + dy * dy) / 8;
        return ring < kFlameColours ? kFlameFirst + ring : kFloorLight;
    }
    default:
        return 0;
    }
}

// The cottage layout: walls round the edge, floor inside, two lamps.
int cottageChip(int column, int row) {
    if (column == 0 || row == 0 || column == kLayerChips - 1 || row == kLayerChips - 1) return kChipWall;
    if (row == 3 && (column == 3 || column == 12)) return kChipLamp;
    return kChipFloor;
}

Bytes mapInfo() {
    Bytes out;
    // music, graphics set, chip table, third layer (none), palette, palette
    // animation set, layer table, background animation, script, map flags
    for (int value :
         {demosound::kCottageMusic, kCottageSet, kCottageSet, 255, kCottageSet, 0, kCottageSet, 0, kCottageMap, 0}) {
        putWord(out, static_cast<uint32_t>(value));
    }
    out.insert(out.end(), {0x80, 0, 0, 0});  // no window: the whole map scrolls
    return out;
}

Bytes layerTable() {
    Bytes out{0x00, 0x00, 0, 0, 0, 0};  // two 16 x 16 layers, no layer 2, no auto-scroll
    for (int row = 0; row < kLayerChips; ++row) {
        for (int column = 0; column < kLayerChips; ++column) out.push_back(static_cast<uint8_t>(cottageChip(column, row)));
    }
    out.insert(out.end(), kLayerChips * kLayerChips, 0);  // layer 1 is empty
    // Attributes, cell by cell: the floor is walking level 1 (attribute C),
    // walls and lamps level 0, which no one walks on.
    constexpr uint8_t kFloorLevel = 1;
    for (int row = 0; row < kLayerChips; ++row) {
        for (int column = 0; column < kLayerChips; ++column) {
            out.insert(out.end(), {0, 0, cottageChip(column, row) == kChipFloor ? kFloorLevel : uint8_t{0}});
        }
    }
    return out;
}

// Graphics set: sheet 1 in slot 0, no other sheet, no animation.
Bytes graphicsSet() { return {kCottageSet, 255, 255, 255, 255, 255, 255, 255}; }

// Sheet 1: 128 x 64 pixels; tile t (t = chip number) at column 8t.
Bytes graphicsSheet() {
    constexpr int kWidth = 128;
    constexpr int kHeight = 64;
    Bytes out;
    putWord(out, kWidth);
    putWord(out, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; x += 2) {
            auto at = [&](int px) { return y < 8 && px / 8 < kCottageChips ? tilePixel(px / 8, px % 8, y) : 0; };
            out.push_back(static_cast<uint8_t>(at(x) << 4 | at(x + 1)));
        }
    }
    return out;
}

// Chip table: chips 1-3 repeat their tile in palette 1; the wall's upper
// quarters are high priority, so the overlay layer has something to show.
Bytes chipTable() {
    constexpr int kChips = 512;
    constexpr int kTopQuarters = 2;
    Bytes out;
    for (int chip = 0; chip < kChips; ++chip) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            const bool used = chip > kChipNone && chip < kCottageChips;
            putWord(out, used ? static_cast<uint32_t>(kCottagePalette << 12 | chip) : 0);
            out.push_back(chip == kChipWall && quarter < kTopQuarters ? 1 : 0);
        }
    }
    return out;
}

// The 256 map colours in 5-bit red, green and blue.
std::array<std::array<int, 3>, 256> cottageColours() {
    std::array<std::array<int, 3>, 256> colours{};
    const int base = kCottagePalette * 16;
    for (int i = 0; i < kFlameColours; ++i) colours[static_cast<size_t>(base + kFlameFirst + i)] = {31, 12 + 3 * i, 2 * i};
    colours[static_cast<size_t>(base + kFloorDark)] = {12, 7, 3};
    colours[static_cast<size_t>(base + kFloorLight)] = {18, 11, 5};
    colours[static_cast<size_t>(base + kWallStone)] = {14, 14, 15};
    colours[static_cast<size_t>(base + kWallMortar)] = {8, 8, 9};
    return colours;
}

Bytes palette() {
    Bytes out;
    putWord(out, 256);
    for (const auto& c : cottageColours()) putWord(out, static_cast<uint32_t>(c[0] | c[1] << 5 | c[2] << 10));
    return out;
}

// Chip picture page: a 16 x 16 grid of 32 x 32-pixel cells (chips drawn at
// twice their size), in the palette's colours.
Bytes mapchipPage(int page) {
    constexpr int kCell = 2 * kChipSide;
    constexpr int kSide = 16 * kCell;
    const auto colours = cottageColours();
    std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4, 0);
    for (int chip = 1; page == 0 && chip < kCottageChips; ++chip) {
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const int v = tilePixel(chip, (x / 2) % 8, (y / 2) % 8);
                if (v == 0) continue;
                const auto& c = colours[static_cast<size_t>(kCottagePalette * 16 + v)];
                uint8_t* p = &rgba[(static_cast<size_t>(y) * kSide + static_cast<size_t>(chip * kCell + x)) * 4];
                for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(c[static_cast<size_t>(k)] * 255 / 31);
                p[3] = 255;
            }
        }
    }
    return encodeRgbaPng(kSide, kSide, rgba);
}

// Palette animation: set 0 starts at record 0, a rotation of the seven
// flame colours (first 17, count 6 + 1) every eight frames.
constexpr uint8_t kRotateDownType = 0x20;
constexpr uint8_t kFlamePeriod = 8;
Bytes palAnimaData() {
    Bytes out{4, 0, 0, 0};
    out.insert(out.end(), {kRotateDownType, kCottagePalette * 16 + kFlameFirst, kFlameColours - 1, kFlamePeriod});
    return out;
}
Bytes palAnimaAddresses() { return {1, 0, 0, 0, 0, 0}; }

}  // namespace

// Stage priorities of the four layer entries (third layer, high quarters,
// layer 0, layer 1): 3 is drawn first, 0 last; the low sprites go just
// before priority 1 and the high sprites just after it, so people walk over
// the floor and under the wall tops and the weather.
Bytes layerPriorities() { return {0, 1, 2, 3}; }

bool writeFieldMapDemoData(const fs::path& root, std::string* error) {
    const fs::path field = root / "Game/field";
    const std::string set = std::to_string(kCottageSet);
    const std::pair<fs::path, Bytes> files[] = {
        {field / "Mapinfo" / ("mapinfo_" + std::to_string(kCottageMap) + ".dat"), mapInfo()},
        {field / "MapTable" / "MapTable_0001.dat", layerTable()},
        {field / "BGSetTable" / ("bgsettable_" + set + ".dat"), graphicsSet()},
        {field / "map_bin" / ("cg" + set + ".bin"), graphicsSheet()},
        {field / "ChipTable" / "ChipTable_0001.dat", chipTable()},
        {field / "PrioMap" / ("PrioMap" + std::to_string(kCottageMap) + ".dat"), layerPriorities()},
        {field / "palette_bin" / ("plt" + set + ".bin"), palette()},
        {field / "mapchip" / ("mapchip_" + set + "_" + set + "_0.png"), mapchipPage(0)},
        {field / "mapchip" / ("mapchip_" + set + "_" + set + "_1.png"), mapchipPage(1)},
        {root / "Game/common/PalAnimaData.dat", palAnimaData()},
        {root / "Game/common/PalAnimaAdrs.dat", palAnimaAddresses()},
    };
    for (const auto& [path, bytes] : files) {
        if (!writeDemoBytes(path, bytes, error)) return false;
    }
    return true;
}
