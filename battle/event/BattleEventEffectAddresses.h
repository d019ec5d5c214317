// Memory-image places of the event effect ops: the counters, levels and
// wait bytes of the branch and wait ops, the polygon windows, the two
// rotating triangle objects and the event arithmetic (vertex sets, object
// records, the work places of the turning and dividing routines, and the
// tables of the battle data image they read).
#pragma once

#include <cstdint>

namespace efximage {

// Tables of the battle data image (loaded at 0x30000).
constexpr uint32_t kSineMagnitudes = 0x4F452;  // 256 bytes: |sin| of an angle, 0xFF at a quarter turn
constexpr uint32_t kModelTable = 0x5EC5F;      // 16 models of 16 bytes: three (x, y, z) signed-byte vertices
constexpr uint32_t kModelVertexBytes = 4;      // x, y, z and an unused byte
constexpr uint32_t kModelBytes = 16;

// Vertex sets (two sets interleaved byte by byte: add the set number).
constexpr uint32_t kVertexStride = 4;

// Triangle object n: add n to each (the two objects interleave).
constexpr uint32_t kObjFieldStride = 2;        // between radii and between vertex angles

}  // namespace efximage
