// 16-bit word arithmetic of the battle's translated routines: the two's
// complement of a word, as the console's negation leaves it.
#pragma once

#include <cstdint>

namespace bword {

constexpr uint32_t negate16(uint32_t v) { return (0x10000 - (v & 0xFFFF)) & 0xFFFF; }

}  // namespace bword
