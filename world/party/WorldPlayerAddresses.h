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
constexpr uint32_t kLastTransportMode = 0x2E27F;
constexpr uint32_t kTransportMask = 0x7F;
constexpr uint32_t kLastControl = 0x2E281;
// Which vehicle record a vehicle transition uses (2 record A, 3 record C;
// record A's status byte is worldimage::kCarrierFlags).
constexpr uint32_t kVehicleChoice = 0x2E28F;
constexpr uint32_t kVehicleCX = 0x2E29A;
constexpr uint32_t kVehicleCY = 0x2E29C;
constexpr uint32_t kVehicleCStatus = 0x2E29E;
// Steps the player has stood still.
constexpr uint32_t kIdleCounter = 0x2E2B1;
// The leader trail: a byte index (0..30, even) and 16 X words, 16 Y words.
constexpr uint32_t kTrailIndex = 0x2FB5A;
constexpr uint32_t kTrailX = 0x2FB5B;
constexpr uint32_t kTrailY = 0x2FB7B;
constexpr uint32_t kTrailEntries = 16;
constexpr uint32_t kTrailIndexMask = 0x1F;
// The integer velocity of the player's last step, for the followers.
constexpr uint32_t kLastStepX = 0x2FBF1;
constexpr uint32_t kLastStepY = 0x2FBF3;
// Cleared when the player starts a grid step.
constexpr uint32_t kStepStarted = 0x2FBF7;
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
