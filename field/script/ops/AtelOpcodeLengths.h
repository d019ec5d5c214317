// Byte lengths of the event-script opcodes (opcode included); 0 for the
// opcodes whose length depends on their operands and for the bytes that
// have no handler.
#pragma once

#include <cstdint>

int atelOpcodeLength(int opcode);
