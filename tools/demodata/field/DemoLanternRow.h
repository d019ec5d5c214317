#pragma once

// Lantern Row, the demo game's second map, and the doors between it and
// Wick Cottage: the map writer lays the door chips, the map-jump tables
// join them, the scripts place the leader, and the display tests walk
// through them.

#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/demodata/field/DemoFieldMap.h"

namespace demofield {

constexpr int kCottageMap = 0;
constexpr int kLanternRowMap = 1;
// Lantern Row's music, a tune of its own.
constexpr int kLanternRowMusic = 3;

// The cottage's door, in the middle of its west wall: a step on it leads
// out to Lantern Row, in front of the cottage's door there.
constexpr uint8_t kCottageDoorX = 0;
constexpr uint8_t kCottageDoorY = 9;
// Back in the cottage the leader stands just inside the door, facing in.
constexpr uint8_t kCottageArrivalX = 1;
constexpr uint8_t kCottageArrivalY = 9;

// Lantern Row: 32 x 16 chips, house fronts along the top, the street below
// them, a hedge along the bottom. The cottage's door is in the fronts.
constexpr int kLanternRowWidth = 32;
constexpr int kLanternRowHeight = 16;
constexpr int kStreetTop = 4;      // first street row
constexpr int kStreetBottom = 11;  // last street row
constexpr uint8_t kRowDoorX = 3;
constexpr uint8_t kRowDoorY = kStreetTop - 1;
constexpr uint8_t kRowArrivalX = kRowDoorX;
constexpr uint8_t kRowArrivalY = kStreetTop;

// Facings a jump leaves the leader in.
constexpr uint8_t kFacingDown = 1;
constexpr uint8_t kFacingRight = 3;

// Story byte 34, bit 0: the party has been out on Lantern Row (the cottage
// then leaves the leader where the door puts it).
constexpr uint8_t kBeenOutStoryByte = 34;

// Lantern Row as a map table (DemoLanternRowMap.cpp).
DemoFieldMap lanternRowMap();
// The map-jump tables of the two doors (DemoMapJumps.cpp).
bool writeDemoMapJumps(const std::filesystem::path& root, std::string* error);

}  // namespace demofield
