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

// What the event selection leaves.
constexpr uint32_t kChannelScripts = 0x2AA93;     // two bytes; 0xFF: no script on that channel
constexpr uint32_t kEffectColourEntries = 0x2AA95;  // two bytes: colours 9-11 and 13-15
constexpr uint32_t kEventParameterBytes = 0x2A9FC;  // six bytes
constexpr uint32_t kShownPage = 0x2AD1F;          // four bytes: page and frame word last shown
constexpr uint32_t kScratchWord = 0x2E053;        // scratch word; also the palette record step
constexpr uint32_t kEventColourLimit = 0x2AD04;
constexpr uint32_t kEventDisplayCount = 0x2AD0C;  // counted up by an ordinary event
constexpr uint32_t kEventTileMaps = 0x2B000;      // the event layers' tile maps up to 0x2DFFF
constexpr uint32_t kEventTileMapsB = 0x2B800;
constexpr uint32_t kSequenceEffectColour = 0x23D8A;  // effect colour entry an action sequence chose

// The running event.
constexpr uint32_t kEventPage = 0x2AA16;           // event graphics page 0-3
constexpr uint32_t kFrameRequests = 0x2AA17;       // frame byte output: request count
constexpr uint32_t kFrameWord = 0x2AA18;           // and the frame word

// The two channels: three 16-byte blocks each, channel k at + 16k.
constexpr uint32_t kChannels = 0x2AA32;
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

// The interpreter's work registers while a channel steps.
constexpr uint32_t kWorkPc = 0x2E040;       // word
constexpr uint32_t kWorkBank = 0x2E042;
constexpr uint32_t kWorkChannel = 0x2E043;  // word: the channel offset X
constexpr uint32_t kWorkParam = 0x2E045;    // word: operand handed between ops and routines (also the sprite limit)

// Display-register shadows and window settings.
constexpr uint32_t kMainLayers = 0x29E89;
constexpr uint32_t kSubLayers = 0x29E8A;
constexpr uint32_t kMainWindowLayers = 0x29E8B;
constexpr uint32_t kSubWindowLayers = 0x29E8C;
constexpr uint32_t kColourMathControl = 0x29E91;
constexpr uint32_t kColourMathLayers = 0x29E92;
constexpr uint32_t kDisplayShadow = 0x29E99;
constexpr uint32_t kLayerMask = 0x2AD46;
constexpr uint32_t kWindowSetting1 = 0x2A861;
constexpr uint32_t kWindowSetting2 = 0x2A862;
constexpr uint32_t kColourWindow = 0x2A863;
constexpr uint32_t kWindowLogic = 0x2A864;
constexpr uint32_t kWindowSetting5 = 0x2A865;
constexpr uint32_t kEventEffectMode = 0x2AA25;
constexpr uint32_t kLineColourBytes = 0x29B05;  // + 4k + 2: colour byte of line group k
constexpr uint32_t kWindowEdges = 0x2A161;      // two tables of 224 lines x 4 bytes
constexpr uint32_t kWindowEdgesOdd = 0x2A4E1;

// Shared with the action sequences.
constexpr uint32_t kEventCounters = 0x23D80;  // + i
constexpr uint32_t kEventCountWord = 0x23D8F;
constexpr uint32_t kTrackedPoints = 0x23DA0;  // + 2k: x, y
constexpr uint32_t kUnit3ScreenY = 0x2FD26;

// Single-store targets of the event ops.
constexpr uint32_t kEventLevels = 0x2AAA4;  // + k
constexpr uint32_t kEventAccumulator = 0x2AD39;

// Ordinary events change the main-screen layers, colour math and palette;
// events 123-127 and 134 keep the battle's display registers.
constexpr bool isOrdinaryEvent(int id) { return !((id >= 123 && id <= 127) || id == 134); }

}  // namespace evimage
