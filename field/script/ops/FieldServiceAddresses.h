// Memory-image locations of the field service opcodes and their routines
// (console offsets, read and written through the image's checked accessors).
#pragma once

#include <cstdint>

namespace serviceimage {

constexpr int kTilePatchParamCount = 7;
constexpr uint32_t kSendPartyStride = 0x20;

}  // namespace serviceimage
