// The world object record: 64 records of 64 bytes in the image, reached by
// field name through the record's offset X (relative to 0x2E000).
#pragma once

#include <cstdint>

#include "core/map/Work2E000.h"

namespace worldobj {
constexpr int kRecordCount = 64;
constexpr uint32_t kRecordSize = 0x40;
constexpr uint32_t kFirstRecord = 0xB30;  // offset X of record 0

// Field offsets inside a record.
constexpr uint32_t kRoutine = 0x00;  // u16 behaviour key; 0 = free
constexpr uint32_t kState = 0x02;
constexpr uint32_t kAge = 0x03;      // u16 steps since the behaviour cleared it
constexpr uint32_t kScriptAddress = 0x07;
constexpr uint32_t kScriptBank = 0x09;
constexpr uint32_t kAnimPointer = 0x0B;
constexpr uint32_t kAnimBank = 0x0D;     // bank of the animation script
constexpr uint32_t kSpriteAttr = 0x0F;
constexpr uint32_t kPosXFraction = 0x12;
constexpr uint32_t kPosX = 0x14;
constexpr uint32_t kPosYFraction = 0x16;
constexpr uint32_t kPosY = 0x18;
constexpr uint32_t kVelXFraction = 0x1A;
constexpr uint32_t kVelX = 0x1C;
constexpr uint32_t kVelYFraction = 0x1E;
constexpr uint32_t kVelY = 0x20;
constexpr uint32_t kTileAttr = 0x22;
constexpr uint32_t kMemberIndex = 0x24;
constexpr uint32_t kPrevFacing = 0x27;
constexpr uint32_t kFacing = 0x28;
constexpr uint32_t kLegs = 0x29;
constexpr uint32_t kTargetX = 0x2A;
constexpr uint32_t kTargetY = 0x2C;
constexpr uint32_t kDeltaX = 0x2E;
constexpr uint32_t kDeltaY = 0x30;

// Offset X of record k and the image offset of a field of the record at X.
constexpr uint32_t recordOffset(int k) { return kFirstRecord + kRecordSize * static_cast<uint32_t>(k); }
constexpr uint32_t fieldAddress(uint32_t offsetX, uint32_t field) { return kWorkBase + offsetX + field; }
}  // namespace worldobj
