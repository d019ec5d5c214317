// Memory-image cells the field fills for a battle before it starts and the
// battle reads: the map window copy (attribute grids B and C around the
// camera) and the battle parameter block. The monster and party records of
// the same hand-over live in SharedStateData.
#pragma once

#include <cstdint>

#include "core/map/Work20000.h"

namespace battlefield {

// 16 x 16 cells of attribute grids B and C from the camera's top-left cell,
// row by row.
constexpr int kMapWindowSide = 16;

}  // namespace battlefield
