// Where the special-event engine keeps its state in the memory image. Words
// are 16-bit little-endian at any address; engine objects are 256-byte
// blocks at kEngineArea + D.
#pragma once

#include <cstdint>

#include "core/map/Work2E000.h"
#include "core/runtime/MemoryImage.h"

namespace specialevent {

// The event data file as read, and the bank-2 part copied from it.
constexpr uint32_t kEventFileArea = 0x40000;
constexpr uint32_t kEventFileAreaSize = MemoryImage::kSize - kEventFileArea;  // up to the end of the image
constexpr uint32_t kBankTwoSource = 0x40600;      // file offset 0x600
constexpr uint32_t kBankTwoSize = 34330;          // command lists, texts and tables
constexpr uint32_t kRandomTable = kEventFileArea;  // first 256 bytes of the file

// Command lists are read from bank 2 (work memory at 0x20000); the
// addresses the lists store for jumps, calls and loops are 0x2000 above the
// bank-2 address they mean.
constexpr int kListBank = 2;
constexpr uint32_t kListAddressBias = 0x2000;

constexpr uint32_t kHostClearLength = 16;
constexpr int kEventTypeMask = 0x0F;
constexpr uint32_t kKeepSoundBit = 0x20;        // the event neither starts nor stops music
constexpr uint32_t kHighTableStart = 0xE900;
constexpr int kObjectRoutineSlots = 16;
constexpr int kFrameRoutineSlots = 8;

// Cleared at every set-up; the endings' set-up copies the image's byte
// 0x0001 (below the register window) into it.
constexpr uint32_t kImageByteOne = 0x0001;

// The words an event leaves for the field scripts: the result (the race's
// winner) and the frames its end has waited. Every set-up clears them,
// the four bytes from the wait word (with the pause byte) and the spare
// word after them, which no event routine reads.
constexpr uint32_t kEndWaitAndPauseBytes = 4;

// The polygon window: four (x, y) byte pairs, its corners in screen
// pixels, which the endings draw the window from and the roll marker moves.
constexpr uint32_t kWindowCorners = 4;
constexpr uint32_t windowCornerX(uint32_t n) { return kWindowPolygon + 2 * n; }
constexpr uint32_t windowCornerY(uint32_t n) { return kWindowPolygon + 2 * n + 1; }

// The perspective table area (the rotated ground's per-line matrix rows).
constexpr uint32_t kPerspectiveAreaBytes = 0x1000;

// Mirrors of the console's display registers (0x0100 + register - 0x2100)
// and its interrupt block.
constexpr uint32_t kScreenDisplay = 0x0100;
constexpr uint8_t kForcedBlank = 0x80;
constexpr uint32_t kSpriteSizeSelect = 0x0101;  // the sprites' sizes and where their tiles are
constexpr uint32_t kSpriteTableAddress = 0x0102;  // word: where the next sprite-table write goes
constexpr uint32_t kBgMode = 0x0105;            // the layers' mode
constexpr uint32_t kBg1Tilemap = 0x0107;        // layer 1's tilemap place and size
constexpr uint32_t kBg2Tilemap = 0x0108;
constexpr uint32_t kBg3Tilemap = 0x0109;
constexpr uint32_t kBg12Tiles = 0x010B;         // where layers 1 and 2 find their tiles
constexpr uint32_t kBg34Tiles = 0x010C;
// The layers' scroll: layer 1's x and y, then layer 2's.
constexpr uint32_t kBg1ScrollX = 0x010D;
constexpr uint32_t kBg1ScrollY = 0x010E;
constexpr uint32_t kBg2ScrollX = 0x010F;
constexpr uint32_t kBg2ScrollY = 0x0110;
constexpr uint32_t kMode7Select = 0x011A;       // the rotated layer's wrap and flips
// The rotated layer's matrix (A, B, C, D, one byte each) and its centre;
// the centre's y comes just before the palette port.
constexpr uint32_t kRotationMatrixMirrors = 0x011B;
constexpr uint32_t kRotationCentreXMirror = 0x011F;
constexpr uint32_t kRotationCentreYMirror = 0x0120;
// Six bytes from kWindowMasks: the windows' three layer masks, then window
// 1's left and right and window 2's left edge.
constexpr uint32_t kWindowMasks = 0x0123;
constexpr uint32_t kObjectWindowMask = 0x0125;  // the sprites' and the colour window's masks
// The two windows' left and right edges in screen pixels.
constexpr uint32_t kWindow1Left = 0x0126;
constexpr uint32_t kWindow1Right = 0x0127;
constexpr uint32_t kWindow2Left = 0x0128;
constexpr uint32_t kWindow2Right = 0x0129;
constexpr uint32_t kMainScreen = 0x012C;        // word: the layers on the main and the sub screen
constexpr uint32_t kSubScreen = 0x012D;
constexpr uint32_t kWindowMain = 0x012E;        // word: the layers the windows cut on either screen
constexpr uint32_t kWindowSub = 0x012F;
constexpr uint32_t kColourMathSelect = 0x0130;  // where colour math works, on the sub screen or a fixed colour
constexpr uint32_t kColourMathLayers = 0x0131;  // which layers take colour math, adding or subtracting
constexpr uint32_t kFixedColour = 0x0132;       // the fixed colour of colour math
constexpr uint32_t kScreenSettings = 0x0133;    // the rotated layer's second mode, high resolution, interlace
// Three bytes: the mirror of the multiplier's result, which the sky
// fortress's set-up starts at 0x000100.
constexpr uint32_t kMultiplyResult = 0x0134;
// The work-memory port: the text screen's tilemap is written at this
// address word and bank byte.
constexpr uint32_t kBg3TileBase = 0x0181;
constexpr uint32_t kBg3TileBank = 0x0183;
constexpr uint32_t kLineEffectEnable = 0x220C;

// The console's transfer channels (16 bytes each) that the line effects run
// on; a channel's word at +2 is the address of the table it reads.
constexpr uint32_t kTransferChannels = 0x2300;
constexpr uint32_t kChannelStride = 16;
constexpr uint32_t kChannelTableField = 2;

// The console's divider: dividend word, divisor byte, quotient and remainder words.
constexpr uint32_t kDividerDividend = 0x2204;
constexpr uint32_t kDividerDivisor = 0x2206;
constexpr uint32_t kDividerQuotient = 0x2214;
constexpr uint32_t kDividerRemainder = 0x2216;

constexpr int kBrightnessFull = 15;  // the brightness byte at full light
// Angles count 1,024 units a turn.
constexpr int32_t kQuarterTurn = 0x100;
constexpr int32_t kHalfTurn = 0x200;

// What a listed routine asks of its list entry when it returns.
constexpr int kRoutineKeep = 0;
constexpr int kRoutineReplace = 1;  // by the id in the word slot
constexpr int kRoutineRemove = 2;

// The two command lists every event runs.
constexpr uint32_t kFirstListObject = 0x0A00;
constexpr uint32_t kSecondListObject = 0x0B00;

// Fields of an engine object block (offsets from kEngineArea + D).
constexpr uint32_t kObjectRegisters = 0x00;    // r0-r15, one word each
constexpr uint32_t kObjectPosition = 0x20;     // bank-2 address of the next command
constexpr uint32_t kObjectLoopCounters = 0x22; // counter k at + 2k
constexpr uint32_t kObjectReturn = 0x30;       // return address of the one call level
constexpr uint32_t kObjectCommandWord = 0xF0;  // the command word being run

constexpr uint32_t objectAddress(uint32_t d, uint32_t field) { return kEngineArea + d + field; }

}  // namespace specialevent
