// Memory-image bytes the battle host, the frame handshake and the battle
// start read and write (console work memory and the battle data banks).
#pragma once

#include <cstdint>

namespace battleimage {

// "Game/battle/TORVAK6.BIN": console banks 0x03 to 0x05.
constexpr uint32_t kBattleDataImage = 0x30000;
constexpr uint32_t kBattleDataImageSize = 0x30000;

constexpr uint8_t kButtonDecide = 0x80;
constexpr uint8_t kButtonCancel = 0x08;
constexpr uint8_t kButtonL = 0x20;
constexpr uint8_t kButtonR = 0x10;
constexpr uint8_t kDirectionUp = 0x08;
constexpr uint8_t kDirectionDown = 0x04;
constexpr uint8_t kDirectionLeft = 0x02;
constexpr uint8_t kDirectionRight = 0x01;

// Inputs of the window-mask switch.
constexpr int kGatedMaskEventA = 0x42;
constexpr int kGatedMaskEventB = 0x5B;

// The emulated direct page: work bytes of the translated routines that the
// frame interrupt saves and puts back around its own work.
constexpr uint32_t kDirectPageBytes = 43;  // 0x2E000-0x2E02A

// Frame services.
constexpr uint32_t kMessageDurations = 0x3019D;  // + message speed: frames a message stays
// The display shadows an event writes and their field values.
constexpr uint32_t kDisplayControl = 0x00100;  // the brightness the field composition draws
// The palette-animation restore after an event.
constexpr uint32_t kPalRestoreTable = 0x4EFCA;

// The console's multiply and divide registers.
constexpr uint32_t kHwMulA = 0x2202;
constexpr uint32_t kHwMulB = 0x2203;
constexpr uint32_t kHwDividend = 0x2204;  // word
constexpr uint32_t kHwDivisor = 0x2206;
constexpr uint32_t kHwQuotient = 0x2214;  // word
constexpr uint32_t kHwRemainder = 0x2216;  // word; also the multiply product
constexpr uint32_t kHwProduct = kHwRemainder;

// The frame routine.
// Non-zero: the frames' transfer time belongs to the graphics upload. The
// frame routine skips the event frame and the command cycle, and the upload
// moves pieces of 0x1000 bytes instead of 0x400. Counted up by the event's
// cycle-colour load, cleared at every event start.
constexpr uint32_t kLevelSetOffsets = 0x5E9EF;  // word per level: offset of its colour set
constexpr uint32_t kCycleOffsets = 0x5EA21;     // three rows of 14 rotation bytes
constexpr uint32_t kSpriteSizeBytes = 31;

}  // namespace battleimage
