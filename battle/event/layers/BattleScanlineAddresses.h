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
constexpr uint32_t kBufferA = 0x2A15D;
constexpr uint32_t kBufferB = 0x2A4DD;
constexpr uint32_t kEntryBytes = 4;
constexpr uint32_t kWindowEntryOffset = 4;  // scanline s: base + 4 + 4s
constexpr uint32_t kColumn1 = 2;            // byte offset of column 1 in an entry
constexpr int kScanlines = 224;
constexpr uint8_t kEdgeOff = 0xFF;   // a left edge of 0xFF: the window is off on that line
constexpr uint8_t kEdgeNone = 0x00;  // with kEdgeOff as left: the empty window
constexpr uint8_t kEdgeFull = 0xFF;  // with 0 as left: the full-width window

// Layer scroll.
constexpr uint32_t kFieldLayerScroll = 0x20C70;  // six words: field layers 0-2, x then y
constexpr uint32_t kLayer1ExtraX = 0x29B01;      // word
constexpr uint32_t kLayer1ExtraY = 0x29B03;      // word
constexpr uint32_t kShakeOffsets = 0x2ACA4;      // six words: layer 1-3, x then y
constexpr uint32_t kLayerScroll = 0x2E045;       // six words: this frame's layer 1-3 scroll, x then y
constexpr uint32_t kLineOffsetEnables = 0x2AC91;  // three words, layers 1-3
constexpr uint32_t kLineOffsetEnableCopies = 0x2E01A;  // three words
constexpr uint32_t kLineGroupOffsets = 0x2EA00;  // + 4g: x offset word of line group g
constexpr uint32_t kLineGroupScroll = 0x29D89;   // + 4g: layer 3 x word, y word of line group g
constexpr int kLineGroups = 32;                  // 64 in scroll mode 3
constexpr uint32_t kLineGroupBytes = 4;

// The two shake generators, eight bytes each.
constexpr uint32_t kShakeGenerator1 = 0x2ACB0;
constexpr uint32_t kShakeGenerator2 = 0x2ACB8;
constexpr uint32_t kGenEnable = 0;
constexpr uint32_t kGenSample = 1;
constexpr uint32_t kGenPhaseCounter = 2;
constexpr uint32_t kGenPhasePeriod = 3;
constexpr uint32_t kGenAmplitudeCounter = 4;
constexpr uint32_t kGenAmplitudePeriod = 5;
constexpr uint32_t kGenAmplitude = 6;
constexpr uint32_t kGenTargetAmplitude = 7;
constexpr uint32_t kShakeRouting = 0x2ACC0;  // bits 7, 5, 3: generator 1; bits 6, 4, 2: generator 2

// Palette-animation records the shake step loads (eleven bytes each).
constexpr uint32_t kPalRecordChannel8 = 0x2ACC1;
constexpr uint32_t kPalRecordChannel9 = 0x2ACCD;
constexpr uint32_t kPalRecordChannel10 = 0x2ACD9;
constexpr uint32_t kPalRecordRequest = 0x2ACE5;  // bit 7: channel 10; other bits: channels 8 and 9

// Event graphics page and the frame-animation timer.
constexpr uint32_t kFrameAnimationCountdown = 0x2AA1F;
constexpr uint32_t kShownPage = 0x2AD1F;       // page last shown
constexpr uint32_t kShownFrameWord = 0x2AD20;  // word: frame word last shown

// The line wave.
constexpr uint32_t kLineWaveSource = 0x4E08E;  // 252 bytes of the battle data
constexpr uint32_t kLineWaveTable = 0x2AD47;   // 128 bytes the battle screen reads
constexpr uint32_t kLineWavePhase = 0x2ADC7;
constexpr uint32_t kLineWaveClear = 0x2ADC8;
constexpr int kLineWaveBytes = 128;

// Work bytes of the scanline table ops.
constexpr uint32_t kStripCounter = 0x2AD3A;   // strip half-width, wave damping; low byte of the squash word
constexpr uint32_t kBandCounter = 0x2AD3B;    // band half-height, wave phase; high byte of the squash word
constexpr uint32_t kGrowBandHeight = 0x2AD38;
constexpr uint32_t kGrowBandEdge = 0x2AD39;
constexpr uint32_t kLineShiftOperand = 0x2AC95;
constexpr uint32_t kLineShiftAmount = 0x2AD37;
constexpr uint32_t kLineShiftTables = 0x2EA00;   // 0x2EA00-0x2EAFF
constexpr uint32_t kLineShiftNegated = 0x2EA80;  // the second table: the amount negated
constexpr uint32_t kShiftWindow2A = 0x2EA20;     // window 2 shifts while buffer A is drawn
constexpr uint32_t kShiftWindow2B = 0x2EA40;     // and while buffer B is
using efximage::kSineMagnitudes;                 // 256 bytes of the battle data
constexpr uint32_t kWaveBaseTable = 0x2C500;     // + 8j: column 0 base of line pair j
constexpr uint32_t kTrackedPoint0X = 0x23DA0;
constexpr uint32_t kTrackedPoint0Y = 0x23DA1;

}  // namespace scanimage
