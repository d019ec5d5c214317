// Memory-image bytes the battle host, the frame handshake and the battle
// start read and write (console work memory and the battle data banks).
#pragma once

#include <cstdint>

namespace battleimage {

// "Game/battle/TORVAK6.BIN": console banks 0x03 to 0x05.
constexpr uint32_t kBattleDataImage = 0x30000;
constexpr uint32_t kBattleDataImageSize = 0x30000;

constexpr uint32_t kSpecialFightVariant = 0x209AC;  // which special fight: 1 and 2 change the start
constexpr uint32_t kRandomIndex = 0x209AD;          // the battle random index, 1-255 at set-up

// The pad as the command input reads it; set by readInput, cleared only by
// the routines that consume them.
constexpr uint32_t kButtons = 0x2E0EE;     // 0x80 decide, 0x08 cancel, 0x20 L, 0x10 R
constexpr uint32_t kDirections = 0x2E0EF;  // 0x08 up, 0x04 down, 0x02 left, 0x01 right
constexpr uint8_t kButtonDecide = 0x80;
constexpr uint8_t kButtonCancel = 0x08;
constexpr uint8_t kButtonL = 0x20;
constexpr uint8_t kButtonR = 0x10;
constexpr uint8_t kDirectionUp = 0x08;
constexpr uint8_t kDirectionDown = 0x04;
constexpr uint8_t kDirectionLeft = 0x02;
constexpr uint8_t kDirectionRight = 0x01;

constexpr uint32_t kMenuFullRedraw = 0x2ACEC;  // non-zero asks the menu for a full redraw
constexpr uint32_t kCommandInputActive = 0x2E0E5;  // cleared with every input tick

// Inputs of the window-mask switch.
constexpr uint32_t kEventBusyCount = 0x23D9B;
constexpr uint32_t kEventMaskGate = 0x29E8A;  // must also be set during the two gated events
constexpr uint32_t kBattleEventId = 0x2ACA2;
constexpr int kGatedMaskEventA = 0x42;
constexpr int kGatedMaskEventB = 0x5B;

// Unit screen offsets, eleven bytes each (unit u at + u).
constexpr uint32_t kUnitOffsetX = 0x284A4;  // signed
constexpr uint32_t kUnitOffsetY = 0x284AF;  // signed
constexpr uint32_t kUnitScreenX = 0x2FD0C;
constexpr uint32_t kUnitScreenY = 0x2FD23;

// The battle reset.
constexpr uint32_t kResetBytes = 0x2E09E;           // three bytes
constexpr uint32_t kStartFlagCopy = 0x2E0EC;        // bit 1 of the start flags
constexpr uint32_t kWorkClearFirst = 0x20D01;       // the work area the reset clears
constexpr uint32_t kWorkClearLast = 0x28CBC;
constexpr uint32_t kScratchClearFirst = 0x2E080;
constexpr uint32_t kScratchClearLast = 0x2E0EB;
constexpr uint32_t kResetFifteen = 0x2E0B9;         // 0x0F after the reset
constexpr uint32_t kStartFlagsHigh = 0x285E3;       // start flag 0x10 with 0x20
constexpr uint32_t kExclusionEnabled = 0x280A6;     // bit 0 of play variable 186

// The battle start.
constexpr uint32_t kParticipantScratch = 0x2E024;
constexpr uint32_t kMonsterLowBits = 0x28020;       // eight bytes: unit byte 26 & 3 of each monster
constexpr uint32_t kActionDescriptorFirst = 0x2918E;
constexpr uint32_t kActionDescriptorLast = 0x291BD;
constexpr uint32_t kActionScratchFirst = 0x2E016;
constexpr uint32_t kActionScratchLast = 0x2E021;

}  // namespace battleimage
