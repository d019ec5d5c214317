// Lantern Row's map table: a cobbled street between house fronts and a
// hedge, the cottage's door and Vardy's striped awning in the fronts, lamp
// posts along the street, whose flames the palette animation turns as it
// does the cottage's lamps, the gate in the hedge that closes the street's
// east end and the hedge that closes its west end.
#include <cstdint>

#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoLanternRow.h"

namespace demofield {

namespace {

constexpr int kLanternRowSet = 2;
enum RowChip { kRowNone = 0, kRowCobble, kRowFront, kRowDoor, kRowHedge, kRowLamp, kRowAwning, kRowGate, kRowChips };
// Palette row 1, as in the cottage: 1-7 the flame (the palette animation
// turns them), then cobbles, bricks, door wood and hedge leaves.
constexpr int kRowPalette = 1;
constexpr int kCobbleLight = 8;
constexpr int kCobbleDark = 9;
constexpr int kBrick = 10;
constexpr int kMortar = 11;
constexpr int kWood = 12;
constexpr int kLeaf = 13;
constexpr int kLeafDark = 14;
constexpr int kAwning = 15;  // the awning's red stripes (wood between them)
constexpr uint8_t kStreetLevel = 1;
constexpr int kLampEvery = 6;  // a lamp post every sixth column of the street's top row

int rowPixel(int chip, int x, int y) {
    switch (chip) {
    case kRowCobble:
        return (x == 0 || y == 0 || (x == 4 && y >= 4) || y == 4) ? kCobbleDark : kCobbleLight;
    case kRowFront:
        return (y % 4 == 3 || x == (y % 8 < 4 ? 2 : 6)) ? kMortar : kBrick;
    case kRowDoor:
        return (x == 0 || x == 7 || x == 4) ? kMortar : kWood;
    case kRowHedge:
        return ((x + 2 * y) % 5 == 0) ? kLeafDark : kLeaf;
    case kRowAwning:
        return (x / 2) % 2 == 0 ? kAwning : kMortar;
    case kRowGate:  // two wooden wings with a dark gap and iron bands
        return (x == 3 || x == 4 || y == 2 || y == 5) ? kCobbleDark : kWood;
    case kRowLamp: {
        const int dx = 2 * x - 7;
        const int dy = 2 * y - 7;
        const int ring = (dx * dx + dy * dy) / 8;
        return ring < demofield::kFlameColours ? demofield::kFlameFirst + ring : kCobbleLight;
    }
    default:
        return 0;
    }
}

int rowChip(int column, int row) {
    if (row == kStreetTop - 1 && column >= kStallX && column < kStallX + kStallWidth) return kRowAwning;
    if (row < kStreetTop) return column == kRowDoorX && row == kRowDoorY ? kRowDoor : kRowFront;
    if (column == kGateX) return inDoorway(row, kGateY) ? kRowGate : kRowHedge;
    if (column == kWestHedgeX) return kRowHedge;
    if (row > kStreetBottom) return kRowHedge;
    if (row == kStreetTop && column % kLampEvery == kLampEvery - 1) return kRowLamp;
    return kRowCobble;
}

// Beyond the street's ends the house fronts go on along the top and hedge
// closes the rest; past the gate the road leads on east.
int rowBeyond(int column, int row) {
    if (row < kStreetTop) return kRowFront;
    if (column > kGateX && inDoorway(row, kGateY)) return kRowCobble;
    return kRowHedge;
}

}  // namespace

DemoFieldMap lanternRowMap() {
    DemoFieldMap m;
    m.map = kLanternRowMap;
    m.set = kLanternRowSet;
    m.music = kLanternRowMusic;
    m.paletteAnimation = 0;
    m.paletteRow = kRowPalette;
    m.width = kLanternRowWidth;
    m.height = kLanternRowHeight;
    m.chips = kRowChips;
    m.tilePixel = rowPixel;
    setFlameColours(m);
    m.colours[kCobbleLight] = {17, 16, 14};
    m.colours[kCobbleDark] = {10, 9, 8};
    m.colours[kBrick] = {20, 10, 7};
    m.colours[kMortar] = {12, 9, 8};
    m.colours[kWood] = {11, 6, 2};
    m.colours[kLeaf] = {5, 15, 6};
    m.colours[kLeafDark] = {2, 9, 3};
    m.colours[kAwning] = {24, 5, 4};
    m.highChips = {kRowFront};
    m.beyond = rowBeyond;
    fillLayer0(m, rowChip, [](int, int, int chip) -> uint8_t {
        return chip == kRowCobble || chip == kRowDoor || chip == kRowGate ? kStreetLevel : 0;
    });
    return m;
}

}  // namespace demofield
