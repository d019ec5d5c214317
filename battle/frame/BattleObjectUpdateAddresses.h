#pragma once

#include <cstdint>

// Image places of the per-frame object update. Several are the same bytes
// under other names elsewhere and stay image bytes for that reason:
// 0x28441 + m is the pulse kind here and a unit's status visual for the
// status effects; 0x2846D the blink counter and pulse on; 0x28499 the icon
// sub-step and pulse phase; the tracked points 6-7 are the sequence slots'
// active flags 0x23DAC-0x23DAF.
namespace objupdate {

constexpr uint32_t kBlinkCountdown = 0x28112;
constexpr uint32_t kPairingFlag = 0x28113;     // unit 9 copies unit 3's attribute and shake
constexpr uint32_t kCycle62 = 0x284EF;          // counts 0-61
constexpr uint32_t kFrameCounter = 0x276F1;     // 32 bits
constexpr uint32_t kSpriteAttribute = 0x2793C;  // + unit
constexpr uint32_t kEscapeHold = 0x279CF;       // word: frames the escape input has been held
constexpr uint32_t kInputTickCounter = 0x27931;
constexpr uint32_t kFrameScratch = 0x2E09E;     // cleared at the end of every update
constexpr uint32_t kCurrentUnit = 0x2E0A1;      // saved and restored around the update
constexpr uint32_t kHelpLineState = 0x2ACEC;    // 0x20: the help line shows the escape text
constexpr uint32_t kHelpLineTextId = 0x2AD06;   // 0x2E the cannot-escape text, 0xFF none
constexpr uint32_t kHelpLineRow = 0x2ACED;
constexpr uint32_t kHelpLineColumn = 0x2AD05;
constexpr uint32_t kHelpMessageWord = 0x2AD1D;
constexpr uint32_t kMessageFlag = 0x2E2A1;
constexpr uint32_t kFormationOn = 0x28A63;
constexpr uint32_t kFormationLeader = 0x28002;  // monster index 0-7
constexpr uint32_t kFormationOffsetX = 0x28A64;  // + monster
constexpr uint32_t kFormationOffsetY = 0x28A6C;  // + monster
constexpr uint32_t kLateAnchor = 0x28437;        // + late slot
constexpr uint32_t kAfterimageRecordPeriod = 0x28B67;     // + unit
constexpr uint32_t kAfterimageRecordCountdown = 0x28B72;  // + unit
constexpr uint32_t kAfterimageLow = 0x28B93;   // x at + 22k + u, y at + 22k + 11 + u
constexpr uint32_t kAfterimageHigh = 0x28C64;  // the same entries' high bytes
constexpr uint32_t kSlideAmplitude = 0x27737;  // + monster
constexpr uint32_t kSlideAmplitudeStep = 0x278C2;
constexpr uint32_t kSlidePeriod = 0x27742;
constexpr uint32_t kSlideCountdown = 0x27819;
constexpr uint32_t kSlideAngle = 0x27786;
constexpr uint32_t kSlideBaseX = 0x278AF;
constexpr uint32_t kSlideBaseY = 0x278B7;
constexpr uint32_t kNoPartyPulse = 0x28101;   // non-zero: no party colour pulse
constexpr uint32_t kPulseOn = 0x2846D;        // + member (also the blink counter)
constexpr uint32_t kPulseKind = 0x28441;      // + member (also the status visual)
constexpr uint32_t kPulsePhase = 0x28499;     // + member, 0-122 even (also the icon sub-step)
constexpr uint32_t kPulseColours = 0x40100;   // BGR555 words, 62 a cycle
constexpr uint32_t kRotationOn = 0x28B4E;
constexpr uint32_t kRotationCountdown = 0x28B4A;
constexpr uint32_t kRotationPeriod = 0x28B4B;
constexpr uint32_t kSecondRotationOn = 0x2808B;
constexpr uint32_t kSecondRotationSelector = 0x279D3;  // high nibble: paletteSlots entry; low: first colour
constexpr uint32_t kDrawKeys = 0x2FD8A;    // + n
constexpr uint32_t kDrawIds = 0x2FDA1;     // + n: 12 + unit, 0x40 for a main entry, 0xFF ends
constexpr uint32_t kSecondEntry = 0x2FD45;  // + unit
constexpr uint32_t kDrawnFlag = 0x2FD7F;    // + unit: non-zero, the unit is drawn
constexpr uint32_t kAfterimageDrawPeriod = 0x28B7D;     // + unit
constexpr uint32_t kAfterimageDrawCountdown = 0x28B88;  // + unit

}  // namespace objupdate
