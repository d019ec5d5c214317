// World mode byte values and the behaviour keys the world code names.
#pragma once

#include <cstdint>

// The world mode byte (image 0x2E27C): what the mode switch does after the
// frame's logic steps.
constexpr int kWorldModeLoaded = 0;       // just loaded; the start script runs
constexpr int kWorldModeWalk = 1;         // the party walks; buttons and stick work
constexpr int kWorldModeDestination = 2;  // leave for a destination an event wrote
constexpr int kWorldModeEntrance = 3;     // leave through the active entrance
constexpr int kWorldModeHalt = 4;         // halt (the world idles)
constexpr int kWorldModeMenu = 5;         // the field menu, pushed over the world
constexpr int kWorldModeMinimap = 6;      // open the minimap
constexpr int kWorldModeAuto = 7;         // the world runs without the player
constexpr int kWorldModeEraSelect = 8;    // the carrier hands over to the era selection
constexpr int kWorldModeIdle = 9;         // nothing (only a script store sets it)
constexpr int kWorldModeEnding = 10;      // leave for the clear-result save
// Riding state 2: the party rides the carrier.
constexpr int kRidingCarrier = 2;
// Carrier flag bit that offers the map button while riding.
constexpr int kCarrierMapButtonBit = 0x20;
// The party follower: carry set ends the frame's first step, not its object.
constexpr uint32_t kFollowerRoutine = 0x3AE2;
