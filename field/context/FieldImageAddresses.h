// Memory-image locations the field context and the field map use: console
// offsets into memoryImage, read and written through its checked accessors.
#pragma once

#include <cstdint>

#include "core/map/Work2E000.h"

namespace fieldimage {

constexpr uint32_t kBrightnessShadow = 0x00100;  // screen-brightness register copy; bit 7 forces blank
constexpr uint8_t kMessageWithSpeaker = 0x20;  // kMessageFlags: the message names a speaker on the map
// The scroll work block the map load clears.
constexpr uint32_t kScrollWorkBytes = 0x100;

// The frame counter at kFrameCounter16: bit 15 and ten counting bits.
constexpr uint32_t kFrameCounterMask = 0x83FF;

}  // namespace fieldimage
