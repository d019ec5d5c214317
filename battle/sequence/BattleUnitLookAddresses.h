// Image places of the sequence ops that change how units and late objects
// look: their colours (flash, blink, rotation), visibility, direction
// bytes, display flags, height, afterimages and late-object links. Several
// are the same bytes under another name elsewhere, listed with them; they
// stay image bytes so both names keep reaching one place.
#pragma once

#include <cstdint>

namespace unitlook {

// Colours. The OBJ attribute's bits 1-3 are the OBJ palette number; 8 is
// palette 4 (the flash palette) at priority 0. Its saved copy is the
// battle flow's unit palette byte (flowimage::kUnitPalette).
constexpr uint32_t kObjAttribute = 0x2793C;       // + unit (= objupdate::kSpriteAttribute)
constexpr uint32_t kSavedObjAttribute = 0x27888;  // + unit
constexpr uint32_t kBackgroundFlag = 0x2808C;     // + unit: drawn with background colours
constexpr uint32_t kBackgroundRangeOn = 0x279D2;  // non-zero: flagged units use background colours
constexpr uint32_t kBackgroundRangeFirst = 0x279D3;  // first console colour; high nibble a row, low a column
constexpr uint32_t kBlinkCountdown = 0x2817C;     // + unit
constexpr uint32_t kBlinkPhase = 0x28187;         // + unit
constexpr uint32_t kRotationCountdown = 0x28B4A;
constexpr uint32_t kRotationPeriod = 0x28B4B;
constexpr uint32_t kRotationOn = 0x28B4E;
constexpr uint32_t kBackgroundRotationCount = 0x2808B;

// Work bytes of the colour ops.
constexpr uint32_t kSetNumber = 0x2E080;       // the colour set of a flash
constexpr uint32_t kFlaggedCount = 0x2E082;    // units of the flash drawn with background colours
constexpr uint32_t kBlinkPeriod = 0x2E092;

// Direction bytes the ops set (the shown angle of the motions), per unit
// and per late object.
constexpr uint32_t kUnitDirection = 0x285AA;  // + unit
constexpr uint32_t kLateDirection = 0x285B5;  // + late object
// Op 0x76's two points: the point of kind b (x, y) with kind a between.
constexpr uint32_t kAimPointX = 0x285BE;
constexpr uint32_t kAimKind = 0x285BF;
constexpr uint32_t kAimPointY = 0x285C0;

// Display flag bytes (bit 4 is the flip the object update reads) and the
// defaults op 0xDA puts back.
constexpr uint32_t kUnitDisplayFlags = 0x279B5;    // + unit
constexpr uint32_t kLateDisplayFlags = 0x28B5F;    // + late object
constexpr uint32_t kUnitDefaultFlags = 0x27F3B;    // + unit
constexpr uint32_t kLateDefaultFlags = 0x28B57;    // + late object

// Height offset: the unit's signed y display offset (= battleimage::kUnitOffsetY).
constexpr uint32_t kHeightOffset = 0x284AF;  // + unit

// Afterimages: the record period and countdown, the draw period and
// countdown, and the four trail positions (x at + 22k + u, y 11 later).
constexpr uint32_t kAfterimageParameter = 0x28B67;  // + unit
constexpr uint32_t kAfterimageStep = 0x28B72;       // + unit
constexpr uint32_t kAfterimageInterval = 0x28B7D;   // + unit
constexpr uint32_t kAfterimageCountdown = 0x28B88;  // + unit
constexpr uint32_t kTrail = 0x28B93;
constexpr uint32_t kTrailEntryStride = 22;
constexpr uint32_t kTrailYOffset = 11;
constexpr int kTrailEntries = 4;
constexpr uint32_t kAfterimageArgA = 0x2E080;  // op 0xA4's operands, kept for op 0xA5
constexpr uint32_t kAfterimageArgB = 0x2E081;

// The unit op 0x73/0x74 linked for each slot-unit list entry (the late
// motions' link base).
constexpr uint32_t kLinkedUnit = 0x28B4F;  // + list entry

}  // namespace unitlook
