// Image cells of the destination selector: the ring of seven destination
// markers, the triangular pointer drawn into the window line tables, and
// the console registers those routines write (register - 0x2000).
#pragma once

#include <cstdint>

namespace worldselect {
// Behaviour keys of the selector and of one ring marker.
constexpr uint32_t kSelectorRoutine = 0x6A1C;
constexpr uint32_t kMarkerRoutine = 0x7097;

// Destinations on the ring, and the published index the markers follow.
constexpr int kDestinationCount = 7;
// Story progress from which the second destination table applies.
constexpr uint32_t kLateTableProgress = 204;
// Low 10 bits of the map number word name the map.
constexpr uint32_t kMapNumberMask = 0x3FF;

// Tables of the game data in console bank 3: seven destination map words
// (early and late story), seven pointer-size words.
constexpr uint32_t kTableBank = 3;
constexpr uint32_t kEarlyDestinations = 0x6BEB;
constexpr uint32_t kLateDestinations = 0x6BF9;
constexpr uint32_t kPointerSizes = 0x6C07;

// Window line tables in bank 2: two buffers of 224 lines, two bytes a line
// (left edge, right edge), each named by two halves of 112 lines.
constexpr uint32_t kLineBank = 2;
constexpr int kLineCount = 224;
constexpr int kBytesPerLine = 2;
constexpr uint32_t kBufferA = 0x6B56;
constexpr uint32_t kBufferALower = 0x6C36;
constexpr uint32_t kBufferB = 0x6DF6;
constexpr uint32_t kBufferBLower = 0x6ED6;
// An empty line: left edge 1 right of right edge 0.
constexpr uint32_t kEmptyLineWord = 0x0001;

// The window channel's header: two repeat entries of 112 lines and the end.
constexpr uint32_t kRepeatLines = 240;  // 0x80 | 112

// Transfer channel 1 registers and the channel's enable bit.
constexpr uint32_t kChannelMode = 0x2310;
constexpr uint32_t kChannelTarget = 0x2311;
constexpr uint32_t kChannelSourceLow = 0x2312;
constexpr uint32_t kChannelSourceHigh = 0x2313;
constexpr uint32_t kChannelSourceBank = 0x2314;
constexpr uint32_t kChannelIndirectBank = 0x2317;
constexpr uint32_t kIndirectTwoRegisters = 0x41;
constexpr uint32_t kWindowOneEdges = 0x26;
constexpr uint32_t kHeaderAddressLow = 0x35;
constexpr uint32_t kHeaderAddressHigh = 0x6A;
constexpr uint32_t kChannelOneBit = 0x02;

// Memory port: a byte written to the data cell goes to the 24-bit address
// and advances it.
constexpr uint32_t kPortData = 0x180;
constexpr uint32_t kPortAddress = 0x181;

// Multiplier and divider registers.
constexpr uint32_t kMultiplicand = 0x2202;
constexpr uint32_t kMultiplier = 0x2203;
constexpr uint32_t kDividend = 0x2204;
constexpr uint32_t kDivisor = 0x2206;
constexpr uint32_t kQuotient = 0x2214;
constexpr uint32_t kProduct = 0x2216;

// Selector record fields (the position and velocity words carry them).
constexpr uint32_t kSelectorIndex = 0x22;
constexpr uint32_t kTargetSize = 0x14;   // posX
constexpr uint32_t kCurrentSize = 0x18;  // posY
constexpr uint32_t kStep = 0x20;         // velY, signed; its sign the direction

// Selector and marker states.
constexpr uint32_t kStateMask = 0x7F;
constexpr uint32_t kSelectorStart = 0;
constexpr uint32_t kSelectorIdle = 1;
constexpr uint32_t kSelectorStepping = 2;
constexpr uint32_t kMarkerStart = 0;
constexpr uint32_t kMarkerWaiting = 1;
constexpr uint32_t kMarkerRising = 2;
constexpr uint32_t kMarkerHeld = 3;
constexpr uint32_t kMarkerFalling = 4;
}  // namespace worldselect
