// World mode byte values and the behaviour keys the world code names.
#pragma once

#include <cstdint>

constexpr int kWorldModeWalk = 1;     // the party walks; buttons and stick work
constexpr int kWorldModeMapView = 6;  // open the full-map view
constexpr int kWorldModeHandOver = 8; // the carrier hands over to the destination selection
// Riding state 2: the party rides the carrier.
constexpr int kRidingCarrier = 2;
// Carrier flag bit that offers the map button while riding.
constexpr int kCarrierMapButtonBit = 0x20;
// The party follower: carry set ends the frame's first step, not its object.
constexpr uint32_t kFollowerRoutine = 0x3AE2;
