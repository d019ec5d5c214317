// Memory-image places of the battle's scanline and layer effects: the two
// scanline buffers with the window edges the window line buffer is built
// from, the layer scroll words and their shake generators, the line-group
// and line-shift tables, the event graphics page, the frame-animation
// timer, the line wave and the work bytes of the scanline table ops.
#pragma once

#include <cstdint>

#include "battle/event/BattleEventEffectAddresses.h"

namespace scanimage {

// The scanline table: two buffers of 224 four-byte entries. Entry e lies at
// base + 4e (column 0 bytes 0-1, column 1 bytes 2-3); scanline s takes its
// windows from entry s + 1 (window 1 left, right, window 2 left, right).
// Even frames draw buffer A, odd frames buffer B.
constexpr uint32_t kEntryBytes = 4;
constexpr uint32_t kWindowEntryOffset = 4;  // scanline s: base + 4 + 4s
constexpr uint32_t kColumn1 = 2;            // byte offset of column 1 in an entry
constexpr int kScanlines = 224;
constexpr uint8_t kEdgeOff = 0xFF;   // a left edge of 0xFF: the window is off on that line
constexpr uint8_t kEdgeNone = 0x00;  // with kEdgeOff as left: the empty window
constexpr uint8_t kEdgeFull = 0xFF;  // with 0 as left: the full-width window

// Layer scroll.
constexpr int kLineGroups = 32;                  // 64 in scroll mode 3
constexpr uint32_t kLineGroupBytes = 4;

// The two shake generators, eight bytes each.
constexpr uint32_t kGenEnable = 0;
constexpr uint32_t kGenSample = 1;
constexpr uint32_t kGenPhaseCounter = 2;
constexpr uint32_t kGenPhasePeriod = 3;
constexpr uint32_t kGenAmplitudeCounter = 4;
constexpr uint32_t kGenAmplitudePeriod = 5;
constexpr uint32_t kGenAmplitude = 6;
constexpr uint32_t kGenTargetAmplitude = 7;

// The line wave.
constexpr uint32_t kLineWaveSource = 0x4E08E;  // 252 bytes of the battle data
constexpr int kLineWaveBytes = 128;

using efximage::kSineMagnitudes;                 // 256 bytes of the battle data

}  // namespace scanimage
