// The demo's walker: every person of the field maps (DemoPeople.h) is this
// one small figure in colours of their own. The field sprites group writes
// it as each person's character file; the attract movie draws it walking
// through the landscape.
#pragma once

#include <array>
#include <cstdint>

#include "tools/demodata/field/DemoFieldFigure.h"
#include "tools/demodata/field/DemoPeople.h"

namespace demofield {

// A walker's pose is a 16 x 32 cel.
constexpr int kWalkerCelWidth = 16;
constexpr int kWalkerCelHeight = 32;

// The walker's sixteen colours in a person's look: palette index 0 clear,
// then the outline, skin, hair, tunic, trousers and boots.
std::array<uint32_t, 16> walkerPalette(const WalkerColours& colours);

// Draws the walker's pose of `facing` at `step` (DemoFieldFigure.h) on a
// clear 16 x 32 pose: head, hair by facing, eyes, tunic and arms, legs by
// step, then an outline around everything drawn; the outline's top row is
// kWalkerHeight pixels above the cel's bottom, where the boots stand.
void drawWalker(FigurePose& pose, int facing, int step);

}  // namespace demofield
