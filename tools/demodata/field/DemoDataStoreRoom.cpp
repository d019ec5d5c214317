// The cottage's store room in the demo data (map 3, set 4, script 3): stone
// walls with the door in the west wall, a plank floor, shelves of oil jars
// along the north wall and two stacks of wick crates. No lamp burns among
// the oil, so none of its chips is drawn in the flame colours the palette
// animation turns, and no one but the party is there: a field where
// nothing on screen changes while the party stands still.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoScript.h"
#include "tools/demodata/field/DemoStoreRoom.h"
#include "tools/demodata/sound/DemoSoundBank.h"

namespace demostore {
namespace {

constexpr int kStoreSet = 4;
// The palette animation set every demo map names; it turns only the flame
// colours (pixel values 1-7), which the store room does not use.
constexpr int kStorePaletteAnimation = 0;
constexpr int kStorePalette = 1;
// Pixel values of the store's palette row, above the flame colours.
constexpr int kStorePlankDark = 8;
constexpr int kStorePlankLight = 9;
constexpr int kStoreStone = 10;
constexpr int kStoreMortar = 11;
constexpr int kStoreWood = 12;
constexpr int kStoreJar = 13;
constexpr int kStoreJarShine = 14;
constexpr int kStoreWick = 15;

enum StoreChip : uint8_t { kStoreNone = 0, kStoreFloor, kStoreWall, kStoreDoor, kStoreShelf, kStoreCrate, kStoreChips };

// The 4-bit pixel (x, y) of a chip's 8 x 8 sheet tile.
int storeTilePixel(int chip, int x, int y) {
    switch (chip) {
    case kStoreFloor:
        return x % 4 == 3 ? kStorePlankDark : kStorePlankLight;
    case kStoreWall:
        return (y == 7 || x == (y < 4 ? 0 : 4)) ? kStoreMortar : kStoreStone;
    case kStoreDoor:
        return (x == 0 || x == 7 || x == 4) ? kStoreMortar : kStoreWood;
    case kStoreShelf:  // a board with a jar on it
        if (y == 7) return kStoreWood;
        if (x < 2 || x > 5 || y < 2) return kStoreMortar;
        return x == 3 && y == 3 ? kStoreJarShine : kStoreJar;
    case kStoreCrate:  // slats with a coil of wick on top
        if (y < 3) return (x >= 2 && x <= 5) ? kStoreWick : kStoreWood;
        return (x == 0 || x == 7 || y == 7) ? kStorePlankDark : kStoreWood;
    default:
        return 0;
    }
}

bool isCrate(int column, int row) {
    if (column < kCrateFirstColumn || column > kCrateLastColumn) return false;
    return std::find(std::begin(kCrateRows), std::end(kCrateRows), row) != std::end(kCrateRows);
}

int storeChip(int column, int row) {
    const int last = kStoreSide - 1;
    if (column == kStoreDoorX && demofield::inDoorway(row, kStoreDoorY)) return kStoreDoor;
    if (column == 0 || row == 0 || column == last || row == last) return kStoreWall;
    if (row == kShelfRow) return kStoreShelf;
    return isCrate(column, row) ? kStoreCrate : kStoreFloor;
}

demofield::DemoFieldMap storeMap() {
    demofield::DemoFieldMap map;
    map.map = kStoreMap;
    map.set = kStoreSet;
    map.music = demosound::kCottageMusic;  // the cottage's tune goes on
    map.paletteAnimation = kStorePaletteAnimation;
    map.paletteRow = kStorePalette;
    map.width = kStoreSide;
    map.height = kStoreSide;
    map.chips = kStoreChips;
    map.tilePixel = storeTilePixel;
    // The flame colours every demo map's palette row holds, which the
    // palette animation turns here too; no chip of the room shows them.
    demofield::setFlameColours(map);
    map.colours[kStorePlankDark] = {12, 7, 3};
    map.colours[kStorePlankLight] = {17, 10, 5};
    map.colours[kStoreStone] = {13, 13, 14};
    map.colours[kStoreMortar] = {7, 7, 8};
    map.colours[kStoreWood] = {11, 6, 2};
    map.colours[kStoreJar] = {8, 14, 12};
    map.colours[kStoreJarShine] = {24, 28, 26};
    map.colours[kStoreWick] = {26, 24, 18};
    map.highChips = {kStoreWall};  // the overlay layer shows the wall tops
    // The floor and the door are walking level 1; walls, shelves and
    // crates level 0.
    constexpr uint8_t kWalkLevel = 1;
    demofield::fillLayer0(map, storeChip, [](int, int, int chip) -> uint8_t {
        return chip == kStoreFloor || chip == kStoreDoor ? kWalkLevel : 0;
    });
    return map;
}

// A party member's body where the door put the party: the leader when the
// party order puts the member first, else a follower.
void bodyStartUp(demoscript::DemoScript& script, int object, uint8_t character) {
    script.setFunction(object, demoscript::kStartUp, script.here());
    script.becomePartyBody(character);
    script.end();
}

std::vector<uint8_t> storeScript(std::string* error) {
    demoscript::DemoScript script(kStoreObjects);
    // Object 0's second function is the map's start-up list: the party has
    // left the cottage's main room, so that the cottage leaves it where its
    // east door puts it. Object 0's turns go on after the list's end.
    constexpr int kStartUpList = 1;
    constexpr uint8_t kStoryBit = 0;
    bodyStartUp(script, kPellBodyObject, demofield::kPellCharacter);
    script.setFunction(kPellBodyObject, kStartUpList, script.here());
    script.setStoryBit(demofield::kBeenOutStoryByte, kStoryBit);
    script.end();
    script.partyBodyTurns();
    bodyStartUp(script, kDovBodyObject, demofield::kDovCharacter);
    script.partyBodyTurns();
    // The still object: no figure, and each turn it only waits.
    script.setFunction(kStillObject, demoscript::kStartUp, script.here());
    script.end();
    const demoscript::Label still = script.here();
    script.yield();
    script.jump(still);
    return script.assemble(error);
}

}  // namespace
}  // namespace demostore

bool writeStoreRoomDemoData(const std::filesystem::path& root, std::string* error) {
    if (!demofield::writeDemoFieldMap(root, demostore::storeMap(), error)) return false;
    const std::vector<uint8_t> file = demostore::storeScript(error);
    if (file.empty()) return false;
    char name[32];
    std::snprintf(name, sizeof name, "Atel_%04d.dat", demostore::kStoreMap);
    return writeDemoBytes(root / "Game/field/atel" / name, file, error);
}
