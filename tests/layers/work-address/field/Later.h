// An exempt folder (not yet moved to the map).
#pragma once
#include <cstdint>
inline constexpr uint32_t kLaterByte = 0x2E020;
