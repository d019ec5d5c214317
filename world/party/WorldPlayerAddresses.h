// Image offsets of the player's walking state, its vehicles and the leader
// trail (the world work area), and the two animation-number tables of the
// party figures (bank 3). Offsets the world start already names
// (worldimage, worldstart) are used from there.
#pragma once

#include <cstdint>

#include "world/objects/WorldObject.h"

namespace worldplayer {
// Transport mode and control selector with the values they had last step:
// a change sets the player up again.
constexpr uint32_t kTransportMask = 0x7F;
// The leader trail: a byte index (0..30, even) and 16 X words, 16 Y words.
constexpr uint32_t kTrailEntries = 16;
constexpr uint32_t kTrailIndexMask = 0x1F;
// Animation numbers of the party figures: walking by (facing, step parity)
// and standing by facing.
constexpr uint32_t kWalkAnimations = 0x3397F;
constexpr uint32_t kStandAnimations = 0x339AA;
}  // namespace worldplayer

namespace worldobj {
// Fields of the walking figures (beside those in WorldObject.h): the four
// footprint attribute bytes from kTileAttr on (upper left, upper right,
// lower left, lower right) and the step parity that picks the walk frames.
constexpr uint32_t kFootprintUpperRight = kTileAttr + 1;
constexpr uint32_t kFootprintLowerLeft = kTileAttr + 2;
constexpr uint32_t kFootprintLowerRight = kTileAttr + 3;
constexpr uint32_t kStepParity = 0x26;
}  // namespace worldobj
