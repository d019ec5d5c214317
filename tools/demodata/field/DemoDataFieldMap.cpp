// The field map group of the demo data: the files of the first map, Wick
// Cottage (map 0), and of the second, Lantern Row (map 1), read by the
// field map load as the real data would be; the map jumps of the doors
// between them; the treasure tables, which keep no chest; and the palette
// animation set whose rotation makes the lamps flicker.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoCottageChest.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoStoreRoom.h"
#include "tools/demodata/sound/DemoSoundBank.h"

namespace fs = std::filesystem;

namespace {

using demofield::DemoFieldMap;

// Wick Cottage: map 0 with graphics set, chip table, palette and layer
// table 1, and palette animation set 0.
constexpr int kCottageSet = 1;
constexpr int kCottageSide = 16;  // both layers are 16 x 16 chips

// Chips of the cottage and the sheet tiles they repeat in all four quarters.
enum CottageChip { kChipNone = 0, kChipFloor = 1, kChipWall = 2, kChipLamp = 3, kChipDoor = 4, kCottageChips = 5 };
// Palette row 1 holds the cottage's colours: 1-7 the lamp's flame (rotated
// by the palette animation), 8-9 floor boards, 10-11 wall stones.
constexpr int kCottagePalette = 1;
constexpr int kFloorDark = 8;
constexpr int kFloorLight = 9;
constexpr int kWallStone = 10;
constexpr int kWallMortar = 11;
constexpr int kDoorWood = 12;
// The floor and the door are walking level 1 (attribute C); walls and
// lamps level 0, which no one walks on.
constexpr uint8_t kFloorLevel = 1;

// The 4-bit pixel (x, y) of the 8 x 8 sheet tile of a chip.
int cottagePixel(int chip, int x, int y) {
    switch (chip) {
    case kChipFloor:
        return (y % 4 == 3) ? kFloorDark : kFloorLight;
    case kChipWall:
        return (y == 7 || x == (y < 4 ? 0 : 4)) ? kWallMortar : kWallStone;
    case kChipDoor:
        return (x == 0 || x == 7 || x == 4) ? kWallMortar : kDoorWood;
    case kChipLamp: {
        // Rings of flame colours around the tile's centre.
        const int dx = 2 * x - 7;
        const int dy = 2 * y - 7;
        const int ring = (dx * dx + dy * dy) / 8;
        return ring < demofield::kFlameColours ? demofield::kFlameFirst + ring : kFloorLight;
    }
    default:
        return 0;
    }
}

// The cottage layout: walls round the edge with the door out in the west
// wall and the store room's door in the east wall, floor inside, two lamps.
int cottageChip(int column, int row) {
    if (column == demofield::kCottageDoorX && demofield::inDoorway(row, demofield::kCottageDoorY)) return kChipDoor;
    if (column == demostore::kCottageEastDoorX && demofield::inDoorway(row, demostore::kCottageEastDoorY)) {
        return kChipDoor;
    }
    if (column == 0 || row == 0 || column == kCottageSide - 1 || row == kCottageSide - 1) return kChipWall;
    if (row == 3 && (column == 3 || column == 12)) return kChipLamp;
    return kChipFloor;
}

DemoFieldMap cottage() {
    DemoFieldMap m;
    m.map = demofield::kCottageMap;
    m.set = kCottageSet;
    m.music = demosound::kCottageMusic;
    m.paletteAnimation = 0;
    m.paletteRow = kCottagePalette;
    m.width = m.height = kCottageSide;
    m.chips = kCottageChips;
    m.tilePixel = cottagePixel;
    setFlameColours(m);
    m.colours[kFloorDark] = {12, 7, 3};
    m.colours[kFloorLight] = {18, 11, 5};
    m.colours[kWallStone] = {14, 14, 15};
    m.colours[kWallMortar] = {8, 8, 9};
    m.colours[kDoorWood] = {11, 6, 2};
    m.highChips = {kChipWall};  // the overlay layer shows the wall tops
    fillLayer0(m, cottageChip, [](int, int, int chip) -> uint8_t {
        return chip == kChipFloor || chip == kChipDoor ? kFloorLevel : 0;
    });
    return m;
}

// Palette animation: set 0 starts at record 0, a rotation of the seven
// flame colours (first 17, count 6 + 1) every eight frames.
constexpr uint8_t kRotateDownType = 0x20;
constexpr uint8_t kFlamePeriod = 8;
std::vector<uint8_t> palAnimaData() {
    std::vector<uint8_t> out{4, 0, 0, 0};
    out.insert(out.end(), {kRotateDownType, kCottagePalette * 16 + demofield::kFlameFirst, demofield::kFlameColours - 1, kFlamePeriod});
    return out;
}
std::vector<uint8_t> palAnimaAddresses() { return {1, 0, 0, 0, 0, 0}; }

}  // namespace

bool writeFieldMapDemoData(const fs::path& root, std::string* error) {
    return demofield::writeDemoFieldMap(root, cottage(), error) &&
           demofield::writeDemoFieldMap(root, demofield::lanternRowMap(), error) &&
           demofield::writeDemoMapJumps(root, error) && demofield::writeDemoTreasureTables(root, error) &&
           writeDemoBytes(root / "Game/common/PalAnimaData.dat", palAnimaData(), error) &&
           writeDemoBytes(root / "Game/common/PalAnimaAdrs.dat", palAnimaAddresses(), error);
}
