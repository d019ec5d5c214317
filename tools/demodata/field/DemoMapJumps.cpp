// The demo maps' jumps, in the common map-jump tables: the cottage's west
// door leads out to Lantern Row, its east door into the store room, Lantern
// Row's cottage door and the store room's door lead back in, and Lantern
// Row's gate and the gaps in Cinder Ford's east and west hedges lead out to
// the world map.
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoFieldMap.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoStoreRoom.h"
#include "tools/demodata/world/DemoWorldIsland.h"

namespace fs = std::filesystem;

namespace demofield {

namespace {

using Bytes = std::vector<uint8_t>;

struct Jump {
    uint16_t fromMap;
    uint8_t x, y;       // the door chip (the top one of a doorway in a side wall)
    uint8_t rows;       // the door's chips down from there
    uint8_t facing;     // on arrival
    uint16_t toMap;
    uint8_t toX, toY;
};
// The world map the gate leads to, and where the party stands there.
constexpr uint16_t kWorldMap = demoworld::kWorldMap;
constexpr uint8_t kWorldGateColumn = demoworld::kGateArrivalColumn;
constexpr uint8_t kWorldGateRow = demoworld::kGateArrivalRow;
constexpr uint8_t kWorldGateFacing = demoworld::kGateArrivalFacing;
// Cinder Ford's ways out, east and west, and where the party stands on the
// world beside the ford, on that side of its stones.
constexpr uint16_t kFordMap = demoford::kFordMap;
constexpr uint8_t kFordExitX = demoford::kExitColumn;
constexpr uint8_t kFordWestExitX = demoford::kWestExitColumn;
constexpr uint8_t kFordExitY = demoford::kExitTopRow;
constexpr uint8_t kWorldFordColumn = demoworld::kFordArrivalColumn;
constexpr uint8_t kWorldFordRow = demoworld::kFordArrivalRow;
constexpr uint8_t kWorldFordFacing = demoworld::kFordArrivalFacing;
constexpr uint8_t kWorldFordWestColumn = demoworld::kFordWestArrivalColumn;
constexpr uint8_t kWorldFordWestRow = demoworld::kFordWestArrivalRow;
constexpr uint8_t kWorldFordWestFacing = demoworld::kFordWestArrivalFacing;
// The doors in map order: the records of map m follow those of map m - 1.
// Lantern Row's cottage door, in the house fronts, leads in from its chip
// and the street chip in front of it; the doors in side walls and the gate
// and the ford's ways out are doorways twice as tall as the people.
constexpr uint8_t kOneChip = 1;
constexpr Jump kJumps[] = {
    {kCottageMap, kCottageDoorX, kCottageDoorY, kDoorwayRows, kFacingDown, kLanternRowMap, kRowArrivalX,
     kRowArrivalY},
    {kCottageMap, demostore::kCottageEastDoorX, demostore::kCottageEastDoorY, kDoorwayRows, kFacingRight,
     demostore::kStoreMap, demostore::kStoreArrivalX, demostore::kStoreArrivalY},
    {kLanternRowMap, kRowDoorX, kRowDoorY, kRowDoorRows, kFacingRight, kCottageMap, kCottageArrivalX, kCottageArrivalY},
    {kLanternRowMap, kGateX, kGateY, kDoorwayRows, kWorldGateFacing, kWorldMap, kWorldGateColumn, kWorldGateRow},
    {kFordMap, kFordExitX, kFordExitY, kDoorwayRows, kWorldFordFacing, kWorldMap, kWorldFordColumn, kWorldFordRow},
    {kFordMap, kFordWestExitX, kFordExitY, kDoorwayRows, kWorldFordWestFacing, kWorldMap, kWorldFordWestColumn,
     kWorldFordWestRow},
    {demostore::kStoreMap, demostore::kStoreDoorX, demostore::kStoreDoorY, kDoorwayRows, kFacingLeft, kCottageMap,
     demostore::kCottageBackX, demostore::kCottageBackY},
};
constexpr uint16_t kJumpMaps = demostore::kStoreMap + 1;
// A record's extent byte: bit 7 a vertical strip (down from the record's
// chip), the low bits the strip's length less one.
constexpr uint8_t kVerticalStrip = 0x80;

uint8_t stripOf(uint8_t rows) { return rows > kOneChip ? static_cast<uint8_t>(kVerticalStrip | (rows - 1)) : 0; }

void putCount(Bytes& out, uint32_t count) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(count >> (8 * k)));
}

}  // namespace

bool writeDemoMapJumps(const fs::path& root, std::string* error) {
    constexpr uint32_t kJumpCount = sizeof kJumps / sizeof kJumps[0];
    // Offsets: entry m is the first record of map m, the last entry the end.
    Bytes offsets;
    putCount(offsets, kJumpMaps + 1);
    for (uint16_t m = 0; m <= kJumpMaps; ++m) {
        uint16_t first = 0;
        while (first < kJumpCount && kJumps[first].fromMap < m) ++first;
        offsets.insert(offsets.end(), {static_cast<uint8_t>(first), static_cast<uint8_t>(first >> 8)});
    }
    Bytes data;
    putCount(data, kJumpCount);
    for (const Jump& j : kJumps) {
        data.insert(data.end(), {j.x, j.y, stripOf(j.rows), j.facing, static_cast<uint8_t>(j.toMap),
                                 static_cast<uint8_t>(j.toMap >> 8), j.toX, j.toY});
    }
    return writeDemoBytes(root / "Game/common/MapJumpOffsetTbl.dat", offsets, error) &&
           writeDemoBytes(root / "Game/common/MapJumpDataTbl.dat", data, error);
}

}  // namespace demofield
