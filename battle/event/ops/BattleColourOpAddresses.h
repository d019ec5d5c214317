// Memory-image places of the battle event colour, palette and screen ops
// and of the effect op's sub-codes: the effect-colour and palette bytes,
// the circle window kinds, the gradient records and their tables, the
// packed screen-effect block, and the work the effect sub-codes change.
#pragma once

#include <cstdint>

namespace colourops {

// Tables of the battle data image the screen-effect block reads.
constexpr uint32_t kGradientShapes = 0x4F0AA;      // + 16 mode: 8 bytes record 1, 8 bytes record 2
constexpr uint32_t kGradientColours = 0x4F0EA;     // + 4 e: four colour bytes
constexpr uint32_t kGradientSteps = 0x4F10A;       // + 2 e: two step bytes
constexpr uint32_t kShakeReseedPeriods = 0x5F69C;  // eight bytes
constexpr uint32_t kShakeStepPeriods = 0x5F6A4;    // eight bytes
constexpr uint32_t kShakeLayersX = 0x5F6AC;        // four bytes: shaker 1's layer bits
constexpr uint32_t kShakeLayersY = 0x5F6B0;        // four bytes: shaker 2's layer bits

// The effect op's sub-codes.
constexpr uint32_t kGradientTableBytes = 0x80;
constexpr int kGradientEntries = 32;
constexpr int kVertexAngleBytes = 6;
constexpr uint32_t kBobWave = 0x4F196;             // signed bytes of the battle data
constexpr int kParticles = 212;

}  // namespace colourops
