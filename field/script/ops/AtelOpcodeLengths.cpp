#include "field/script/ops/AtelOpcodeLengths.h"

namespace {

// Indexed by opcode: its length in bytes, 0 variable or none.
constexpr uint8_t kAtelOpcodeLengths[256] = {
    // 0x00
    1, 0, 3, 3, 3, 3, 3, 3, 1, 1, 2, 2, 2, 2, 2, 1,
    // 0x10
    2, 2, 5, 6, 5, 5, 5, 1, 3, 2, 3, 1, 3, 1, 2, 2,
    // 0x20
    2, 4, 4, 3, 3, 2, 2, 3, 3, 2, 1, 1, 3, 2, 0, 3,
    // 0x30
    0, 2, 1, 2, 2, 2, 2, 2, 2, 2, 3, 2, 2, 3, 3, 2,
    // 0x40
    2, 2, 2, 2, 2, 3, 3, 2, 4, 4, 4, 5, 4, 4, 0, 3,
    // 0x50
    4, 3, 3, 4, 4, 2, 4, 1, 4, 4, 2, 3, 1, 3, 3, 3,
    // 0x60
    4, 3, 1, 3, 3, 3, 3, 3, 1, 3, 1, 3, 1, 1, 5, 3,
    // 0x70
    3, 2, 2, 2, 3, 2, 2, 2, 3, 7, 4, 5, 2, 2, 1, 2,
    // 0x80: 81-83 and 88 vary; 8F belongs to the movement family
    2, 0, 0, 0, 2, 4, 4, 2, 0, 2, 2, 3, 3, 5, 2, 0,
    // 0x90: 92-A1 belong to the movement family
    1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0: A6-B7 belong to the movement family
    0, 0, 7, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xB0
    0, 1, 1, 0, 0, 0, 0, 0, 2, 1, 1, 3, 1, 1, 8, 2,
    // 0xC0: C5 is 2 or 3; CF-D7 vary
    4, 3, 3, 4, 4, 0, 0, 2, 2, 4, 3, 3, 4, 3, 3, 0,
    // 0xD0
    0, 0, 0, 0, 0, 0, 0, 0, 3, 7, 1, 0, 6, 6, 6, 6,
    // 0xE0
    6, 6, 5, 2, 8, 8, 5, 3, 2, 0, 2, 3, 4, 1, 1, 0,
    // 0xF0: F8-FA and FF vary
    2, 3, 1, 1, 2, 0, 0, 2, 0, 0, 0, 1, 2, 2, 18, 0,
};

}  // namespace

int atelOpcodeLength(int opcode) { return kAtelOpcodeLengths[opcode & 0xFF]; }
