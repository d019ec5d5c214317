// The image words the race's presentation reads beyond the racer records:
// the per-line ground factors and the backdrop scroll words.
#pragma once

#include <cstdint>

namespace racescene {

// Scroll (x, y) of the three backdrop strips race_bg0, race_bg1, race_bg2.
constexpr uint32_t kBackdropScrollX[3] = {0x2F41C, 0x2F430, 0x2F434};
constexpr uint32_t kBackdropScrollY[3] = {0x2F41E, 0x2F432, 0x2F436};

}  // namespace racescene
