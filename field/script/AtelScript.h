// The map's event script in the memory image: the object count, the function
// tables of the objects and the opcode stream, all at fixed image offsets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/map/Work12000.h"
#include "core/map/Work14000.h"

class MemoryImage;

namespace atelscript {

// The shared routines start here; a script file may fill the space before it only.
constexpr uint32_t kMaxScriptBytes = kSharedRoutines - kScriptStart;
constexpr int kMaxObjects = 64;
constexpr int kFunctions = 16;
constexpr int kTableBytesPerObject = 2 * kFunctions;
// Where the common console block keeps the shared routines, and where each
// piece goes: one 32-byte block, a second copied three times, and 6 bytes.
constexpr uint32_t kCommonRoutines = 0x40D00;
constexpr uint32_t kCommonRoutineBlock = 0x20;
constexpr uint32_t kCommonRoutineTail = 6;
// The first shared routine, as a script position.
constexpr uint16_t kSharedRoutinePosition = static_cast<uint16_t>(kSharedRoutines - kPositionBase);

// Image offset of script position p (16-bit, wrapping).
constexpr uint32_t address(uint32_t position) { return kPositionBase + (position & 0xFFFF); }

// Copies a script file to kScriptStart: at most kMaxScriptBytes, so a long
// file never reaches the shared routines, and clears the rest of the script
// area, so a short file never runs on into the previous map's script.
// Returns the bytes copied.
size_t copyScript(MemoryImage& image, const uint8_t* bytes, size_t size);
// The file is long enough for the function tables of the objects its first
// byte counts (a file cut short inside them is refused whole).
bool holdsItsTables(const uint8_t* bytes, size_t size);
// Copies the shared routines from the common console block.
void installSharedRoutines(MemoryImage& image);
// The script's object count, clamped to kMaxObjects.
int objectCount(const MemoryImage& image);
// Entry of function f of the object with operand `operand` (twice its index).
uint16_t functionEntry(const MemoryImage& image, int operand, int function);

}  // namespace atelscript
