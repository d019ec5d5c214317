// Memory-image locations of the field service opcodes and their routines
// (console offsets, read and written through the image's checked accessors).
#pragma once

#include <cstdint>

namespace serviceimage {

constexpr uint32_t kCurrentMusic = 0x209AE;     // the music playing now
constexpr uint32_t kTilePatchParams = 0x2E13E;  // seven patch bytes: source rectangle, destination, targets
constexpr int kTilePatchParamCount = 7;
constexpr uint32_t kTilePatchTargets = 0x2E144;
constexpr uint32_t kTilePatchTargetsLow = 0x2E145;  // the target bits & 7
constexpr uint32_t kScrollLayerPair = 0x2E145;      // the scroll set-up's (0, layer number) bytes
constexpr uint32_t kFieldEffectBits = 0x2E154;       // bit 0 gathering, 0x02 effect, 0x04/0x08/0x10 staff text
constexpr uint32_t kSpecialEventNumber = 0x2E384;
constexpr uint32_t kSpecialEventStep = 0x2E385;
constexpr uint32_t kSubCommandCharacter = 0x2E4C0;
constexpr uint32_t kSubCommandResult = 0x2E4C1;
constexpr uint32_t kColourMathSelector = 0x2EBE0;   // the colour effect's mode: 23 or 151
constexpr uint32_t kStaffLineX = 0x2EBE3;
constexpr uint32_t kStaffLineY = 0x2EBE4;
constexpr uint32_t kGatherFlags = 0x14714;          // the shared gathering routine's byte
constexpr uint32_t kSendPartyParams = 0x14728;      // per member 0x20 bytes: x, y, _, high bits
constexpr uint32_t kSendPartyStride = 0x20;

}  // namespace serviceimage
