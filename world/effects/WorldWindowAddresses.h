// Image cells of the event script's screen-window routines: the scanline
// (HDMA) channel register mirrors, the indirect line tables in bank 2 and
// the circle-window parameters the table builder reads.
#pragma once

#include <cstdint>

namespace worldwindow {
// Channel registers (console register - 0x2000): +0 mode, +1 target
// register, +2/+3 table address, +4 table bank, +7 indirect bank.
constexpr uint32_t kChannel1 = 0x2310;
constexpr uint32_t kChannel2 = 0x2320;
constexpr uint32_t kChannelMode = 0;
constexpr uint32_t kChannelTarget = 1;
constexpr uint32_t kChannelAddress = 2;
constexpr uint32_t kChannelBank = 4;
constexpr uint32_t kChannelIndirectBank = 7;
// Channel modes: indirect with one, two or two repeated registers.
constexpr uint32_t kModeIndirectOne = 0x40;
constexpr uint32_t kModeIndirectPair = 0x41;
constexpr uint32_t kModeIndirectRepeat = 0x42;
// Target registers: window 1 edges, window 2 edges, window 2 right edge,
// the first and the second layer's horizontal scroll.
constexpr uint32_t kTargetWindow1 = 0x26;
constexpr uint32_t kTargetWindow2 = 0x28;
constexpr uint32_t kTargetWindow2Right = 0x27;
constexpr uint32_t kTargetLayer1ScrollX = 0x0D;
constexpr uint32_t kTargetLayer2ScrollX = 0x0F;
// Channel enable bits in the shadow byte 0x2E04A.
constexpr uint32_t kEnableChannel1 = 0x02;
constexpr uint32_t kEnableChannel2 = 0x04;
constexpr uint32_t kEnableLineScroll = 0x0E;
// The line tables live in bank 2 (work memory).
constexpr uint32_t kTableBank = 2;
// Indirect table headers: [count, address word, count, address word, end];
// a count of 0xF0 repeats 112 lines.
constexpr uint32_t kHeader1 = 0x6A35;
constexpr uint32_t kHeader2 = 0x6A42;
constexpr uint32_t kHeaderFirstCount = 0;
constexpr uint32_t kHeaderSecondCount = 3;
constexpr uint32_t kHeaderEnd = 6;
constexpr uint32_t kRepeatCount = 0xF0;
// Line data of window 1 (two double-buffered halves) and window 2.
constexpr uint32_t kTable1Even = 0x6B56;
constexpr uint32_t kTable1EvenLow = 0x6C36;
constexpr uint32_t kTable1Odd = 0x6DF6;
constexpr uint32_t kTable1OddLow = 0x6ED6;
constexpr uint32_t kTable2Even = 0x7176;
constexpr uint32_t kTable2EvenLow = 0x7256;
constexpr uint32_t kTable2Odd = 0x7416;
constexpr uint32_t kTable2OddLow = 0x74F6;
// A window table holds one word (left, right edge) per screen line.
constexpr int kScreenLines = 224;
constexpr uint32_t kTableBytes = 2 * kScreenLines;
constexpr uint32_t kHalfTableBytes = kTableBytes / 2;
// Left edge 1 and right edge 0: the line shows no window.
constexpr uint32_t kEmptyLine = 0x0001;
// Circle parameters: centre X byte, centre Y word, radius byte, table
// address word and the table's bank (1 = bank 1, anything else bank 2).
constexpr uint32_t kCircleInBank1 = 1;
}  // namespace worldwindow
