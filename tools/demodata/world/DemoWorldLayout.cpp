// The demo island in its calm sea: an ellipse of grass round the map's
// middle with a beach along its shore and light shallows off it, the road
// from Lantern Row's cottages east to Cinder Ford, where it crosses the
// river that runs from shore to shore and goes on to the east beach, and
// the waymark with its lantern below the road (the road's chip above the
// lantern is event ground as well, so that walking the road lights it; so
// are the ford's shallows, so that crossing there names the ford; the
// lantern and the milestone stand on solid event ground, which no one walks
// through).
#include "tools/demodata/world/DemoWorldLayout.h"

#include <cstddef>

#include "tools/demodata/world/DemoWorldChips.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "world/map/WorldMapData.h"

namespace demoworld {

namespace {

// The island: an ellipse round the map's middle.
constexpr int kIslandCentreX = 48;
constexpr int kIslandCentreY = 32;
constexpr int kIslandRadiusX = 20;
constexpr int kIslandRadiusY = 12;

// Grass cells take their look from a hash of the cell: out of every
// kGrassKinds, kTuftKinds have tufts and one has flowers. Open sea cells
// show a wave crest out of every kWaveKinds.
constexpr uint32_t kGrassKinds = 16;
constexpr uint32_t kTuftKinds = 3;
constexpr uint32_t kWaveKinds = 12;

// A number from 0 to kinds - 1 that looks random from cell to cell.
uint32_t cellHash(int r, int c, uint32_t kinds) {
    constexpr uint32_t kRowPrime = 73856093u;
    constexpr uint32_t kColumnPrime = 19349663u;
    constexpr uint32_t kMixer = 0x5BD1E995u;
    constexpr int kShiftA = 13;
    constexpr int kShiftB = 15;
    uint32_t h = static_cast<uint32_t>(r) * kRowPrime ^ static_cast<uint32_t>(c) * kColumnPrime;
    h = (h ^ h >> kShiftA) * kMixer;
    return (h ^ h >> kShiftB) % kinds;
}

bool onIsland(int r, int c) {
    const int dx = (c - kIslandCentreX) * kIslandRadiusY;
    const int dy = (r - kIslandCentreY) * kIslandRadiusX;
    return dx * dx + dy * dy <= kIslandRadiusX * kIslandRadiusX * kIslandRadiusY * kIslandRadiusY;
}

// Whether any of the four cells beside (r, c) is (or is not) island.
bool besideIsland(int r, int c, bool island) {
    return onIsland(r - 1, c) == island || onIsland(r + 1, c) == island || onIsland(r, c - 1) == island ||
           onIsland(r, c + 1) == island;
}

bool isEventGround(int r, int c) {
    return (r == kRoadRow && (c == kWestPlaceColumn || c == kEastPlaceColumn || c == kWaymarkColumn)) ||
           (r == kFordShallowsRow && c == kEastPlaceColumn);
}

bool isSolidEventGround(int r, int c) { return c == kWaymarkColumn && (r == kLanternRow || r == kWaymarkRow); }

bool isCottage(int r, int c) { return r == kCottageRow && c >= kFirstCottageColumn && c <= kWestPlaceColumn; }

bool isRiver(int r, int c) { return c == kRiverColumn && r != kRoadRow && r != kFordShallowsRow; }

uint8_t grassAt(int r, int c) {
    const uint32_t kind = cellHash(r, c, kGrassKinds);
    if (kind < kTuftKinds) return kLandGrassTufts;
    return kind == kTuftKinds ? kLandGrassFlowers : kLandGrass;
}

uint8_t seaAt(int r, int c) {
    if (besideIsland(r, c, true)) return kLandShallows;
    return cellHash(r, c, kWaveKinds) == 0 ? kLandWaves : kLandNone;
}

// Lantern Row's cottages take turns with and without a chimney, and so do
// the street cells in front of them with and without a lamp.
uint8_t rowAt(int r, int c) {
    const bool even = (c - kFirstCottageColumn) % 2 == 0;
    if (r == kCottageRow) return even ? kLandCottage : kLandCottageChimney;
    return even ? kLandStreetLamp : kLandStreet;
}

uint8_t landAt(int r, int c) {
    if (!onIsland(r, c)) return seaAt(r, c);
    if (c == kRiverColumn) {
        if (r == kRoadRow) return kLandFord;
        return r == kFordShallowsRow ? kLandFordShallows : kLandRiver;
    }
    if (isCottage(r, c)) return rowAt(r, c);
    if (r == kRoadRow && c >= kFirstCottageColumn && c < kWestPlaceColumn) return rowAt(r, c);
    if (r == kRoadRow && c == kWestPlaceColumn) return kLandRowGate;
    if (besideIsland(r, c, false)) return kLandBeach;
    if (r == kRoadRow && c > kWestPlaceColumn) return kLandRoad;
    if (r == kLanternRow && c == kLanternColumn) return kLandDarkLantern;
    if (r == kFordLampRow && c == kFordLampColumn) return kLandLitLantern;
    if (r == kWaymarkRow && c == kWaymarkColumn) return kLandWaymark;
    return grassAt(r, c);
}

uint8_t groundAt(int r, int c) {
    if (!onIsland(r, c) || isRiver(r, c) || isCottage(r, c)) return kOpenSeaChip;
    if (isSolidEventGround(r, c)) return kSolidEventGroundChip;
    return isEventGround(r, c) ? kEventGroundChip : kShoreChip;
}

}  // namespace

std::vector<uint8_t> islandLayout() {
    constexpr int kRows = WorldMapData::kLayoutRows;
    constexpr int kColumns = WorldMapData::kLayoutColumns;
    std::vector<uint8_t> out(static_cast<size_t>(WorldMapData::kLayoutBytes), 0);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            out[static_cast<size_t>(r * kColumns + c)] = landAt(r, c);
            out[static_cast<size_t>(WorldMapData::kLayoutLayerBytes + r * kColumns + c)] = groundAt(r, c);
        }
    }
    return out;
}

}  // namespace demoworld
