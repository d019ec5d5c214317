// Memory-image places of the battle event colour, palette and screen ops
// and of the effect op's sub-codes: the effect-colour and palette bytes,
// the circle window kinds, the gradient records and their tables, the
// packed screen-effect block, and the work the effect sub-codes change.
#pragma once

#include <cstdint>

namespace colourops {

// Colour, palette and screen ops.
constexpr uint32_t kExtraObjAttribute = 0x27F46;   // flipped together with the units'
constexpr uint32_t kCircleWindowKinds = 0x2AAD1;   // + window 0-1
constexpr uint32_t kGradientRecord1 = 0x2ACC1;     // two gradient records of twelve bytes
constexpr uint32_t kGradientRecord2 = 0x2ACCD;
constexpr uint32_t kGradientRequests = 0x2ACE5;    // bit 0: apply the two gradient records
constexpr uint32_t kScreenEffectBlock = 0x2E053;   // mode nibble, then p1-p4
constexpr uint32_t kShakeLayerScratch = 0x2E05B;   // shaker 1's layer bits while the block decodes

// Tables of the battle data image the screen-effect block reads.
constexpr uint32_t kGradientShapes = 0x4F0AA;      // + 16 mode: 8 bytes record 1, 8 bytes record 2
constexpr uint32_t kGradientColours = 0x4F0EA;     // + 4 e: four colour bytes
constexpr uint32_t kGradientSteps = 0x4F10A;       // + 2 e: two step bytes
constexpr uint32_t kShakeReseedPeriods = 0x5F69C;  // eight bytes
constexpr uint32_t kShakeStepPeriods = 0x5F6A4;    // eight bytes
constexpr uint32_t kShakeLayersX = 0x5F6AC;        // four bytes: shaker 1's layer bits
constexpr uint32_t kShakeLayersY = 0x5F6B0;        // four bytes: shaker 2's layer bits

// The effect op's sub-codes.
constexpr uint32_t kGradientTables = 0x29B06;      // blue, green, red: 32 four-byte entries each
constexpr uint32_t kGradientTableBytes = 0x80;
constexpr int kGradientEntries = 32;
constexpr uint32_t kGradientDarkness = 0x2AD04;
constexpr uint32_t kEffectFlag = 0x23D9A;          // set by sub-code 19
constexpr uint32_t kVertexAngles = 0x2AAE4;        // six bytes: both triangle objects
constexpr int kVertexAngleBytes = 6;
constexpr uint32_t kScanlineClearByte = 0x2AC90;
constexpr uint32_t kSpritePieces = 0x22500;        // sixteen pieces: dx, dy, tile, attributes
constexpr uint32_t kSpriteBuffer = 0x2E700;        // 128 entries: x, y, tile, attributes
constexpr uint32_t kSpriteSizes = 0x2E900;         // two bits per entry
constexpr uint32_t kBobCounters = 0x2AA79;         // + channel offset
constexpr uint32_t kBobWave = 0x4F196;             // signed bytes of the battle data
constexpr uint32_t kClearIndex = 0x2AD00;
constexpr uint32_t kClearBytes = 0x279B5;          // + the index byte
constexpr uint32_t kRangeFlag = 0x279D2;           // bit 7 set by sub-code 17
constexpr uint32_t kRangeColour = 0x279D3;
constexpr uint32_t kParticlePositions = 0x2C500;   // + 4i: word
constexpr uint32_t kParticleCounts = 0x2C850;      // + 4i: word
constexpr int kParticles = 212;
constexpr uint32_t kParticleWordsEnd = 0x2CBA0;
constexpr uint32_t kParticleWord = 0x2AD3A;        // its high byte runs through the random table
constexpr uint32_t kParticleDraw = 0x2AD3B;
constexpr uint32_t kEffectCounter = 0x2AE10;       // counted up by sub-code 25

}  // namespace colourops
