// Byte and word arithmetic of the battle's translated routines: the two's
// complement of a byte or a 16-bit word, as the console's negation leaves it.
#pragma once

#include <cstdint>

namespace bword {

constexpr uint32_t negate8(uint32_t v) { return (0x100 - (v & 0xFF)) & 0xFF; }
constexpr uint32_t negate16(uint32_t v) { return (0x10000 - (v & 0xFFFF)) & 0xFFFF; }

}  // namespace bword
