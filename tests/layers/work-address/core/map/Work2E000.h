// The map itself may name places.
#pragma once
#include <cstdint>
namespace cue { inline constexpr uint32_t kCueByte = 0x2E010; }
