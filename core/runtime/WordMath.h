// Word arithmetic the translated routines of every mode share.
#pragma once

#include <cstdint>

// The low 16 bits of v read as a signed word, as the console's 16-bit
// registers hold it (0xFFFF is -1).
constexpr int32_t signed16(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// The low 8 bits of v read as a signed byte (0xFF is -1).
constexpr int32_t signed8(uint32_t v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }
