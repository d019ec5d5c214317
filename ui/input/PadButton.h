// The button word every screen and translated routine reads: 16 bits of a
// 32-bit unsigned value. Bits 0x0004, 0x1000 and 0x2000 are never set.
#pragma once

#include <cstdint>

namespace PadButton {

inline constexpr uint32_t kY = 0x0001;
inline constexpr uint32_t kStart = 0x0002;
inline constexpr uint32_t kCancel = 0x0008;
inline constexpr uint32_t kR = 0x0010;
inline constexpr uint32_t kL = 0x0020;
inline constexpr uint32_t kX = 0x0040;
inline constexpr uint32_t kDecide = 0x0080;
inline constexpr uint32_t kRight = 0x0100;
inline constexpr uint32_t kLeft = 0x0200;
inline constexpr uint32_t kDown = 0x0400;
inline constexpr uint32_t kUp = 0x0800;
inline constexpr uint32_t kL2 = 0x4000;  // left analogue shoulder
inline constexpr uint32_t kR2 = 0x8000;  // right analogue shoulder

// Every bit a source can produce.
inline constexpr uint32_t kAll = kY | kStart | kCancel | kR | kL | kX | kDecide | kRight | kLeft |
                                 kDown | kUp | kL2 | kR2;

}  // namespace PadButton
