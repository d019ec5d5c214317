// Memory-image places of the battle events: the event selection, the two
// event-script channels and their work registers, and the display shadows
// and effect bytes the event ops and the event screen set-up read and write.
#pragma once

#include <cstdint>

namespace evimage {

// Tables of the battle data image.
constexpr uint32_t kEventTable = 0x56240;        // + 4 id: script of channel 0, of channel 1, two effect colours
constexpr uint32_t kEventParameters = 0x5A233;   // + 6 (id & 0x7FFF): six parameter bytes
constexpr uint32_t kScriptStartTable = 0x5646C;  // + 2 n: address of script n in the script bank
constexpr uint32_t kEventPalAnimaTable = 0x4EFC2;  // palette-animation records for events
constexpr uint32_t kScriptBank = 5;

// The two channels: three 16-byte blocks each, channel k at + 16k.
constexpr uint32_t kChannelStride = 0x10;
constexpr uint32_t kChannelBytes = 0x60;  // the three blocks of both channels
constexpr int kChannelCount = 2;
// Field offsets from the channel's base.
constexpr uint32_t kChActive = 0x00;
constexpr uint32_t kChPc = 0x03;            // word
constexpr uint32_t kChBank = 0x05;
constexpr uint32_t kChDelay = 0x06;         // frames between steps; 0 means 256
constexpr uint32_t kChCountdown = 0x07;
constexpr uint32_t kChFrameBase = 0x08;     // added to every frame byte
constexpr uint32_t kChScrollBaseX = 0x28;   // word
constexpr uint32_t kChScrollBaseY = 0x2A;   // word
constexpr uint32_t kChScrollOffsetX = 0x2C;  // word
constexpr uint32_t kChScrollOffsetY = 0x2E;  // word
constexpr uint32_t kChLoopAddress = 0x40;   // word
constexpr uint32_t kChLoopCounter = 0x42;
constexpr uint32_t kChReturnAddress = 0x43;  // word
constexpr uint32_t kChValueBytes = 0x45;    // two bytes
constexpr uint32_t kChValueSlots = 0x48;    // four slots of two bytes
constexpr int kValueSlots = 4;

// Ordinary events change the main-screen layers, colour math and palette;
// events 123-127 and 134 keep the battle's display registers.
constexpr bool isOrdinaryEvent(int id) { return !((id >= 123 && id <= 127) || id == 134); }

}  // namespace evimage
