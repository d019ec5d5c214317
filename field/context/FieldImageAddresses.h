// Memory-image locations the field context and the field map use: console
// offsets into memoryImage, read and written through its checked accessors.
#pragma once

#include <cstdint>

namespace fieldimage {

constexpr uint32_t kBrightnessShadow = 0x00100;  // screen-brightness register copy; bit 7 forces blank
constexpr uint32_t kOpenedDoors = 0x11CC8;       // 16 (x, y) pairs of opened door chips; (0x80, 0x80) free
// The hand-over save area: the party objects' positions and draw words,
// three scroll work bytes and four words of the script's own records.
constexpr uint32_t kHandOverPosX = 0x11D09;
constexpr uint32_t kHandOverPosY = 0x11D0F;
constexpr uint32_t kHandOverDrawWord = 0x11D15;
constexpr uint32_t kHandOverScrollWork = 0x11D1B;
constexpr uint32_t kHandOverRecordWords = 0x11D1E;
constexpr uint32_t kHandOverLastWord = 0x11D24;
constexpr uint32_t kLoadedScript = 0x12000;
constexpr uint32_t kScriptRecords = 0x14728;  // three 32-byte records the hand-over preserves
constexpr uint32_t kScriptRecordWord = 0x14781;      // the map's event script
constexpr uint32_t kScriptWork0 = 0x20000;       // two script work bytes cleared at map entry
constexpr uint32_t kScriptWork1 = 0x20001;
constexpr uint32_t kBattleBrightness = 0x29B00;  // the battle's own brightness 0-15
constexpr uint32_t kEventLock = 0x2E110;         // non-zero: no autosave, no menu
constexpr uint32_t kEventLock2 = 0x2E111;
constexpr uint32_t kTilePatchFlags = 0x2E144;
constexpr uint32_t kTilePatchFlags2 = 0x2E145;
constexpr uint32_t kSpeakerEvents = 0x2E146;  // event bits the message speaker raised (times 2)
constexpr uint32_t kFrameWord = 0x2E150;
constexpr uint32_t kFrameCounter8 = 0x2E152;
constexpr uint32_t kFrameFlags = 0x2E153;    // bit 0 frame parity; bit 7 the battle start's frame
constexpr uint32_t kMessageFlags = 0x2E154;  // 0x04/0x08/0x10 speaker events, 0x20 a message with a speaker
constexpr uint8_t kMessageWithSpeaker = 0x20;  // kMessageFlags: the message names a speaker on the map
constexpr uint32_t kBattleTerrain = 0x2E155;
constexpr uint32_t kFrameCounter16 = 0x2E158;  // 16-bit: bit 15 kept, ten counting bits
constexpr uint32_t kDoorTileX = 0x2E15B;
constexpr uint32_t kDoorTileY = 0x2E15C;
constexpr uint32_t kSpeakerTileX = 0x2E15D;
constexpr uint32_t kSpeakerTileY = 0x2E15E;
constexpr uint32_t kEntryByte15F = 0x2E15F;
constexpr uint32_t kCurrentObjectOperand = 0x2E1AE;  // bit 7 clear: an object operand to resume
constexpr uint32_t kResumeByte407 = 0x2E407;
constexpr uint32_t kWarpWord = 0x2E535;
constexpr uint32_t kSpriteWork = 0x2E700;      // 4-byte sprite entries: x, y, ...
constexpr uint32_t kAnimationHold = 0x2E9A0;   // non-zero: the scripts hold the animation queue
// Published by the map load: the layer flags and the layer sizes in chips.
constexpr uint32_t kLayerModeFlags = 0x2EBC9;  // bit 7: layer 1 scrolls at half speed
constexpr uint32_t kLayer2Present = 0x2EBCA;
constexpr uint32_t kLayerSizes = 0x2EBCB;      // per layer 0-2: width, width >> 2, height, height >> 2
constexpr uint32_t kEntryBytesBD9 = 0x2EBD9;  // three bytes cleared at map entry
constexpr uint32_t kEntryByteBDE = 0x2EBDE;   // 2 after map entry
constexpr uint32_t kMapTableWordBD7 = 0x2EBD7;  // cleared when a layer table is read
constexpr uint32_t kMapTableWordBDF = 0x2EBDF;  // cleared when a layer table is read
constexpr uint32_t kEntryByteBE9 = 0x2EBE9;
constexpr uint32_t kDepthBuckets = 0x2EE00;    // 64 bucket heads at even addresses, 256 bytes
constexpr uint32_t kScrollWorkBlock = 0x2FD00;  // 256 bytes the map load clears
constexpr uint32_t kScrollWorkBytes = 0x100;
constexpr uint32_t kPanState = 0x2FD00;     // camera pan: 0 off, 1 panning, 2 arrived
constexpr uint32_t kPanArrived = 0x2FD01;   // pan arrival bits: 1 horizontal, 2 vertical
constexpr uint32_t kLayer2RowPhase = 0x2FDFB;  // +4 per pixel layer 2 scrolls down, -4 up

// The frame counter at kFrameCounter16: bit 15 and ten counting bits.
constexpr uint32_t kFrameCounterMask = 0x83FF;

}  // namespace fieldimage
