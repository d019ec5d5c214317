#pragma once

// What the demo world's island holds beside its road: the two places the
// label names, the waymark whose lantern an event lights, and the chip
// cells (16 x 16 pixels) they stand on. The world group draws them into the
// layout, the world player group marks their ground as event tiles, the
// world scripts group keys the event table to them, and the display test
// walks there.

#include <cstdint>

namespace demoworld {

// The road runs along chip row 32 between the two places.
constexpr int kRoadRow = 32;
constexpr int kWestPlaceColumn = 36;
constexpr int kEastPlaceColumn = 60;

// The layer-1 chip under the places and the waymark: drawn as the shore
// under the land, its tiles carry the event-tile bit, so the leader's probe
// looks the cell up when he stands on it or next to it.
constexpr uint8_t kEventGroundChip = 3;

// The waymark: the cell whose event lights a wayside lantern on the cell
// above it (the place chip, a red roof).
constexpr int kWaymarkColumn = 52;
constexpr int kWaymarkRow = 34;
constexpr int kLanternColumn = kWaymarkColumn;
constexpr int kLanternRow = kWaymarkRow - 1;

// Place numbers: lines of the world's place-name file ("w_map", message
// slot 70).
constexpr uint8_t kWestPlaceNumber = 1;
constexpr uint8_t kEastPlaceNumber = 2;
constexpr const char* kWestPlaceName = "Lantern Row Gate";
constexpr const char* kEastPlaceName = "Cinder Ford";

// Dov, who joins after the first fight: party character 1, row 1 of the
// party figure picture.
constexpr int kFollowerCharacter = 1;

}  // namespace demoworld
