// Memory-image places of the event effect ops: the counters, levels and
// wait bytes of the branch and wait ops, the polygon windows, the two
// rotating triangle objects and the event arithmetic (vertex sets, object
// records, the work places of the turning and dividing routines, and the
// tables of the battle data image they read).
#pragma once

#include <cstdint>

namespace efximage {

// Counters, levels and the bytes the wait ops test.
constexpr uint32_t kLevelDecrement = 0x23D89;  // op 0xD4
constexpr uint32_t kLevelIncrement = 0x23D8C;  // op 0xD3
constexpr uint32_t kLevelLimit = 0x23D8E;      // ops 0xD3, 0xD6; also the beam half-width
constexpr uint32_t kDisplayMode = 0x279D2;     // low seven bits: the battle display mode
constexpr uint32_t kFadeStopCount = 0x2AD3C;   // runs of op 0xEF, cleared at every event start
constexpr uint32_t kSignal = 0x2AE10;          // counted up by the effect op family
constexpr uint32_t kPokeDirectPage = 0x2E000;  // op 0xF9: console addresses below 0x2000
constexpr uint32_t kPokeWorkRam = 0x1E000;     // and from 0x2000 on (0x20000-0x2DFFF)

// Tables of the battle data image (loaded at 0x30000).
constexpr uint32_t kSineMagnitudes = 0x4F452;  // 256 bytes: |sin| of an angle, 0xFF at a quarter turn
constexpr uint32_t kModelTable = 0x5EC5F;      // 16 models of 16 bytes: three (x, y, z) signed-byte vertices
constexpr uint32_t kModelVertexBytes = 4;      // x, y, z and an unused byte
constexpr uint32_t kModelBytes = 16;

// Vertex sets (two sets interleaved byte by byte: add the set number).
constexpr uint32_t kTriangleSetX = 0x2AAEA;  // + n + 4k
constexpr uint32_t kTriangleSetY = 0x2AAEC;  // + n + 4k
constexpr uint32_t kQuadSetX = 0x2AD0D;      // + n + 4k
constexpr uint32_t kQuadSetY = 0x2AD0F;      // + n + 4k
constexpr uint32_t kVertexStride = 4;

// The shape being ordered: (x0, y0, x1, y1, x2, y2, x3, y3).
constexpr uint32_t kWorkVertices = 0x2E012;
constexpr uint32_t kShapeSlot = 0x2AC64;     // slot number of the shape being stored
constexpr uint32_t kOrderFlag = 0x2E020;     // cleared before each triangle is ordered

// Beam and direction places.
constexpr uint32_t kBeamDirection = 0x2AD08;  // 0-255
constexpr uint32_t kBeamHalfWidth = kLevelLimit;
constexpr uint32_t kPointA = 0x2E023;         // x, y of the point looked from
constexpr uint32_t kPointB = 0x2E025;         // x, y of the point looked at
constexpr uint32_t kDirectionResult = 0x2E045;

// Triangle object n: add n to each (the two objects interleave).
constexpr uint32_t kObjCentreX = 0x2AAD4;
constexpr uint32_t kObjCentreY = 0x2AAD6;
constexpr uint32_t kObjDepth = 0x2AAD8;        // added to every model vertex's z
constexpr uint32_t kObjRadius0 = 0x2AADA;      // vertex radii at + 2k
constexpr uint32_t kObjVertexAngle0 = 0x2AAE4;  // vertex angles (swing phases) at + 2k
constexpr uint32_t kObjAlpha = 0x2AAF6;        // y-z turn
constexpr uint32_t kObjBeta = 0x2AAF8;         // x-z turn
constexpr uint32_t kObjGamma = 0x2AAFA;        // x-y turn
constexpr uint32_t kObjScale = 0x2AAFC;
constexpr uint32_t kObjFieldStride = 2;        // between radii and between vertex angles

// Turning work places.
constexpr uint32_t kTurnX = 0x2AB06;   // words: the vertex being turned (low bytes)
constexpr uint32_t kTurnY = 0x2AB08;
constexpr uint32_t kTurnZ = 0x2AB0A;
constexpr uint32_t kTurnedX = 0x2AAFE;  // the turned vertex
constexpr uint32_t kTurnedY = 0x2AB00;
constexpr uint32_t kTurnedZ = 0x2AB02;
constexpr uint32_t kWorkAlpha = 0x2E049;  // also the second factor of halfSineScaleTwice
constexpr uint32_t kWorkBeta = 0x2E04B;
constexpr uint32_t kWorkGamma = 0x2E04D;
constexpr uint32_t kWorkModelOffset = 0x2E04F;
constexpr uint32_t kWorkDepth = 0x2E051;
constexpr uint32_t kWorkScale = 0x2E021;  // word

// Arithmetic work places.
constexpr uint32_t kSquashAngle = 0x2E045;  // halfSineScaleTwice: angle of its second factor
constexpr uint32_t kRadiusFactor = 0x2E047;  // halfSineScale: the factor m
constexpr uint32_t kDividend = 0x2E023;     // word (multiply8by16: the byte factor)
constexpr uint32_t kDivisor = 0x2E025;      // word (multiply8by16: the word factor)
constexpr uint32_t kQuotient = 0x2E027;     // word (multiply8by16: the 24-bit product)
constexpr uint32_t kRemainder = 0x2E029;    // word
constexpr uint32_t kWorkRam = 0x20000;      // copyWordsSpread addresses are offsets in it

}  // namespace efximage
