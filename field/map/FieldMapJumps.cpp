// The map-jump grid of the current map: every chip of a jump strip holds the
// index of its record in the map's list of the common map-jump tables. The
// leader's accepted step looks the grid up to start a jump.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "field/context/FieldContext.h"
#include "field/map/FieldMapRoutines.h"

namespace {

constexpr uint8_t kNoJump = 128;
constexpr uint8_t kVerticalStrip = 0x80;
constexpr uint8_t kStripLengthMask = 0x7F;  // length - 1

// Maps whose jump records are placed by rules of their own.
constexpr int kMapJumpsAtOnePlace = 57;  // every record at (6, 30)
constexpr int kMapOnePlaceX = 6;
constexpr int kMapOnePlaceY = 30;
constexpr int kMapJumpsWrapped = 308;    // columns taken modulo 16
constexpr int kWrappedColumns = 16;
constexpr int kUnusualColumnFrom = 128;  // its records hold small columns; larger ones are logged
constexpr int kMapJumpsOneStrip = 428;   // every record a strip of 15 at (2, 31)
constexpr int kOneStripX = 2;
constexpr int kOneStripY = 31;
constexpr int kOneStripExtent = 14;
// A record takes the step when its column matches and its row is this near,
// or when its row matches.
constexpr int kJumpRowReach = 62;
constexpr int kArrivalFacingMask = 0x0F;

}  // namespace

bool maproutine::loadMapJumpTables(FieldContext& c) {
    if (!c.mapJumpTables.loaded) chesttables::loadMapJumpTables(c.mapJumpTables);
    return true;
}

void maproutine::setupMapJumps(FieldContext& c, int width, int height) {
    maproutine::loadMapJumpTables(c);
    c.mapJumpGrid.resize(width, height);
    std::fill(c.mapJumpGrid.cells().begin(), c.mapJumpGrid.cells().end(), kNoJump);
    const int mapId = c.playData->mapId;
    const RecordRange range =
        chesttables::rangeOfMap(c.mapJumpTables.offsets, mapId, c.mapJumpTables.records.size());
    for (int i = 0; i < range.end - range.first; ++i) {
        const MapJumpRecord& record = c.mapJumpTables.records[range.first + i];
        int x = record.x;
        int y = record.y;
        int extent = record.extent;
        if (mapId == kMapJumpsAtOnePlace) {
            x = kMapOnePlaceX;
            y = kMapOnePlaceY;
        } else if (mapId == kMapJumpsWrapped) {
            x = record.x % kWrappedColumns;
            if (record.x >= kUnusualColumnFrom) {
                std::fprintf(stderr, "field: map %d jump record %d has column %d; placed at column %d\n", mapId, i,
                             record.x, x);
            }
        } else if (mapId == kMapJumpsOneStrip) {
            x = kOneStripX;
            y = kOneStripY;
            extent = kOneStripExtent;
        }
        // A record beyond the grid ends the placement of the map's records.
        if (x >= width || y >= height) break;
        const int length = (extent & kStripLengthMask) + 1;
        for (int n = length - 1; n >= 0; --n) {
            const bool vertical = (extent & kVerticalStrip) != 0;
            if (uint8_t* cell = c.mapJumpGrid.chipAt(vertical ? x : x + n, vertical ? y + n : y)) {
                *cell = static_cast<uint8_t>(i);
            }
        }
    }
}

int maproutine::mapJumpAt(const FieldContext& c, int column, int row) {
    const uint8_t* cell = c.mapJumpGrid.chipAt(column, row);
    return cell != nullptr ? *cell : kNoJump;
}

void maproutine::takeMapJumpAt(FieldContext& c, int chip) {
    PlayData& play = *c.playData;
    if ((play.fieldRequest & kRequestMapJump) != 0) return;
    const int column = chip & 0xFF;
    const int row = (chip >> 8) & 0xFF;
    const int entry = maproutine::mapJumpAt(c, column, row);
    if (entry >= kNoJump) return;
    const RecordRange range =
        chesttables::rangeOfMap(c.mapJumpTables.offsets, play.mapId, c.mapJumpTables.records.size());
    if (entry >= range.end - range.first) return;
    const MapJumpRecord& record = c.mapJumpTables.records[range.first + entry];
    const bool applies = record.x == column ? std::abs(record.y - row) <= kJumpRowReach : record.y == row;
    if (!applies) return;
    c.fieldScrollData->jumpKind = record.kind;
    play.jumpDir = record.kind & kArrivalFacingMask;
    play.jumpMapId = record.destinationMap;
    play.jumpX = record.destinationX;
    play.jumpY = record.destinationY;
    play.fieldRequest |= kRequestMapJump;
}
