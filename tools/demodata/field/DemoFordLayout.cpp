// Cinder Ford's layout (DemoFordLayout.h). The lit lamp's flame is drawn in
// the colours the palette animation rotates, so it flickers like the
// cottage's lamps; a lamp the bell's event lights is a copy of it.
#include "tools/demodata/field/DemoFordLayout.h"

#include <algorithm>
#include <iterator>

#include "tools/demodata/field/DemoFord.h"

namespace demoford {
namespace {

constexpr int kFordPaletteAnimation = 0;  // the set whose rotation makes flames flicker
// Pixel values of the ford's palette row: 1-7 the flame (the animated
// colours), then the map's own colours (FordColours, in its order).
constexpr int kGrassLight = 8;
constexpr int kGrassDark = 9;
constexpr int kWaterLight = 10;
constexpr int kWaterDark = 11;
constexpr int kStone = 12;
constexpr int kIron = 13;
constexpr int kBronze = 14;
constexpr int kReedLeaf = 15;

bool isLamp(int column) {
    return column == kFerryLampColumn || std::find(std::begin(kLampColumns), std::end(kLampColumns), column) != std::end(kLampColumns);
}

// The 4-bit pixel (x, y) of a chip's 8 x 8 sheet tile.
int fordTilePixel(int chip, int x, int y) {
    switch (chip) {
    case kChipGrass:
        return (x + 3 * y) % 7 == 0 ? kGrassDark : kGrassLight;
    case kChipWater:
        return (x + 2 * y) % 8 < 2 ? kWaterLight : kWaterDark;
    case kChipBank:
        return (y % 4 == 3 || x == (y < 4 ? 2 : 6)) ? kIron : kStone;
    case kChipDarkLamp:
    case kChipLitLamp: {
        // An iron post with a glass head: dark, or a flame's rings.
        if (y >= 5) return (x == 3 || x == 4) ? kIron : kStone;
        if (x < 1 || x > 6) return kStone;
        if (chip == kChipDarkLamp) return (x + y) % 2 == 0 ? kIron : kStone;
        const int dx = 2 * x - 7;
        const int dy = 2 * y - 3;
        return demofield::kFlameFirst + std::min(demofield::kFlameColours - 1, (dx * dx + dy * dy) / 6);
    }
    case kChipBell:
        if (y < 2) return x == 0 || x == 7 || y == 0 ? kIron : kGrassLight;
        return (x >= 2 && x <= 5 && y <= 6) || (y == 7 && x >= 1 && x <= 6) ? kBronze : kGrassLight;
    case kChipHedge:
        return (x * 5 + y * 3) % 4 == 0 ? kGrassDark : kReedLeaf;
    default:
        return 0;
    }
}

// What runs along a row past the map's sides, and in the map's own side
// columns, so that the map's edge shows no seam: the top hedge, the far
// bank and the river run on; from the near bank down the side hedges close
// the place, but for the ways out through their gaps, which go on as grass.
FordChip sideChip(int row) {
    if (row == 0) return kChipHedge;
    if (row < kRiverFirstRow) return kChipGrass;
    if (row <= kRiverLastRow) return kChipWater;
    return demofield::inDoorway(row, kExitTopRow) ? kChipGrass : kChipHedge;
}

FordChip fordChip(int column, int row) {
    const int last = kFordSide - 1;
    if (column == 0 || column == last) return sideChip(row);
    if (row == 0 || row == last) return kChipHedge;
    if (row >= kRiverFirstRow && row <= kRiverLastRow) return kChipWater;
    if (row == kBankRow) {
        if (column == kFerryLampColumn) return kChipLitLamp;
        return isLamp(column) ? kChipDarkLamp : kChipBank;
    }
    if (row == kBellRow && column == kBellColumn) return kChipBell;
    return kChipGrass;
}

// Beyond the sides the rows run on as they meet the map's edge, wide
// enough for the widest window.
int fordBeyond(int, int row) { return sideChip(row); }

}  // namespace

demofield::DemoFieldMap fordLayout(const FordColours& colours) {
    demofield::DemoFieldMap map;
    map.paletteAnimation = kFordPaletteAnimation;
    map.width = kFordSide;
    map.height = kFordSide;
    map.chips = kFordChips;
    map.tilePixel = fordTilePixel;
    setFlameColours(map);
    map.colours[kGrassLight] = colours.grassLight;
    map.colours[kGrassDark] = colours.grassDark;
    map.colours[kWaterLight] = colours.waterLight;
    map.colours[kWaterDark] = colours.waterDark;
    map.colours[kStone] = colours.stone;
    map.colours[kIron] = colours.iron;
    map.colours[kBronze] = colours.bronze;
    map.colours[kReedLeaf] = colours.reedLeaf;
    map.highChips = {kChipHedge};
    map.beyond = fordBeyond;
    // The grass and the bank's stones are walking level 1; the river, the
    // far bank beyond it, the lamps, the bell and the hedges level 0.
    constexpr uint8_t kWalkLevel = 1;
    fillLayer0(map, fordChip, [](int, int row, int chip) -> uint8_t {
        return row > kRiverLastRow && (chip == kChipGrass || chip == kChipBank) ? kWalkLevel : 0;
    });
    return map;
}

}  // namespace demoford
